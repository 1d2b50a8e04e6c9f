#pragma once
// Cubic Bezier curves in a record that carries both the control points and
// the power-basis coefficients: construction from control points, Hermite
// data, interpolation points or quadratics; evaluation, tangents, curvature,
// bounds, splitting, turning, inflections and length; and the tridiagonal
// solver of the B-spline code. Single precision unless a name says Double;
// nothing keeps state, so any thread may call these.
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

// x(t) = AX t^3 + BX t^2 + CX t + DX, y(t) likewise. Every operation that
// sets one half (points or coefficients) recomputes the other.
struct TCubicBezier {
  TPoint2D P0, P1, P2, P3;
  float AX = 0, BX = 0, CX = 0, DX = 0;
  float AY = 0, BY = 0, CY = 0, DY = 0;
};

using TBzrArray = std::vector<TCubicBezier>;

// ---- Construction ----------------------------------------------------------

void BezierCalcCoeffs(TCubicBezier& b);
void BezierCalcPoints(TCubicBezier& b);
// Cubic with the given end points and end derivatives.
void BezierFromHermite(TCubicBezier& b, float x0, float y0, float x3, float y3, float dx0, float dy0, float dx3,
                       float dy3);
// Cubic through the four points at t = 0, 1/3, 2/3 and 1.
void BezierThroughPoints(TCubicBezier& b, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                         float y3);
// Cubic from P0 to P3 through Q1 at T1 and Q2 at T2. A degenerate choice of
// parameters (0, 1, or T1 = T2) gives kSafeDivideFailure coordinates.
void BezierThroughPointsAt(const TPoint2D& p0, const TPoint2D& q1, const TPoint2D& q2, const TPoint2D& p3, float t1,
                           float t2, TCubicBezier& b);
// Degree elevation of the quadratic P0, P1, P2.
void BezierFromQuadratic(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, TCubicBezier& b);

// ---- Evaluation ------------------------------------------------------------

TPoint2D BezierPointAt(const TCubicBezier& b, float t);
TPoint2D BezierDerivAt(const TCubicBezier& b, float t);
// Signed; the speed cubed is kept at 1e-6 or more.
float BezierCurvatureAt(const TCubicBezier& b, float t);
// False when the cubic is a single point.
bool BezierHasExtent(const TCubicBezier& b);
// P1 - P0, or P2 - P0 when P1 lies almost on P0 compared with the next leg.
TPoint2D BezierStartTangent(const TCubicBezier& b);
// P3 - P2, or P3 - P1 when P2 lies almost on P3.
TPoint2D BezierEndTangent(const TCubicBezier& b);
// Where the end tangents meet (C); false when they do not.
bool BezierTangentsMeet(const TCubicBezier& b, TPoint2D& c);
TRect2D BezierHullBounds(const TCubicBezier& b);
// Hull narrower and lower than Tol.
bool BezierIsSmall(const TCubicBezier& b, float tol);

// ---- Splitting and turning -------------------------------------------------

void BezierSplit(const TCubicBezier& b, TCubicBezier& first, TCubicBezier& second, float t);
// Signed turn of the tangent from T0 to T1, taken the way the hull bends, so
// that it may exceed pi in magnitude.
float BezierTurnAngle(const TCubicBezier& b, float t0, float t1);
// The signed turn, or with SplitAtInflections the sum of the turn magnitudes
// of the pieces between inflections.
float BezierTotalTurn(const TCubicBezier& b, bool splitAtInflections);
// Inflection parameters in (0.0001, 0.9999), ascending; their number.
int32_t BezierInflections(const TCubicBezier& b, float& t1, float& t2);
// Parameters in [0.01, 0.99] where the tangent is parallel to the chord.
bool BezierChordParallelParams(const TCubicBezier& b, double& t1, double& t2);
// Parameter where the tangent has turned by 1 - X of the whole turn; 0.5
// when there is no clear answer.
float BezierParamAtTurnFraction(const TCubicBezier& b, float x);
// Split at the inflections that are not too close to an end: 0 (nothing
// written) for a cubic smaller than Tol, else the number of pieces (1..3).
int32_t BezierSplitAtInflections(const TCubicBezier& b, TCubicBezier& first, TCubicBezier& second, TCubicBezier& third,
                                 float tol);
// One piece per 1.96 rad of turning, at most three.
int32_t BezierSplitByTurn(const TCubicBezier& b, TCubicBezier& first, TCubicBezier& second, TCubicBezier& third);

// ---- Lengths and small solvers ---------------------------------------------

float BezierLength(const TCubicBezier& b, float t0, float t1);
// Length of the parabola through P0 (t = 0), M (t = 1/2) and P2 (t = 1); the
// polyline length when the closed form breaks down.
float ParabolaLengthThrough(const TPoint2D& p0, const TPoint2D& m, const TPoint2D& p2);
// Roots of C0 + C1 t + C2 t^2 inside (Margin, 1 - Margin), ascending, in
// single precision; T1 and T2 start at -1. Their number.
int32_t QuadRootsInRangeSingle(float& t1, float& t2, float c2, float c1, float c0, float margin);
// Thomas algorithm for two right-hand sides at once. Sub[k] multiplies
// x[k-1] and Super[k] multiplies x[k+1] in row k; n is the length of Sub.
// X1 and X2 are sized by the caller. False for n = 0 or a zero pivot.
bool SolveTridiagonal2(std::span<const double> sub, std::span<const double> diag, std::span<const double> super,
                       std::span<const double> r1, std::span<const double> r2, std::span<double> x1,
                       std::span<double> x2);

}  // namespace zn
