#pragma once
// 32-bit colours of the bitmap classes and the two ways of mixing them.
//
// A TColor32 is straight (not premultiplied) ARGB: alpha in bits 24-31, red
// 16-23, green 8-15, blue 0-7. Mixing rounds every weighted channel to the
// nearest integer on its own, so mixing a colour with itself gives it back
// exactly and the extreme weights return one operand unchanged.
#include <cstdint>

namespace zn {

using TColor32 = uint32_t;

constexpr TColor32 Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 0xFF) {
  return (TColor32(a) << 24) | (TColor32(r) << 16) | (TColor32(g) << 8) | b;
}
constexpr uint8_t AlphaComponent(TColor32 c) { return uint8_t(c >> 24); }
constexpr uint8_t RedComponent(TColor32 c) { return uint8_t(c >> 16); }
constexpr uint8_t GreenComponent(TColor32 c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueComponent(TColor32 c) { return uint8_t(c); }

namespace color32_detail {

// A colour spread into four 16-bit lanes (alpha, red, green, blue), so that
// one multiplication weighs all four channels.
constexpr uint64_t Unpack(TColor32 c) {
  return (c & 0x00FF00FFu) | (uint64_t(c & 0xFF00FF00u) << 24);
}
constexpr TColor32 Pack(uint64_t lanes) {
  return TColor32(lanes & 0x00FF00FFu) | TColor32((lanes >> 24) & 0xFF00FF00u);
}

// Each lane times W / 255, rounded to nearest. n / 255 never lies exactly on
// a half, and (t + (t >> 8)) >> 8 with t = n + 128 is that rounding for
// every n up to 255 * 255; the lanes cannot carry into each other on the way.
constexpr uint64_t ScaleLanes(uint64_t lanes, uint32_t w) {
  constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
  const uint64_t t = lanes * w + 0x0080008000800080ull;
  return ((t + ((t >> 8) & kLow)) >> 8) & kLow;
}

constexpr uint64_t CombineLanes(uint64_t x, uint64_t y, uint8_t w) {
  return ScaleLanes(x, w) + ScaleLanes(y, 255u - w);
}

}  // namespace color32_detail

// X weighted by W / 255 plus Y weighted by (255 - W) / 255, in each of the
// four channels including alpha. W = 255 gives X, W = 0 gives Y.
constexpr TColor32 Combine(TColor32 x, TColor32 y, uint8_t w) {
  using namespace color32_detail;
  return Pack(CombineLanes(Unpack(x), Unpack(y), w));
}

// Combine(Combine(UpperLeft, UpperRight, WX), Combine(LowerLeft, LowerRight,
// WX), WY), without packing the two rows in between.
constexpr TColor32 CombineBilinear(TColor32 upperLeft, TColor32 upperRight, TColor32 lowerLeft,
                                   TColor32 lowerRight, uint8_t wx, uint8_t wy) {
  using namespace color32_detail;
  return Pack(CombineLanes(CombineLanes(Unpack(upperLeft), Unpack(upperRight), wx),
                           CombineLanes(Unpack(lowerLeft), Unpack(lowerRight), wx), wy));
}

// Foreground F over background B by F's alpha: the colour channels are
// combined by that alpha, the alpha becomes Fa + Ba (255 - Fa) / 255.
// Fa = 0 leaves B, Fa = 255 gives F.
constexpr TColor32 Blend(TColor32 f, TColor32 b) {
  return Combine(f | 0xFF000000u, b, AlphaComponent(f));
}

// Blend with F's alpha first scaled by MasterAlpha / 255 (rounded).
constexpr TColor32 Blend(TColor32 f, TColor32 b, uint8_t masterAlpha) {
  const auto a = uint8_t(color32_detail::ScaleLanes(AlphaComponent(f), masterAlpha));
  return Blend((f & 0x00FFFFFFu) | (TColor32(a) << 24), b);
}

}  // namespace zn
