#pragma once
// TImageList: a list of same-sized 32-bit images that menus, buttons and
// lists draw by index. Every image is kept as ARGB32: icons with their alpha,
// bitmaps added without a mask as opaque pictures (a 32-bit bitmap keeps its
// alpha, as a 32-bit list shows it).
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <QImage>

class QPainter;

namespace zn {

// The list cannot be made (a side of 0 or less): "InvalidImageList".
class EInvalidOperation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class TImageList {
 public:
  // Throws EInvalidOperation "InvalidImageList" for a width or height below 1.
  TImageList(int32_t width, int32_t height, bool masked = true, int32_t growStep = 4);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Masked() const { return masked_; }
  int32_t GrowStep() const { return growStep_; }
  int32_t Count() const { return int32_t(images_.size()); }

  // Appends Icon stretched to the list's size (smoothly); the new index, or
  // -1 for a null image.
  int32_t AddIcon(const QImage& icon);
  // Appends the top-left Width x Height part of Bitmap (transparent where
  // the bitmap is smaller); 32-bit bitmaps keep their alpha, others are
  // opaque. The new index, or -1 for a null image.
  int32_t AddBitmap(const QImage& bitmap, int32_t bitsPerPixel);
  // The image at Index; a null image outside the list.
  QImage Image(int32_t index) const;

  // Draws image Index with its top-left at (X, Y), in the disabled look when
  // not Enabled; nothing for an index outside the list.
  void Draw(QPainter& canvas, int32_t index, int32_t x, int32_t y, bool enabled = true) const;

 private:
  int32_t width_;
  int32_t height_;
  bool masked_;
  int32_t growStep_;
  std::vector<QImage> images_;
};

// Makes List a 32-bit list again with the same size, mask flag and grow
// step, and all its images added back in their order.
void ConvertImageListTo32Bit(TImageList& list);

}  // namespace zn
