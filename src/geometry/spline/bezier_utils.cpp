/*
 * Builds, evaluates, cuts and measures cubic Bezier spans, with two small equation solvers beside
 * them. Evaluation reads the power-basis coefficients, while splitting, end tangents and bounds
 * read the control points, so a builder fills one half and calls BezierCalcCoeffs or
 * BezierCalcPoints to derive the other. The cutting routines find their parameters as roots of a
 * quadratic built from tangent directions, drop or replace the unusable ones, and leave the cut to
 * BezierSplit, which refreshes the coefficients of both parts.
 */
#include "geometry/spline/bezier_utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "foundation/checked_int.h"
#include "foundation/general_utils.h"
#include "geometry/solvers/gauss_legendre.h"
#include "geometry/solvers/root_solver.h"

namespace zn {
namespace {

constexpr float kFullTurn = static_cast<float>(2 * std::numbers::pi);
// Turning handled by one conic piece before the cubic is split further.
constexpr float kTurnPerPiece = 1.96f;

// Second derivative 6A t + 2B.
TPoint2D BezierDeriv2At(const TCubicBezier& b, float t) { return {6 * b.AX * t + 2 * b.BX, 6 * b.AY * t + 2 * b.BY}; }

// A split parameter near an end is only worth it when the split point lies
// at least Tol from that end.
bool IsUsefulSplit(const TCubicBezier& b, float t, float tol) {
  // Only parameters outside [0.2, 0.8] are measured: 0.1 against P0, 0.9 against P3, while 0.5
  // passes however short the pieces are.
  if (t >= 0.2f && t <= 0.8f) return true;
  const float tolSqr = tol * tol;
  const TPoint2D p = BezierPointAt(b, t);
  if (t < 0.2f) return DistSqr(p, b.P0) >= tolSqr;
  return DistSqr(p, b.P3) >= tolSqr;
}

// Splits B at T1 and the remainder at the matching parameter of T2 > T1.
void SplitTwice(const TCubicBezier& b, float t1, float t2, TCubicBezier& first, TCubicBezier& second,
                TCubicBezier& third) {
  TCubicBezier rest;
  BezierSplit(b, first, rest, t1);
  // The remainder covers t1..1 of B, so t2 has to be rescaled: t1 = 0.25 and t2 = 0.75 give 0.5 /
  // 0.75 = 2/3. T1 must be below 1.
  BezierSplit(rest, second, third, (t2 - t1) / (1 - t1));
}

}  // namespace

// ---- Construction ------------------------------------------------------------

void BezierCalcCoeffs(TCubicBezier& b) {
  // Expansion of the Bernstein form in powers of t. Evenly spaced x values 0, 1, 2, 3 give AX = 0,
  // BX = 0 and CX = 3, that is x = 3t.
  b.AX = b.P3.X - b.P0.X + 3 * (b.P1.X - b.P2.X);
  b.BX = 3 * (b.P0.X + b.P2.X - 2 * b.P1.X);
  b.CX = 3 * (b.P1.X - b.P0.X);
  b.DX = b.P0.X;
  b.AY = b.P3.Y - b.P0.Y + 3 * (b.P1.Y - b.P2.Y);
  b.BY = 3 * (b.P0.Y + b.P2.Y - 2 * b.P1.Y);
  b.CY = 3 * (b.P1.Y - b.P0.Y);
  b.DY = b.P0.Y;
}

void BezierCalcPoints(TCubicBezier& b) {
  // Undoes BezierCalcCoeffs step by step: C yields P1, then B yields P2. P3 is the sum of all four
  // coefficients, so it can differ from a requested end point by rounding.
  b.P0 = {b.DX, b.DY};
  b.P1 = {b.DX + b.CX / 3, b.DY + b.CY / 3};
  b.P2 = {b.DX + 2 * b.CX / 3 + b.BX / 3, b.DY + 2 * b.CY / 3 + b.BY / 3};
  b.P3 = {b.AX + b.BX + b.CX + b.DX, b.AY + b.BY + b.CY + b.DY};
}

void BezierFromHermite(TCubicBezier& b, float x0, float y0, float x3, float y3, float dx0, float dy0, float dx3,
                       float dy3) {
  // With D = P(0) and C = P'(0): A + B = P(1) - C - D and 3A + 2B = P'(1) - C.
  auto solveAxis = [](float p0, float p1, float d0, float d1, float& a, float& bb, float& c, float& d) {
    d = p0;
    c = d0;
    const float u = p1 - c - d;
    const float v = d1 - c;
    // Values 0 and 1 with both slopes 0 give u = 1 and v = 0, so a = -2 and bb = 3, the curve 3t^2
    // - 2t^3.
    a = v - 2 * u;
    bb = 3 * u - v;
  };
  solveAxis(x0, x3, dx0, dx3, b.AX, b.BX, b.CX, b.DX);
  solveAxis(y0, y3, dy0, dy3, b.AY, b.BY, b.CY, b.DY);
  BezierCalcPoints(b);
}

void BezierThroughPoints(TCubicBezier& b, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                         float y3) {
  b = {};
  auto solveAxis = [](float v0, float v1, float v2, float v3, float& a, float& bb, float& c, float& d) {
    // Subtracting v0 removes D and leaves three linear equations at t = 1/3, 2/3 and 1; the
    // constants below are the inverse of that fixed matrix. Values 0, 1, 2, 3 give a = 0, bb = 0
    // and c = 3.
    const float u1 = v1 - v0, u2 = v2 - v0, u3 = v3 - v0;
    a = 13.5f * u1 - 13.5f * u2 + 4.5f * u3;
    bb = -22.5f * u1 + 18 * u2 - 4.5f * u3;
    c = 9 * u1 - 4.5f * u2 + u3;
    d = v0;
  };
  solveAxis(x0, x1, x2, x3, b.AX, b.BX, b.CX, b.DX);
  solveAxis(y0, y1, y2, y3, b.AY, b.BY, b.CY, b.DY);
  BezierCalcPoints(b);
}

void BezierThroughPointsAt(const TPoint2D& p0, const TPoint2D& q1, const TPoint2D& q2, const TPoint2D& p3, float t1,
                           float t2, TCubicBezier& b) {
  // Bernstein form B(t) = (1-t)^3 P0 + 3 a(t) P1 + 3 c(t) P2 + t^3 P3 with
  // a = (1-t)^2 t, c = (1-t) t^2; Cramer's rule on the two conditions.
  const float s1 = 1 - t1, s2 = 1 - t2;
  const float a1 = s1 * s1 * t1, c1 = s1 * t1 * t1;
  const float a2 = s2 * s2 * t2, c2 = s2 * t2 * t2;
  // Factored form of 3 (a2 c1 - a1 c2), the determinant with its sign turned, which is why the
  // numerators below are turned as well. For t1 = 1/3 and t2 = 2/3 it is -4/81.
  const float divisor = 3 * t1 * (t1 - 1) * t2 * (t2 - 1) * (t1 - t2);
  auto solveAxis = [&](float v0, float w1, float w2, float v3, float& inner1, float& inner2) {
    // What the two inner points must contribute at t1 and t2 once the shares of the fixed end
    // points are taken away.
    const float r1 = w1 - s1 * s1 * s1 * v0 - t1 * t1 * t1 * v3;
    const float r2 = w2 - s2 * s2 * s2 * v0 - t2 * t2 * t2 * v3;
    inner1 = SafeDivide(r2 * c1 - r1 * c2, divisor);
    inner2 = SafeDivide(r1 * a2 - r2 * a1, divisor);
  };
  b.P0 = p0;
  b.P3 = p3;
  solveAxis(p0.X, q1.X, q2.X, p3.X, b.P1.X, b.P2.X);
  solveAxis(p0.Y, q1.Y, q2.Y, p3.Y, b.P1.Y, b.P2.Y);
  BezierCalcCoeffs(b);
}

void BezierFromQuadratic(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, TCubicBezier& b) {
  constexpr float k = 2.0f / 3;
  b.P0 = p0;
  // Each inner point lies two thirds of the way from its own end to the middle point: x values 0,
  // 3, 6 give inner points at 2 and 4.
  b.P1 = {p0.X + k * (p1.X - p0.X), p0.Y + k * (p1.Y - p0.Y)};
  b.P2 = {p2.X + k * (p1.X - p2.X), p2.Y + k * (p1.Y - p2.Y)};
  b.P3 = p2;
  BezierCalcCoeffs(b);
}

// ---- Evaluation --------------------------------------------------------------

TPoint2D BezierPointAt(const TCubicBezier& b, float t) {
  // T is not limited to [0, 1]. Control points changed without BezierCalcCoeffs have no effect
  // here.
  const float t2 = t * t;
  const float t3 = t2 * t;
  return {b.AX * t3 + b.BX * t2 + b.CX * t + b.DX, b.AY * t3 + b.BY * t2 + b.CY * t + b.DY};
}

TPoint2D BezierDerivAt(const TCubicBezier& b, float t) {
  // Not normalised: the length is the speed that BezierLength integrates. At t = 0 it is 3 (P1 -
  // P0), which vanishes when P1 lies on P0.
  return {(3 * b.AX * t + 2 * b.BX) * t + b.CX, (3 * b.AY * t + 2 * b.BY) * t + b.CY};
}

float BezierCurvatureAt(const TCubicBezier& b, float t) {
  const TPoint2D d1 = BezierDerivAt(b, t);
  const TPoint2D d2 = BezierDeriv2At(b, t);
  const double speed = VecLength(d1);
  // The floor takes over at speeds below 0.01, whose cube is 1e-6. A point where the derivative is
  // zero therefore gives 0 and not a division by zero.
  return static_cast<float>(VecCross(d1, d2) / std::fmax(speed * speed * speed, 1e-6));
}

bool BezierHasExtent(const TCubicBezier& b) {
  // DX and DY are left out because they only place the curve. A NaN coefficient fails the
  // comparison and does not count as extent.
  for (float c : {b.AX, b.BX, b.CX, b.AY, b.BY, b.CY})
    if (std::fabs(c) > 1e-8f) return true;
  return false;
}

TPoint2D BezierStartTangent(const TCubicBezier& b) {
  // The factor 10000 on squared lengths is 100 on lengths: legs of 0.5 and 60 compare 2500 < 3600
  // and skip P1. If all three points coincide the test is false and the result is the zero vector.
  // Only the direction is meaningful, not the length.
  if (10000 * PtDistSqr(b.P1, b.P0) < PtDistSqr(b.P2, b.P1)) return VecSub(b.P2, b.P0);
  return VecSub(b.P1, b.P0);
}

TPoint2D BezierEndTangent(const TCubicBezier& b) {
  // The comparison length runs from P1 to P3, which is nearly the leg P1 to P2 when P2 lies close
  // to P3.
  if (10000 * PtDistSqr(b.P3, b.P2) < PtDistSqr(b.P3, b.P1)) return VecSub(b.P3, b.P1);
  return VecSub(b.P3, b.P2);
}

bool BezierTangentsMeet(const TCubicBezier& b, TPoint2D& c) {
  const TPoint2D endDir = BezierEndTangent(b);
  // The end tangent points forward out of the curve, so it is reversed to make the second ray run
  // back from P3.
  return RaysIntersect(b.P0, BezierStartTangent(b), b.P3, {-endDir.X, -endDir.Y}, c);
}

TRect2D BezierHullBounds(const TCubicBezier& b) {
  // A cubic on [0, 1] stays inside the hull of its control points, so this box encloses the curve
  // but may be larger than it.
  return RectIncludePt(RectIncludePt(RectFromPts(b.P0, b.P1), b.P2), b.P3);
}

bool BezierIsSmall(const TCubicBezier& b, float tol) {
  const TRect2D r = BezierHullBounds(b);
  return RectWidth(r) < tol && RectHeight(r) < tol;
}

// ---- Splitting and turning ---------------------------------------------------

void BezierSplit(const TCubicBezier& b, TCubicBezier& first, TCubicBezier& second, float t) {
  // De Casteljau's construction: three rounds of interpolation, the last giving the point at t.
  // Values 0, 0, 4, 4 at t = 0.5 become 0, 2, 4, then 1, 3, then 2, so the parts are 0, 0, 1, 2
  // and 2, 3, 4, 4. Both parts store the same mid, which leaves no gap.
  const TPoint2D p01 = VecLerp(b.P0, b.P1, t);
  const TPoint2D p12 = VecLerp(b.P1, b.P2, t);
  const TPoint2D p23 = VecLerp(b.P2, b.P3, t);
  const TPoint2D p012 = VecLerp(p01, p12, t);
  const TPoint2D p123 = VecLerp(p12, p23, t);
  const TPoint2D mid = VecLerp(p012, p123, t);
  const TCubicBezier source = b;  // B may be one of the outputs
  first.P0 = source.P0;
  first.P1 = p01;
  first.P2 = p012;
  first.P3 = mid;
  second.P0 = mid;
  second.P1 = p123;
  second.P2 = p23;
  second.P3 = source.P3;
  BezierCalcCoeffs(first);
  BezierCalcCoeffs(second);
}

float BezierTurnAngle(const TCubicBezier& b, float t0, float t1) {
  const float a = VecAngleBetween(BezierDerivAt(b, t0), BezierDerivAt(b, t1));
  const float s1 = TriangleArea(b.P0, b.P1, b.P2);
  const float s2 = TriangleArea(b.P1, b.P2, b.P3);
  // The angle between two tangents is known only up to a full turn, so the larger triangle of the
  // whole hull decides the direction. With s positive, an angle of -2.5 becomes -2.5 + 6.28 =
  // 3.78.
  const float s = std::fabs(s1) > std::fabs(s2) ? s1 : s2;
  if (s >= 0 && a < 0) return a + kFullTurn;
  if (s < 0 && a > 0) return a - kFullTurn;
  return a;
}

float BezierTotalTurn(const TCubicBezier& b, bool splitAtInflections) {
  if (!splitAtInflections) return BezierTurnAngle(b, 0, 1);
  TCubicBezier pieces[3];
  // A curve whose hull is under 0.01 both ways yields no pieces and a sum of 0.
  const int32_t n = BezierSplitAtInflections(b, pieces[0], pieces[1], pieces[2], 0.01f);
  float sum = 0;
  // Magnitudes are added so that opposite bends do not cancel: turns of 1 and -1 give 2.
  for (int32_t i = 0; i < n; ++i) sum += std::fabs(BezierTurnAngle(pieces[i], 0, 1));
  return sum;
}

int32_t BezierInflections(const TCubicBezier& b, float& t1, float& t2) {
  const TPoint2D a = VecSub(b.P1, b.P0);
  const TPoint2D bb = {b.P2.X - 2 * b.P1.X + b.P0.X, b.P2.Y - 2 * b.P1.Y + b.P0.Y};
  const TPoint2D c = {b.P3.X - 3 * b.P2.X + 3 * b.P1.X - b.P0.X, b.P3.Y - 3 * b.P2.Y + 3 * b.P1.Y - b.P0.Y};
  // With B' = 3 (a + 2 bb t + c t^2) and B'' = 6 (bb + c t), the cross product of the two is zero
  // where (a x bb) + (a x c) t + (bb x c) t^2 = 0. The coefficients are passed highest power
  // first.
  return QuadRootsInRangeSingle(t1, t2, VecCross(bb, c), VecCross(a, c), VecCross(a, bb), 0.0001f);
}

bool BezierChordParallelParams(const TCubicBezier& b, double& t1, double& t2) {
  // The tangent 3A t^2 + 2B t + C crossed with the chord A + B + C.
  const double ax = b.AX, bx = b.BX, cx = b.CX, ay = b.AY, by = b.BY, cy = b.CY;
  // Stored from the constant term up. Products of a vector with itself drop out, and all three
  // terms carry the opposite sign, which leaves the roots unchanged.
  const TPolyCoeffs c{(ax + bx) * cy - (ay + by) * cx, 2 * (by * (ax + cx) - bx * (cy + ay)),
                      3 * (ay * (bx + cx) - ax * (cy + by))};
  return QuadRootsInRange(c, t1, t2, 0.01);
}

float BezierParamAtTurnFraction(const TCubicBezier& b, float x) {
  // Sampled just inside the ends, since the derivative at an end is zero when its inner control
  // point coincides with it.
  const TPoint2D g0 = BezierDerivAt(b, 0.001f);
  const TPoint2D g1 = BezierDerivAt(b, 0.999f);
  // X counts back from the end of the turn: x = 1 asks for the start direction, x = 0 for the end
  // direction.
  const float share = 1 - x;
  const float tanPhi = std::tan(std::atan2(g0.Y, g0.X) + share * VecAngleBetween(g0, g1));
  // The same direction measured from the y axis (coordinates exchanged).
  const TPoint2D h0 = {g0.Y, g0.X}, h1 = {g1.Y, g1.X};
  const float cotPhi = std::tan(std::atan2(h0.Y, h0.X) + share * VecAngleBetween(h0, h1));
  float g, h, l;
  // The equation with the smaller factor is used, because tan or cot grows without limit near an
  // axis. At phi = 80 degrees tan is 5.67 and cot 0.18, so the cot form is taken.
  if (std::fabs(tanPhi) >= std::fabs(cotPhi)) {  // x'(t) - cot(phi) y'(t) = 0
    g = 3 * (b.AX - cotPhi * b.AY);
    h = 2 * (b.BX - cotPhi * b.BY);
    l = b.CX - cotPhi * b.CY;
  } else {  // y'(t) - tan(phi) x'(t) = 0
    g = 3 * (b.AY - tanPhi * b.AX);
    h = 2 * (b.BY - tanPhi * b.BX);
    l = b.CY - tanPhi * b.CX;
  }
  const float disc = h * h - 4 * g * l;
  // A nearly linear equation is not solved; it gets the same middle answer as one without real
  // roots.
  if (disc < 0 || AlmostZero(g)) return 0.5f;
  const float root = std::sqrt(disc);
  float t = (root - h) / (2 * g);
  // The second root is tried only when the first lies outside [0, 1], so the first wins if both
  // are inside.
  if (t < 0 || t > 1) t = (-h - root) / (2 * g);
  if (t > 0.999f || t < 0.001f) return 0.5f;
  return t;
}

int32_t BezierSplitAtInflections(const TCubicBezier& b, TCubicBezier& first, TCubicBezier& second, TCubicBezier& third,
                                 float tol) {
  if (BezierIsSmall(b, tol)) return 0;
  float t1, t2;
  int32_t n = BezierInflections(b, t1, t2);
  // T2 is judged first because dropping t1 copies t2 over it. If only t1 fails, t2 moves down and
  // becomes the single cut.
  if (n == 2 && !IsUsefulSplit(b, t2, tol)) n = 1;
  if (n > 0 && !IsUsefulSplit(b, t1, tol)) {
    t1 = t2;
    --n;
  }
  switch (n) {
    case 0:
      // Only the pieces counted by the result are written; second and third keep their old
      // contents here.
      first = b;
      return 1;
    case 1:
      BezierSplit(b, first, second, t1);
      return 2;
    default:
      SplitTwice(b, t1, t2, first, second, third);
      return 3;
  }
}

// The turn divided by 1.96 is capped at 2 before 1 is added: 0.5 rad gives one piece, 2.2 rad two,
// and 6 rad three.
int32_t BezierSplitByTurn(const TCubicBezier& b, TCubicBezier& first, TCubicBezier& second, TCubicBezier& third) {
  // A turn that is not a number (a curve with a point at infinity) keeps
  // the curve whole.
  const int32_t n = std::min(ClampedToInt(std::fabs(BezierTotalTurn(b, false)) / kTurnPerPiece, 0), 2) + 1;
  if (n == 1) {
    first = b;
    return 1;
  }
  if (n == 2) {
    double t1, t2;
    // Prefers the first point where the tangent runs parallel to the chord, and falls back to the
    // half-turn point when there is none.
    const float t = BezierChordParallelParams(b, t1, t2) ? static_cast<float>(t1) : BezierParamAtTurnFraction(b, 0.5f);
    BezierSplit(b, first, second, t);
    return 2;
  }
  float p = BezierParamAtTurnFraction(b, 0.16666667f);
  float q = BezierParamAtTurnFraction(b, 0.8333333f);
  // The fraction counts back from the end, so the call with 1/6 normally returns the later
  // parameter and the two need exchanging.
  if (q < p) std::swap(p, q);
  // Both searches answer 0.5 when they find nothing clear; the equal parameters then make one cut,
  // not an empty middle piece.
  if (q - p < 1e-6f) {
    BezierSplit(b, first, second, p);
    return 2;
  }
  SplitTwice(b, p, q, first, second, third);
  return 3;
}

// ---- Lengths and small solvers -----------------------------------------------

float BezierLength(const TCubicBezier& b, float t0, float t1) {
  return GaussLegendre10(t0, t1, [&b](float t) { return VecLength(BezierDerivAt(b, t)); });
}

float ParabolaLengthThrough(const TPoint2D& p0, const TPoint2D& m, const TPoint2D& p2) {
  // Speed |c + 2t e| of P0 + c t + e t^2; the integral of the root of
  // alpha t^2 + beta t + gamma in closed form.
  const double ex = 2.0 * (p0.X - 2.0 * m.X + p2.X), ey = 2.0 * (p0.Y - 2.0 * m.Y + p2.Y);
  // The conditions at t = 1/2 and t = 1 fix c and e. For x values 0, 1, 4 they give e = 4 and c =
  // 0, so x = 4t^2.
  const double cx = 4.0 * m.X - 3.0 * p0.X - p2.X, cy = 4.0 * m.Y - 3.0 * p0.Y - p2.Y;
  const double alpha = 4 * (ex * ex + ey * ey);
  const double beta = 4 * (ex * cx + ey * cy);
  const double gamma = cx * cx + cy * cy;
  // M is then almost the midpoint and the speed almost constant, so the chord serves as length and
  // the division by powers of alpha is avoided.
  if (std::fabs(alpha) < 1e-4) return VecLength(VecSub(p2, p0));
  const double s = std::sqrt(alpha + beta + gamma);
  const double rootAlpha = std::sqrt(alpha);
  const double o = 2 * rootAlpha;
  const double r = beta / rootAlpha;
  const double v = beta * beta - 4 * alpha * gamma;
  const double rootGamma = std::sqrt(gamma);
  // Antiderivative at t = 1, where the speed is s, minus its value at t = 0, where the speed is
  // rootGamma.
  const double len = (o * (beta + 2 * alpha) * s - v * std::log(o + r + 2 * s) -
                      (o * beta * rootGamma - v * std::log(r + 2 * rootGamma))) /
                     (8 * alpha * rootAlpha);
  // Points on one line can break the formula: x values 0, 1, 0 at equal y give v = 0 and log(0),
  // hence NaN, and the two legs supply the length 2.
  if (!std::isfinite(len)) return VecLength(VecSub(m, p0)) + VecLength(VecSub(p2, m));
  return static_cast<float>(len);
}

int32_t QuadRootsInRangeSingle(float& t1, float& t2, float c2, float c1, float c0, float margin) {
  t1 = -1;
  t2 = -1;
  if (AlmostZero(c2)) {
    if (AlmostZero(c1)) return 0;
    const float t = -c0 / c1;
    if (!(margin < t && t < 1 - margin)) return 0;
    t1 = t;
    return 1;
  }
  const float h = -c1 / 2;
  const float disc = h * h - c2 * c0;
  if (disc < 0) return 0;
  const float root = std::sqrt(disc);
  // Taking the larger magnitude avoids cancellation; the other root follows from the product c0 /
  // c2. For t^2 - 0.75t + 0.125, h = 0.375 and root = 0.125, so q = 0.5 and the roots are 0.5 and
  // 0.25.
  const float q = std::fabs(h - root) > std::fabs(h + root) ? h - root : h + root;
  t2 = q / c2;
  // Q can be 0 only together with c0, so a vanishing c0 must not reach the division.
  t1 = AlmostZero(c0) ? 0.0f : c0 / q;
  if (t1 > 1 - margin) t1 = -1;
  if (t2 > 1 - margin) t2 = -1;
  if (t1 > margin) {
    if (t2 > margin) {
      if (t2 < t1) std::swap(t1, t2);
      // A double root counts as two, with t1 and t2 equal.
      return 2;
    }
    // T2 may still hold a rejected value below the margin here, so callers must go by the count.
    return 1;
  }
  t1 = t2;
  t2 = -1;
  return t1 > margin ? 1 : 0;
}

bool SolveTridiagonal2(std::span<const double> sub, std::span<const double> diag, std::span<const double> super,
                       std::span<const double> r1, std::span<const double> r2, std::span<double> x1,
                       std::span<double> x2) {
  // Sub[0] and super[n - 1] are never read, as they would multiply unknowns outside the system.
  const size_t n = sub.size();
  if (n == 0 || diag[0] == 0) return false;
  std::vector<double> g(n);
  double b = 1 / diag[0];
  x1[0] = b * r1[0];
  x2[0] = b * r2[0];
  for (size_t k = 1; k < n; ++k) {
    g[k] = b * super[k - 1];
    const double d = diag[k] - sub[k] * g[k];
    // Rows are not exchanged, so a zero pivot ends the solve with x1 and x2 partly overwritten.
    if (d == 0) return false;
    b = 1 / d;
    x1[k] = b * (r1[k] - sub[k] * x1[k - 1]);
    x2[k] = b * (r2[k] - sub[k] * x2[k - 1]);
  }
  // The decrement inside the test starts at row n - 2 and stops after row 0 without the unsigned
  // index wrapping in the body; for n = 1 nothing runs.
  for (size_t k = n - 1; k-- > 0;) {
    x1[k] -= g[k + 1] * x1[k + 1];
    x2[k] -= g[k + 1] * x2[k + 1];
  }
  return true;
}

}  // namespace zn
