#pragma once
// The reflection's raster steps: the picture turned upside down and faded
// out from the top of the content to its bottom.
#include "foundation/bitmap/bitmap32.h"

namespace zn {

// How the fade runs; each value is used clamped to -1 ... 1. Start >= 0
// begins fading later, < 0 begins already faded; End >= 0 stops short of
// transparent, < 0 ends earlier; Curve bends the fade (0 linear).
struct TFadeParams {
  float Start = 0;
  float Curve = 0;
  float End = 0;
};

void FlipVertically(TBitmap32& bitmap);
// Rows above Top stay as they are, rows from Bottom on fade out by the
// end value; the rows between follow the fade curve.
void FadeRows(TBitmap32& bitmap, float top, float bottom, const TFadeParams& fade);

}  // namespace zn
