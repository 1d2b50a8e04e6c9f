/*
 * Takes the family, subfamily and full name of a font from its "name" table. Bytes come through a
 * callback that refuses ranges outside the data, so the same parsing serves files and memory. The
 * path runs from the file header to the table directory, to the table and then to its records,
 * whose string ranges are checked against the table. A file that opens but yields no names still
 * counts as read and is listed under kFontNameNotFound.
 */
#include "text/font_file_utils.h"

#include <filesystem>
#include <fstream>

#include "foundation/text/utf_text.h"

namespace zn {
namespace {

constexpr uint32_t kTagName = 0x6E616D65;        // "name"
constexpr uint32_t kTagCollection = 0x74746366;  // "ttcf"
constexpr uint16_t kPlatformMicrosoft = 3;
constexpr uint16_t kLanguageEnglishUS = 0x409;
constexpr uint16_t kNameFamily = 1;
constexpr uint16_t kNameSubfamily = 2;
constexpr uint16_t kNameFull = 4;
constexpr size_t kTableRecordSize = 16;
constexpr size_t kNameRecordSize = 12;
// No real name table comes near this; a larger length is damage.
constexpr uint32_t kMaxNameTableSize = 4u * 1024u * 1024u;

// The casts keep bytes from 0x80 up from being sign-extended. Nothing is checked here: the caller
// must know that both bytes exist.
uint16_t Be16(std::string_view b, size_t at) {
  return static_cast<uint16_t>((static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]));
}

uint32_t Be32(std::string_view b, size_t at) { return (uint32_t{Be16(b, at)} << 16) | Be16(b, at + 2); }

// UTF-16BE to UTF-8; an odd last byte and U+0000 units are dropped.
std::string DecodeUtf16Be(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = Be16(bytes, i);
    if (unit != 0) units += unit;
  }
  return Utf16ToUtf8(units);
}

// The offset of the font's table directory: 0, or the first face's of a
// collection; false when the header cannot be read.
bool DirectoryOffset(const TFontByteReader& read, uint64_t& offset) {
  std::string head;
  if (!read(0, 4, head)) return false;
  offset = 0;
  if (Be32(head, 0) != kTagCollection) return true;
  // In a collection the first face's offset follows the tag, the version and the face count, 4
  // bytes each.
  if (!read(12, 4, head)) return false;
  offset = Be32(head, 0);
  return true;
}

// Offset and length of the "name" table; false when there is none.
bool FindNameTable(const TFontByteReader& read, uint64_t& offset, uint32_t& length) {
  uint64_t directory = 0;
  std::string bytes;
  if (!DirectoryOffset(read, directory) || !read(directory, 12, bytes)) return false;
  const uint16_t tableCount = Be16(bytes, 4);
  // Even 65535 records of 16 bytes make only 1048560 bytes, so the cast loses nothing.
  if (!read(directory + 12, static_cast<uint32_t>(tableCount * kTableRecordSize), bytes)) return false;
  for (size_t i = 0; i < tableCount; ++i) {
    const size_t at = i * kTableRecordSize;
    if (Be32(bytes, at) != kTagName) continue;
    // The offset counts from the start of the file, in a collection too, so the directory's offset
    // is not added.
    offset = Be32(bytes, at + 8);
    length = Be32(bytes, at + 12);
    return length > 0 && length <= kMaxNameTableSize;
  }
  return false;
}

// Higher ranks win; among equal ranks the later record does.
int RankOf(uint16_t language) { return language == kLanguageEnglishUS ? 1 : 0; }

