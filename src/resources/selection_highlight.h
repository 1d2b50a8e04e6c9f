#pragma once
// The blue selection gradient that every resource pick list (fonts, caps,
// dash patterns, ...) blends over its selected item.
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"
#include "platform/point_rect.h"

namespace zn {

// The master alpha with which pick lists blend the selection gradient.
inline constexpr uint8_t kSelectedHighlightAlpha = 64;

// Rows Top..Bottom (inclusive) of R get the gradient's colour at their
// height, then R is framed in light grey; drawing stays inside the bitmap's
// clip. A rectangle one row high takes the gradient's top colour.
void DrawGradientRect(TBitmap32& bitmap, const TRect& r);
// Blends the gradient over the whole bitmap with master alpha Alpha.
void DrawSelectedHighlight(TBitmap32& bitmap, uint8_t alpha);

}  // namespace zn
