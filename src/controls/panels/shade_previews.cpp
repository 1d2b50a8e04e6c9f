/*
 * Renders two square pictures pixel by pixel: a sphere lit from one direction and a disc shaded by
 * an edge profile. Both start as a checkerboard with a sunken frame, on which the shape's pixels
 * are then replaced. Pixel offsets from the centre serve as x and y of the vectors, with z towards
 * the viewer. LightDirAtPoint uses the same centre and radius as the light marker on the sphere.
 */
#include "controls/panels/shade_previews.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "effects/raster/vec3.h"

namespace zn {
namespace {

constexpr int kCheckerCell = 8;
// One over the sphere's radius of 80 pixels, so that its rim lies at distance 1.
constexpr float kSpherePixel = 0.0125f;
constexpr float kPreviewBevelOffset = 40;
constexpr float kPreviewBevelWidth = 40;
constexpr int kPreviewRadius2 = 6400;
constexpr float kDegree = 3.14159265358979f / 180;

QRgb Grey(int value) { return qRgb(value, value, value); }

QImage Checkerboard(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size; ++x)
      line[x] = ((x / kCheckerCell + y / kCheckerCell) % 2 == 0) ? qRgb(255, 255, 255) : qRgb(224, 224, 224);
  }
  return image;
}

// Two lines each side: shadow top and left, light bottom and right.
void SunkenBevel(QImage& image) {
  const QPalette palette;
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor light = palette.color(QPalette::Light);
  QPainter painter(&image);
  const int last = image.width() - 1;
  // The second pass lies one pixel further in. Light is drawn after shadow and so takes the two
  // corners where they meet.
  for (int i = 0; i < 2; ++i) {
    painter.setPen(shadow);
    painter.drawLine(i, i, last - i, i);
    painter.drawLine(i, i, i, last - i);
    painter.setPen(light);
    painter.drawLine(last - i, i, last - i, last - i);
    painter.drawLine(i, last - i, last - i, last - i);
  }
}

}  // namespace

QImage RenderLightSphere(const std::optional<TLightDir>& light) {
  QImage image = Checkerboard(kLightSphereSize);
  SunkenBevel(image);
  if (!light) return image;
  const TVec3 l = AnglesToVec3(light->Azimuth, light->Elevation);
  const TVec3 h = Vec3Half(l, {0, 0, 1});
  for (int y = 0; y < kLightSphereSize; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const float m = (y - kLightSphereCentre) * kSpherePixel;
    for (int x = 0; x < kLightSphereSize; ++x) {
      const float r = (x - kLightSphereCentre) * kSpherePixel;
      // The sphere's shadow on the ground plane.
      const float w = 2 * (r * l.X + m * l.Y);
      // Discriminant for the ray from this ground point towards the light, with l of unit length:
      // t * t + w * t + (r * r + m * m - 1) = 0. A positive larger root means that the sphere
      // stands in the light's way.
      const float v = w * w - 4 * (r * r + m * m - 1);
      if (v > 0 && std::sqrt(v) - w > 0) line[x] = Grey(int(qRed(line[x]) * 0.9f));
      const float rm = r * r + m * m;
      if (rm >= 1) continue;
      const TVec3 n{r, m, std::sqrt(1 - rm)};
      float intensity = std::max(0.0f, Vec3Dot(n, l)) * 0.425f + 0.3f;
      if (const float nh = Vec3Dot(n, h); nh >= 0) intensity += nh * nh * nh * nh * 0.216f;
      intensity = std::min(intensity, 1.0f);
      // Dimming the centre row and column by a tenth draws a cross through the sphere.
      if (x == kLightSphereCentre || y == kLightSphereCentre) intensity *= 0.9f;
      // The mean of the value and its square root lifts the dark tones: 0.25 becomes 0.375, which
      // is grey 96.
      line[x] = Grey(int(std::lround((intensity + std::sqrt(intensity)) / 2 * 255)));
    }
  }
  QPainter painter(&image);
  painter.setPen(QColor(0, 64, 128));
  painter.setBrush(Qt::NoBrush);
  const int mx = int(std::lround(l.X * kLightSphereRadius + kLightSphereCentre));
  const int my = int(std::lround(kLightSphereCentre + l.Y * kLightSphereRadius));
  painter.drawEllipse(QRect(mx - 4, my - 4, 9, 9));
  return image;
}

// The division is done in float: (156, 116) gives (0.5, 0). Points beyond the rim are passed on
// with a length above 1.
TLightDir LightDirAtPoint(int x, int y) {
  return PointToLightDir(float(x - kLightSphereCentre) / kLightSphereRadius,
                         float(y - kLightSphereCentre) / kLightSphereRadius);
}

QImage RenderProfilePreview(const TEdgeProfilePoints& points, int size) {
  QImage image = Checkerboard(size);
  SunkenBevel(image);
  TEdgeProfile profile;
  profile.SetPoints(points);
  profile.SetOffset(kPreviewBevelOffset);
  profile.SetWidth(kPreviewBevelWidth);
  profile.BuildTables();
  // A fixed light, independent of the two light sources of the panel.
  const TVec3 l = AnglesToVec3(-40 * kDegree, 30 * kDegree);
  const int centre = size / 2;
  for (int y = 0; y < size; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int dy = y - centre;
    for (int x = 0; x < size; ++x) {
      const int dx = x - centre;
      if (dx * dx + dy * dy >= kPreviewRadius2) continue;
      const TVec3 n = profile.GetNormal(float(dx), float(dy));
      const float d = std::max(0.0f, Vec3Dot(n, l));
      // The light reflected at the surface, seen from straight above.
      const float s = std::max(0.0f, Vec3Reflect(l, n).Z);
      // A narrow highlight, the diffuse part and a floor of 0.05, which the square root below
      // turns into grey 57, so no pixel of the disc is black.
      const float value = std::min(1.0f, std::pow(s, 70.0f) + 0.7f * d + 0.05f);
      line[x] = Grey(int(std::lround(std::sqrt(value) * 255)));
    }
  }
  return image;
}

}  // namespace zn
