#pragma once
// Small helpers shared by the font caches, the font store and the font
// pickers: the one rule that turns a face name into part of a file name or an
// INI section name, and the blue selection gradient the resource pick lists
// blend over a selected item.
#include <cstdint>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "platform/point_rect.h"

namespace zn {

// The master alpha with which pick lists blend the selection gradient.
inline constexpr uint8_t kSelectedHighlightAlpha = 64;

// Spaces, "-", ".", "_", ASCII digits and letters are kept; every other byte
// becomes "#" and its value as two upper-case hexadecimal digits ("&" ->
// "#26"). The result never holds a path separator.
std::string SanitiseFaceName(const std::string& faceName);

// Rows Top..Bottom (inclusive) of R get the gradient's colour at their
// height, then R is framed in light grey; drawing stays inside the bitmap's
// clip. A rectangle one row high takes the gradient's top colour.
void DrawGradientRect(TBitmap32& bitmap, const TRect& r);
// Blends the gradient over the whole bitmap with master alpha Alpha.
void DrawSelectedHighlight(TBitmap32& bitmap, uint8_t alpha);

}  // namespace zn
