#pragma once
// The table directory of an sfnt font file (TrueType or OpenType): where a
// table of a given tag lies. Only tables that lie wholly inside the data
// are found.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zn {

// The four tag characters as one big-endian value ("CFF " -> 0x43464620).
constexpr uint32_t SfntTag(const char (&tag)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(tag[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(tag[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(tag[2])) << 8 | static_cast<uint8_t>(tag[3]);
}

// The data begins with an sfnt version: 0x00010000, "true" or "OTTO".
bool IsSfnt(std::string_view data);

// The bytes of the table Tag; nothing when the directory does not name it
// or its offset and length do not lie inside the data.
std::optional<std::string_view> FindSfntTable(std::string_view data, uint32_t tag);

}  // namespace zn
