#pragma once
// A one-pixel frame drawn along the inside of a rectangle of a bitmap.
#include "foundation/bitmap/bitmap32.h"

namespace zn {

// The frame's four sides are filled as FillRect fills, clipped to the
// bitmap's clip rectangle.
void FrameRect(TBitmap32& bitmap, const TRect& r, TColor32 color);

}  // namespace zn
