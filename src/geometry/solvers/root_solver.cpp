/*
 * Finds real roots of polynomials up to the fourth degree in three ways. The closed-form solvers
 * rescale the caller's coefficients in place and drop a degree when the leading one is relatively
 * tiny; a quartic goes through a resolvent cubic to two quadratics. The robust solvers leave the
 * coefficients alone and compare the discriminant with a bound on its rounding error. The searches
 * on [0, 1] cut the interval where derivatives vanish, keep the pieces whose end values differ in
 * sign or touch zero, and refine by Newton steps. No state outlasts a call.
 */
#include "geometry/solvers/root_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/assertion.h"

namespace zn {
namespace {

// 2^-65: relative rounding bound of the robust solvers' intermediate terms.
constexpr double kRoundingUnit = 2.71050543121376e-20;
constexpr double kSqrt3 = std::numbers::sqrt3;

bool AllFinite(const TPolyRoots& s, int32_t from, int32_t count) {
  for (int32_t i = from; i < from + count; ++i)
    if (!std::isfinite(s[i])) return false;
  return true;
}

// Newton polishing shared by the cubic and the quartic; they differ in the
// degree and in the step length below which a step is not taken.
double PolishRoot(const TPolyCoeffs& c, int32_t degree, const TPolyCoeffs& d, double x0, double tol, double minStep) {
  double x = x0;
  double f = PolyEval(c, degree, x);
  double dv = PolyEval(d, degree - 1, x);
  // Tests the length of the first Newton step, |f / dv|, without dividing. A step longer than tol,
  // or a zero slope with f not zero, returns the start unchanged.
  if (std::fabs(f) > std::fabs(tol * dv)) return x0;
  for (int32_t i = 0; i < 116; ++i) {
    if (std::fabs(dv) < 1e-10) break;
    const double x1 = x - f / dv;
    if (std::fabs(x1 - x) < minStep) break;
    const double f1 = PolyEval(c, degree, x1);
    const double d1 = PolyEval(d, degree - 1, x1);
    // A step is kept only while the next one would stay within tol and the residual strictly
    // shrinks, so rounding noise ends the loop and x stays the best point so far.
    if (std::fabs(f1) > std::fabs(tol * d1) || std::fabs(f1) >= std::fabs(f)) break;
    x = x1;
    f = f1;
    dv = d1;
  }
  return x;
}

double RootInBracket(const TPolyCoeffs& c, int32_t degree, const TPolyCoeffs& d, double fLo, double fHi, double lo,
                     double hi, double minStep) {
  // The brackets lie in [0, 1], so -1 can stand for "no sign change"; callers test x > -1. An end
  // that is exactly zero is itself the root, and the lower end wins when both are.
  if (fLo * fHi > 0) return -1.0;
  if (fLo == 0) return lo;
  if (fHi == 0) return hi;
  // Newton runs best from the end where the slope is steeper.
  const double x0 = std::fabs(PolyEval(d, degree - 1, lo)) > std::fabs(PolyEval(d, degree - 1, hi)) ? lo : hi;
  // Where the piece is monotone and bends one way only, Newton from the steeper end nears the root
  // from one side and never passes it, so the bracket width is a sufficient limit for the first
  // step.
  return PolishRoot(c, degree, d, x0, hi - lo, minStep);
}

// A parameter in [0, 1] with the polynomial's value (and, for the quartic,
// its derivative's value) there; the brackets of the ...In01 searches.
struct TBreakpoint {
  double T;
  double F;
  // Read only while QuarticRootsIn01 looks for critical points; points added for other purposes
  // leave it at 0.
  double DF;
};

// Fixed-capacity sorted breakpoint list, so the searches allocate nothing.
class TBreakpoints {
 public:
  void Add(double t, double f, double df = 0) {
    ZN_ASSERT(count_ < kCapacity);
    items_[count_++] = {t, f, df};
  }
  // Compares exactly: points that differ by rounding stay separate and merely form a very short
  // bracket.
  bool Contains(double t) const {
    return std::any_of(items_, items_ + count_, [t](const TBreakpoint& b) { return b.T == t; });
  }
  void Sort() {
    std::stable_sort(items_, items_ + count_, [](const TBreakpoint& a, const TBreakpoint& b) { return a.T < b.T; });
  }
  int32_t Count() const { return count_; }
  const TBreakpoint& operator[](int32_t i) const { return items_[i]; }

