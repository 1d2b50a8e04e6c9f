#pragma once
// The PDF object model: atoms read from a file or a content stream. Every
// atom answers a kind code and typed queries; keyed queries go to a
// dictionary's entry, indexed queries to an array's element. Links are
// never followed here: the file (pdf_file.h) resolves them.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zn {

// A syntax or consistency error met while reading a PDF; it ends the read
// of the object or page it occurred in.
class EPdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum : uint8_t {
  kPdfNone = 0,
  kPdfLink = 1,
  kPdfLiteral = 2,
  kPdfNumber = 3,
  kPdfString = 4,
  kPdfName = 5,
  kPdfArray = 6,
  kPdfDic = 7,
  kPdfStream = 8,
};

class TPDFAtom {
 public:
  virtual ~TPDFAtom() = default;

  // A number rounded to the nearest integer (false outside the Integer
  // range); a link gives its object number.
  virtual bool AsInteger(int32_t& value) const;
  virtual bool AsDouble(double& value) const;
  bool AsSingle(float& value) const;
  // The text of a string, keyword or name; a number gives its decimal text.
  virtual bool AsString(std::string& value) const;
  bool GetReserved() const { return false; }

  bool GetIntegerOf(const std::string& key, int32_t& value) const;
  bool GetSingleOf(const std::string& key, float& value) const;
  bool GetDoubleOf(const std::string& key, double& value) const;
  bool GetStringOf(const std::string& key, std::string& value) const;
  bool GetItemOf(const std::string& key, const TPDFAtom*& atom) const;
  bool GetIntegerAt(int32_t index, int32_t& value) const;
  bool GetSingleAt(int32_t index, float& value) const;
  bool GetDoubleAt(int32_t index, double& value) const;
  bool GetStringAt(int32_t index, std::string& value) const;
  bool GetItemAt(int32_t index, const TPDFAtom*& atom) const;

  virtual uint8_t GetKind() const { return kPdfNone; }

 protected:
  // The value under Key, the element at Index; null when absent.
  virtual const TPDFAtom* ValueOf(const std::string& key) const;
  virtual const TPDFAtom* ElementAt(int32_t index) const;
};

using TPDFAtomPtr = std::unique_ptr<TPDFAtom>;

class TPDFLink final : public TPDFAtom {
 public:
  TPDFLink(int32_t objNum, int32_t genNum) : ObjNum(objNum), GenNum(genNum) {}
  bool AsInteger(int32_t& value) const override;
  uint8_t GetKind() const override { return kPdfLink; }
  int32_t ObjNum;
  int32_t GenNum;
};

// Bytes of a string written in parentheses (Hex 0) or in hex (Hex 1).
class TPDFString : public TPDFAtom {
 public:
  TPDFString(std::string bytes, uint8_t hex) : Bytes(std::move(bytes)), Hex(hex) {}
  bool AsString(std::string& value) const override;
  uint8_t GetKind() const override { return kPdfString; }
  std::string Bytes;
  uint8_t Hex;
};

// A bare keyword: "obj", "true", "null" or a content operator.
class TPDFLiteral final : public TPDFString {
 public:
  explicit TPDFLiteral(std::string word) : TPDFString(std::move(word), 0) {}
  uint8_t GetKind() const override { return kPdfLiteral; }
};

class TPDFNumber final : public TPDFAtom {
 public:
  explicit TPDFNumber(double value) : Value(value) {}
  bool AsInteger(int32_t& value) const override;
  bool AsDouble(double& value) const override;
  // The shortest decimal text that reads back as the same Double.
  bool AsString(std::string& value) const override;
  // Rounded, false when not finite or beyond the Int64 range.
  bool AsInt64(int64_t& value) const;
  uint8_t GetKind() const override { return kPdfNumber; }
  double Value;
};

class TPDFName final : public TPDFAtom {
 public:
  explicit TPDFName(std::string text) : Text(std::move(text)) {}
  bool AsString(std::string& value) const override;
  uint8_t GetKind() const override { return kPdfName; }
  std::string Text;
};

class TPDFArray final : public TPDFAtom {
 public:
  uint8_t GetKind() const override { return kPdfArray; }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const TPDFAtom* Get(int32_t index) const { return ElementAt(index); }
  // Null is not stored.
  void Add(TPDFAtomPtr atom);

 protected:
  const TPDFAtom* ElementAt(int32_t index) const override;

 private:
  std::vector<TPDFAtomPtr> items_;
};

class TPDFDic final : public TPDFAtom {
 public:
  uint8_t GetKind() const override { return kPdfDic; }
  // The first pair whose key equals Key exactly; null when none.
  const TPDFAtom* Find(const std::string& key) const { return ValueOf(key); }
  void Add(std::string key, TPDFAtomPtr atom);
  void Clear() { pairs_.clear(); }
  // Orders the pairs by key, case-insensitively (done once the closing
  // ">>" has been read).
  void Sort();
  int32_t Count() const { return static_cast<int32_t>(pairs_.size()); }
  const std::string& KeyAt(int32_t index) const { return pairs_[index].first; }

  // True only for a number (rounded).
  bool GetIntValue(const std::string& key, int32_t& value) const;
  // True only for a link: its object number.
  bool GetLinkNum(const std::string& key, int32_t& value) const;
  // True for a keyword, a string or a name.
  bool GetText(const std::string& key, std::string& value) const;

 protected:
  const TPDFAtom* ValueOf(const std::string& key) const override;

 private:
  std::vector<std::pair<std::string, TPDFAtomPtr>> pairs_;
};

// A stream object: its dictionary and the file offset of its data (-1 when
// unknown). Keyed queries go to the dictionary.
class TPDFStream final : public TPDFAtom {
 public:
  TPDFStream(std::unique_ptr<TPDFDic> dic, int64_t offset) : Dic(std::move(dic)), Offset(offset) {}
  uint8_t GetKind() const override { return kPdfStream; }
  std::unique_ptr<TPDFDic> Dic;  // null for a stream start read outside a dictionary
  int64_t Offset;

 protected:
  const TPDFAtom* ValueOf(const std::string& key) const override;
};

// Atom as T when it is of that class, else null.
template <class T>
const T* PdfAs(const TPDFAtom* atom) {
  return dynamic_cast<const T*>(atom);
}

// String bytes as text: one byte is that character; otherwise big-endian
// UTF-16 code units (an odd last byte is dropped).
std::u16string PDFStringToWide(const std::string& bytes);

}  // namespace zn
