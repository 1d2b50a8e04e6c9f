#pragma once
// Soft blurs whose cost per pixel does not grow with the radius: the alpha
// channel of a bitmap (three box passes each way, close to a Gaussian) and an
// 8-bit map (one box through a summed-area table).
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/byte_map.h"

namespace zn {

inline constexpr int32_t kMaxAlphaBlurRadius = 127;

// Blurs the alpha channel with three box passes of K = 2 Radius + 1 values
// along every row and then every column (positions outside the bitmap count
// as 0, so alpha thins towards the borders), and gives every pixel the red,
// green and blue of Color. The sums are scaled by 1 / K^3 (a single) after
// the third pass of each direction, rounded to nearest with halves to even.
// Radius 0 only recolours. Radius must lie in 0 .. kMaxAlphaBlurRadius, so
// that 255 K^3 fits 32 bits.
void BlurAlpha(TBitmap32& bitmap, int32_t radius, TColor32 color);

// Replaces each inner value of the map by the mean of the (2 Radius + 1)^2
// square around it, rounded to nearest with halves to even. Only the values
// at X = Radius + 1 .. Width - Radius - 1 and Y = Radius + 1 .. Height -
// Radius - 1 change; a map narrower or lower than 2 Radius + 2 stays as it
// is. Nothing without a map or with Radius below 1. Exact while 255 (2 Radius
// + 1)^2 fits a signed 32-bit value (Radius up to 1450).
void BoxBlurByteMap(TByteMap* map, int32_t radius);

}  // namespace zn