 private:
  // The quartic search needs the most, at most nine: two ends, one root of the third derivative,
  // two inflections and four critical points.
  static constexpr int32_t kCapacity = 10;
  TBreakpoint items_[kCapacity];
  int32_t count_ = 0;
};

// The ends are left out because the searches add 0 and 1 themselves. NaN and infinities fail the
// test too.
inline bool StrictlyIn01(double t) { return t > 0 && t < 1; }

// Appends X to S unless S is full (a root on a breakpoint is reported by
// both of its brackets, so the count can exceed the degree).
void AppendRoot(TPolyRoots& s, int32_t& count, double x) {
  if (count < static_cast<int32_t>(s.size())) s[count++] = x;
}

// Ferrari's method. Non-finite intermediate values or roots set faulted but do not stop the
// calculation; c is left normalised.
int32_t SolveQuarticChecked(TPolyCoeffs& c, TPolyRoots& s, bool& faulted) {
  faulted = false;
  NormalizeCoeffs(c, 4);
  // The largest magnitude is now 1, so this limit is relative: a quartic term of 1e-6 beside a
  // coefficient of 1 is dropped and a cubic solved.
  if (std::fabs(c[4]) < 1e-5) {
    const int32_t n = SolveCubic(c, s);
    faulted = !AllFinite(s, 0, n);
    return n;
  }
  const double a = c[3] / c[4];
  const double b = c[2] / c[4];
  const double k1 = c[1] / c[4];
  const double k0 = c[0] / c[4];
  const double a2 = a * a;
  // Depressed quartic y^4 + p y^2 + q y + r with t = y - A/4.
  const double p = -0.375 * a2 + b;
  const double q = 0.125 * a2 * a - 0.5 * a * b + k1;
  const double r = -0.01171875 * a2 * a2 + 0.0625 * a2 * b - 0.25 * a * k1 + k0;
  if (!std::isfinite(p) || !std::isfinite(q) || !std::isfinite(r)) faulted = true;

  int32_t n;
  if (RootIsZero(r)) {
    TPolyCoeffs cubic{q, p, 0, 1};
    n = SolveCubic(cubic, s);
    // With r zero, y divides the depressed quartic: the cubic y^3 + p y + q gives the other roots
    // and this is y = 0 itself.
    s[n++] = 0;
  } else {
    // A root z of the resolvent turns the quartic into (y^2 + z)^2 - (v y - u)^2, up to the sign
    // of v, with u^2 = z^2 - r and v^2 = 2z - p. That difference of squares splits into two
    // quadratics.
    TPolyCoeffs resolvent{0.5 * r * p - 0.125 * q * q, -r, -0.5 * p, 1};
    TPolyRoots z3{};
    SolveCubic(resolvent, z3);
    const double z = z3[0];
    double u = z * z - r;
    double v = 2 * z - p;
    if (!std::isfinite(u) || !std::isfinite(v)) faulted = true;
    if (RootIsZero(u))
      u = 0;
    else if (u > 0)
      u = std::sqrt(u);
    else if (u < 0)
      return 0;
    if (RootIsZero(v))
      v = 0;
    else if (v > 0)
      v = std::sqrt(v);
    else if (v < 0)
      return 0;
    // Multiplied out, the two quadratics have the linear term 2 u v y, which must equal q y. Since
    // u and v are not negative here, v takes the sign of q.
    TPolyCoeffs q1{z - u, q >= 0 ? v : -v, 1};
    n = SolveQuadric(q1, s, 0);
    TPolyCoeffs q2{z + u, q >= 0 ? -v : v, 1};
    n += SolveQuadric(q2, s, n);
  }
  const double shift = a / 4;
  for (int32_t i = 0; i < n; ++i) s[i] -= shift;
  if (!AllFinite(s, 0, n)) faulted = true;
  return n;
}

}  // namespace

// ---- Closed-form solvers ---------------------------------------------------

int32_t SolveQuadric(TPolyCoeffs& c, TPolyRoots& s, int32_t index) {
  // Two roots need index + 1 to be within the seven slots. A double root is stored once and
  // counted as 1, where SolveQuadratic stores it twice.
  ZN_ASSERT(index >= 0 && index <= 5);
  NormalizeCoeffs(c, 2);
  if (!RootIsZero(c[2])) {
    const double p = c[1] / (2 * c[2]);
    const double q = c[0] / c[2];
    const double d = p * p - q;
    if (RootIsZero(d)) {
      s[index] = -p;
      return 1;
    }
    if (d > 0) {
      const double sd = std::sqrt(d);
      s[index] = sd - p;
      s[index + 1] = -sd - p;
      return 2;
    }
    return 0;
  }
  if (!RootIsZero(c[1])) {
    s[index] = -c[0] / c[1];
    return 1;
  }
  return 0;
}

int32_t SolveCubic(TPolyCoeffs& c, TPolyRoots& s) {
  NormalizeCoeffs(c, 3);
  if (std::fabs(c[3]) < 1e-5) return SolveQuadric(c, s, 0);
  const double a = c[2] / c[3];
  const double b = c[1] / c[3];
  const double k = c[0] / c[3];
  // Depressed cubic y^3 + 3p y + 2q with t = y - A/3.
  const double p = (b - a * a / 3) / 3;
  const double q = (2 * a * a * a / 27 - a * b / 3 + k) / 2;
  // Writing the coefficients as 3p and 2q makes the discriminant simply q^2 + p^3. Zero means a
  // repeated root, negative three distinct roots, positive a single real one.
  const double d = q * q + p * p * p;
  int32_t n;
  if (RootIsZero(d)) {
    if (RootIsZero(q)) {
      s[0] = 0;
      n = 1;
    } else {
      // The double root -u is stored once: y^3 - 3y + 2 has p = -1, q = 1, u = -1 and yields -2
      // and 1.
      const double u = CubeRoot(-q);
      s[0] = 2 * u;
      s[1] = -u;
      n = 2;
    }
  } else if (d < 0) {
    // A negative d forces p below 0, so both square roots are real. For t^3 - t, p = -1/3 and q =
    // 0 give phi = pi/6 and t = 1.1547, hence the roots 1, 0 and -1.
    const double phi = std::acos(-q / std::sqrt(-p * p * p)) / 3;
    const double t = 2 * std::sqrt(-p);
    s[0] = t * std::cos(phi);
    s[1] = -t * std::cos(phi + std::numbers::pi / 3);
    s[2] = -t * std::cos(phi - std::numbers::pi / 3);
    n = 3;
  } else {
    const double r = std::sqrt(d);
    s[0] = CubeRoot(r - q) - CubeRoot(r + q);
    n = 1;
  }
  const double shift = a / 3;
  for (int32_t i = 0; i < n; ++i) s[i] -= shift;
  return n;
}

int32_t SolveQuartic(TPolyCoeffs& c, TPolyRoots& s) {
  bool faulted;
  return SolveQuarticChecked(c, s, faulted);
}

int32_t QuarticRoots(TPolyCoeffs& c, TPolyRoots& s, bool only01) {
  bool faulted;
  int32_t n = SolveQuarticChecked(c, s, faulted);
  // The retry sees the normalised coefficients, whose rounding can differ
  // from the caller's.
  if (faulted) n = SolveQuarticChecked(c, s, faulted);
  if (!only01) return n;
  // Filters in place: kept never runs ahead of i, so only entries already read are overwritten.
  // NaN roots fail both comparisons and drop out.
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i)
    if (s[i] >= 0 && s[i] <= 1) s[kept++] = s[i];
  return kept;
}

