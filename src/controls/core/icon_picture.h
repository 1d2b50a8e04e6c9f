#pragma once
// TIconPicture: what one state of a multi-state icon holds: nothing, an icon
// or a bitmap. Icons are drawn with their alpha; bitmaps keep their bit
// depth, which decides how an image list takes them.
#include <cstdint>

#include <QImage>

namespace zn {

enum class TGraphicKind : uint8_t { None, Icon, Bitmap };

class TIconPicture {
 public:
  TIconPicture() = default;
  static TIconPicture FromIcon(const QImage& icon);
  // BitsPerPixel is the depth the bitmap had where it came from (a 24-bit
  // file decodes to a 32-bit image, yet stays a 24-bit bitmap).
  static TIconPicture FromBitmap(const QImage& bitmap, int32_t bitsPerPixel);

  TGraphicKind Kind() const { return kind_; }
  // A null image counts as no graphic.
  bool HasGraphic() const { return kind_ != TGraphicKind::None; }
  // The image, ARGB32; null without a graphic.
  const QImage& Image() const { return image_; }
  int32_t Width() const { return image_.width(); }
  int32_t Height() const { return image_.height(); }
  int32_t BitsPerPixel() const { return bitsPerPixel_; }
  void Clear() { *this = TIconPicture(); }

 private:
  TGraphicKind kind_ = TGraphicKind::None;
  QImage image_;
  int32_t bitsPerPixel_ = 0;
};

}  // namespace zn
