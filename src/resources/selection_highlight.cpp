#include "resources/selection_highlight.h"

#include <algorithm>
#include <cmath>

namespace zn {
namespace {

// A channel as c2 t^2 + c1 t + c0 in single precision, rounded and clamped.
uint8_t ClampedQuadratic(float t, float c2, float c1, float c0) {
  const float v = c2 * t * t + c1 * t + c0;
  return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// The gradient runs through two quadratic arcs: light blue to mid blue over
// the upper half (T 0..1), mid blue to deep blue over the lower (T 1..2).
TColor32 GradientColour(float t) {
  if (t <= 1.0f)
    return Color32(ClampedQuadratic(t, -66.583f, -55.329f, 184.46f), ClampedQuadratic(t, -32.993f, -0.1118f, 218.88f),
                   ClampedQuadratic(t, -4.2686f, -8.9945f, 252.18f));
  t -= 1.0f;
  return Color32(ClampedQuadratic(t, 0.0f, 4.386f, 3.807f), ClampedQuadratic(t, -30.384f, -23.792f, 136.88f),
                 ClampedQuadratic(t, -66.378f, 16.387f, 223.0f));
}

const TColor32 kGradientFrame = Color32(189, 189, 189);

}  // namespace

void DrawGradientRect(TBitmap32& bitmap, const TRect& r) {
  const float span = static_cast<float>(r.Bottom - r.Top);
  for (int32_t y = r.Top; y <= r.Bottom; ++y) {
    const float t = span != 0.0f ? 2.0f * static_cast<float>(y - r.Top) / span : 0.0f;
    bitmap.FillRect({r.Left, y, r.Right + 1, y + 1}, GradientColour(t));
  }
  bitmap.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, kGradientFrame);
  bitmap.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, kGradientFrame);
  bitmap.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, kGradientFrame);
  bitmap.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, kGradientFrame);
}

void DrawSelectedHighlight(TBitmap32& bitmap, uint8_t alpha) {
  TBitmap32 gradient(bitmap.Width(), bitmap.Height());
  gradient.Clear(Color32(255, 255, 255));
  DrawGradientRect(gradient, gradient.BoundsRect());
  gradient.SetDrawMode(dmBlend);
  gradient.SetMasterAlpha(alpha);
  gradient.DrawTo(bitmap, 0, 0);
}

}  // namespace zn
