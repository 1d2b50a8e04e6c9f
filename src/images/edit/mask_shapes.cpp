/*
 * Fills the mask with a linear ramp or a border fade, and finds which gradient handle lies near a
 * point. Both fills first put the saved values back and mark the whole map dirty, so a repeated
 * call replaces the earlier result instead of stacking on it. The bitmap's alpha bytes are not
 * touched here; they follow when the dirty rectangle is written.
 */
#include "images/edit/mask_shapes.h"

#include <algorithm>
#include <cmath>

namespace zn {

namespace {

constexpr float kHandleReach = 8;

void Restore(TAlphaMap& map, const TAlphaArray& base) {
  map.LoadFromArray(base);
  map.AddDirtyRect({0, 0, map.Width, map.Height});
}

}  // namespace

int32_t TLinGrad::HitTest(const TPoint2D& p, float invScale) const {
  if (!Defined) return -1;
  const float reach = kHandleReach * invScale;
  const float t = reach * reach;
  const float dEnd = PtDistSqr(p, End), dStart = PtDistSqr(p, Start);
  if (dStart < t && (dEnd >= t || dStart < dEnd)) return 1;
  if (dEnd < t) return 2;
  return -1;
}

// For a = 0.8 and f = 0.5, Replace and Min give 0.5, Multiply 0.4, Subtract 0.3 and Blend (0.4 +
// 0.5) / 2 = 0.45.
float CombineGradient(TGradientMethod method, float a, float f) {
  switch (method) {
    case TGradientMethod::Replace: return f;
    case TGradientMethod::Min: return std::min(a, f);
    case TGradientMethod::Multiply: return a * f;
    case TGradientMethod::Subtract: return std::clamp(f + a - 1, 0.0f, 1.0f);
    case TGradientMethod::Blend: return (a * f + std::min(a, f)) / 2;
  }
  return f;
}

void ApplyLinearGradient(TAlphaMap& map, const TAlphaArray& base, const TLinGrad& grad, TGradientMethod method) {
  Restore(map, base);
  // Comes after the restore, so an undefined gradient still clears the old effect; it also keeps
  // len2 from being 0 below.
  if (!grad.Defined || PtDistSqr(grad.Start, grad.End) < 2) return;
  // t along the gradient: 0 at Start, 1 at End. Per row the value is
  // stepped in 16.16 fixed point across the row.
  const TPoint2D d{grad.End.X - grad.Start.X, grad.End.Y - grad.Start.Y};
  const double len2 = double(d.X) * d.X + double(d.Y) * d.Y;
  auto along = [&](float x, float y) {
    return float(((double(x) - grad.Start.X) * d.X + (double(y) - grad.Start.Y) * d.Y) / len2);
  };
  const int32_t w = map.Width;
  for (int32_t y = 0; y < map.Height; ++y) {
    const float t0 = along(0, float(y)), t1 = along(float(w - 1), float(y));
    // Not clamped: a row may begin before Start or run past End, so only the value read from the
    // sum is held to 0 to 1.
    auto acc = int64_t(std::llround(255.0 * t0 * 65536.0));
    const int64_t step = w > 1 ? int64_t(std::llround(double(t1 - t0) * 255.0 / double(w - 1) * 65536.0)) : 0;
    for (int32_t x = 0; x < w; ++x, acc += step) {
      const float f = std::clamp(float(double(acc) / (255.0 * 65536.0)), 0.0f, 1.0f);
      float* value = map.PixelPtr(x, y);
      *value = CombineGradient(method, *value, f);
    }
  }
}

void ApplyVignette(TAlphaMap& map, const TAlphaArray& base, TVignetteShape shape, float feather) {
  Restore(map, base);
  const int32_t w = map.Width, h = map.Height;
  const int32_t m = std::min(w, h) / 2;
  const int32_t cx = w / 2, cy = h / 2;
  if (shape == TVignetteShape::Square) {
    // On a 200 x 100 map with feather 0.5 the ramp is 25 pixels, so x = 10 gives 0.4; near a
    // corner both axes multiply.
    const float ramp = float(m) * feather;
    const float d = ramp > 0 ? 1 / ramp : 0;
    for (int32_t y = 0; y < h; ++y) {
      const float fy = std::clamp(d * float(y < cy ? y : h - y), 0.0f, 1.0f);
      for (int32_t x = 0; x < w; ++x)
        *map.PixelPtr(x, y) *= std::clamp(d * float(x < cx ? x : w - x), 0.0f, 1.0f) * fy;
    }
    return;
  }
  // Oval and circle both fade a round disc towards its rim.
  const float r = float(m - 1);
  // With m = 50 and feather 0.5, r is 49 and inner 24.5, so a distance of 36.75 gives 0.5.
  const float inner = (1 - feather) * r;
  const float d = r != inner ? 1 / (r - inner) : 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const float dist = std::hypot(float(x - cx), float(y - cy));
      const float factor = dist < inner ? 1 : dist > r ? 0 : 1 - std::clamp((dist - inner) * d, 0.0f, 1.0f);
      *map.PixelPtr(x, y) *= factor;
    }
}

}  // namespace zn
