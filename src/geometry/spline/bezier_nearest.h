#pragma once
// Nearest point of a cubic Bezier span to a given point, for hit testing of
// smooth-line spans. The squared distance |B(t) - P|^2 is stationary where
// F(t) = (B(t) - P) . B'(t) = 0, a quintic: one real root is found by a
// safeguarded Newton iteration, divided out, the other four come from the
// quartic solver, and the distances at all candidates in (0, 1] are compared
// with the start point. The quintic is per call, so any thread may search.
#include "geometry/spline/bezier_utils.h"
#include "geometry/vector2d.h"

namespace zn {

// F(t) = Q5 t^5 + Q4 t^4 + Q3 t^3 + Q2 t^2 + Q1 t + Q0.
struct TQuintic {
  float Q0 = 0, Q1 = 0, Q2 = 0, Q3 = 0, Q4 = 0, Q5 = 0;
};

// The quintic of the span B and the point P.
TQuintic BezierDistQuintic(const TCubicBezier& b, const TPoint2D& p);
// F(T) and F'(T) by Horner's rule.
void EvalQuintic(const TQuintic& q, float t, float& f, float& df);
// A root of Q between Lo and Hi by Newton steps that fall back to bisection
// (40 rounds, step 1e-4); -1 when F(Lo) and F(Hi) do not differ in sign or
// the rounds run out.
float QuinticRootInBracket(const TQuintic& q, float lo, float hi);

// The parameter in [0, 1] of the point of B nearest to P; DistSqr and
// Nearest receive that point's squared distance and the point. Among equally
// near candidates the earliest wins, the start point before all others.
float BezierNearestPoint(const TCubicBezier& b, const TPoint2D& p, float& distSqr, TPoint2D& nearest);

}  // namespace zn
