/*
 * Paints the ball pixel by pixel with a fixed lighting formula and converts between pixels and
 * light directions. The checkerboard comes first, the shadow darkens it, the ball covers both and
 * the marker goes on top. Painting and both conversions share one centre and radius, so a marker
 * lies where its direction is picked.
 */
#include "shell/dialogs/light_sphere.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zn {
namespace {

constexpr int kCentre = 116;
constexpr double kRadius = 80;
constexpr double kPixelScale = 1 / kRadius;
constexpr QRgb kCheckLight = 0xFFFFFFFF;
constexpr QRgb kCheckDark = 0xFFE0E0E0;

QRgb Grey(int value) { return qRgb(value, value, value); }

}  // namespace

// CellSize must be above zero, as it divides the coordinates.
QImage RenderLightSphere(const std::optional<TLightDir>& light, int cellSize) {
  QImage image(kLightSphereSize, kLightSphereSize, QImage::Format_ARGB32);
  for (int y = 0; y < kLightSphereSize; ++y)
    for (int x = 0; x < kLightSphereSize; ++x)
      image.setPixel(x, y, ((x / cellSize + y / cellSize) % 2) ? kCheckDark : kCheckLight);
  if (!light) return image;
  // The light as a unit vector; an elevation of a quarter turn gives (0, 0, 1), straight overhead.
  const double ca = std::cos(light->Azimuth), sa = std::sin(light->Azimuth);
  const double ce = std::cos(light->Elevation), se = std::sin(light->Elevation);
  const double lx = ca * ce, ly = sa * ce, lz = se;
  // Half vector of the view (0, 0, 1) and the light.
  double hx = lx, hy = ly, hz = lz + 1;
  const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  // The length is zero only for a light from straight below, which then adds no highlight.
  if (hl > 0) hx /= hl, hy /= hl, hz /= hl;
  for (int y = 0; y < kLightSphereSize; ++y) {
    for (int x = 0; x < kLightSphereSize; ++x) {
      const double r = (x - kCentre) * kPixelScale, m = (y - kCentre) * kPixelScale;
      // The ground shadow: where the ray towards the light meets the ball.
      const double w = 2 * (r * lx + m * ly);
      // Discriminant of the ray from the ground point along the light against the unit ball; the
      // root (sqrt(v) - w) / 2 must be positive for the ball to lie ahead. Light from overhead
      // casts no shadow outside the ball.
      const double v = w * w - 4 * (r * r + m * m - 1);
      if (v > 0 && std::sqrt(v) - w > 0) image.setPixel(x, y, Grey(static_cast<int>(qRed(image.pixel(x, y)) * 0.9)));
      const double rr = r * r + m * m;
      if (rr >= 1) continue;
      const double nz = std::sqrt(1 - rr);
      double intensity = std::max(0.0, r * lx + m * ly + nz * lz) * 0.425 + 0.3;
      const double nh = r * hx + m * hy + nz * hz;
      if (nh >= 0) intensity += std::pow(nh, 4) * 0.216;
      intensity = std::min(intensity, 1.0);
      // Darkens the ball's middle row and column into a faint cross.
      if (x == kCentre || y == kCentre) intensity *= 0.9;
      // Averaging with the square root lifts the dark tones: 0.3 becomes about 0.424, grey 108.
      image.setPixel(x, y, Grey(static_cast<int>(std::lround((intensity + std::sqrt(intensity)) / 2 * 255))));
    }
  }
  QPainter painter(&image);
  painter.setPen(QColor(0, 64, 128));
  painter.setBrush(Qt::NoBrush);
  const QPoint p = LightMarkerAt(*light);
  painter.drawEllipse(QRect(QPoint(p.x() - 4, p.y() - 4), QPoint(p.x() + 4, p.y() + 4)));
  return image;
}

// A point (0.5, 0) lands on pixel (156, 116).
QPoint LightMarkerAt(const TLightDir& dir) {
  const TPoint2D at = LightDirToPoint(dir.Azimuth, dir.Elevation);
  return {static_cast<int>(std::lround(double(at.X) * kRadius + kCentre)),
          static_cast<int>(std::lround(double(at.Y) * kRadius + kCentre))};
}

TLightDir LightDirAtPixel(QPoint pixel) {
  return PointToLightDir(static_cast<float>((pixel.x() - kCentre) * kPixelScale),
                         static_cast<float>((pixel.y() - kCentre) * kPixelScale));
}

void DrawLightCross(QImage& image, QPoint p, int size, QColor colour) {
  QPainter painter(&image);
  painter.setPen(colour);
  painter.drawLine(p.x() - size, p.y(), p.x() + size, p.y());
  painter.drawLine(p.x(), p.y() - size, p.x(), p.y() + size);
}

}  // namespace zn
