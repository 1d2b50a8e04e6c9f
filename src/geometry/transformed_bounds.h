#pragma once
// Boxes that have been through an affine map (parallelograms): as three
// corners (TTriPoints) or as a closed four-corner outline (TTransformedBounds),
// with hit testing, growing and the merging of boxes that continue each other.
#include <array>
#include <vector>

#include "geometry/affine_matrix.h"

namespace zn {

// Corners top-left, top-right, bottom-right, bottom-left, then the first
// corner again to close the outline.
using TTransformedBounds = std::array<TPoint2D, 5>;
using TTransformedBoundsArray = std::vector<TTransformedBounds>;

TTriPoints AffineTransformTriPoints(const TAffineMatrix& m, const TTriPoints& t);
// The four corners of R mapped by M.
TTransformedBounds AffineTransformRect(const TAffineMatrix& m, const TRect2D& r);
// The first four points of B mapped by M.
TTransformedBounds AffineTransformBounds(const TAffineMatrix& m, const TTransformedBounds& b);

TTriPoints TriPointsOffset(const TTriPoints& t, const TPoint2D& d);
// Each point rotated by Angle about Center.
TTriPoints TriPointsRotate(const TTriPoints& t, const TPoint2D& center, float angle);
// (P0, P1, P1 + P2 - P0, P2, P0).
TTransformedBounds TriPointsToBounds(const TTriPoints& t);
TRect2D TriPointsBoundingRect(const TTriPoints& t);
TPoint2D TriPointsCenter(const TTriPoints& t);
// Each pair of points the same up to an almost-zero squared distance.
bool SameTriPoints(const TTriPoints& a, const TTriPoints& b);
// The six numbers of a matrix read as three points, the form in which
// placements are compared (SameTriPoints).
inline TTriPoints MatrixAsTriPoints(const TAffineMatrix& m) {
  return {{m.DX, m.DY}, {m.M11, m.M12}, {m.M21, m.M22}};
}

// Bounding rectangle of the four corners.
TRect2D BoundsRect(const TTransformedBounds& b);
void BoundsToPointArray(const TTransformedBounds& b, TPoint2DArray& pts);
// Non-zero winding test over the four corners (as PtInPolygon).
bool PtInBounds(const TPoint2D& p, const TTransformedBounds& b);
// Moves every corner outwards along the sum of its two edges. The factor is
// taken from corner 0 so that a square grows by D on every side; a box whose
// corner 0 has no outward direction is moved by the failed safe division
// (2147483648).
void InflateBounds(TTransformedBounds& b, float d);
// Appends B to Arr, or extends the last box when B continues it: B's left
// edge is the last box's right edge and B's top and bottom edges lie within
// 1e-5 of the lines of the last box's top and bottom edges. Used to merge
// the boxes of characters along a line into longer runs.
void AddTransformedBounds(const TTransformedBounds& b, TTransformedBoundsArray& arr);

}  // namespace zn
