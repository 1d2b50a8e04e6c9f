/*
 * Works out the pixel size of an effect's raster, where the content sits in it and how raster and
 * local coordinates map to each other. The content's longer side gets the chosen resolution, then
 * a margin that depends on the effect is added on all sides. When LayoutRasterFrame returns false
 * the frame may be partly written, so its values must not be used.
 */
#include "effects/raster/raster_frame.h"

#include <algorithm>
#include <cmath>

namespace zn {
namespace {

// The margin of the reflection: its blur radius is fixed.
constexpr float kReflectionBlur = 4.0f;
// The same rule as for the soft shadow: 4 * 4 + 20.
constexpr float kReflectionMargin = 36.0f;
constexpr float kFreeMargin = 20.0f;

}  // namespace

int32_t RasterResolution(int32_t code) {
  switch (code) {
    case 1: return 250;
    case 2: return 500;
    case 3: return 1000;
    default: return 400;
  }
}

bool LayoutRasterFrame(TRasterKind kind, const TRect2D& source, int32_t resolutionCode, float softness,
                       TRasterFrame& frame) {
  const float w = source.Right - source.Left, h = source.Bottom - source.Top;
  if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(softness) || w < 0 || h < 0 || (w == 0 && h == 0))
    return false;
  // The larger extent is the divisor below, and it cannot be 0 because an empty source was
  // refused. A 200 x 100 source at 400 becomes 400 x 200.
  const auto r = static_cast<float>(RasterResolution(resolutionCode));
  // A line still gets one pixel across.
  const float cw = std::max(w > h ? r : std::round(w * r / h), 1.0f);
  const float ch = std::max(w > h ? std::round(h * r / w) : r, 1.0f);
  float margin = 0;
  switch (kind) {
    case TRasterKind::SoftShadow:
    case TRasterKind::Fire:
      // Softness 0.5 at resolution 400 gives a blur of 10 and a margin of 60.
      frame.BlurRadius = r * 0.1f * softness * softness;
      margin = 4 * frame.BlurRadius + kFreeMargin;
      break;
    case TRasterKind::Glow:
      if (softness <= 0) return false;
      frame.BlurRadius = r * 0.5f * softness;
      margin = frame.BlurRadius + kFreeMargin;
      break;
    case TRasterKind::Reflection:
      frame.BlurRadius = kReflectionBlur;
      margin = kReflectionMargin;
      break;
  }
  // The fire's flames rise above the shape: half the content's height more.
  const float flames = kind == TRasterKind::Fire ? std::floor(ch / 2) : 0.0f;
  const float width = std::round(cw + 2 * margin), height = std::round(ch + 2 * margin + flames);
  // Written as a negated test so that a NaN is refused too, and placed before the casts, which
  // need values in range.
  if (!(width <= kMaxRasterSide && height <= kMaxRasterSide)) return false;
  frame.Width = static_cast<int32_t>(width);
  frame.Height = static_cast<int32_t>(height);
  frame.RasterRect = {margin, margin + flames, margin + cw, margin + flames + ch};
  // A line has no extent across: it is spread over the pixel it gets.
  TRect2D local = source;
  // h / ch is the size of one pixel in local units; half of it goes to either side. A height of
  // 100 over 400 pixels widens the line by 0.125 each way, giving the mapping a width it can be
  // inverted with.
  if (w == 0) local = {source.Left - h / (2 * ch), source.Top, source.Left + h / (2 * ch), source.Bottom};
  if (h == 0) local = {source.Left, source.Top - w / (2 * cw), source.Right, source.Top + w / (2 * cw)};
  AffineRectToRect(local, frame.RasterRect, frame.LocalToRaster);
  frame.RasterToLocal = AffineInvert(frame.LocalToRaster);
  const TPoint2D a = AffineTransformPt(frame.RasterToLocal, {0, 0});
  const TPoint2D b = AffineTransformPt(frame.RasterToLocal, {width, height});
  // The whole raster, margins included, in local coordinates; min and max put the corners in
  // order.
  frame.RasterBounds = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
  return true;
}

}  // namespace zn
