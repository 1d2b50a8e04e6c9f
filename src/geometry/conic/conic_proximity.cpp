#include "geometry/conic/conic_proximity.h"

#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"
#include "geometry/solvers/brent_optim.h"

namespace zn {
namespace {

struct TOffset2 {
  double x, y;
};
TOffset2 Rel(const TPoint2D& a, const TPoint2D& origin) {
  return {static_cast<double>(a.X) - origin.X, static_cast<double>(a.Y) - origin.Y};
}
double Dot(const TOffset2& a, const TOffset2& b) { return a.x * b.x + a.y * b.y; }

// Stationary points of |P(t) - P|^2. With x_i the control points relative to
// P, M(t) = a t^2 + b t + c = (1-t)^2 x0 + 2W t(1-t) x1 + t^2 x2 gives
// P(t) - P = M / D, and the stationary points are the roots of
// M . (M' D - M D'), a quartic; for W = 1 (D = 1) the cubic M . M'.
TPolyCoeffs StationaryPolynomial(const TOffset2& x0, const TOffset2& x1, const TOffset2& x2, double w) {
  const TOffset2 c = x0;
  const TOffset2 b = {2 * (w * x1.x - x0.x), 2 * (w * x1.y - x0.y)};
  const TOffset2 a = {x0.x - 2 * w * x1.x + x2.x, x0.y - 2 * w * x1.y + x2.y};
  if (w == 1) return {Dot(b, c), Dot(b, b) + 2 * Dot(a, c), 3 * Dot(a, b), 2 * Dot(a, a)};
  // D = dA t^2 + dB t + 1; M' D - M D' = n2 t^2 + n1 t + n0.
  const double dB = 2 * (w - 1), dA = -dB;
  const TOffset2 n2 = {a.x * dB - b.x * dA, a.y * dB - b.y * dA};
  const TOffset2 n1 = {2 * (a.x - c.x * dA), 2 * (a.y - c.y * dA)};
  const TOffset2 n0 = {b.x - c.x * dB, b.y - c.y * dB};
  return {Dot(c, n0), Dot(b, n0) + Dot(c, n1), Dot(a, n0) + Dot(b, n1) + Dot(c, n2), Dot(a, n1) + Dot(b, n2),
          Dot(a, n2)};
}

}  // namespace

float ConicNearestParam(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, const TPoint2D& p,
                        float weightAsOne, float& distSqr) {
  float best = 0;
  distSqr = PtDistSqr(p0, p);
  const float endDist = PtDistSqr(p2, p);
  if (endDist < distSqr) {
    best = 1;
    distSqr = endDist;
  }
  const double weight = std::fabs(w - 1.0f) < weightAsOne ? 1.0 : w;
  const TPolyCoeffs poly = StationaryPolynomial(Rel(p0, p), Rel(p1, p), Rel(p2, p), weight);
  TPolyRoots roots{};
  int32_t n;
  try {
    n = TBrentQuarticRootObj(poly).FindRoots(roots, 0, 1);
  } catch (const EAssertionFailed&) {
    // Rounding in a badly scaled quartic made the root counts collect more
    // roots than it has: the roots found so far are still candidates (the
    // unused entries are 0, which the test below skips).
    n = static_cast<int32_t>(roots.size());
  }
  for (int32_t i = 0; i < n; ++i) {
    const double t = roots[i];
    if (!(t > 0 && t < 1)) continue;
    const float d = PtDistSqr(ConicPoint(p0, p1, p2, static_cast<float>(t), w), p);
    if (d < distSqr) {
      distSqr = d;
      best = static_cast<float>(t);
    }
  }
  return best;
}

int32_t ConicClassifyPoint(const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, const TConicImplicit& q,
                           const TPoint2D& p, float tol) {
  const TOffset2 rp = Rel(p, p0);
  const bool near = q.IsNear(rp.x, rp.y, static_cast<double>(tol) * tol);
  int32_t result = q.ValueAt(rp.x, rp.y) > 0 ? kConicPointInside : 0;
  const TOffset2 chord = Rel(p2, p0);
  const double len = std::sqrt(Dot(chord, chord));
  if (len == 0) return result;
  // Chord frame: u along the chord, n turned by +90 degrees, oriented so
  // that the control point lies on the positive side.
  const TOffset2 u = {chord.x / len, chord.y / len};
  const TOffset2 n = {-u.y, u.x};
  const TOffset2 rc = Rel(p1, p0);
  const double ctrlHeight = Dot(n, rc);
  const double h = std::fabs(ctrlHeight);
  const double g = Dot(u, rc);
  const double a = Dot(u, rp);
  double height = Dot(n, rp);
  if (ctrlHeight < 0) height = -height;
  if (height < -tol) return result;
  result += kConicPointHullSide;
  // Beyond the apex band (the arc's apex lies at h W / (W + 1)).
  if (w * h < (w + 1.0) * (height - tol)) return result & ~kConicPointInside;
  if (std::min(0.0, g) - tol <= a && a <= std::max(len, g) + tol && near) result += kConicPointNear;
  return result;
}

}  // namespace zn
