/*
 * Mirrors a bitmap by swapping its rows in place, and fades it by giving each row one alpha factor
 * worked out from the row's place between two pixel heights.
 */
#include "effects/raster/reflection_fade.h"

#include <algorithm>
#include <cmath>

#include "effects/raster/raster_colors.h"
#include "foundation/general_utils.h"

namespace zn {

void FlipVertically(TBitmap32& bitmap) {
  for (int32_t top = 0, bottom = bitmap.Height() - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(bitmap.ScanLine(top), bitmap.ScanLine(top) + bitmap.Width(), bitmap.ScanLine(bottom));
}

void FadeRows(TBitmap32& bitmap, float top, float bottom, const TFadeParams& fade) {
  const float e = std::exp(2 * std::clamp(fade.Curve, -1.0f, 1.0f));
  const float c = std::clamp(fade.Start, -1.0f, 1.0f), d = std::clamp(fade.End, -1.0f, 1.0f);
  float s0 = 0, l0 = 0, s1 = 1, l1 = 1;
  if (c >= 0) s0 = c; else l0 = -c;
  // With Start 0, End 0.5 gives l1 = 0.5 and half the alpha stays at the bottom; End -0.5 gives s1
  // = 0.5 and the fade ends halfway down.
  if (d >= 0) l1 = 1 - d * (1 - l0); else s1 = 1 + d * (1 - s0);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    const float b = SafeDivide(static_cast<float>(y) - top, bottom - top);
    float f = l0;
    // Tested first because s0 and s1 coincide when Start is 1 or End is -1.
    if (b >= s1) {
      f = l1;
    } else if (b > s0) {
      const float t = std::clamp(SafeDivide(b - s0, s1 - s0), 0.0f, 1.0f);
      f = l0 + (l1 - l0) * (1 - PowerSingle(1 - t, e));
    }
    TColor32* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) row[x] = ScaleAlpha(row[x], 1 - f);
  }
}

}  // namespace zn
