/*
 * Converts the section directory, the section tags and the trailer between their values in memory
 * and their fixed-size bytes in the file. The conversions only copy: no magic number, kind or
 * offset is checked here, so whoever calls FromBytes has to compare those fields itself.
 */
#include "document/file/file_layout.h"

#include <algorithm>

#include "foundation/stream/byte_order.h"

namespace zn {

TznDirectoryBytes DirectoryToBytes(const TznDirectory& directory) {
  TznDirectoryBytes bytes{};
  for (size_t i = 0; i < kDirectoryEntryCount; ++i) {
    const TDataBlockInfo::TStoredBytes entry = directory[i].ToBytes();
    // An entry takes 399 / 19 = 21 bytes, so entry 5, the font table, fills bytes 105 to 125.
    std::copy(entry.begin(), entry.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i * entry.size()));
  }
  return bytes;
}

TznDirectory DirectoryFromBytes(const TznDirectoryBytes& bytes) {
  TznDirectory directory;
  for (size_t i = 0; i < kDirectoryEntryCount; ++i) {
    TDataBlockInfo::TStoredBytes entry;
    const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(i * entry.size());
    std::copy(from, from + static_cast<std::ptrdiff_t>(entry.size()), entry.begin());
    directory[i] = TDataBlockInfo::FromBytes(entry);
  }
  return directory;
}

namespace {

// One length byte, then the text cut or padded with zeros to 12 characters.
std::string StoredTag(std::string text) {
  // A seven-letter section word fills the 12 characters exactly (4 + 7 + 1 for a closing tag); a
  // longer one would lose its end.
  text.resize(kSectionTagLength, '\0');
  return static_cast<char>(kSectionTagLength) + text;
}

}  // namespace

std::string OpeningTag(std::string_view word) { return StoredTag("<Tag:" + std::string(word)); }

std::string ClosingTag(std::string_view word) { return StoredTag("Tag:" + std::string(word) + ">"); }

TznFileTrailer::TStoredBytes TznFileTrailer::ToBytes() const {
  TStoredBytes bytes;
  StoreLE32(&bytes[0], Magic);
  bytes[4] = Kind;
  // Fields are packed without padding: 4 + 1 puts this one at 5, and 8 bytes each put the next two
  // at 13 and 21.
  StoreLE64(&bytes[5], static_cast<uint64_t>(DirectoryOffset));
  StoreLE64(&bytes[13], static_cast<uint64_t>(Reserved));
  StoreLE32(&bytes[21], EndMagic);
  return bytes;
}

TznFileTrailer TznFileTrailer::FromBytes(const TStoredBytes& bytes) {
  TznFileTrailer trailer;
  trailer.Magic = LoadLE32(&bytes[0]);
  trailer.Kind = bytes[4];
  trailer.DirectoryOffset = static_cast<int64_t>(LoadLE64(&bytes[5]));
  trailer.Reserved = static_cast<int64_t>(LoadLE64(&bytes[13]));
  trailer.EndMagic = LoadLE32(&bytes[21]);
  return trailer;
}

}  // namespace zn
