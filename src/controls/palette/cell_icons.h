#pragma once
// The small pictures of the palette bar, drawn by code: the cells of the
// four special built-in colours (no fill, registration, contour cut, under
// base) and the transparency checkerboard behind fill previews.
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

enum class TCellIcon { Clear, Crop, Cut, Under };

// Draws Icon with its top left corner at (X, Y) of Bitmap.
void DrawCellIcon(TBitmap32& bitmap, TCellIcon icon, int32_t x, int32_t y);
// 8-pixel squares of white and light grey over the whole bitmap.
void DrawCheckerboard(TBitmap32& bitmap);

}  // namespace zn
