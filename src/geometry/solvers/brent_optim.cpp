/*
 * Finds a root or a minimum of a function inside a bracket without derivatives, and the roots of a
 * quartic in an interval. The quartic solver builds its Sturm chain once, on construction; sign
 * changes along the chain then count the distinct roots between two parameters. FindRoots halves
 * the interval by these counts until a piece holds one root with a sign change, which BrentRoot
 * refines. If that yields nothing, it turns to the direct cubic or quartic solver.
 */
#include "geometry/solvers/brent_optim.h"

#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"
#include "geometry/solvers/root_solver.h"

namespace zn {
namespace {

constexpr int32_t kMaxIterations = 100;
constexpr double kGoldenSection = 0.381966;

}  // namespace

double BrentRoot(double a, double b, double fa, double fb, double tol, TRealFunc f) {
  ZN_ASSERT_MSG(!(fa * fb > 0), "roots not bracketed");
  // b is the best estimate, a the one before it, and c the end across the root. Starting with c
  // equal to b makes the first pass move c to a, unless fb is already zero.
  double c = b, fc = fb, d = 0, e = 0;
  for (int32_t iter = 0; iter < kMaxIterations; ++iter) {
    if (fb * fc > 0) {
      // The root lies between a and b again: c becomes the far end.
      c = a;
      fc = fa;
      e = d = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      // Afterwards a equals c, which selects the secant step below.
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    // The relative part dominates for tiny tolerances: with tol 1e-16 and b = 0.5, tol1 is about
    // 3e-8.
    const double tol1 = 6e-8 * std::fabs(b) + tol / 2;
    const double xm = (c - b) / 2;
    if (std::fabs(xm) <= tol1 || fb == 0) return b;
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      const double s = fb / fa;
      double p, q;
      if (a == c) {
        // Secant step.
        p = 2 * xm * s;
        q = 1 - s;
      } else {
        // Inverse quadratic interpolation.
        q = fa / fc;
        const double r = fb / fc;
        p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
        q = (q - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::fabs(p);
      // The step p / q must stay within three quarters of the way to c and under half of e;
      // otherwise bisection keeps the bracket shrinking.
      if (2 * p < std::min(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    // Moving by at least tol1 lets b step over a very close root, which brings c near as well.
    b += std::fabs(d) > tol1 ? d : CopySign(tol1, xm);
    fb = f(b);
  }
  AssertionFailure("Brent root search did not converge", __FILE__, __LINE__);
}

// ax and cx may come in either order, with bx between them. x is the best point so far, w the
// second best and v the previous w. Running out of iterations is no error here: the best point is
// returned.
double BrentMinimize(double ax, double bx, double cx, double tol, TRealFunc f, double& xMin) {
  double a = std::min(ax, cx), b = std::max(ax, cx);
  double x = bx, w = bx, v = bx;
  double fx = f(bx), fw = fx, fv = fx;
  double d = 0, e = 0;
  for (int32_t iter = 0; iter < kMaxIterations; ++iter) {
    const double xm = (a + b) / 2;
    const double tol1 = tol * std::fabs(x) + 1e-10;
    const double tol2 = 2 * tol1;
    // True once the farther end of [a, b] lies within tol2 of x.
    if (std::fabs(x - xm) <= tol2 - (b - a) / 2) break;
    bool parabolic = false;
    if (std::fabs(e) > tol1) {
      // Parabola through x, w and v.
      const double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      const double etemp = e;
      e = d;
      // Also rejects q = 0, so the division below is sound.
      if (!(std::fabs(p) >= std::fabs(q * etemp / 2) || p <= q * (a - x) || p >= q * (b - x))) {
        parabolic = true;
        d = p / q;
        const double u = x + d;
        if (u - a < tol2 || b - u < tol2) d = CopySign(tol1, xm - x);
      }
    }
    if (!parabolic) {
      // Steps into the larger part: for [0, 1] and x = 0.3, e is 0.7 and u about 0.567.
      e = x >= xm ? a - x : b - x;
      d = kGoldenSection * e;
    }
    const double u = std::fabs(d) >= tol1 ? x + d : x + CopySign(tol1, d);
    const double fu = f(u);
    if (fu <= fx) {
      if (u >= x)
        a = x;
      else
        b = x;
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      if (u < x)
        a = u;
      else
        b = u;
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  xMin = x;
  return fx;
}

// ---- TBrentQuarticRootObj ------------------------------------------------------

TBrentQuarticRootObj::TBrentQuarticRootObj(const TPolyCoeffs& coeffs) : coeffs_(coeffs), work_(coeffs) {
  double m = 0;
  for (int32_t i = 0; i <= 4; ++i) m = std::fmax(m, std::fabs(coeffs[i]));
  // A relatively small leading coefficient is dropped: with a largest coefficient of 1, anything
  // below 0.0001 gives cubic mode.
  cubicMode_ = !(m <= 1e4 * std::fabs(coeffs[4]));
  if (cubicMode_) {
    work_[4] = 0;
    CubicSturmChain(work_, p1_, p2_, p3_);
    p4_ = {};
  } else {
    QuarticSturmChain(work_, p1_, p2_, p3_, p4_);
  }
}

double TBrentQuarticRootObj::EvalCubic(double x) const { return PolyEval(work_, 3, x); }

double TBrentQuarticRootObj::EvalQuartic(double x) const { return PolyEval(work_, 4, x); }

int32_t TBrentQuarticRootObj::SturmSignChanges(double x) const {
  // In cubic mode work_[4] is zero, so the first term is the cubic itself and the fifth is left
  // out.
  const double terms[5] = {EvalQuartic(x), PolyEval(p1_, 3, x), PolyEval(p2_, 2, x), PolyEval(p3_, 1, x), p4_[0]};
  const int32_t count = cubicMode_ ? 4 : 5;
  int32_t changes = 0;
  double previous = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (terms[i] == 0) continue;
    if (previous != 0 && !(previous * terms[i] > 0)) ++changes;
    previous = terms[i];
  }
  return changes;
}

int32_t TBrentQuarticRootObj::CountRootsBetween(double a, double b) const {
  return std::abs(SturmSignChanges(a) - SturmSignChanges(b));
}

// Counts are of distinct roots in (A, B]: a root exactly at A belongs to the
// interval on its left.
void TBrentQuarticRootObj::Isolate(double a, double b, TPolyRoots& roots, int32_t& count) const {
  ZN_ASSERT(count <= 4);
  const int32_t g = CountRootsBetween(a, b);
  if (g < 1) return;
  if (g == 1) {
    const double fa = EvalWork(a);
    const double fb = EvalWork(b);
    if (fa * fb < 0 || fb == 0) {
      roots[count++] = BrentRoot(a, b, fa, fb, 1e-16, [this](double x) { return EvalWork(x); });
      return;
    }
    // No bracket: either A is a root itself (outside the interval) or the
    // root has even multiplicity. Halving by the counts closes in on it.
  }
  const double m = (a + b) / 2;
  // From an interval of length 1 this takes 34 halvings. A double root counts as one distinct root
  // and is stored once.
  if (std::fabs(b - a) < 1e-10) {
    // Too close to split further: one root, or a cluster taken as a
    // multiple root.
    roots[count++] = m;
    if (g >= 2) roots[count++] = m;
    return;
  }
  if (CountRootsBetween(a, m) + CountRootsBetween(m, b) > g) {
    // Rounding made the counts at the midpoint unreliable: split at the
    // quarter points instead, the middle half first.
    const double q1 = (a + m) / 2;
    const double q3 = (m + b) / 2;
    if (std::fabs(q3 - q1) < 1e-16) return;
    // Taking the middle first means the roots are not always stored in ascending order.
    Isolate(q1, q3, roots, count);
    Isolate(a, q1, roots, count);
    Isolate(q3, b, roots, count);
    return;
  }
  Isolate(a, m, roots, count);
  Isolate(m, b, roots, count);
}

int32_t TBrentQuarticRootObj::FindRoots(TPolyRoots& roots, double a, double b) const {
  roots.fill(0);
  // A sign change between the ends proves a root even where the counts miss it, so only agreement
  // of both tests ends the search here.
  if (CountRootsBetween(a, b) == 0 && EvalQuartic(a) * EvalQuartic(b) > 0) return 0;
  int32_t count = 0;
  Isolate(a, b, roots, count);
  if (count > 0) return count;
  return cubicMode_ ? CubicRootsIn01(coeffs_, roots) : QuarticRootsIn01(coeffs_, roots);
}

}  // namespace zn
