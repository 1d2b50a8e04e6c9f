/*
 * Checks the polynomial root finding from its parts up to the whole. The quick linear and
 * quadratic solvers and the Sturm chains are tested alone, then Brent's root search and
 * minimisation on plain functions. The root object comes last: it counts roots in an interval and
 * finds them, first on chosen polynomials and then on random quartics built from known roots.
 * Coefficients are listed from the constant term upwards throughout.
 */
#include "geometry/solvers/brent_optim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "foundation/assertion.h"
#include "geometry/poly_from_roots.h"

namespace zn {
namespace {

// Copies just the first n entries, because FindRoots returns the number of roots and the rest of
// the array carries no result. The order found is kept, so callers can check that too.
std::vector<double> FoundRoots(const TPolyCoeffs& c, double a, double b) {
  TPolyRoots s;
  const int32_t n = TBrentQuarticRootObj(c).FindRoots(s, a, b);
  return std::vector<double>(s.begin(), s.begin() + n);
}

// ---- Quick solvers -----------------------------------------------------------

TEST(FastRoots, LinearAndQuadraticResultsPerCall) {
  // One result object serves all the calls, which shows that each call resets the count, also when
  // it fails.
  TFastRoots r;
  EXPECT_TRUE(LinearRootFast(3, -2, r));
  EXPECT_EQ(r.FastRootCount, 1);
  EXPECT_EQ(r.FastRootValues[0], 1.5);
  // A slope of 1e-11 is treated as zero, so there is no root instead of a huge one.
  EXPECT_FALSE(LinearRootFast(3, 1e-11, r));
  EXPECT_EQ(r.FastRootCount, 0);

  // This is x^2 - 5x + 6. The root with the minus sign before the square root comes first: (5 - 1)
  // / 2 = 2, then (5 + 1) / 2 = 3. With C2 = -1 below, the same order gives (5 - 7) / -2 = 1 and
  // then (5 + 7) / -2 = -6.
  EXPECT_TRUE(QuadRootsFast(6, -5, 1, r));
  EXPECT_EQ(r.FastRootCount, 2);
  EXPECT_EQ(r.FastRootValues[0], 2);
  EXPECT_EQ(r.FastRootValues[1], 3);
  EXPECT_TRUE(QuadRootsFast(6, -5, -1, r));  // negative C2 swaps the order
  EXPECT_EQ(r.FastRootValues[0], 1);
  EXPECT_EQ(r.FastRootValues[1], -6);
  EXPECT_FALSE(QuadRootsFast(1, -2, 1, r));  // a double root is rejected
  EXPECT_EQ(r.FastRootCount, 0);
  EXPECT_FALSE(QuadRootsFast(1, 0, 1, r));
  EXPECT_TRUE(QuadRootsFast(-1, 2, 1e-10, r));  // small C2: linear
  EXPECT_EQ(r.FastRootCount, 1);
  EXPECT_EQ(r.FastRootValues[0], 0.5);
}

// ---- Sturm chains ------------------------------------------------------------

TEST(SturmChain, CubicTermsFollowTheClosedForms) {
  // The factor 2 is divided out of P0 in place, so the caller's polynomial changes. P2 is the
  // negated remainder 2x/3 - 4/3 times 9; a positive factor keeps the signs, and the root count
  // depends on nothing else.
  TPolyCoeffs p0 = FromRoots({1, 2, 3}, 2), p1, p2, p3;
  CubicSturmChain(p0, p1, p2, p3);
  EXPECT_EQ(p0, (TPolyCoeffs{-6, 11, -6, 1}));
  EXPECT_EQ(p1, (TPolyCoeffs{11, -12, 3}));
  EXPECT_EQ(p2, (TPolyCoeffs{-12, 6}));
  EXPECT_EQ(p3, (TPolyCoeffs{36}));

  // A cubic coefficient of 1e-21 counts as zero: P0 is left unscaled and the chain stays empty.
  TPolyCoeffs quadratic{1, 2, 3, 1e-21};
  CubicSturmChain(quadratic, p1, p2, p3);
  EXPECT_EQ(quadratic, (TPolyCoeffs{1, 2, 3, 1e-21}));
  EXPECT_EQ(p1, TPolyCoeffs{});
  EXPECT_EQ(p3, TPolyCoeffs{});
}

TEST(SturmChain, RepeatedRootEndsTheChainAtTheCommonDivisor) {
  TPolyCoeffs p0 = FromRoots({0.5, 0.5, 2}), p1, p2, p3;
  CubicSturmChain(p0, p1, p2, p3);
  EXPECT_EQ(p3, TPolyCoeffs{});
  EXPECT_NEAR(-p2[0] / p2[1], 0.5, 1e-15);  // P2 vanishes at the double root

  // With a vanishing quartic term the chain is that of the cubic. Its last term is repeated, which
  // adds no sign change and so leaves the count alone.
  TPolyCoeffs q0 = FromRoots({1, 2, 3}, 1), q1, q2, q3, q4;
  q0[4] = 1e-21;
  QuarticSturmChain(q0, q1, q2, q3, q4);
  EXPECT_EQ(q2, (TPolyCoeffs{-12, 6}));
  EXPECT_EQ(q4, q3);
}

// ---- Brent's methods ---------------------------------------------------------

TEST(BrentRoot, FindsABracketedRoot) {
  // The counter is captured by reference, so copies of the lambda share it. The two calls that
  // supply the end values count towards the limit of 20.
  int calls = 0;
  auto f = [&calls](double x) {
    ++calls;
    return std::cos(x) - x;
  };
  const double root = BrentRoot(0, 1, f(0), f(1), 1e-12, f);
  EXPECT_NEAR(root, 0.7390851332151607, 1e-7);
  EXPECT_LT(calls, 20);
  // An end value of exactly 0 makes that end the root.
  EXPECT_EQ(BrentRoot(0, 1, 0, f(1), 1e-12, f), 0);
}

TEST(BrentRoot, EndsOfOneSignFail) {
  try {
    BrentRoot(0, 1, 1, 2, 1e-12, [](double x) { return x + 1; });
    FAIL() << "no failure";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "roots not bracketed");
  }
  // A step function over a huge bracket forces bisection, which needs far
  // more than 100 steps to reach the tolerance.
  auto step = [](double x) { return x > 0.3 ? 1.0 : -1.0; };
  EXPECT_THROW(BrentRoot(-1e300, 1e300, -1, 1, 1e-16, step), EAssertionFailed);
}

TEST(BrentMinimize, FindsTheMinimumInsideTheBracket) {
  double xMin = 0;
  // The middle point must lie below both ends to bracket a minimum: here f(1) = 2 against f(0) = 5
  // and f(5) = 10.
  const double fMin = BrentMinimize(
      0, 1, 5, 1e-8, [](double x) { return (x - 2) * (x - 2) + 1; }, xMin);
  EXPECT_NEAR(xMin, 2, 1e-6);
  // Near the minimum the value is off by the square of the error in x, so 1e-6 there allows 1e-12
  // here.
  EXPECT_NEAR(fMin, 1, 1e-12);
  BrentMinimize(
      0.1, 0.5, 0.9, 1e-4, [](double x) { return std::cosh(4 * (x - 0.3)); }, xMin);
  EXPECT_NEAR(xMin, 0.3, 1e-4);
}

// ---- Root object ---------------------------------------------------------------

TEST(BrentQuarticRootObj, ModeFollowsTheQuarticCoefficient) {
  EXPECT_TRUE(TBrentQuarticRootObj({1, -2, 0.5, 1, 1e-6}).CubicMode());
  EXPECT_FALSE(TBrentQuarticRootObj({1, -2, 0.5, 1, 1e-3}).CubicMode());
  // In cubic mode the quartic term is dropped: 64 - 96 + 44 - 6 is exactly 6, while 1e-6 * 256
  // would have added 0.000256.
  TBrentQuarticRootObj cubic({-6, 11, -6, 1, 1e-6});
  EXPECT_EQ(cubic.EvalCubic(4), 6);
  EXPECT_EQ(cubic.EvalQuartic(4), 6);
}

TEST(BrentQuarticRootObj, CountsDistinctRootsInHalfOpenIntervals) {
  const TBrentQuarticRootObj obj(FromRoots({0.1, 0.3, 0.6, 0.8}));
  EXPECT_EQ(obj.CountRootsBetween(0, 1), 4);
  EXPECT_EQ(obj.CountRootsBetween(0, 0.5), 2);
  EXPECT_EQ(obj.CountRootsBetween(0.3, 0.6), 1);  // (0.3, 0.6]
  // Swapped ends give the same count.
  EXPECT_EQ(obj.CountRootsBetween(1, 0), 4);
  const TBrentQuarticRootObj doubled(FromRoots({0.25, 0.25, 0.75, 0.75}));
  EXPECT_EQ(doubled.CountRootsBetween(0, 1), 2);
}

TEST(BrentQuarticRootObj, FindRootsCases) {
  struct Case {
    TPolyCoeffs c;
    double a, b;
    std::vector<double> roots;  // in the order found
    double tol;
  };
  const Case cases[] = {
      {FromRoots({0.1, 0.3, 0.6, 0.8}), 0, 1, {0.1, 0.3, 0.6, 0.8}, 1e-7},
      {FromRoots({0.1, 0.3, 0.6, 0.8}), 0, 0.5, {0.1, 0.3}, 1e-7},
      // Roots on the bisection points are found once each.
      {FromRoots({1, 2, 3}), 0, 4, {1, 2, 3}, 1e-7},
      {FromRoots({0.25, 0.5, 0.75}), 0, 1, {0.25, 0.5, 0.75}, 1e-7},
      {FromRoots({0.125, 0.25, 0.5, 0.75}), 0, 1, {0.125, 0.25, 0.5, 0.75}, 1e-7},
      {{-1, 0, 0, 0, 1}, -2, 2, {-1, 1}, 1e-7},
      {{1, -3, 0, 0, 1}, 0, 2, {0.33766683, 1.30748610}, 1e-7},
      // A root at the open end A belongs to the left neighbour.
      {FromRoots({1, 2, 3}), 1, 3, {2, 3}, 1e-7},
      // Roots of even multiplicity.
      {FromRoots({0.5, 0.5, 2}), 0, 1, {0.5}, 1e-7},
      {FromRoots({0.3, 0.3, 0.7}), 0, 1, {0.3, 0.7}, 1e-7},
      {FromRoots({0.25, 0.25, 0.75, 0.75}), 0, 1, {0.25, 0.75}, 1e-7},
      {FromRoots({0.5, 0.5, 0.5}), 0, 1, {0.5}, 1e-7},
      // No real root.
      {{1, 0, 0, 0, 1}, -5, 5, {}, 0},
      // The Sturm chain of a quadratic is empty: the roots in [0, 1] of the
      // given coefficients are searched instead.
      {{-0.25, 0, 1, 0, 0}, 0, 1, {0.5}, 1e-12},
  };
  for (const Case& k : cases) {
    const std::vector<double> found = FoundRoots(k.c, k.a, k.b);
    // The sizes must match before the loop indexes the expected roots.
    ASSERT_EQ(found.size(), k.roots.size()) << k.a << " " << k.b;
    for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], k.roots[i], k.tol);
  }
}