// ---- Robust solvers ----------------------------------------------------------

int32_t SolveQuadratic(const TPolyCoeffs& c, TPolyRoots& s, int32_t index) {
  // The count is 2 for a double root as well, and -1 when one of two distinct roots is not finite,
  // so callers must allow for a negative count.
  ZN_ASSERT(index >= 0 && index <= 5);
  if (!IsNegligible(c[2])) {
    const double f = c[1] / (2 * c[2]);
    const double d = c[0] / c[2];
    const double g = f * f - d;
    const double h = std::fabs(g);
    // A discriminant no larger than the rounding its terms can carry counts as zero, so a double
    // root is not lost or split by noise.
    const double bound = (h + 7 * f * f + 3 * std::fabs(d)) * kRoundingUnit;
    if (h <= bound) {
      s[index] = s[index + 1] = -f;
      return 2;
    }
    if (g > bound) {
      // The larger root first, the other from the product of the roots, so
      // no cancellation between f and the square root.
      const double m = f != 0 ? -(f + CopySign(std::sqrt(h), f)) : -std::sqrt(h);
      // The roots multiply to d, and m is never 0 here. For t^2 - 3t + 2, f = -1.5 and d = 2 give
      // m = 2 and other = 1.
      const double other = d / m;
      if (!std::isfinite(m) || !std::isfinite(other)) return -1;
      s[index] = m;
      s[index + 1] = other;
      return 2;
    }
    return 0;
  }
  if (!IsNegligible(c[1])) {
    s[index] = -c[0] / c[1];
    return 1;
  }
  return 0;
}

