#pragma once
// The stripes laid across the bounds of objects: a number of parallel
// bands of equal width and spacing, horizontal or vertical, or graded bands
// that narrow towards one side. The stripes dialog shows them; the stripes
// action cuts them out of the objects.
#include <cstdint>
#include <vector>

#include "geometry/curve/geo_curve.h"
#include "geometry/vector2d.h"

namespace zn {

// How the stripes run. The methods after TopToBottom make vertical stripes
// (positions along x). Graded stripes narrow from position 0 of their axis
// (the top or left edge) towards its far end; BottomToTop and LeftToRight
// are their mirror images.
enum class TStripeMethod : int32_t {
  None = 0,
  Horizontal = 1,
  BottomToTop = 2,
  TopToBottom = 3,
  Vertical = 4,
  LeftToRight = 5,
  RightToLeft = 6,
};

// Stripes run across the vertical axis (positions along x).
bool IsVerticalStripes(TStripeMethod method);
bool IsGradedStripes(TStripeMethod method);

// The stripe rectangles (normalised, document units) over Bounds grown by
// 1 on every side. Count stripes centred at equal steps along the axis,
// each Width wide; a Width of 0 or less makes stripes as wide as the gaps
// between them, and a Width of twice that or more one stripe of half the
// band. Graded methods lay the stripes along a quarter cosine. Empty for
// invalid bounds, bounds without extent along the axis, or a Count below 1.
std::vector<TRect2D> ComputeStripes(TStripeMethod method, int32_t count, float width, const TRect2D& bounds);

// A closed curve of the valid rectangles, filled with the mask fill
// reference; null when none is valid.
TGeoCurvePtr StripeCurve(const std::vector<TRect2D>& stripes);

}  // namespace zn
