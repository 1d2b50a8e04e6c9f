#pragma once
// Nearest point on a conic arc and the classification of a point against an
// arc, shared by the conic pieces and the conic segments.
#include <cstdint>

#include "geometry/conic/conic_utils.h"
#include "geometry/vector2d.h"

namespace zn {

// Bits of ConicClassifyPoint.
inline constexpr int32_t kConicPointNear = 1;      // within Tol of the arc
inline constexpr int32_t kConicPointHullSide = 2;  // on the control point's side of the chord
inline constexpr int32_t kConicPointInside = 4;    // between the arc and its chord

// Parameter of the point of the arc nearest to P, with its squared distance.
// The ends are candidates, then every stationary point strictly inside
// (0, 1); a weight within WeightAsOne of 1 is treated as exactly 1 (the
// stationary-point equation drops from a quartic to a cubic).
float ConicNearestParam(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, const TPoint2D& p,
                        float weightAsOne, float& distSqr);

// Bit set of kConicPoint... values for P against the arc with implicit
// equation Q (relative to P0). Only points not more than Tol below the chord
// (away from the control point) and not above the arc's apex band are near.
int32_t ConicClassifyPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, const TConicImplicit& q,
                           const TPoint2D& p, float tol);

}  // namespace zn
