#pragma once
// TV2DocLoader: reads a document (".ZJB", ".ZCF", ".BAK"), page (".ZNP") or
// objects (".ZNO") file of the older product version into a TV2Document,
// record by record in file order, without interpreting the things.
//
// Every count and size is checked against the bytes left before anything
// is made of it. The format ends a list with a type outside its range or
// with the end of the file between records. A file that ends inside a
// record is damaged: the records read before the damage are kept, with a
// message saying so; one that ends before its first page (or, for objects,
// its first thing) fails with a message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "import/older/v2_document.h"

namespace zn {

// The reader's messages.
inline constexpr char kV2AccessError[] = "File Access Error: ";
inline constexpr char kV2NotDocument[] = "Not a Document File!";
inline constexpr char kV2NotPage[] = "Not an Page File!";
inline constexpr char kV2NotObjects[] = "Not an Object File!";
inline constexpr char kV2MissingFontTable[] = "Missing FontTable";
inline constexpr char kV2InvalidHeader[] = "Invalid Document Header";
inline constexpr char kV2MissingPageInfo[] = "Missing Page Info";
inline constexpr char kV2Damaged[] = "The file is damaged: it ends inside a record.";
inline constexpr char kV2DamagedKept[] =
    "The file is damaged: it ends inside a record. What was read before the damage has been opened; check it "
    "before you save over the file.";

class TV2DocLoader {
 public:
  // The kind of a file name by its extension (any case); 0 for none.
  static int32_t KindOfFile(const std::string& fileName);

  // Reads the file; on success the loader holds the document (ErrorText is
  // then kV2DamagedKept for a damaged file, else empty). False with
  // ErrorText set when the file cannot be read or is not one of the kind
  // its extension says; false without a message for another extension.
  bool OpenV2File(const std::string& fileName);
  // The same from bytes already in memory, the kind given.
  bool ReadBytes(const uint8_t* data, size_t size, int32_t kind);

  // Hands the document over; the loader forgets it.
  std::unique_ptr<TV2Document> TakeDocument() { return std::move(document_); }
  const std::string& ErrorText() const { return error_; }

 private:
  std::unique_ptr<TV2Document> document_;
  std::string error_;
};

}  // namespace zn
