#pragma once
// What the outline builders share: their working chains are set up in grid
// units, where a tolerance of one unit is the grid's own.
#include "geometry/vector2d.h"

namespace zn {

inline constexpr float kGridTol = 1;

inline TPoint2D Mid(const TPoint2D& a, const TPoint2D& b) { return VecLerp(a, b, 0.5f); }

}  // namespace zn
