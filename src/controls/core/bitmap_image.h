#pragma once
// Copying a Qt image into a 32-bit bitmap of ours, for the pixel routines
// that work on bitmaps (icon file images, grey pictures).
#include <QImage>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// Image's pixels as straight ARGB; an empty bitmap for a null image.
TBitmap32 BitmapFromImage(const QImage& image);

}  // namespace zn
