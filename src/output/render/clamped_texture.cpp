#include "output/render/clamped_texture.h"

#include <algorithm>
#include <cmath>

#include <QColor>

#include "foundation/checked_int.h"

namespace zn {

QImage ClampedTextureImage(const TBitmap32& image, const TTriPoints& device, const TRect& area) {
  const int32_t w = image.Width();
  const int32_t h = image.Height();
  // In 64 bits: an area clamped from absurd bounds spans more than 32.
  const int64_t areaW = int64_t{area.Right} - area.Left;
  const int64_t areaH = std::min(int64_t{area.Bottom} - area.Top, areaW > 0 ? kClampedTextureMaxPixels / areaW : 0);
  if (w <= 0 || h <= 0 || areaW <= 0 || areaW > kClampedTextureMaxPixels || areaH <= 0) return QImage();
  // Device to image: the inverse of the map that takes the image's corners
  // onto the device points.
  TAffineMatrix toDevice;
  AffineMapTriPoints({{0, 0}, {float(w), 0}, {0, float(h)}}, device, toDevice);
  const double det = double{toDevice.M11} * toDevice.M22 - double{toDevice.M12} * toDevice.M21;
  if (!(std::fabs(det) > 1e-12)) return QImage();
  // Row vectors: (x, y) -> (x M11 + y M21 + DX, x M12 + y M22 + DY).
  const double i11 = toDevice.M22 / det, i12 = -toDevice.M12 / det;
  const double i21 = -toDevice.M21 / det, i22 = toDevice.M11 / det;
  QImage out(int(areaW), int(areaH), QImage::Format_ARGB32_Premultiplied);
  for (int32_t row = 0; row < out.height(); ++row) {
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(row));
    const double dy = area.Top + row + 0.5 - toDevice.DY;
    for (int32_t col = 0; col < out.width(); ++col) {
      const double dx = area.Left + col + 0.5 - toDevice.DX;
      const double u = dx * i11 + dy * i21;
      const double v = dx * i12 + dy * i22;
      const int32_t x = std::clamp(ClampedToInt(u, 0, TIntRounding::Floor), 0, w - 1);
      const int32_t y = std::clamp(ClampedToInt(v, 0, TIntRounding::Floor), 0, h - 1);
      line[col] = qPremultiply(image.Pixel(x, y));
    }
  }
  return out;
}

QBrush ClampedTextureBrush(const QImage& pixels, const TRect& area) {
  QBrush brush(pixels);
  brush.setTransform(QTransform::fromTranslate(area.Left, area.Top));
  return brush;
}

}  // namespace zn