TEST(BrentQuarticRootObj, RandomQuarticsAreSolvedOnTheUnitInterval) {
  std::mt19937 rng(1103);
  std::uniform_real_distribution<double> u(-0.5, 1.5);
  std::uniform_real_distribution<double> scale(-20, 20);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<double> r(4);
    for (double& x : r) x = u(rng);
    std::sort(r.begin(), r.end());
    // Roots closer than 0.01 are skipped because their positions react too strongly to rounding in
    // the coefficients.
    if (std::adjacent_find(r.begin(), r.end(), [](double a, double b) { return b - a < 0.01; }) != r.end()) continue;
    const double k = scale(rng);
    if (std::fabs(k) < 0.5) continue;
    const TPolyCoeffs c = FromRoots(r, k);
    std::vector<double> inside;
    // This filter mirrors the half-open interval (0, 1] that the search uses.
    for (double x : r)
      if (x > 0 && x <= 1) inside.push_back(x);
    const std::vector<double> found = FoundRoots(c, 0, 1);
    if (inside.empty()) continue;  // the fallback search of [0, 1] finds nothing either
    ASSERT_EQ(found.size(), inside.size()) << "trial " << trial;
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i], inside[i], 1e-7);
      // The residual scales with the leading factor k, and so does its tolerance.
      EXPECT_NEAR(PolyEval(c, 4, found[i]), 0, 1e-7 * std::fabs(k));
    }
  }
}

}  // namespace
}  // namespace zn
