#pragma once
// Writing a bitmap as an image file for other programs (a paint program
// edits a picture through one).
#include <string>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// Bitmap's colours (its alpha dropped) as a 24-bit Windows bitmap file;
// false when the file cannot be written.
bool WriteBitmapFile(const TBitmap32& bitmap, const std::string& fileName);

}  // namespace zn
