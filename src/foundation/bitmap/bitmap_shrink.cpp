#include "foundation/bitmap/bitmap_shrink.h"

#include <algorithm>
#include <cmath>

namespace zn {

namespace {

// The four channels of a pixel spread into the 16-bit lanes of a 64-bit
// word, so that one addition sums all four; 16 x 255 still fits a lane.
constexpr uint64_t Spread(TColor32 c) { return (c & 0x00FF00FFu) | (uint64_t(c & 0xFF00FF00u) << 24); }

// Lanes of a block sum back to a pixel: each lane plus Bias, shifted right
// by Shift, and kept to 8 bits.
constexpr TColor32 Gather(uint64_t sum, uint64_t bias, int shift) {
  const uint64_t lanes = ((sum + bias) >> shift) & 0x00FF00FF00FF00FFull;
  return TColor32(lanes & 0x00FF00FFu) | TColor32((lanes >> 24) & 0xFF00FF00u);
}

// Bias added to every lane before the shift.
constexpr uint64_t LaneBias(uint64_t value) { return value * 0x0001000100010001ull; }

template <int32_t Factor>
TBitmap32 Shrink(const TBitmap32& bitmap, uint64_t bias, int shift) {
  TBitmap32 result(bitmap.Width() / Factor, bitmap.Height() / Factor);
  for (int32_t j = 0; j < result.Height(); ++j) {
    TColor32* out = result.ScanLine(j);
    for (int32_t i = 0; i < result.Width(); ++i) {
      uint64_t sum = 0;
      for (int32_t v = 0; v < Factor; ++v) {
        const TColor32* in = bitmap.ScanLine(Factor * j + v) + Factor * i;
        for (int32_t u = 0; u < Factor; ++u) sum += Spread(in[u]);
      }
      out[i] = Gather(sum, bias, shift);
    }
  }
  return result;
}

}  // namespace

TBitmap32 ShrinkBy4(const TBitmap32& bitmap) { return Shrink<4>(bitmap, 0, 4); }
TBitmap32 ShrinkBy2(const TBitmap32& bitmap) { return Shrink<2>(bitmap, LaneBias(2), 2); }
TBitmap32 ShrinkBy2Truncated(const TBitmap32& bitmap) { return Shrink<2>(bitmap, 0, 2); }

bool FitSize(int32_t w, int32_t h, int32_t maxW, int32_t maxH, int32_t& newW, int32_t& newH) {
  newW = w;
  newH = h;
  if ((maxW >= w && maxH >= h) || w == 0 || h == 0) return false;
  const double s = std::min(double(maxW) / w, double(maxH) / h);
  // Round to nearest with halves to even (the default rounding mode).
  newW = int32_t(std::nearbyint(w * s));
  newH = int32_t(std::nearbyint(h * s));
  return true;
}

}  // namespace zn
