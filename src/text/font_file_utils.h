#pragma once
// Family and subfamily names of a TrueType or OpenType file, read from its
// "name" table without handing the file to the font engine.
//
// The reader trusts nothing in the file: every count, offset and length is
// checked against the bytes that exist, and a damaged table gives no names
// rather than garbage. Names come from the Microsoft-platform records,
// decoded from UTF-16BE; an American-English record wins over other
// languages, and among equals the later record wins. A collection file
// ("ttcf") answers for its first face.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zn {

// What GetFontFamilyName answers for a file without a usable name.
inline constexpr char kFontNameNotFound[] = "Not Found";

// The names of a face: name IDs 1, 2 and 4.
struct TFontNames {
  std::string Family;
  std::string Subfamily;
  std::string FullName;
};

// A file's path and names.
struct tlistfont {
  std::string FilePath;
  std::string FamilyName;
  std::string SubfamilyName;
};

// Reads Size bytes at Offset into Out; false when they do not all exist.
using TFontByteReader = std::function<bool(uint64_t offset, uint32_t size, std::string& out)>;

// The names found through Read; false (Names empty) when the bytes hold no
// readable name table.
bool ReadFontNames(const TFontByteReader& read, TFontNames& names);
// The same over bytes held in memory.
bool ReadFontNamesFromBytes(std::string_view bytes, TFontNames& names);
// The family the font lists under: the family name when the face has both a
// family and a full name, else kFontNameNotFound.
std::string ListedFamilyName(const TFontNames& names);

// The listed family of the file FileName; false, with Name set to
// kFontNameNotFound, when the file cannot be read.
bool GetFontFamilyName(const std::string& fileName, std::string& name);
// Path, listed family and subfamily of the file; nothing when it does not
// exist or cannot be read.
std::optional<tlistfont> ReadFontFileInfo(const std::string& fileName);

}  // namespace zn
