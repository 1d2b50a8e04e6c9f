#pragma once
// Reducing bitmaps to a half or a quarter of their size, and fitting a size
// into a box.
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// New bitmaps of (Width div F) x (Height div F) whose pixel (I, J) is the
// mean of the source block (F I + U, F J + V), U, V = 0 .. F - 1, channel by
// channel (alpha included); the last Width mod F columns and Height mod F rows
// are not used, and a source smaller than one block in a direction gives a
// bitmap empty in that direction. The results draw opaque.
//   ShrinkBy4           F = 4, the sum of 16 values shr 4 (truncated)
//   ShrinkBy2           F = 2, (the sum of 4 values + 2) shr 2 (halves up)
//   ShrinkBy2Truncated  F = 2, the sum of 4 values shr 2 (truncated)
TBitmap32 ShrinkBy4(const TBitmap32& bitmap);
TBitmap32 ShrinkBy2(const TBitmap32& bitmap);
TBitmap32 ShrinkBy2Truncated(const TBitmap32& bitmap);

// Fits W x H into MaxW x MaxH keeping its proportions, never enlarging. True
// with NewW x NewH = W x H scaled by min(MaxW / W, MaxH / H) (double
// precision, each side rounded to nearest with halves to even) when the size
// had to shrink; false with NewW x NewH = W x H when it already fits or W or H
// is 0.
bool FitSize(int32_t w, int32_t h, int32_t maxW, int32_t maxH, int32_t& newW, int32_t& newH);

}  // namespace zn
