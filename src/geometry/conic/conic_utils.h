#pragma once
// Rational quadratic (conic) arcs given as start point P0, control point P1,
// end point P2 and weight W:
//   P(t) = ((1-t)^2 P0 + 2W t(1-t) P1 + t^2 P2) / D(t),
//   D(t) = 1 + 2t(1-t)(W-1), t in [0, 1].
// W = 1 is a parabola, W < 1 an ellipse, W > 1 a hyperbola; a quarter circle
// has W = cos 45 degrees. Evaluation and derivatives, splitting, conversion
// to and from cubics, bounds, lengths, areas, the implicit equation, and the
// rules that turn an area, a shoulder point or a through-point into a weight.
// Nothing keeps state, so any thread may call these.
#include "geometry/spline/bezier_utils.h"
#include "geometry/solvers/function_approximator.h"
#include "geometry/vector2d.h"

namespace zn {

// ---- Weight tables -----------------------------------------------------------
// Each maps between a weight and the ratio of the area between arc and chord
// to the area of the control triangle.

// Weight to area ratio.
extern const TCubicTable AreaRatioOfWeight;
// Area ratio to weight (the inverse of AreaRatioOfWeight).
extern const TCubicTable WeightOfAreaRatio;
// Area ratio of a cubic to the weight of the conic that replaces it.
extern const TCubicTable CubicAreaWeight;

// ---- Evaluation --------------------------------------------------------------

TPoint2D ConicPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w);
TPoint2D ConicDeriv(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w);
TPoint2D ConicDeriv2(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w);
// The point at t = 1/2.
TPoint2D ConicMidPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w);
// Signed (P' x P'') / |P'|^3; 0 where the speed is 0.
float ConicCurvature(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w);
// Signed |P'|^3 / (P' x P''); 0 where the cross product is 0.
float ConicRadius(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w);

// ---- Splitting and conversion ------------------------------------------------

void ConicSplitHalf(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, TPoint2D& a0, TPoint2D& a1,
                    TPoint2D& a2, TPoint2D& b0, TPoint2D& b1, TPoint2D& b2, float& wa, float& wb);
// The part [0, T]; T = 0 collapses it onto P0 with weight 0.
void ConicSplitFirst(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w, TPoint2D& a0,
                     TPoint2D& a1, TPoint2D& a2, float& wa);
// The parts [0, T] and [T, 1], joined at exactly the same point; a part of
// zero length collapses onto its end point with weight 0.
void ConicSplit(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w, TPoint2D& a0,
                TPoint2D& a1, TPoint2D& a2, TPoint2D& b0, TPoint2D& b1, TPoint2D& b2, float& wa, float& wb);
// The part [T0, T1], exact also where it turns back on itself. Parallel end
// tangents of a part running one way (a straight conic) give the chord
// midpoint as control point and weight 0 (a line).
void ConicSubSegment(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t0, float t1, float w,
                     TPoint2D& s, TPoint2D& c, TPoint2D& e, float& ws);
// Split parameter that balances the two legs: in [0.03, 0.97], 0.5 when
// both legs vanish.
float ConicSplitParam(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w);
void ConicToCubic(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, TCubicBezier& b);
// The conic through the cubic's ends with its end tangents and its area;
// false when the end tangents do not meet.
bool ConicFromCubic(const TCubicBezier& b, TPoint2D& s, TPoint2D& c, TPoint2D& e, float& w);
// Squared-distance estimate between the conic and the cubic B (0 below
// weight 0.1, where the estimate is meaningless).
float ConicCubicDeviation(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, const TCubicBezier& b);
// One conic P0-C-P3 for the consecutive conics (P0, P1, Q, W1) and
// (Q, P2, P3, W2); false when the inward tangents at P0 and P3 are less than
// 30 degrees apart (the pair turns too far for one conic) or do not meet.
bool ConicMergePair(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q, const TPoint2D& p2, const TPoint2D& p3,
                    float w1, float w2, TPoint2D& c, float& w);
// The same for the conic (P0, P1, Q1, W1), the line Q1-Q2 and the conic
// (Q2, P2, P3, W2): the area under the line between them is kept too.
bool ConicMergeArcs(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& q1, float w1, const TPoint2D& q2,
                    const TPoint2D& p2, const TPoint2D& p3, float w2, TPoint2D& c, float& w);

// ---- Areas and weights -------------------------------------------------------

float AreaFactor(float w);
// Weight for an area between arc and chord over a triangle area; 0 for a
// vanishing triangle.
float AreaToWeight(double segArea, double triArea);
// Signed area contribution of the arc in the shoelace convention.
float ConicArea(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w);
// From the chord midpoint M: d = |S - M| / |C - M| gives d / (1 - d); 0 when
// C lies on M or d >= 0.99.
float WeightFromShoulder(const TPoint2D& p0, const TPoint2D& c, const TPoint2D& p2, const TPoint2D& s);
// Weight of the conic with this control triangle that passes through P; -1
// when none does (P outside the triangle's wedge or a flat triangle).
float ConicWeightThrough(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& p);

// ---- Lengths and bounds ------------------------------------------------------

// Length of [0, T] by the 3-point rule.
float ConicLengthTo(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t, float w);
// Length of [T0, T1] by the 10-point rule.
float ConicLength(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float t0, float t1, float w);
TRect2D ConicBounds(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w);
TRect2D ConicHullBounds(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2);
// Parameter of the x (y) extreme strictly inside the arc; -1 when none.
float ConicExtremeParamX(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w);
float ConicExtremeParamY(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w);
// Smallest parameter in [0, 1] whose tangent is parallel to Dir; -1 when none.
float ConicParamOfDirection(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, const TPoint2D& dir, float w);

// ---- Implicit equation -------------------------------------------------------

// Q(x, y) = A x^2 + B x y + C y^2 + D x + E y with x, y measured from the
// start point: 0 on the conic, positive on its concave side (inside an
// ellipse). Weight 0 gives -(cross(P2 - P0, (x, y)))^2, zero on the chord line.
struct TConicImplicit {
  double A = 0, B = 0, C = 0, D = 0, E = 0;

  double ValueAt(double x, double y) const { return (A * x + B * y + D) * x + (C * y + E) * y; }
  double GradSqrAt(double x, double y) const {
    const double gx = 2 * A * x + B * y + D;
    const double gy = 2 * C * y + B * x + E;
    return gx * gx + gy * gy;
  }
  // First-order distance test: |grad Q|^2 TolSqr >= Q^2.
  bool IsNear(double x, double y, double tolSqr) const {
    const double q = ValueAt(x, y);
    return GradSqrAt(x, y) * tolSqr >= q * q;
  }
};

void ConicImplicitCoeffs(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, double& a, double& b,
                         double& c, double& d, double& e);
TConicImplicit ConicImplicit(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w);

}  // namespace zn
