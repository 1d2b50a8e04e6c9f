/*
 * Turns a gradient, an object box and a matrix into a Qt brush in device coordinates.
 * CreateGradBrush has GradDeviceFrame place the gradient's three-point frame on the device, then
 * picks a path by kind. The linear path hands Qt a list of stops and a transform; the other kinds
 * give MakeRendered a function from frame coordinates to a colour, which it samples over the
 * clipped box. Either path writes the output at its end, so a refusal leaves it as it was.
 */
#include "resources/gradient/grad_brush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QTransform>

#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"
#include "geometry/transformed_bounds.h"

namespace zn {

namespace {

// Scales that map atan2 angles onto the 1024-entry lookup: the full turn
// for FullCircle, else the half turn (mirrored on both sides).
constexpr double kFullTurnScale = 162.8155067830089285;
// Both scales are 1023 divided by the angle range, so the largest angle reaches entry 1023 and
// does not wrap to 0: pi * 325.631 = 1023.
constexpr double kHalfTurnScale = 325.631013566017857;
constexpr int kLookupSize = 1024;
// The linear brush runs along this length in its own coordinates.
constexpr float kLinearSpan = 10000;
// Stops a gamma-corrected linear brush gets per span between two stops.
constexpr int kGammaStepsPerSpan = 16;

TPoint2D Along(const TPoint2D& origin, const TPoint2D& from, const TPoint2D& to, float t) {
  return {origin.X + (to.X - from.X) * t, origin.Y + (to.Y - from.Y) * t};
}

// Object (device) coordinates to the unit frame of D.
TAffineMatrix DeviceToFrame(const TTriPoints& d) {
  TAffineMatrix m;
  AffineMapTriPoints(d, {{0, 0}, {1, 0}, {0, 1}}, m);
  return m;
}

std::array<TPoint2D, 4> Corners(const TRect2D& r) {
  return {{{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}}};
}

bool MakeLinear(const TGradRange& g, const TRect2D& rect, const TAffineMatrix& matrix, const TTriPoints& d,
                int32_t transparency, TGradBrush& out) {
  // Box corners go through the object matrix and then into the frame, where X is 0 at P0 and 1 at
  // P1.
  const TAffineMatrix toFrame = AffineConcat(matrix, DeviceToFrame(d));
  float umin = 0;
  float umax = 1;
  for (const TPoint2D& c : Corners(rect)) {
    const float u = AffineTransformPt(toFrame, c).X;
    umin = std::min(umin, u);
    umax = std::max(umax, u);
  }
  // Rounding noise under a thousandth is dropped so that a box that fits the frame keeps the plain
  // stops.
  if (std::fabs(umin) < 0.001f) umin = 0;
  if (std::fabs(umax - 1) < 0.001f) umax = 1;
  // With umin = -0.5 and umax = 1.5, e is 2: the axis starts half a length before P0 and ends half
  // a length after P1. Stops at 0 and 1 then get the extended positions 0, 0.25, 0.75, 1, and the
  // outer quarters hold the end colours, so the reflection stays outside the box.
  const float e = umax - umin;
  const TPoint2D origin = Along(d.P0, d.P0, d.P1, umin);
  const TTriPoints widened{origin, Along(origin, d.P0, d.P1, e), Along(origin, d.P0, d.P2, e)};

  const bool extended = umin < 0 || umax > 1;
  std::vector<uint32_t> colors = extended ? g.GetExtendedColors() : g.GetColors();
  std::vector<float> positions = extended ? g.GetExtendedPositions(umax, umin) : g.GetPositions();
  ApplyTransparencyAll(transparency, colors);

  QLinearGradient lg(0, 0, kLinearSpan, 0);
  lg.setSpread(QGradient::ReflectSpread);
  for (size_t i = 0; i < colors.size(); ++i) {
    // Loaded positions may lie outside 0..1, and Qt ignores stops set there.
    const float at = std::clamp(positions[i], 0.0f, 1.0f);
    if (g.Gamma && i > 0) {
      const float from = std::clamp(positions[i - 1], 0.0f, 1.0f);
      // Fifteen blends go between two stops: from 0 to 0.5, step 8 sets the half blend at 0.25.
      for (int step = 1; step < kGammaStepsPerSpan && at > from; ++step) {
        const float t = static_cast<float>(step) / kGammaStepsPerSpan;
        lg.setColorAt(from + (at - from) * t, QColor::fromRgba(BlendColorsGamma(colors[i - 1], colors[i], t)));
      }
    }
    lg.setColorAt(at, QColor::fromRgba(colors[i]));
  }
  TAffineMatrix placement;
  AffineMapTriPoints({{0, 0}, {kLinearSpan, 0}, {0, kLinearSpan}}, widened, placement);
  out.Brush = QBrush(lg);
  out.Brush.setTransform(ToQTransform(placement));
  out.Bitmap = QImage();
  return true;
}

// The device area a rendered kind covers: the object's mapped box within Clip.
bool RenderArea(const TRect2D& rect, const TAffineMatrix& matrix, const TRect2D& clip, TRect2D& area) {
  const TRect2D box = BoundsRect(AffineTransformRect(matrix, rect));
  area = {std::max(box.Left, clip.Left), std::max(box.Top, clip.Top), std::min(box.Right, clip.Right),
          std::min(box.Bottom, clip.Bottom)};
  // Written as negated comparisons so that NaN edges are refused along with empty areas.
  if (!(area.Right > area.Left) || !(area.Bottom > area.Top)) return false;
  // Doubles keep the product from overflowing. Both sides are at least 1, so an accepted area also
  // fits the int casts in MakeRendered.
  const double w = std::ceil(area.Right - area.Left);
  const double h = std::ceil(area.Bottom - area.Top);
  return w * h <= static_cast<double>(kGradMaxBrushPixels);
}

// Renders ColorAt(u, v) of every pixel of Area into a texture brush.
template <class ColorAtFrame>
bool MakeRendered(const TRect2D& rect, const TAffineMatrix& matrix, const TRect2D& clip, const TTriPoints& d,
                  int32_t transparency, TGradBrush& out, ColorAtFrame colorAt) {
  TRect2D area;
  if (!RenderArea(rect, matrix, clip, area)) return false;
  const int w = static_cast<int>(std::ceil(area.Right - area.Left));
  const int h = static_cast<int>(std::ceil(area.Bottom - area.Top));
  QImage image(w, h, QImage::Format_ARGB32);
  if (image.isNull()) return false;
  const TAffineMatrix toFrame = DeviceToFrame(d);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const TPoint2D f = AffineTransformPt(toFrame, {area.Left + x, area.Top + y});
      row[x] = ApplyTransparency(colorAt(f.X, f.Y), transparency);
    }
  }
  out.Bitmap = image;
  out.Brush = QBrush(out.Bitmap);
  out.Brush.setTransform(QTransform::fromTranslate(area.Left, area.Top));
  return true;
}

}  // namespace