int32_t SolveCubicRobust(const TPolyCoeffs& c, TPolyRoots& s, int32_t index) {
  ZN_ASSERT(index >= 0 && index <= 4);
  // Clears the whole array, including the slots before index, so roots stored there earlier are
  // lost.
  s.fill(0);
  if (IsNegligible(c[3])) return SolveQuadratic(c, s, index);
  // Without a constant term x divides the cubic, so 0 is a root and the quotient c[1] + c[2] x +
  // c[3] x^2 supplies the rest.
  if (IsNegligible(c[0])) {
    s[index] = 0;
    if (IsNegligible(c[1])) {
      s[index + 1] = 0;
      s[index + 2] = IsNegligible(c[2]) ? 0 : -c[2] / c[3];
      return 3;
    }
    const TPolyCoeffs rest{c[1], c[2], c[3]};
    return 1 + SolveQuadratic(rest, s, index + 1);
  }
  // Monic x^3 + u x^2 + w x + o, depressed to y^3 + p y + q with x = y - u/3.
  const double u = c[2] / c[3];
  const double w = c[1] / c[3];
  const double o = c[0] / c[3];
  const double u2 = u * u;
  const double q = o - u * w / 3 + 2.0 / 27.0 * u2 * u;
  const double p = w - u2 / 3;
  const double p3 = p * p * p;
  // Here p and q are the plain coefficients, not thirds and halves as in SolveCubic, so this is
  // four times the discriminant used there.
  const double disc = q * q + 4.0 / 27.0 * p3;
  // Rounding bounds of q, p and the discriminant.
  const double bq = (std::fabs(q) + std::fabs(o) / 2 + std::fabs(u) * (u2 * 7 / 27 + std::fabs(w) / 2)) * kRoundingUnit;
  const double bp = (std::fabs(p) + std::fabs(w) + u2 * 4 / 3) * kRoundingUnit;
  // The errors of q and p enter through the derivatives of the discriminant, 2|q| and 4/9 p^2.
  const double bd = (std::fabs(disc) + std::fabs(p3) * 16 / 27 + q * q) * kRoundingUnit +
                    (2 * std::fabs(q) * bq + p * p * 4 / 9 * bp);
  const double shift = u / 3;
  if (disc > bd) {
    const double r = std::sqrt(disc);
    s[index] = CubeRoot((r - q) / 2) - CubeRoot((r + q) / 2) - shift;
    return 1;
  }
  if (std::fabs(disc) > bd || std::fabs(p) > bp) {
    const double sp = std::sqrt(-p / 3);
    // Rounding can push the quotient just past 1, where acos gives NaN. With v = 1 the angle is 0
    // and the unshifted roots are 2 sp, -sp and -sp, a double root stored twice.
    const double v = std::clamp(-q / (2 * sp * sp * sp), -1.0, 1.0);
    const double angle = std::acos(v) / 3;
    const double cw = std::cos(angle);
    const double sw = std::sin(angle);
    s[index] = 2 * sp * cw - shift;
    s[index + 1] = -shift - sp * (cw - kSqrt3 * sw);
    s[index + 2] = -shift - sp * (cw + kSqrt3 * sw);
    return 3;
  }
  // Both the discriminant and p are zero within rounding: a triple root at the shift.
  s[index] = s[index + 1] = s[index + 2] = -shift;
  return 3;
}

