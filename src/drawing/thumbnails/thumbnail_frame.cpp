/*
 * Scales, frames and copies pictures by painting with Qt straight into the memory of a TBitmap32
 * that WrapBitmap exposes as a QImage. FrameThumbnail hands its stretched picture to
 * CopyImageToBitmap to get a bitmap of its own.
 */
#include "drawing/thumbnails/thumbnail_frame.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/page_shadow.h"

namespace zn {

std::unique_ptr<TBitmap32> CopyImageToBitmap(const QImage& image) {
  if (image.isNull()) return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(image.width(), image.height());
  QImage target = WrapBitmap(*bitmap);
  target.fill(Qt::transparent);
  QPainter canvas(&target);
  // Source mode replaces the pixels, alpha included, instead of blending them.
  canvas.setCompositionMode(QPainter::CompositionMode_Source);
  canvas.drawImage(0, 0, image);
  return bitmap;
}

std::unique_ptr<TBitmap32> ImageThumbnail(const QImage& image) {
  if (image.isNull() || image.width() < 1 || image.height() < 1) return nullptr;
  // The smaller ratio keeps the proportions: 400x200 gives 0.32 and so 128x64.
  const double scale = std::min(double(kThumbnailBox) / image.width(), double(kThumbnailBox) / image.height());
  const int w = int(std::lround(image.width() * scale)), h = int(std::lround(image.height() * scale));
  // A 1000x1 picture rounds to height 0, which is raised to 1.
  auto bitmap = std::make_unique<TBitmap32>(std::max(w, 1), std::max(h, 1));
  QImage target = WrapBitmap(*bitmap);
  target.fill(Qt::white);
  // Thinner results stay plain white.
  if (w > 4 && h > 4) {
    QPainter canvas(&target);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
    canvas.drawImage(QRect(0, 0, w, h), image);
  }
  return bitmap;
}

std::unique_ptr<TBitmap32> FrameThumbnail(const TBitmap32& bitmap, int32_t size) {
  auto framed = std::make_unique<TBitmap32>(kThumbnailBox, kThumbnailBox);
  QImage target = WrapBitmap(*framed);
  target.fill(Qt::white);
  const int32_t x = (kThumbnailBox - bitmap.Width()) / 2, y = (kThumbnailBox - bitmap.Height()) / 2;
  DrawPageShadow({x, y, x + bitmap.Width(), y + bitmap.Height()}, *framed, false);
  {
    // The scope ends the painter before target is scaled or the frame returned.
    QPainter canvas(&target);
    canvas.drawImage(x, y, WrapBitmap(bitmap));
  }
  if (size == kThumbnailBox || size < 1) return framed;
  const QImage stretched = target.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return CopyImageToBitmap(stretched);
}

}  // namespace zn
