#pragma once
// The standard 8-bit encodings of PDF as tables of Unicode values.
#include <array>
#include <cstdint>
#include <string_view>

namespace zn {

using TPdfEncodingTable = std::array<uint16_t, 256>;  // 0: no character

enum : uint8_t {
  kStandardEncoding = 0,
  kMacRomanEncoding = 1,
  kWinAnsiEncoding = 2,
  kPDFDocEncoding = 3,
  kMacExpertEncoding = 4,
};

// The table number of an encoding name; any other name gives WinAnsi.
uint8_t EncodingOfName(std::string_view name);
// A copy of table Code (codes above 4 give WinAnsi).
TPdfEncodingTable FillEncoding(uint8_t code);

}  // namespace zn
