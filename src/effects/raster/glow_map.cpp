/*
 * Measures how far pixels lie from a shape of one exact colour, then replaces a bitmap's pixels by
 * a colour looked up from that distance. The map carries squared distances from one function to
 * the other, also through the blur, and the root is taken only while colouring. The map is
 * separate from the bitmap, so the same bitmap can be measured and then overwritten.
 */
#include "effects/raster/glow_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "effects/raster/dist_transform.h"
#include "effects/raster/raster_colors.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr int32_t kGlowTableSize = 1024;

}  // namespace

TSingleMap BuildGlowDistance(const TBitmap32& bitmap, TColor32 color, float sigma) {
  TSingleMap map;
  map.SetSize(bitmap.Width(), bitmap.Height());
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) map.SetValue(x, y, bitmap.Pixel(x, y) == color ? 0.0f : 1.0f);
  TDistTransform(map).Run();
  if (sigma > 0) map.GaussianBlur(sigma, 0);
  return map;
}

void ColorizeGlow(const TSingleMap& map, TBitmap32& bitmap, float exponent, float radius, TColor32 color,
                  float strength) {
  if (map.Width() != bitmap.Width() || map.Height() != bitmap.Height()) return;
  // The power is computed once per table entry instead of once per pixel. Entry 0 stands for
  // distance 0 and the last entry for the full radius.
  std::array<TColor32, kGlowTableSize> table{};
  for (int32_t i = 0; i < kGlowTableSize; ++i) {
    const float f = 1.0f - static_cast<float>(i) / (kGlowTableSize - 1);
    const float g = std::clamp(PowerSingle(f, exponent) * strength, 0.0f, 1.0f);
    table[i] = PremultiplyColor(color, static_cast<int32_t>(std::lround(255.0f * g)));
  }
  const float scale = radius > 0 ? (kGlowTableSize - 1) / radius : 0.0f;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      // The blur may leave squared distances a little below 0.
      const float cell = std::max(map.GetValue(x, y), 0.0f);
      // With radius 33 the scale is 31, so a squared distance of 100 gives entry 310. Without a
      // radius, distance 0 takes the first entry and anything farther the last.
      const float at = radius > 0 ? std::sqrt(cell) * scale : (cell > 0 ? kGlowTableSize : 0.0f);
      // Compared before rounding, so the huge values of a map without any shape pixel end on the
      // last entry.
      const int32_t i = at < kGlowTableSize - 1 ? static_cast<int32_t>(std::lround(at)) : kGlowTableSize - 1;
      bitmap.SetPixel(x, y, table[i]);
    }
  }
}

}  // namespace zn
