#pragma once
// Interpolating cubic B-splines: knot vectors spaced by chords or by
// estimated arc lengths, the basis functions, the control polygon of the
// spline through given points, and single spans as cubic Beziers.
//
// A knot vector for n points holds n + 6 values: four zeros, the n - 2
// interior knots (cumulative lengths over the total, ascending in (0, 1)),
// four ones. The matching control polygon has n + 2 points.
#include <cstdint>
#include <vector>

#include "geometry/spline/bezier_utils.h"
#include "geometry/vector2d.h"

namespace zn {

using TKnotArray = std::vector<double>;

// The basis function N(I, K) at X by the Cox-de Boor recursion. Knot indices
// past the end read the last knot, negative ones read 0; X is kept below the
// last knot by 1e-6.
float BSplineBasis(int32_t i, int32_t k, const TKnotArray& knots, float x);
// Knots from the chord lengths, each raised to Tension. All points equal
// give 0, 0, 0, 0, 0 ..., 1, 1, 1, 1.
void KnotsFromChords(const TPoint2DArray& pts, TKnotArray& knots, float tension);
// As KnotsFromChords, with each length estimated along a cubic through the
// neighbouring points.
void KnotsFromPoints(const TPoint2DArray& pts, TKnotArray& knots, float tension);
// Control polygon (n + 2 points) of the spline through the n points with the
// given end tangents ((0, 0) makes the inner control point coincide with the
// end). False for fewer than two points, a knot vector that does not fit,
// or a singular system.
bool SolveControlPoints(const TPoint2DArray& pts, const TKnotArray& knots, const TPoint2D& startTan,
                        const TPoint2D& endTan, TPoint2DArray& ctrl);
// The four cubic basis values on the knot span Span at X (knot indices
// clamped to the vector; zero denominators give kSafeDivideFailure factors).
void CubicSpanBasis(int32_t span, float x, const TKnotArray& knots, float& n0, float& n1, float& n2, float& n3);
// Span Span of the spline as a cubic Bezier. False for bad indices and for a
// span that has shrunk to a point.
bool SpanToBezier(const TPoint2DArray& ctrl, const TKnotArray& knots, int32_t span, TCubicBezier& b);

}  // namespace zn
