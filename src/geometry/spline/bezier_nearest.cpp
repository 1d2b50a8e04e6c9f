#include "geometry/spline/bezier_nearest.h"

#include <cmath>

#include "geometry/solvers/poly_coeffs.h"
#include "geometry/solvers/root_solver.h"

namespace zn {

namespace {

// The widening of the bracket search stops after this many steps: for any
// finite span F has odd degree and a sign change turns up within a few
// steps, so running out means non-finite input.
constexpr int32_t kMaxBracketSteps = 60;

int32_t Sign(float x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

}  // namespace

TQuintic BezierDistQuintic(const TCubicBezier& b, const TPoint2D& p) {
  const double ax = b.AX, bx = b.BX, cx = b.CX, dx = static_cast<double>(b.DX) - p.X;
  const double ay = b.AY, by = b.BY, cy = b.CY, dy = static_cast<double>(b.DY) - p.Y;
  TQuintic q;
  q.Q5 = static_cast<float>(3 * (ax * ax + ay * ay));
  q.Q4 = static_cast<float>(5 * (ax * bx + ay * by));
  q.Q3 = static_cast<float>(4 * (ax * cx + ay * cy) + 2 * (bx * bx + by * by));
  q.Q2 = static_cast<float>(3 * (bx * cx + by * cy) + 3 * (ax * dx + ay * dy));
  q.Q1 = static_cast<float>(cx * cx + cy * cy + 2 * (bx * dx + by * dy));
  q.Q0 = static_cast<float>(cx * dx + cy * dy);
  return q;
}

void EvalQuintic(const TQuintic& q, float t, float& f, float& df) {
  f = ((((q.Q5 * t + q.Q4) * t + q.Q3) * t + q.Q2) * t + q.Q1) * t + q.Q0;
  df = (((5 * q.Q5 * t + 4 * q.Q4) * t + 3 * q.Q3) * t + 2 * q.Q2) * t + q.Q1;
}

float QuinticRootInBracket(const TQuintic& q, float lo, float hi) {
  float fLo, fHi, d;
  EvalQuintic(q, lo, fLo, d);
  EvalQuintic(q, hi, fHi, d);
  if (fLo * fHi >= 0) return -1;
  // XL is kept where F is negative, XH where it is not.
  float xl = fLo >= 0 ? hi : lo;
  float xh = fLo >= 0 ? lo : hi;
  float x = (lo + hi) / 2;
  float stepOld = std::fabs(hi - lo);
  float step = stepOld;
  for (int32_t round = 0; round < 40; ++round) {
    float f;
    EvalQuintic(q, x, f, d);
    if (((x - xh) * d - f) * ((x - xl) * d - f) >= 0 || std::fabs(2 * f) > std::fabs(stepOld * d)) {
      // The Newton step would leave the bracket or not halve the step.
      stepOld = step;
      step = (xh - xl) / 2;
      x = xl + step;
      if (x == xl) return x;
    } else {
      stepOld = step;
      step = f / d;
      const float before = x;
      x -= step;
      if (x == before) return x;
    }
    if (std::fabs(step) < 1e-4f) return x;
    EvalQuintic(q, x, f, d);
    if (f < 0)
      xl = x;
    else
      xh = x;
  }
  return -1;
}

float BezierNearestPoint(const TCubicBezier& b, const TPoint2D& p, float& distSqr, TPoint2D& nearest) {
  const TQuintic q = BezierDistQuintic(b, p);
  float f0, df0, f1, df1;
  EvalQuintic(q, 0, f0, df0);
  EvalQuintic(q, 1, f1, df1);

  TPolyRoots candidates{};
  int32_t count = 0;
  // Distance growing at the start and shrinking towards the end: the only
  // stationary point inside is a maximum.
  const bool onlyEnd = f0 > 0 && df0 > 0 && f1 < 0 && df1 > 0;
  bool bracketFound = true;
  float s = -1;
  if (!onlyEnd) {
    if (std::fabs(f0) < 1e-6f) {
      s = 0;
    } else if (std::fabs(f1) < 1e-6f) {
      s = 1;
    } else {
      float h = 0.5f, lo = 0, hi = 1, fLo = f0, fHi = f1, d;
      int32_t steps = 0;
      while (Sign(fLo) == Sign(fHi) && steps < kMaxBracketSteps) {
        h *= 1.5f;
        lo -= h;
        hi += h;
        EvalQuintic(q, lo, fLo, d);
        EvalQuintic(q, hi, fHi, d);
        ++steps;
      }
      bracketFound = Sign(fLo) != Sign(fHi);
      if (bracketFound) s = QuinticRootInBracket(q, lo, hi);
    }
  }
  if (!onlyEnd && bracketFound) {
    // F / (t - s) by synthetic division; the remainder is dropped.
    TPolyCoeffs c{};
    c[4] = q.Q5;
    c[3] = c[4] * s + q.Q4;
    c[2] = c[3] * s + q.Q3;
    c[1] = c[2] * s + q.Q2;
    c[0] = c[1] * s + q.Q1;
    count = QuarticRoots(c, candidates, false);
    candidates[count++] = s;
  }
  // Without a bracket (non-finite input) only the two ends are compared.
  candidates[count++] = 1;

  float best = 0;
  nearest = b.P0;
  distSqr = DistSqr(b.P0, p);
  for (int32_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(candidates[i]);
    if (!(t > 0 && t <= 1)) continue;
    const TPoint2D pt = BezierPointAt(b, t);
    const float d = DistSqr(p, pt);
    if (d < distSqr) {
      distSqr = d;
      nearest = pt;
      best = t;
    }
  }
  return best;
}

}  // namespace zn
