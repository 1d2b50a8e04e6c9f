#pragma once
// Area resampling of 32-bit bitmaps for texture thumbnails, and the pixel
// kind of a bitmap.
#include <cstdint>
#include <memory>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// A new opaque bitmap of NewWidth x NewHeight whose pixels are area means of
// the source, in integer arithmetic: each source column and row is spread
// over the one or two target columns and rows it covers, in 1/256 pixel
// weights, and every target cell starts from a white seed of weight 1, so
// none divides by zero (when enlarging, cells that no source edge falls into
// stay white). Null when Bitmap is null or has no pixels, or the new size is
// not positive.
std::unique_ptr<TBitmap32> BoxResample32(const TBitmap32* bitmap, int32_t newWidth, int32_t newHeight);

// 3 when some pixel has alpha strictly between 0 and 255; else 2 when some
// pixel has red or blue different from green; else 4 (grey).
uint8_t GetBitmapPixelKind(const TBitmap32& bitmap);

}  // namespace zn
