/*
 * Keeps equally sized ARGB32 images and draws them by index. Icons are stretched to the list's
 * size, while bitmaps are cropped or padded from the top left, so the stored images all match it.
 * Adding appends at the end, which leaves earlier indexes valid.
 */
#include "controls/core/image_list.h"

#include <QPainter>

#include "controls/core/disabled_look.h"

namespace zn {

TImageList::TImageList(int32_t width, int32_t height, bool masked, int32_t growStep)
    : width_(width), height_(height), masked_(masked), growStep_(growStep) {
  if (width < 1 || height < 1) throw EInvalidOperation("InvalidImageList");
}

int32_t TImageList::AddIcon(const QImage& icon) {
  if (icon.isNull()) return -1;
  QImage image = icon.convertToFormat(QImage::Format_ARGB32);
  if (image.width() != width_ || image.height() != height_)
    image = image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  images_.push_back(std::move(image));
  return Count() - 1;
}

int32_t TImageList::AddBitmap(const QImage& bitmap, int32_t bitsPerPixel) {
  if (bitmap.isNull()) return -1;
  // RGB32 ignores the source's alpha, which makes bitmaps of other depths opaque.
  QImage source = bitmap.convertToFormat(bitsPerPixel == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  QImage image(width_, height_, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Source mode copies pixels with their alpha instead of blending them into the transparent
  // background.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, source, 0, 0, width_, height_);
  // Painting must end before the image is moved into the list.
  p.end();
  images_.push_back(std::move(image));
  return Count() - 1;
}

QImage TImageList::Image(int32_t index) const {
  return index >= 0 && index < Count() ? images_[size_t(index)] : QImage();
}

void TImageList::Draw(QPainter& canvas, int32_t index, int32_t x, int32_t y, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  const QImage& image = images_[size_t(index)];
  canvas.drawImage(x, y, enabled ? image : DisabledLook(image));
}

void ConvertImageListTo32Bit(TImageList& list) {
  TImageList rebuilt(list.Width(), list.Height(), list.Masked(), list.GrowStep());
  // The sizes are equal, so nothing is rescaled and each image keeps its index.
  for (int32_t i = 0; i < list.Count(); ++i) rebuilt.AddIcon(list.Image(i));
  list = std::move(rebuilt);
}

}  // namespace zn
