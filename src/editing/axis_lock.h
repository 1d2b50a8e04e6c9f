#pragma once
// Lines drawn with Ctrl held keep to the axes.
#include <cmath>

#include "geometry/vector2d.h"

namespace zn {

// To moved onto the horizontal or the vertical through From, whichever lies
// nearer (the horizontal on a tie).
inline TPoint2D OntoNearerAxis(const TPoint2D& from, TPoint2D to) {
  if (std::fabs(from.X - to.X) >= std::fabs(from.Y - to.Y))
    to.Y = from.Y;
  else
    to.X = from.X;
  return to;
}

}  // namespace zn
