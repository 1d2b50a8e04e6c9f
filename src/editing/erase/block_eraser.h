#pragma once
// TBlockEraser: the outline of a square brush swept along a polyline. The
// square keeps its axes (it never turns with the stroke), so the outline is
// made of the square's corners at the points: at each point each side of
// the sweep takes the corner that leads in the direction of motion, with
// the corner between two leading corners on the outer side of a turn and
// the crossing of the two edges on its inner side.
//
// Fewer than two points give an empty outline. The ring ends on its first
// point; consecutive repeats are dropped.
#include <span>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

class TBlockEraser {
 public:
  explicit TBlockEraser(float halfSize) : HalfSize(halfSize) {}

  std::vector<TPoint2D> BuildOutline(std::span<const TPoint2D> points) const;

  // Half the side of the square, document units.
  float HalfSize;
};

}  // namespace zn
