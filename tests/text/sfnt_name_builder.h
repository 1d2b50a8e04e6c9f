/*
 * Assembles big-endian font bytes in a string. SfntWithNames first has NameTable lay out the
 * records, then puts the file headers before the result, since its directory entry needs the
 * table's size. Offsets are worked out from fixed header sizes, so a field added to or taken from
 * a header must change them too.
 */
#pragma once
// Builds minimal font files holding only a "name" table, for the name
// reader's tests.
#include <cstdint>
#include <string>
#include <vector>

namespace zn::test {

struct TNameRec {
  uint16_t NameID = 1;
  std::u16string Text;
  uint16_t Language = 0x409;
  uint16_t Platform = 3;
};

inline void PutBe16(std::string& out, uint32_t v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

inline void PutBe32(std::string& out, uint32_t v) {
  PutBe16(out, v >> 16);
  PutBe16(out, v & 0xFFFF);
}

// The name table of Records.
inline std::string NameTable(const std::vector<TNameRec>& records) {
  std::string table, strings;
  PutBe16(table, 0);
  PutBe16(table, static_cast<uint32_t>(records.size()));
  // Start of the text area: 6 header bytes and 12 a record, so 42 for three records.
  PutBe16(table, static_cast<uint32_t>(6 + 12 * records.size()));
  for (const auto& r : records) {
    PutBe16(table, r.Platform);
    PutBe16(table, 1);
    PutBe16(table, r.Language);
    PutBe16(table, r.NameID);
    PutBe16(table, static_cast<uint32_t>(r.Text.size() * 2));
    // Offset within the text area, taken before this record's text is appended.
    PutBe16(table, static_cast<uint32_t>(strings.size()));
    for (char16_t c : r.Text) PutBe16(strings, c);
  }
  return table + strings;
}

// A font file (a one-face collection when Collection) with that name table.
inline std::string SfntWithNames(const std::vector<TNameRec>& records, bool collection = false) {
  const std::string table = NameTable(records);
  // Size of the collection header; offsets count from the start of the file, so both offsets below
  // include it.
  const uint32_t base = collection ? 16 : 0;
  std::string out;
  if (collection) {
    out += "ttcf";
    PutBe32(out, 0x00010000);
    PutBe32(out, 1);
    PutBe32(out, base);
  }
  PutBe32(out, 0x00010000);
  PutBe16(out, 1);
  PutBe16(out, 0);
  PutBe16(out, 0);
  PutBe16(out, 0);
  out += "name";
  PutBe32(out, 0);
  // 12 header bytes and one 16-byte directory entry come before the table.
  PutBe32(out, base + 28);
  PutBe32(out, static_cast<uint32_t>(table.size()));
  return out + table;
}

inline std::vector<TNameRec> LatinNames(const std::u16string& family, const std::u16string& subfamily) {
  return {{1, family}, {2, subfamily}, {4, family + u" " + subfamily}};
}

}  // namespace zn::test
