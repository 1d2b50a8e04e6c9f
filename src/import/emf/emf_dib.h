#pragma once
// DecodeDib turns a device-independent bitmap (its info header with the
// colour table, and its pixel rows) into a 32-bit bitmap, top row first.
// It reads uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel and 16 and
// 32 bits with colour masks; pixels are opaque. It answers null for any
// other kind, for a width or height that is 0 or not above 2 in size, and
// when the rows or the colour table do not fit in the bytes given.
#include <memory>

#include "foundation/bitmap/bitmap32.h"
#include "import/emf/emf_bytes.h"

namespace zn {

// The most pixels a metafile bitmap may have.
inline constexpr int64_t kMaxDibPixels = 64 * 1024 * 1024;

std::unique_ptr<TBitmap32> DecodeDib(TEmfBytes info, TEmfBytes bits);

}  // namespace zn
