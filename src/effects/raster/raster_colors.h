#pragma once
// Colour helpers of the raster effects: premultiplying, fading and the
// black-body colours of the fire.
#include <cstdint>

#include "foundation/bitmap/color32.h"

namespace zn {

// Red, green and blue of Color scaled by Alpha / 255 (rounded), with Alpha
// as the alpha byte (clamped to 0 ... 255).
TColor32 PremultiplyColor(TColor32 color, int32_t alpha);
// A premultiplied pixel made Factor (0 ... 1) times as opaque: alpha and
// colour channels scaled alike, so the colour stays what it was.
TColor32 ScaleAlpha(TColor32 pixel, float factor);
// Planck's law for Wavelength and Temperature (metres, kelvin) scaled by
// 1e-28, with h c and k rounded to 1.9878e-25 and 1.38e-23.
double BlackBodyRadiance(double wavelength, double temperature);
// The byte a film exposed to B with sensitivity A shows: (1 - e^(-A B)) 255.
int64_t ExposureToByte(double a, double b);

}  // namespace zn
