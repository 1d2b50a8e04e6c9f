#pragma once
// TPDF_File reads the body of a PDF file held in memory: it finds the
// newest cross-reference table through "startxref", follows older tables
// through the trailers' "Prev" entries, keeps one entry per object number
// and fetches objects on demand by tokenizing the text at their offset.
//
// Sections are classic tables ("xref" ... "trailer") or cross-reference
// streams (PDF 1.5), also both at once ("XRefStm" of a hybrid file); objects
// may lie inside object streams. Objects are not cached (only the decoded
// data of the last object streams); each query returns a new atom tree owned
// by the caller. Every offset and length is checked against the file;
// decoded stream data is limited in size. An encrypted file does not open:
// its strings and streams could not be read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/pdf/pdf_atoms.h"

namespace zn {

struct TPDFXRef {
  int32_t ObjNum = 0;
  int32_t GenNum = 0;
  int32_t Level = 0;  // 0 the newest table, -1, -2 ... older ones
  int64_t Offset = 0;
  bool Free = false;
  // The object stream holding the object (0: none); Offset is then the
  // object's index in that stream.
  int32_t StreamNum = 0;
};

// The most bytes one stream may decode to, and the most a page's content
// may hold.
inline constexpr size_t kMaxPdfStreamData = 256u << 20;
// The most older tables followed through "Prev".
inline constexpr int kMaxPdfSections = 256;
// The highest object number a table may name.
inline constexpr int32_t kMaxPdfObjNum = 8'388'607;

class TPDF_File {
 public:
  explicit TPDF_File(std::string bytes) : bytes_(std::move(bytes)) {}

  // Reads all sections; false when the newest one cannot be read or has no
  // trailer, or the file is encrypted.
  bool Open();
  // A trailer names an "Encrypt" dictionary (known after Open).
  bool IsEncrypted() const { return encrypted_; }
  const TPDFDic* Trailer() const { return trailer_.get(); }
  const std::vector<TPDFXRef>& Entries() const { return entries_; }
  const std::string& Bytes() const { return bytes_; }

  // The object's atom tree; null when it is absent, free, or its text does
  // not read "<num> <gen> obj <object>". Syntax errors throw EPdfError.
  TPDFAtomPtr GetObject(int32_t objNum) const;
  // GetObject narrowed to one class: null for any other.
  std::unique_ptr<TPDFDic> GetDictionary(int32_t objNum) const;
  std::unique_ptr<TPDFStream> GetStream(int32_t objNum) const;
  std::unique_ptr<TPDFArray> GetArray(int32_t objNum) const;

  // The stream's bytes, decoded through its filters when Decode is set (a
  // filter without decoder ends the chain); nothing when the length is not
  // known or not positive. Filter errors throw EPdfError.
  std::optional<std::string> GetStreamData(const TPDFStream& stream, bool decode) const;
  // The page's decoded content: one stream, or the streams of an array one
  // after the other (separated by a line end); nothing without usable
  // "Contents".
  std::optional<std::string> GetPageContents(const TPDFAtom& page) const;
  // The value under Key; a link there is fetched and also handed out in
  // Owned. Null when the key is absent or the link leads nowhere.
  const TPDFAtom* GetLinkedObject(const TPDFAtom& atom, const std::string& key, TPDFAtomPtr& owned) const;
  const TPDFDic* GetLinkedDictionary(const TPDFAtom& atom, const std::string& key, TPDFAtomPtr& owned) const;
  // Walks from the trailer through each key (a decimal index on arrays);
  // every object fetched on the way is kept in Owned. Null when a step
  // fails.
  const TPDFAtom* ResolvePath(const std::vector<std::string>& keys, std::vector<TPDFAtomPtr>& owned) const;

 private:
  std::optional<int64_t> FindStartXref() const;
  // The line from Pos; Pos moves past it.
  std::string ReadLine(size_t& pos) const;
  // Appends the entries of the table at Pos; false when there is none.
  bool ReadXRefTable(size_t& pos, int32_t level, std::vector<TPDFXRef>& entries) const;
  std::unique_ptr<TPDFDic> ReadTrailer(size_t pos) const;
  // The section at Offset (a table or a cross-reference stream): appends
  // its entries and answers its trailer, null when there is none.
  std::unique_ptr<TPDFDic> ReadSection(int64_t offset, int32_t level, std::vector<TPDFXRef>& entries) const;
  std::unique_ptr<TPDFDic> ReadXRefStream(int64_t offset, int32_t level, std::vector<TPDFXRef>& entries) const;
  // The Length bytes of the stream's data, decoded when Decode is set;
  // nothing when Length is not positive or the data lies outside the file.
  std::optional<std::string> StreamData(const TPDFStream& stream, int64_t length, bool decode) const;
  const TPDFXRef* FindEntry(int32_t objNum) const;
  // "<num> <gen> obj <object>" at Offset of Text; ObjNum < 0 accepts any.
  static TPDFAtomPtr ReadObjectAt(std::string_view text, int64_t offset, int32_t objNum);
  TPDFAtomPtr GetCompressedObject(const TPDFXRef& entry) const;

  struct TObjectStream {
    std::string Data;
    std::vector<std::pair<int32_t, size_t>> Objects;  // object number, offset in Data
  };
  const TObjectStream* LoadObjectStream(int32_t objNum) const;

  std::string bytes_;
  std::vector<TPDFXRef> entries_;
  std::unique_ptr<TPDFDic> trailer_;
  bool encrypted_ = false;
  // The last object streams read, by object number (nulls: unreadable).
  mutable std::vector<std::pair<int32_t, std::shared_ptr<const TObjectStream>>> objectStreams_;
};

}  // namespace zn
