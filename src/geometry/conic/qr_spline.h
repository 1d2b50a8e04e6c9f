#pragma once
// TQRSpline: a free-standing conic piece (start, control and end point,
// weight) that geometric curves, the reducer, the smoother and the curve
// tools exchange in lists. A piece is a straight line exactly when IsLine is
// set; a line has weight 0 and its control point at the chord midpoint.
//
// The derived fields (implicit coefficients, area, turning angle) are
// recomputed whenever the piece is built, transformed or scaled, so reading
// a piece never writes to it. A caller that changes the points directly calls
// UpdateImplicit afterwards.
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/conic/conic_utils.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

class TQRSpline {
 public:
  // A weight below 0.01, or a control point on either end, makes a line.
  TQRSpline(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aWeight);
  // That rule alone, for callers that want only the kind of a piece.
  static bool MakesLine(const TPoint2D& aStart, const TPoint2D& aControl, const TPoint2D& aEnd, float aWeight);

  // A new piece from the same points and weight (Tag starts at 0 again).
  TQRSpline Clone() const;
  // Recomputes the implicit coefficients and the derived area and turn.
  void UpdateImplicit();

  TPoint2D PointAt(float t) const;
  // First derivative.
  TPoint2D TangentAt(float t) const;
  TPoint2D SecondDerivAt(float t) const;
  // (P'' x P') / |P'|^3: the sign is the opposite of ConicCurvature. 0 for a
  // line, a zero weight, and where the piece is nearly straight.
  double CurvatureAt(float t) const;
  // Direction into the piece at its start (end): towards the control point,
  // or along the chord when the control point lies within 1/500 of the
  // chord of that end.
  TPoint2D GetStartTangent() const;
  TPoint2D GetEndTangent() const;
  // Signed turn from the first leg to the second.
  float GetTurnAngle() const { return TurnAngle; }
  // Signed area between the piece and its chord.
  float GetArea() const { return Area; }
  float GetSplitParam() const;

  // Length of [0, T] by the quick 3-point rule.
  float LengthTo(float t) const;
  float GetLength(float t0, float t1) const;
  // Parameter at arc length Len (Newton steps within a shrinking bracket, to
  // within Tol); 1 at or beyond the whole length.
  float ParamAtLength(float len, float tol) const;
  // Cuts the piece at arc length Len into First and Second and returns 0. A
  // piece not longer than Len is copied into First (Second stays empty) and
  // the length still missing is returned.
  float SplitAtLength(std::optional<TQRSpline>& first, std::optional<TQRSpline>& second, float len, float tol) const;

  // Parameter of the nearest point and its squared distance.
  float NearestParam(const TPoint2D& p, float& distSqr) const;
  // First-order implicit test with a squared tolerance.
  bool IsPointNear(const TPoint2D& p, double tolSqr) const;
  // Bit set of ConicClassifyPoint (lines included).
  int32_t ClassifyPoint(const TPoint2D& p, float tol) const;
  // Crossings (0, 1 or 2) of a ray from P with the piece: Dir 0 towards -x,
  // 1 towards +x, 2 towards -y, 3 towards +y. Tol (> 0) is the grid to which
  // the ray and the control points are snapped so that the ray never passes
  // through a control point.
  int32_t CountRayCrossings(const TPoint2D& p, int32_t dir, float tol) const;
  TRect2D GetHullBounds() const;

  void Transform(const IMatrix& mat);
  // About the origin.
  void Scale(float s);

  TConicImplicit GetImplicit() const { return {ImplicitA, ImplicitB, ImplicitC, ImplicitD, ImplicitE}; }

  float Weight = 0;
  TPoint2D EndPt;
  TPoint2D CtrlPt;
  TPoint2D StartPt;
  // Implicit equation relative to StartPt (ConicImplicitCoeffs; weight 0
  // for a line).
  double ImplicitA = 0, ImplicitB = 0, ImplicitC = 0, ImplicitD = 0, ImplicitE = 0;
  float Area = 0;
  float TurnAngle = 0;
  bool IsLine = false;
  // The caller's value (the editable curve stores node index * 2 or * 2 + 1).
  int32_t Tag = 0;
};

// Pieces in curve order, owned by the list.
using TQRSplineList = std::vector<TQRSpline>;

}  // namespace zn
