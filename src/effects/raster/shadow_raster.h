#pragma once
// The pixel steps of the soft shadow and the glow, on premultiplied 32-bit
// rasters.
#include <array>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

using TShadowPalette = std::array<TColor32, 1024>;

// Entry i: Color (made opaque) at the strength (Scale i / 1023)^Exponent,
// at most 1, premultiplied; entries 0 to 5 hold Faint (premultiplied by its
// own alpha) so that the faintest fringe takes that colour, by default none.
TShadowPalette MakeShadowPalette(float scale, float exponent, TColor32 color, TColor32 faint);

// Every pixel's blue byte (the grey of a coverage mask) blurred by a
// Gaussian of Radius pixels, then coloured by Palette.
void BlurAndColorize(TBitmap32& bitmap, float radius, const TShadowPalette& palette);

// Clears the glow's outer band, round(0.3 BlurRadius) pixels wide, and the
// two outermost columns on each side, so that the glow never ends in a hard
// edge at the raster's border.
void ClearGlowBorder(TBitmap32& bitmap, float blurRadius);

}  // namespace zn
