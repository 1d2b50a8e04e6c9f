#pragma once
// The byte layout of the document container: the header, the 13-byte
// section tags, the section directory and the 25-byte trailer at the very
// end of the file. A reader starts from the trailer and never scans.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/stream/data_stream.h"

namespace zn {

// What the container holds (the kind byte of the trailer).
enum TznFileKind : uint8_t {
  kFileKindClipboard = 0,  // the objects of a selection (own logo/object file)
  kFileKindDocument = 2,   // a whole document
  kFileKindProjectDoc = 3, // the doc file of a split project
};

inline constexpr uint32_t kFileHeaderMagic = 0x12345678;
inline constexpr uint32_t kFileHeaderVersion = 1;

// Directory entries (TznDirectoryIndex); entries 9 to 18 stay zero.
enum TznDirectoryIndex : int32_t {
  kDirDataRef = 0,
  kDirThumb32 = 1,
  kDirObjList = 2,
  kDirDocInfo = 3,
  kDirDocStat = 4,
  kDirFontTbl = 5,
  kDirUniClrs = 6,
  kDirGradnts = 7,
  kDirTx32Tbl = 8,
};
inline constexpr size_t kDirectoryEntryCount = 19;
inline constexpr size_t kDirectorySize = kDirectoryEntryCount * TDataBlockInfo::kStoredSize;
static_assert(kDirectorySize == 399);

using TznDirectory = std::array<TDataBlockInfo, kDirectoryEntryCount>;
using TznDirectoryBytes = std::array<uint8_t, kDirectorySize>;
TznDirectoryBytes DirectoryToBytes(const TznDirectory& directory);
TznDirectory DirectoryFromBytes(const TznDirectoryBytes& bytes);

// Section words; a tag is "<Tag:" + word (opening) or "Tag:" + word + ">"
// (closing), stored as one length byte (12) and the 12 characters.
inline constexpr std::string_view kSecObjList = "ObjList";
inline constexpr std::string_view kSecFontTbl = "FontTbl";
inline constexpr std::string_view kSecUniClrs = "UniClrs";
inline constexpr std::string_view kSecGradnts = "Gradnts";
inline constexpr std::string_view kSecTx32Tbl = "Tx32Tbl";
inline constexpr std::string_view kSecThumb32 = "Thumb32";
inline constexpr std::string_view kSecDocInfo = "DocInfo";
inline constexpr std::string_view kSecDocStat = "DocStat";
inline constexpr std::string_view kSecDataRef = "DataRef";
inline constexpr std::string_view kSecIndxRec = "IndxRec";
inline constexpr std::string_view kSecFontDat = "FontDat";
inline constexpr std::string_view kSecRawData = "RawData";
inline constexpr std::string_view kSecTx32Dat = "Tx32Dat";

inline constexpr size_t kSectionTagLength = 12;
inline constexpr size_t kSectionTagSize = 1 + kSectionTagLength;
std::string OpeningTag(std::string_view word);
std::string ClosingTag(std::string_view word);

// The stored thumbnail: a JPEG of this quality, read back only up to this size.
inline constexpr int32_t kThumbnailJpegQuality = 100;
inline constexpr int64_t kMaxThumbnailBytes = 1000000;
// A thumbnail decodes to no more pixels than this (a damaged header cannot
// ask for a huge image).
inline constexpr int64_t kMaxThumbnailPixels = 4096 * 4096;
// Thumbnails rendered for saving: this size, on this background.
inline constexpr int32_t kThumbnailSize = 120;
inline constexpr uint32_t kThumbnailBackground = 0x80FFFFFF;

inline constexpr uint32_t kTrailerMagic = 0x01020306;
inline constexpr uint32_t kTrailerEndMagic = 0x80818283;

// The last 25 bytes of every file.
struct TznFileTrailer {
  uint32_t Magic = kTrailerMagic;
  uint8_t Kind = kFileKindDocument;
  int64_t DirectoryOffset = 0;  // first byte after the "<Tag:IndxRec" tag
  int64_t Reserved = -1;
  uint32_t EndMagic = kTrailerEndMagic;

  static constexpr size_t kStoredSize = 25;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;
  TStoredBytes ToBytes() const;
  static TznFileTrailer FromBytes(const TStoredBytes& bytes);

  friend bool operator==(const TznFileTrailer&, const TznFileTrailer&) = default;
};
static_assert(TznFileTrailer::kStoredSize == 4 + 1 + 8 + 8 + 4);

}  // namespace zn
