/*
 * Converts between byte records and their hexadecimal text in a list line. Reading finds the
 * markers first and then checks every character between them; writing puts out the digits high
 * half first, the order in which reading shifts them in.
 */
#include "resources/hex_line.h"

namespace zn {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<std::vector<uint8_t>> HexLineBytes(std::string_view line) {
  const size_t open = line.find("<$");
  if (open == std::string_view::npos) return std::nullopt;
  // The search starts behind the opening marker, so its "$" cannot also begin the closing one:
  // "<$>" has no end.
  const size_t close = line.find("$>", open + 2);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view hex = line.substr(open + 2, close - open - 2);
  std::vector<uint8_t> bytes(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); ++i) {
    const int value = HexValue(hex[i]);
    if (value < 0) return std::nullopt;
    // Bytes start at zero and take two digits each: "4F" gives 4, then 4 * 16 + 15 = 79. In "ABC"
    // the C is checked as a digit but has no byte to go to.
    if (i / 2 < bytes.size()) bytes[i / 2] = static_cast<uint8_t>(bytes[i / 2] << 4 | value);
  }
  return bytes;
}

std::string HexLine(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line = "<$";
  for (uint8_t b : bytes) {
    line += kDigits[b >> 4];
    line += kDigits[b & 15];
  }
  return line + "$>";
}

}  // namespace zn
