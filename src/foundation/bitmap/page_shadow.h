#pragma once
// The soft drop shadow that frames a page or a preview, built from 8 x 8
// shadow tiles whose alpha follows a Gaussian profile of the distance from
// chosen tile edges.
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"
#include "platform/point_rect.h"

namespace zn {

// Shadow alpha for the squared distance S in pixels (below 0 counts as 0): a Gaussian of peak
// 44 (255 x sqrt(0.03)) and deviation 7 / 2.1003 (about 3.33 pixels),
// computed in single precision as the tiles always were, so that the shadow
// keeps its exact look. P(0) = 44, P(49) = 5, P(98) = 1.
uint8_t ShadowAlpha(int32_t squaredDistance);

// A new 8 x 8 tile in blend mode whose pixel (X, Y) is black with alpha
// ShadowAlpha(WX0 X^2 + WY0 Y^2 + WX7 (X - 7)^2 + WY7 (Y - 7)^2): the weights
// say from which tile edges (left, top, right, bottom) the distance counts.
TBitmap32 MakeShadowTile(int32_t wx0, int32_t wy0, int32_t wx7, int32_t wy7);

// Draws the 8-pixel soft shadow outside the right and bottom edges of R (the
// page in bitmap pixels, right and bottom exclusive): along the right edge
// from Y = T + 1 to B + 7 and along the bottom from X = L + 1 to Rt + 7,
// fading towards the page's upper right and lower left corners and towards
// the outer corner. Without Opaque the shadow darkens the bitmap by its alpha;
// with Opaque its pixels (black with the shadow alpha) replace the bitmap's,
// for a transparent layer that is blended later. Drawing stays inside the
// bitmap's clip rectangle.
void DrawPageShadow(const TRect& r, TBitmap32& bitmap, bool opaque);

}  // namespace zn
