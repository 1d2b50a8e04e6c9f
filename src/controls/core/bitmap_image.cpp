/*
 * Copies a QImage into a TBitmap32 row by row, after converting it to four bytes a pixel.
 */
#include "controls/core/bitmap_image.h"

#include <cstring>

namespace zn {

TBitmap32 BitmapFromImage(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  TBitmap32 bitmap(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y)
    std::memcpy(bitmap.ScanLine(y), argb.constScanLine(y), size_t(argb.width()) * 4);
  return bitmap;
}

}  // namespace zn
