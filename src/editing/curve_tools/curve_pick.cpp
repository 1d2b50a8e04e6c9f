/*
 * Turns a curve position into a record of its point, derivative and contour, oriented along an
 * open contour, and measures how sharply a join between two such records bends.
 */
#include "editing/curve_tools/curve_pick.h"

#include <cmath>

#include "curves/base_contour.h"
#include "geometry/spline/bezier_utils.h"

namespace zn {

TCurvePick BuildCurvePick(const TBaseCurve& curve, float tol, float pos, bool flipHalf) {
  TCurvePick pick;
  if (pos < 0) return pick;
  // Snapping comes first because it may move pos onto a node, and the point, tangent and contour
  // below have to belong to the snapped position.
  pick.OnNode = curve.SnapPosition(pos, tol);
  pick.Pos = pos;
  curve.GetPointAndTangentAt(pick.Point, pick.Tangent, true, pick.Curvature, pos);
  pick.Valid = true;
  pick.Contour = curve.FindContourOfPosition(pos);
  const TBaseContour* contour = pick.Contour >= 0 ? curve.GetContour(pick.Contour) : nullptr;
  if (!contour) {
    pick.Contour = -1;
    return pick;
  }
  pick.IsOpen = contour->IsOpen;
  if (pick.IsOpen) {
    const float middle = (2.0f * contour->First + 2.0f * contour->Last + 1) / 2;
    pick.Reversed = (pos < middle) != flipHalf;
  }
  return pick;
}

float JoinAngle(const TCurvePick& a, const TCurvePick& b) {
  if (!a.Valid || !b.Valid) return 0;
  // Handles of a third of the chord, so picks 30 apart get handles 10 long.
  const float len = std::sqrt(PtDistSqr(a.Point, b.Point)) / 3;
  const TPoint2D da = VecSetLength(a.Direction(), len);
  const TPoint2D db = VecSetLength(b.Direction(), len);
  if (VecAlmostParallel(da, db, 0.999975f)) return VecAngleBetween(VecFromTo(a.Point, b.Point), da);
  TCubicBezier bezier;
  bezier.P0 = a.Point;
  bezier.P1 = VecAdd(a.Point, da);
  bezier.P2 = VecSub(b.Point, db);
  bezier.P3 = b.Point;
  BezierCalcCoeffs(bezier);
  return BezierTotalTurn(bezier, false);
}

}  // namespace zn
