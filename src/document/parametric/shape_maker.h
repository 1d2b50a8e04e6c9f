#pragma once
// TGeoShapeMaker: outline builders shared by the parametric shapes. Every
// curve returned is new and the caller's.
#include <cstdint>

#include "geometry/corner_rounder.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

class TGeoShapeMaker {
 public:
  // P with x and y multiplied by Sx and Sy (each ±1 for a mirror image).
  static TPoint2D ScalePoint(const TPoint2D& p, float sx, float sy) { return {p.X * sx, p.Y * sy}; }

  // A closed box centred on the origin, half sizes HalfW x HalfH, every edge
  // moved inward by Inset, whose four corners are cut by a circle of Radius
  // around the corner (concave) or by that circle's chord (Chamfer). Unless
  // Keep is set the contour is reversed, so that an outer box runs against
  // an inner one. Null when the inset eats a whole side or the corner
  // circles would swallow the box.
  static TGeoCurvePtr MakeCornerBox(bool chamfer, bool keep, float halfW, float halfH, float inset, float radius);

  // The corners of a calculated rounder into an open contour of Curve: a
  // conic from cut point to cut point over the corner, weighted with the
  // corner's sine factor, where a corner is cut; the corner itself where
  // not. The caller ends the contour.
  static void AddRoundedCorners(TGeoCurve& curve, const TCornerRounder& rounder);

  // The Archimedean spiral r = q t + Inner that winds Turns times from Inner
  // out to Outer, one conic per quarter turn (each through the spiral's
  // point a third of the way along it). With Offset > 0 every point lies
  // Offset to the outer side of the spiral. An open, unfilled contour; null
  // when Turns or Outer is not positive. Inner is at least 0.001 Outer.
  static TGeoCurvePtr MakeSpiral(int32_t turns, float inner, float outer, float offset);
  // The logarithmic spiral r = Inner e^(p t) over the same range, its
  // conics all of weight sin(pi/4).
  static TGeoCurvePtr MakeLogSpiral(int32_t turns, float inner, float outer, float offset);
};

}  // namespace zn
