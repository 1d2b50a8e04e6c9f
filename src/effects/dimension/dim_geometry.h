#pragma once
// Where a dimension's points and frame lie. A free dimension (kind 0) is
// placed by the placement of its size block; the other kinds are given
// relative to a reference rectangle (the measured object, the page, or the
// fallback rectangle of the size block).
//
// The six points: P2 to P1 is the dimension line; P5 is the first measured
// point and P0 the end of its extension line; P3 is the second measured
// point and P4 the end of its extension line. For guides P5 is the
// reference point and P1 to P3 the guide line.
#include <array>

#include "effects/dimension/dim_data.h"
#include "geometry/affine_matrix.h"

namespace zn {

using TDimPoints = std::array<TPoint2D, 6>;

// The points of State against the reference rectangle Ref (not used for a
// free dimension); Gap is the space between a measured point's extension
// line and the dimension line. False for kinds 1 to 4 with an invalid Ref.
bool ComputeDimPoints(const TDimData& state, const TRect2D& ref, float gap, TDimPoints& points);

// The frame: the dimension line's start, its end and a point on the first
// measured point's side. The free dimension's frame (its placement of the
// base rectangle's corners) for kind 0 and for an invalid Ref.
TTriPoints ComputeDimFrame(const TDimData& state, const TRect2D& ref);

// Where a horizontal or vertical dimension lies: its first and second
// measured points and the dimension line's coordinate across the measured
// axis.
struct TDimSpan {
  TPoint2D First, Second;
  float Line = 0;
};

// The span of Points as ComputeDimPoints gives them for an x kind (XKind)
// or a y kind.
TDimSpan DimSpanOf(const TDimPoints& points, bool xKind);
// The rectangle the measured points and the dimension line's ends cover.
TRect2D DimSpanExtent(const TDimSpan& span, bool xKind);
// The inverse of ComputeDimPoints for a horizontal or vertical dimension:
// stores Span against the valid reference rectangle Ref, each value in the
// form (absolute or relative) that P holds it in now.
void StoreDimSpan(TDimParamObj& p, const TRect2D& ref, const TDimSpan& span);

// The middle of A and B.
inline TPoint2D MidPoint(const TPoint2D& a, const TPoint2D& b) { return {(a.X + b.X) / 2, (a.Y + b.Y) / 2}; }

}  // namespace zn