void ParseNameTable(std::string_view table, TFontNames& names) {
  if (table.size() < 6) return;
  const uint16_t count = Be16(table, 2);
  const size_t storage = Be16(table, 4);
  // One rank each for family, subfamily and full name; -1 lies below both real ranks, so the first
  // usable record is taken whatever its language.
  int ranks[3] = {-1, -1, -1};
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 6 + i * kNameRecordSize;
    // A count larger than the table ends the loop here and keeps the names found so far.
    if (at + kNameRecordSize > table.size()) break;
    if (Be16(table, at) != kPlatformMicrosoft) continue;
    const uint16_t language = Be16(table, at + 4);
    const uint16_t nameID = Be16(table, at + 6);
    const size_t length = Be16(table, at + 8);
    const size_t start = storage + Be16(table, at + 10);
    std::string* target = nameID == kNameFamily ? &names.Family
                          : nameID == kNameSubfamily ? &names.Subfamily
                          : nameID == kNameFull ? &names.FullName
                                                : nullptr;
    // The start is tested first, since the unsigned subtraction would wrap if it lay beyond the
    // table.
    if (!target || start > table.size() || length > table.size() - start) continue;
    int& rank = ranks[nameID == kNameFamily ? 0 : nameID == kNameSubfamily ? 1 : 2];
    // A German record (rank 0) sets a name, a US English one (rank 1) replaces it, and a French
    // one after that is skipped.
    if (RankOf(language) < rank) continue;
    rank = RankOf(language);
    *target = DecodeUtf16Be(table.substr(start, length));
  }
}

// Reads a file piecewise; the size is taken once so that reads past the end
// are refused before any seek.
class TFileByteReader {
 public:
  explicit TFileByteReader(const std::string& fileName) : file_(fileName, std::ios::binary) {
    std::error_code error;
    size_ = std::filesystem::file_size(fileName, error);
    // Closing the file makes IsOpen report an unknown size as a failure too.
    if (error) file_.close();
  }
  bool IsOpen() const { return file_.is_open(); }
  bool operator()(uint64_t offset, uint32_t size, std::string& out) {
    // Written as a subtraction so that offset plus size cannot wrap: in a file of 100 bytes, 20
    // bytes at offset 90 fail because only 10 are left.
    if (offset > size_ || size > size_ - offset) return false;
    out.resize(size);
    // A failed state left by an earlier read would make the seek fail as well.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file_.read(out.data(), size));
  }

 private:
  std::ifstream file_;
  uint64_t size_ = 0;
};

}  // namespace

bool ReadFontNames(const TFontByteReader& read, TFontNames& names) {
  // Clearing first means that a failed read leaves no names from an earlier font.
  names = {};
  uint64_t offset = 0;
  uint32_t length = 0;
  std::string table;
  if (!FindNameTable(read, offset, length) || !read(offset, length, table)) return false;
  ParseNameTable(table, names);
  return true;
}

bool ReadFontNamesFromBytes(std::string_view bytes, TFontNames& names) {
  return ReadFontNames(
      [bytes](uint64_t offset, uint32_t size, std::string& out) {
        if (offset > bytes.size() || size > bytes.size() - offset) return false;
        out.assign(bytes.substr(static_cast<size_t>(offset), size));
        return true;
      },
      names);
}

std::string ListedFamilyName(const TFontNames& names) {
  // Both names are needed: a font with a family but no full name is listed as not found.
  return names.Family.empty() || names.FullName.empty() ? kFontNameNotFound : names.Family;
}

namespace {

bool ReadFileNames(const std::string& fileName, TFontNames& names) {
  names = {};
  TFileByteReader reader(fileName);
  if (!reader.IsOpen()) return false;
  // The result is not used, so true means only that the file could be opened. The reader goes by
  // reference because its ifstream cannot be copied.
  ReadFontNames(std::ref(reader), names);
  return true;
}

}  // namespace

bool GetFontFamilyName(const std::string& fileName, std::string& name) {
  TFontNames names;
  const bool read = ReadFileNames(fileName, names);
  // The name is set even when the file cannot be opened; it is then kFontNameNotFound.
  name = ListedFamilyName(names);
  return read;
}

std::optional<tlistfont> ReadFontFileInfo(const std::string& fileName) {
  TFontNames names;
  std::error_code error;
  // With the error code a missing path or a file system failure gives no entry instead of an
  // exception; directories are left out too.
  if (!std::filesystem::is_regular_file(fileName, error) || !ReadFileNames(fileName, names)) return std::nullopt;
  return tlistfont{fileName, ListedFamilyName(names), names.Subfamily};
}

}  // namespace zn
