/*
 * Builds pictures from icons or bitmaps: a null image gives an empty picture, and other images are
 * stored as ARGB32 whatever their source.
 */
#include "controls/core/icon_picture.h"

namespace zn {

TIconPicture TIconPicture::FromIcon(const QImage& icon) {
  TIconPicture p;
  if (icon.isNull()) return p;
  p.kind_ = TGraphicKind::Icon;
  p.image_ = icon.convertToFormat(QImage::Format_ARGB32);
  p.bitsPerPixel_ = 32;
  return p;
}

TIconPicture TIconPicture::FromBitmap(const QImage& bitmap, int32_t bitsPerPixel) {
  TIconPicture p;
  if (bitmap.isNull()) return p;
  p.kind_ = TGraphicKind::Bitmap;
  p.image_ = bitmap.convertToFormat(QImage::Format_ARGB32);
  // Kept separately because the converted image itself has a depth of 32.
  p.bitsPerPixel_ = bitsPerPixel;
  return p;
}

}  // namespace zn