// ---- Newton polishing and bracketed roots ------------------------------------

double PolishQuarticRoot(const TPolyCoeffs& c, const TPolyCoeffs& d, double x0, double tol) {
  return PolishRoot(c, 4, d, x0, tol, 1e-10);
}

double PolishCubicRoot(const TPolyCoeffs& c, const TPolyCoeffs& d, double x0, double tol) {
  // Doubles away from 0 lie much farther apart than 1e-20, so there this limit only catches a step
  // that no longer changes x.
  return PolishRoot(c, 3, d, x0, tol, 1e-20);
}

double CubicRootInBracket(const TPolyCoeffs& c, const TPolyCoeffs& d, double fLo, double fHi, double lo, double hi) {
  return RootInBracket(c, 3, d, fLo, fHi, lo, hi, 1e-20);
}

double QuarticRootInBracket(const TPolyCoeffs& c, const TPolyCoeffs& d, double fLo, double fHi, double lo, double hi) {
  return RootInBracket(c, 4, d, fLo, fHi, lo, hi, 1e-10);
}

// ---- Roots on [0, 1] -----------------------------------------------------------

int32_t CubicRootsIn01(const TPolyCoeffs& c, TPolyRoots& s) {
  const TPolyCoeffs d{c[1], 2 * c[2], 3 * c[3]};
  TBreakpoints breaks;
  breaks.Add(0, c[0]);
  TPolyRoots critical{};
  const int32_t nc = SolveQuadratic(d, critical, 0);
  bool accepted = false;
  double last = 0;
  for (int32_t i = 0; i < nc; ++i) {
    const double t = critical[i];
    // SolveQuadratic reports a double root twice; the second copy would only add an empty bracket.
    if (!StrictlyIn01(t) || (accepted && t == last)) continue;
    breaks.Add(t, PolyEval(c, 3, t));
    last = t;
    accepted = true;
  }
  // With c[3] zero this is infinite or NaN, which StrictlyIn01 rejects.
  const double inflection = -(2 * c[2]) / (6 * c[3]);
  if (StrictlyIn01(inflection) && !breaks.Contains(inflection)) breaks.Add(inflection, PolyEval(c, 3, inflection));
  breaks.Add(1, c[0] + c[1] + c[2] + c[3]);
  breaks.Sort();

  int32_t n = 0;
  for (int32_t i = 0; i + 1 < breaks.Count(); ++i) {
    // A root on a breakpoint is listed twice: t(t - 0.5)(t - 1) has its inflection at 0.5 and
    // yields 0, 0.5, 0.5 and 1.
    const double x = CubicRootInBracket(c, d, breaks[i].F, breaks[i + 1].F, breaks[i].T, breaks[i + 1].T);
    if (x > -1) AppendRoot(s, n, x);
  }
  return n;
}

