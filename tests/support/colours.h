#pragma once
// Opaque colours as 32-bit ARGB pixels, for tests that check painted pixels.
#include <cstdint>

namespace zn::test {

inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kBlack = 0xFF000000;
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;

}  // namespace zn::test
