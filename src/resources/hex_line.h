#pragma once
// The resource lists that carry binary records (end caps, gradient
// palettes) write each record as hexadecimal bytes between the first "<$"
// and the first "$>" after it, two digits a byte (an odd last digit is
// dropped).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// The bytes of the text between the markers; nothing when there are no
// markers or a character is no hexadecimal digit.
std::optional<std::vector<uint8_t>> HexLineBytes(std::string_view line);
// "<$", two upper-case digits a byte, "$>".
std::string HexLine(const std::vector<uint8_t>& bytes);

}  // namespace zn
