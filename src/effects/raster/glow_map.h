#pragma once
// The glow of the glow effect: the distance of every pixel from the filled
// shape, softened, and turned into a colour that fades with the distance.
#include "foundation/bitmap/bitmap32.h"
#include "text/single_map.h"

namespace zn {

// A map of Bitmap's size holding for every pixel the squared distance to
// the nearest pixel whose value equals Color exactly, blurred with Sigma
// when Sigma > 0.
TSingleMap BuildGlowDistance(const TBitmap32& bitmap, TColor32 color, float sigma);

// Overwrites every pixel of Bitmap with the premultiplied glow colour for
// its distance: strength (1 - d / Radius)^Exponent times Strength, clamped
// to 0 ... 1, transparent from Radius on. Nothing when the sizes differ.
void ColorizeGlow(const TSingleMap& map, TBitmap32& bitmap, float exponent, float radius, TColor32 color,
                  float strength);

}  // namespace zn
