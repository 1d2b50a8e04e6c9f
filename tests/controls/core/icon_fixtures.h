#pragma once
// Small pictures for icon tests: solid squares in one colour.
#include <QImage>

#include "controls/core/icon_picture.h"

namespace zn::test {

inline QImage SolidImage(int size, QRgb color) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

inline TIconPicture SolidIcon(int size, QRgb color) { return TIconPicture::FromIcon(SolidImage(size, color)); }

}  // namespace zn::test
