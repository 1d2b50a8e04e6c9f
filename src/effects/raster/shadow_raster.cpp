/*
 * Turns the blue channel of a coverage raster into a coloured soft shape. MakeShadowPalette
 * tabulates colour against strength, BlurAndColorize blurs the channel and looks each pixel up in
 * that table, and ClearGlowBorder wipes the rim. Nothing is kept between calls, but the rim has to
 * be cleared after colouring, which rewrites every pixel.
 */
#include "effects/raster/shadow_raster.h"

#include <algorithm>
#include <cmath>

#include "effects/engine/geo_effect.h"
#include "effects/raster/raster_colors.h"
#include "foundation/checked_int.h"
#include "foundation/general_utils.h"
#include "text/single_map.h"

namespace zn {
namespace {

// Palette entries the faint colour replaces.
constexpr int32_t kFaintEntries = 6;

}  // namespace

TShadowPalette MakeShadowPalette(float scale, float exponent, TColor32 color, TColor32 faint) {
  TShadowPalette palette{};
  const int32_t last = static_cast<int32_t>(palette.size()) - 1;
  for (int32_t i = 0; i <= last; ++i) {
    // Scale 2 with exponent 1 reaches full strength at entry 512, where 2 * 512 / 1023 passes 1
    // and is capped.
    const float v = std::min(PowerSingle(scale * static_cast<float>(i) / last, exponent), 1.0f);
    palette[i] = PremultiplyColor(OpaqueColor(color), static_cast<int32_t>(std::lround(255.0f * std::max(v, 0.0f))));
  }
  std::fill_n(palette.begin(), kFaintEntries, PremultiplyColor(faint, AlphaComponent(faint)));
  return palette;
}

void BlurAndColorize(TBitmap32& bitmap, float radius, const TShadowPalette& palette) {
  // Blurring in floats keeps steps finer than a byte, which the 1024 palette entries can show.
  TSingleMap values;
  values.SetSize(bitmap.Width(), bitmap.Height());
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) values.SetValue(x, y, BlueComponent(bitmap.Pixel(x, y)) / 255.0f);
  values.GaussianBlur(radius, 0);
  const int32_t last = static_cast<int32_t>(palette.size()) - 1;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const float at = values.GetValue(x, y) * last;
      // Blurred values a little above 1 take the last entry; NaN the first.
      const int32_t i = at > 0 ? (at < last ? static_cast<int32_t>(std::lround(at)) : last) : 0;
      bitmap.SetPixel(x, y, palette[i]);
    }
  }
}

void ClearGlowBorder(TBitmap32& bitmap, float blurRadius) {
  const int32_t w = bitmap.Width(), h = bitmap.Height();
  // A radius of 20 gives 6 pixels; a radius of 1 gives 0, and then only the fixed two-column
  // strips are cleared.
  const int32_t b = ClampedToInt(0.3f * blurRadius, 0, TIntRounding::HalfAway);
  for (const TRect& r : {TRect{0, 0, b, h}, TRect{w - b, 0, w, h}, TRect{0, 0, w, b}, TRect{0, h - b, w, h},
                         TRect{0, 0, 2, h}, TRect{w - 2, 0, w, h}})
    bitmap.FillRect(r, 0);
}

}  // namespace zn
