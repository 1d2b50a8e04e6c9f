/*
 * Does the arithmetic on colour bytes and on the light of a hot body. Radiance feeds
 * ExposureToByte, whose result can still need clamping by the caller.
 */
#include "effects/raster/raster_colors.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {

TColor32 PremultiplyColor(TColor32 color, int32_t alpha) {
  const int32_t a = std::clamp(alpha, 0, 255);
  const auto scale = [a](uint8_t channel) { return static_cast<uint8_t>(std::lround(channel * a / 255.0)); };
  return Color32(scale(RedComponent(color)), scale(GreenComponent(color)), scale(BlueComponent(color)),
                 static_cast<uint8_t>(a));
}

TColor32 ScaleAlpha(TColor32 pixel, float factor) {
  const uint8_t old = AlphaComponent(pixel);
  if (old == 0) return 0;
  // Zero alpha has returned above, so the division below is defined. Scaling by the rounded alpha,
  // not by the factor, keeps channels no larger than the alpha: alpha 200 and red 100 at factor
  // 0.5 become 100 and 50.
  const auto alpha = static_cast<uint8_t>(std::lround(old * std::clamp(factor, 0.0f, 1.0f)));
  // The channels are premultiplied by the old alpha: they shrink with it.
  const auto scale = [&](uint8_t channel) { return static_cast<uint8_t>(std::lround(double(channel) * alpha / old)); };
  return Color32(scale(RedComponent(pixel)), scale(GreenComponent(pixel)), scale(BlueComponent(pixel)), alpha);
}

double BlackBodyRadiance(double wavelength, double temperature) {
  const double power = PowerSingle(static_cast<float>(wavelength), 5.0f);
  return 1e-28 / (power * (std::exp(1.9878e-25 / (wavelength * temperature * 1.38e-23)) - 1.0));
}

// The curve flattens towards 255: A = 50 and B = 0.01 give (1 - e^-0.5) 255, rounded to 100.
int64_t ExposureToByte(double a, double b) { return std::llround((1.0 - std::exp(-a * b)) * 255.0); }

}  // namespace zn