int32_t QuarticRootsIn01(const TPolyCoeffs& c, TPolyRoots& s) {
  // Descartes' rule of signs: no sign change among the coefficients means no
  // positive root.
  if (c[0] * c[1] > 0 && c[1] * c[2] > 0 && c[2] * c[3] > 0 && c[3] * c[4] > 0) return 0;

  const TPolyCoeffs d{c[1], 2 * c[2], 3 * c[3], 4 * c[4]};
  const TPolyCoeffs d2{2 * c[2], 6 * c[3], 12 * c[4]};
  const double sum = c[0] + c[1] + c[2] + c[3] + c[4];
  const double dSum = d[0] + d[1] + d[2] + d[3];

  // Brackets of the derivative: the ends, the root of the third derivative
  // and the roots of the second.
  TBreakpoints breaks;
  breaks.Add(0, c[0], d[0]);
  if (!IsNegligible(24 * c[4])) {
    const double t = -(6 * c[3]) / (24 * c[4]);
    if (StrictlyIn01(t)) breaks.Add(t, PolyEval(c, 4, t), PolyEval(d, 3, t));
  }
  TPolyRoots inflections{};
  // The cubic coefficient of d2 is 0, so this ends in SolveQuadratic: two roots at most, and a
  // count of -1 skips the loop.
  const int32_t ni = SolveCubicRobust(d2, inflections, 0);
  for (int32_t i = 0; i < ni; ++i) {
    const double t = inflections[i];
    if (StrictlyIn01(t) && !breaks.Contains(t)) breaks.Add(t, PolyEval(c, 4, t), PolyEval(d, 3, t));
  }
  breaks.Add(1, sum, dSum);
  breaks.Sort();

  // The critical points of the quartic become further brackets.
  double critical[4];
  // Critical points are gathered apart because breaks is still being walked. The derivative has at
  // most three roots, but one on a breakpoint is found twice, hence the limit in the loop.
  int32_t nc = 0;
  for (int32_t i = 0; i + 1 < breaks.Count() && nc < 4; ++i) {
    const double x = CubicRootInBracket(d, d2, breaks[i].DF, breaks[i + 1].DF, breaks[i].T, breaks[i + 1].T);
    if (x > -1) critical[nc++] = x;
  }
  for (int32_t i = 0; i < nc; ++i) {
    const double t = critical[i];
    if (StrictlyIn01(t) && !breaks.Contains(t)) breaks.Add(t, PolyEval(c, 4, t));
  }
  // The new points were appended behind t = 1, and brackets are formed from neighbours, so the
  // list must be sorted again.
  breaks.Sort();

  int32_t n = 0;
  for (int32_t i = 0; i + 1 < breaks.Count(); ++i) {
    const double x = QuarticRootInBracket(c, d, breaks[i].F, breaks[i + 1].F, breaks[i].T, breaks[i + 1].T);
    if (x > -1) AppendRoot(s, n, x);
  }
  return n;
}

// Puts the roots within [margin, 1 - margin] into t1 and t2 in ascending order, with -1 for an
// absent one; a double root fills both.
bool QuadRootsInRange(const TPolyCoeffs& c, double& t1, double& t2, double margin) {
  t1 = t2 = -1.0;
  TPolyRoots r{};
  const int32_t n = SolveQuadratic(c, r, 0);
  auto valid = [margin](double t) { return t >= margin && t <= 1 - margin ? t : -1.0; };
  if (n == 2) {
    double a = valid(r[0]);
    double b = valid(r[1]);
    // A rejected root is -1 and so moves into a. Roots 0.05 and 0.5 with margin 0.1 give a = -1
    // and b = 0.5, so t1 becomes 0.5 and t2 stays -1.
    if (b < a) std::swap(a, b);
    if (a >= 0) {
      t1 = a;
      t2 = b;
    } else if (b >= 0) {
      t1 = b;
    }
  } else if (n == 1) {
    t1 = valid(r[0]);
  }
  return t1 >= 0;
}

}  // namespace zn