TTriPoints GradDeviceFrame(const TGradRange& gradient, const TRect2D& rect, const TTriPoints& points,
                           const TAffineMatrix& matrix) {
  TTriPoints rel = points;
  // The turn happens in box fractions, before the stretch to Rect: a quarter turn takes (1, 0.5)
  // to the middle of the top or bottom edge, however wide the box is.
  if (!AlmostZero(gradient.Angle)) rel = TriPointsRotate(rel, {0.5f, 0.5f}, gradient.Angle);
  const auto place = [&](const TPoint2D& p) {
    return AffineTransformPt(
        matrix, {rect.Left + p.X * (rect.Right - rect.Left), rect.Top + p.Y * (rect.Bottom - rect.Top)});
  };
  return {place(rel.P0), place(rel.P1), place(rel.P2)};
}

bool CreateGradBrush(const TGradRange& gradient, const TRect2D& rect, const TTriPoints& points,
                     const TAffineMatrix& matrix, const TRect2D& clip, int32_t transparency, TGradBrush& out) {
  if (gradient.GetStopCount() == 0) return false;
  const TTriPoints d = GradDeviceFrame(gradient, rect, points, matrix);
  switch (gradient.Kind) {
    case kGradRadial:
      gradient.GetPathColors();  // notes HasAlpha
      return MakeRendered(rect, matrix, clip, d, transparency, out,
                          [&](float u, float v) { return gradient.GetPaintColorAt(std::hypot(u, v)); });
    case kGradSquare:
      gradient.GetPathColors();
      return MakeRendered(rect, matrix, clip, d, transparency, out, [&](float u, float v) {
        return gradient.GetPaintColorAt(std::max(std::fabs(u), std::fabs(v)));
      });
    case kGradConical: {
      std::array<uint32_t, kLookupSize> lookup;
      // Called for HasAlpha; sampling by GetPaintColorAt does not set it.
      gradient.GetColors();
      for (int i = 0; i < kLookupSize; ++i) lookup[i] = gradient.GetPaintColorAt((i + 0.5f) / kLookupSize);
      const bool full = gradient.FullCircle;
      return MakeRendered(rect, matrix, clip, d, transparency, out, [&](float u, float v) {
        const double a = std::atan2(static_cast<double>(v), static_cast<double>(u));
        // On the full circle a = pi / 2 gives entry 767 (1.5 pi * 162.8155 = 767.25). The half
        // scale drops the sign, so both sides match.
        const auto entry = full ? std::nearbyint((a + std::numbers::pi) * kFullTurnScale)
                                : std::nearbyint(std::fabs(a) * kHalfTurnScale);
        // Casting NaN or infinity to int is undefined, so such angles take entry 0 instead.
        return lookup[std::isfinite(entry) ? static_cast<int>(entry) & (kLookupSize - 1) : 0];
      });
    }
    default:
      return MakeLinear(gradient, rect, matrix, d, transparency, out);
  }
}

}  // namespace zn
