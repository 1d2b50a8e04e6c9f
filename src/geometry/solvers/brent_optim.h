#pragma once
// Brent's root finder and minimiser (van Wijngaarden-Dekker-Brent, with
// golden-section steps for the minimiser), and TBrentQuarticRootObj, which
// isolates the real roots of a cubic or quartic by Sturm sign-change counts
// and refines each by Brent's root finder.
#include <cstdint>
#include <type_traits>

#include "geometry/solvers/fast_roots.h"
#include "geometry/solvers/poly_coeffs.h"

namespace zn {

// Non-owning reference to a callable double(double): a lambda, functor or
// bound method. It must outlive the call it is passed to (a temporary lambda
// in the argument list does).
class TRealFunc {
 public:
  // Implicit, so that a lambda can be passed where a TRealFunc is expected.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, TRealFunc>>>
  TRealFunc(F&& f) noexcept
      : obj_(const_cast<void*>(static_cast<const void*>(&f))), call_(&Call<std::remove_reference_t<F>>) {}

  double operator()(double x) const { return call_(obj_, x); }

 private:
  template <class F>
  static double Call(void* obj, double x) {
    return (*static_cast<F*>(obj))(x);
  }

  void* obj_;
  double (*call_)(void*, double);
};

// A root of F in [A, B], given FA = F(A) and FB = F(B) of opposite signs (or
// one of them 0), to within 6e-8 |x| + Tol / 2. Throws EAssertionFailed
// "roots not bracketed" when FA and FB have the same sign, and also when 100
// iterations do not converge (only possible for non-finite values).
double BrentRoot(double a, double b, double fa, double fb, double tol, TRealFunc f);

// Minimum of F on the bracket AX, BX, CX (BX between the others, F(BX) below
// both) to within Tol |x| + 1e-10: returns the minimum value and XMin (the
// best point after 100 steps when it has not converged by then).
double BrentMinimize(double ax, double bx, double cx, double tol, TRealFunc f, double& xMin);

// Root isolation for one cubic or quartic. With every coefficient at most
// 1e4 times the quartic one in magnitude it works on the quartic; otherwise
// the quartic term is dropped and it works on the cubic. The object keeps
// no state between FindRoots calls.
class TBrentQuarticRootObj {
 public:
  explicit TBrentQuarticRootObj(const TPolyCoeffs& coeffs);

  // The distinct real roots in (A, B], in the order found; their count.
  // Roots beyond the ones found are 0. When the Sturm counts find none,
  // the roots in [0, 1] from CubicRootsIn01 / QuarticRootsIn01 of the
  // original coefficients are returned instead, whatever A and B are.
  // Throws EAssertionFailed when more than four roots were collected (Roots
  // keeps those found).
  int32_t FindRoots(TPolyRoots& roots, double a, double b) const;
  // Number of distinct real roots in (A, B] (or (B, A]).
  int32_t CountRootsBetween(double a, double b) const;
  // Sign changes of the Sturm chain at X; zero terms are skipped.
  int32_t SturmSignChanges(double x) const;
  // The working polynomial (made monic) by Horner's rule.
  double EvalCubic(double x) const;
  double EvalQuartic(double x) const;
  bool CubicMode() const { return cubicMode_; }

 private:
  void Isolate(double a, double b, TPolyRoots& roots, int32_t& count) const;
  double EvalWork(double x) const { return cubicMode_ ? EvalCubic(x) : EvalQuartic(x); }

  TPolyCoeffs coeffs_;
  TPolyCoeffs work_;
  TPolyCoeffs p1_;
  TPolyCoeffs p2_;
  TPolyCoeffs p3_;
  TPolyCoeffs p4_;
  bool cubicMode_;
};

}  // namespace zn
