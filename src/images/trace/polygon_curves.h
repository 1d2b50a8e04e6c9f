#pragma once
// Conic pieces through the polygon of a traced outline (in pixels, pixel
// centres at half-integers): every vertex gets one arc from the middle of
// the edge before it to the middle of the edge after it, with the vertex
// as control point and a weight that lays the arc's shoulder just inside
// the vertex's half-pixel square, raised where a pixel centre near the
// vertex would otherwise fall between the arc and its corner. A vertex
// whose edges meet at CornerAngle or less, or whose arc ends meet midway
// farther than CornerReach (in x or y) from it, becomes a sharp corner (two
// lines).
// Consecutive arcs are then merged where a longer conic stays within
// Tolerance of them and leaves every pixel centre on the side where they
// have it (its weight chosen, within the tolerance, to do so).
//
// An open polygon's arcs start and end on its end vertices, which the
// chain keeps exactly.
#include <span>

#include "geometry/conic/qr_spline.h"
#include "geometry/vector2d.h"

namespace zn {

struct TPolygonCurveStyle {
  float CornerAngle = 1.5707964f;  // radians
  float CornerReach = 2.1f;        // pixels
  float Tolerance = 0.1f;          // pixels; 0 merges nothing
};

TQRSplineList PolygonCurves(std::span<const TPoint2D> vertices, bool closed, const TPolygonCurveStyle& style);

}  // namespace zn
