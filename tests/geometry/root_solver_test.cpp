/*
 * Runs the polynomial root solvers on polynomials with known roots and compares what they store.
 * Coefficients stand in ascending order, so c[i] belongs to t^i and {-6, 11, -6, 1} is t^3 - 6t^2
 * + 11t - 6. A solver writes its roots into a fixed array, some from a given offset, and returns
 * their count; the tests read just that slice, sorted where the order is not part of the check.
 * The last test drops the expected values and puts random roots back into the polynomial instead.
 */
#include "geometry/solvers/root_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "geometry/poly_from_roots.h"

namespace zn {
namespace {

// A negative count is clamped to 0 and gives an empty vector; without the clamp the range would
// end before it starts.
std::vector<double> Sorted(const TPolyRoots& s, int32_t from, int32_t count) {
  std::vector<double> r(s.begin() + from, s.begin() + from + std::max(count, 0));
  std::sort(r.begin(), r.end());
  return r;
}

void ExpectRoots(const std::vector<double>& actual, const std::vector<double>& expected, double tol,
                 const std::string& label) {
  // A wrong count ends this helper before the loop can index past the shorter vector, but the
  // calling test runs on.
  ASSERT_EQ(actual.size(), expected.size()) << label;
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << label << " root " << i;
}

TEST(RootSolver, SmallHelpers) {
  // Both limits are exclusive: 1e-129 and 1e-30 themselves no longer count as zero or negligible.
  // The sign of the value plays no part.
  EXPECT_TRUE(RootIsZero(9e-130));
  EXPECT_FALSE(RootIsZero(1e-129));
  EXPECT_TRUE(IsNegligible(-9e-31));
  EXPECT_FALSE(IsNegligible(1e-30));
  EXPECT_DOUBLE_EQ(CubeRoot(-8), -2);
  EXPECT_EQ(CubeRoot(0), 0);
  // A zero second argument counts as negative here, unlike +0 in std::copysign, while even 1e-300
  // counts as positive.
  EXPECT_EQ(CopySign(2, 0), -2);
  EXPECT_EQ(CopySign(-2, 1e-300), 2);
  // The largest magnitude, 8 from the -8, divides every coefficient and is returned; signs
  // survive. With all zeros there is nothing to divide by and the result is 0.
  TPolyCoeffs c{2, -8, 4};
  EXPECT_EQ(NormalizeCoeffs(c, 2), 8);
  EXPECT_EQ(c, (TPolyCoeffs{0.25, -1, 0.5}));
  TPolyCoeffs zero{};
  EXPECT_EQ(NormalizeCoeffs(zero, 4), 0);
}

TEST(RootSolver, SolveQuadricCases) {
  struct Case {
    TPolyCoeffs c;
    std::vector<double> roots;  // in the order stored
  };
  const Case cases[] = {
      {{1, -2, 1}, {1}}, {{-1, 0, 1}, {1, -1}}, {{1, 0, 1}, {}}, {{4, -2, 0}, {2}}, {{3, 0, 0}, {}},
  };
  for (const Case& k : cases) {
    TPolyCoeffs c = k.c;
    TPolyRoots s{};
    const int32_t n = SolveQuadric(c, s, 2);
    // Compared unsorted, so the stored order counts: t^2 - 1 gives 1 before -1. The double root of
    // (t - 1)^2 comes once here, whereas SolveQuadratic stores it twice.
    ExpectRoots(std::vector<double>(s.begin() + 2, s.begin() + 2 + n), k.roots, 1e-15, "quadric");
  }
}

TEST(RootSolver, SolveQuadraticCases) {
  struct Case {
    TPolyCoeffs c;
    std::vector<double> roots;
  };
  const Case cases[] = {
      {{1, -2, 1}, {1, 1}},          // double root stored twice
      {{0, 2, 0}, {0}},              // linear
      {{1, 0, 1}, {}},               // none
      {{6, -5, 1}, {2, 3}},          // two
      {{1e-31, 1e-31, 1e-31}, {}},   // all negligible
      {{1, 1e8, 1}, {-1e8, -1e-8}},  // no cancellation in the small root
  };
  for (const Case& k : cases) {
    TPolyRoots s{};
    const int32_t n = SolveQuadratic(k.c, s, 1);
    ExpectRoots(Sorted(s, 1, n), k.roots, 1e-12 * (1 + std::fabs(k.roots.empty() ? 0 : k.roots[0])), "quadratic");
  }
  // For the first root -1e8 the tolerance above grows to about 1e-4, far too coarse to judge the
  // root -1e-8. This check takes the smaller magnitude, whichever slot holds it, and allows only
  // 1e-22.
  TPolyRoots s{};
  SolveQuadratic({1, 1e8, 1}, s, 0);
  EXPECT_NEAR(std::min(std::fabs(s[0]), std::fabs(s[1])), 1e-8, 1e-22);
}

TEST(RootSolver, ClosedFormCubicAndQuartic) {
  TPolyRoots s{};
  TPolyCoeffs c{-6, 11, -6, 1};
  ExpectRoots(Sorted(s, 0, SolveCubic(c, s)), {1, 2, 3}, 1e-12, "cubic");
  // The largest magnitude was 11, so this entry became 1. The caller's coefficients are lost,
  // which is why c is assigned anew for each solve.
  EXPECT_EQ(c[1], 1);    // normalised in place
  c = {-1, 0, 1, 1e-7};  // leading coefficient below 1e-5: the quadratic
  ExpectRoots(Sorted(s, 0, SolveCubic(c, s)), {-1, 1}, 1e-12, "cubic fallback");
  c = {-8, 0, 0, 1};
  ExpectRoots(Sorted(s, 0, SolveCubic(c, s)), {2}, 1e-12, "one real root");

  // t^4 - 1 also has the pair +i and -i, which is not counted. The checks below fix the stored
  // order too, 1 before -1.
  c = {-1, 0, 0, 0, 1};
  int32_t n = SolveQuartic(c, s);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(s[0], 1, 1e-12);
  EXPECT_NEAR(s[1], -1, 1e-12);
  c = {1, 0, 0, 0, 1};
  EXPECT_EQ(SolveQuartic(c, s), 0);
  c = FromRoots({1, 2, 3, 4});
  ExpectRoots(Sorted(s, 0, SolveQuartic(c, s)), {1, 2, 3, 4}, 1e-9, "four roots");
  c = {0, 0, -1, 0, 1};  // t^2 (t^2 - 1): depressed constant term 0
  ExpectRoots(Sorted(s, 0, SolveQuartic(c, s)), {-1, 0, 0, 1}, 1e-12, "zero constant");
  // At t = 3 the tiny quartic term is worth 8.1e-8 and the cubic's slope is 2, so the true root
  // lies only about 4e-8 from 3, well within the tolerance.
  c = {-6, 11, -6, 1, 1e-9};
  ExpectRoots(Sorted(s, 0, SolveQuartic(c, s)), {1, 2, 3}, 1e-6, "quartic fallback");

  c = FromRoots({-1, 0.25, 0.5, 2});
  ExpectRoots(Sorted(s, 0, QuarticRoots(c, s, true)), {0.25, 0.5}, 1e-12, "only 01");
  // Built again so that this call does not depend on what the previous one left in c. Without the
  // filter -1 and 2 are reported as well.
  c = FromRoots({-1, 0.25, 0.5, 2});
  EXPECT_EQ(QuarticRoots(c, s, false), 4);
}

TEST(RootSolver, RobustCubicCases) {
  struct Case {
    TPolyCoeffs c;
    std::vector<double> roots;
    double tol;
  };
  // The double root gets 1e-7 because a rounding error e in the coefficients can move such a root
  // by about the square root of e, some 1e-8 for doubles.
  const Case cases[] = {
      {FromRoots({1, 2, 3}), {1, 2, 3}, 1e-12},
      {FromRoots({1, 1, 2}), {1, 1, 2}, 1e-7},               // double root
      {FromRoots({0.5, 0.5, 0.5}), {0.5, 0.5, 0.5}, 1e-12},  // triple root
      {FromRoots({0, 2, 3}), {0, 2, 3}, 1e-12},              // constant term 0
      {FromRoots({0, 0, 2}), {0, 0, 2}, 1e-12},              // two zero terms
      {FromRoots({0, 0, 0}), {0, 0, 0}, 0},
      {{1, 1, 0, 1}, {-0.6823278038280193}, 1e-12},  // one real root
      {{-6, 1, 1, 0}, {-3, 2}, 1e-12},               // cubic term 0
  };
  for (const Case& k : cases) {
    TPolyRoots s;
    // Filling with 9 makes the check of s[0] meaningful: the roots start at slot 2, so a 0 in slot
    // 0 can only come from clearing.
    s.fill(9);
    const int32_t n = SolveCubicRobust(k.c, s, 2);
    ExpectRoots(Sorted(s, 2, n), k.roots, k.tol, "robust cubic");
    EXPECT_EQ(s[0], 0);  // cleared first
  }
}

TEST(RootSolver, PolishingAndBrackets) {
  const TPolyCoeffs c = FromRoots({1, 2, 3});  // t^3 - 6t^2 + 11t - 6
  const TPolyCoeffs d{11, -12, 3};
  EXPECT_NEAR(PolishCubicRoot(c, d, 0.9, 0.5), 1, 1e-15);
  // At 0 the value is -6 and the slope 11, a Newton step of about 0.55. That exceeds 0.1, so the
  // start value comes back unchanged; from 0.9 the step is only about 0.09.
  EXPECT_EQ(PolishCubicRoot(c, d, 0.0, 0.1), 0.0);  // the first step would be longer than Tol
  // The function values at the bracket's ends come before the ends themselves. Equal signs give -1
  // for no root, a value of 0 returns that end exactly, and a change of sign starts the search.
  EXPECT_EQ(CubicRootInBracket(c, d, -6, -0.375, 0, 0.5), -1);
  EXPECT_EQ(CubicRootInBracket(c, d, 0, 0.375, 1, 1.5), 1);
  EXPECT_EQ(CubicRootInBracket(c, d, -0.375, 0, 1.5, 2), 2);
  EXPECT_NEAR(CubicRootInBracket(c, d, -6, 0.375, 0, 1.5), 1, 1e-12);

  const TPolyCoeffs q = FromRoots({0.25, 0.5, 1.5, 2});
  const TPolyCoeffs dq{q[1], 2 * q[2], 3 * q[3], 4 * q[4]};
  EXPECT_NEAR(PolishQuarticRoot(q, dq, 0.3, 0.2), 0.25, 1e-9);
  // The bracket may run downwards: its first end is 0.35, where q is negative, and its second is
  // 0, where q is 0.375.
  EXPECT_NEAR(QuarticRootInBracket(q, dq, PolyEval(q, 4, 0.35), PolyEval(q, 4, 0), 0.35, 0), 0.25, 1e-9);
}

TEST(RootSolver, CubicRootsIn01Cases) {
  struct Case {
    TPolyCoeffs c;
    std::vector<double> roots;  // in the order returned
  };
  // The upper end belongs to the range: the root at exactly 1 is reported.
  const Case cases[] = {
      {FromRoots({0.2, 0.6, 0.9}), {0.2, 0.6, 0.9}},
      // The inflection point 0.5 is a root: both of its brackets report it.
      {FromRoots({0.25, 0.5, 0.75}), {0.25, 0.5, 0.5, 0.75}},
      {FromRoots({1, -1, -2}), {1}},
      {FromRoots({0.3, 2, 3}), {0.3}},
      {FromRoots({-0.5, 1.5, 3}), {}},
  };
  for (const Case& k : cases) {
    TPolyRoots s{};
    const int32_t n = CubicRootsIn01(k.c, s);
    ExpectRoots(std::vector<double>(s.begin(), s.begin() + n), k.roots, 1e-12, "cubic in 01");
  }
}

TEST(RootSolver, QuarticRootsIn01Cases) {
  TPolyRoots s{};
  // Coefficients of one sign cannot cancel for positive t, so no root is possible there.
  EXPECT_EQ(QuarticRootsIn01({1, 2, 3, 4, 5}, s), 0);  // all positive: no root in (0, 1]
  EXPECT_EQ(QuarticRootsIn01({-1, -2, -3, -4, -5}, s), 0);
  int32_t n = QuarticRootsIn01(FromRoots({0.1, 0.3, 0.6, 0.8}), s);
  ExpectRoots(std::vector<double>(s.begin(), s.begin() + n), {0.1, 0.3, 0.6, 0.8}, 1e-9, "quartic in 01");
  n = QuarticRootsIn01(FromRoots({-2, 0.4, 1.5, 3}, -2), s);
  ExpectRoots(std::vector<double>(s.begin(), s.begin() + n), {0.4}, 1e-9, "one in 01");
}

TEST(RootSolver, QuadRootsInRangeCases) {
  struct Case {
    TPolyCoeffs c;
    double margin;
    bool found;
    double t1, t2;
  };
  const Case cases[] = {
      {FromRoots({0.7, 0.2}), 0, true, 0.2, 0.7},
      {FromRoots({0.0005, 0.5}), 0.001, true, 0.5, -1},  // the root inside the margin drops
      {FromRoots({0.5, 1.2}), 0, true, 0.5, -1},
      {FromRoots({2, 3}), 0, false, -1, -1},
      {{1, 1, 1}, 0, false, -1, -1},
      {{-0.5, 1, 0}, 0, true, 0.5, -1},  // linear
      {FromRoots({0.5, 0.5}), 0, true, 0.5, 0.5},
  };
  for (const Case& k : cases) {
    // No case expects 7, so an output the call leaves unset fails the checks; a missing root must
    // be written as -1.
    double t1 = 7, t2 = 7;
    EXPECT_EQ(QuadRootsInRange(k.c, t1, t2, k.margin), k.found);
    EXPECT_NEAR(t1, k.t1, 1e-12);
    EXPECT_NEAR(t2, k.t2, 1e-12);
  }
}

// Seeded random polynomials with well separated roots: every solver finds
// them all, and each root it reports makes the polynomial vanish.
TEST(RootSolver, RandomPolynomialsHaveSmallResiduals) {
  std::mt19937 rng(103);
  std::uniform_real_distribution<double> u(0.02, 0.98);
  std::uniform_real_distribution<double> scale(0.5, 50);
  // Draws again until neighbouring roots are more than 0.03 apart. Nearly equal roots could merge
  // or vanish through rounding, and the exact counts below would then fail.
  auto separatedRoots = [&](int count) {
    for (;;) {
      std::vector<double> r(count);
      for (double& x : r) x = u(rng);
      std::sort(r.begin(), r.end());
      bool ok = true;
      for (int i = 1; i < count; ++i) ok = ok && r[i] - r[i - 1] > 0.03;
      if (ok) return r;
    }
  };
  auto expectResiduals = [](const TPolyCoeffs& c, int degree, const TPolyRoots& s, int32_t n, const char* what) {
    for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(PolyEval(c, degree, s[i]), 0, 1e-9) << what;
  };
  for (int trial = 0; trial < 300; ++trial) {
    const double k = scale(rng);
    const std::vector<double> r3 = separatedRoots(3);
    const std::vector<double> r4 = separatedRoots(4);
    const TPolyCoeffs c3 = FromRoots(r3, k);
    const TPolyCoeffs c4 = FromRoots(r4, k);
    TPolyRoots s{};
    // SolveCubic rescales its argument, so it gets a copy and the residuals are measured on the
    // untouched c3.
    TPolyCoeffs work = c3;
    int32_t n = SolveCubic(work, s);
    EXPECT_EQ(n, 3);
    expectResiduals(c3, 3, s, n, "SolveCubic");
    n = SolveCubicRobust(c3, s, 0);
    EXPECT_EQ(n, 3);
    expectResiduals(c3, 3, s, n, "SolveCubicRobust");
    // All roots were drawn between 0.02 and 0.98, so the solvers limited to 0..1 must find the
    // full number too.
    n = CubicRootsIn01(c3, s);
    EXPECT_EQ(n, 3);
    expectResiduals(c3, 3, s, n, "CubicRootsIn01");
    work = c4;
    n = SolveQuartic(work, s);
    EXPECT_EQ(n, 4);
    expectResiduals(c4, 4, s, n, "SolveQuartic");
    n = QuarticRootsIn01(c4, s);
    EXPECT_EQ(n, 4);
    expectResiduals(c4, 4, s, n, "QuarticRootsIn01");
  }
}

}  // namespace
}  // namespace zn
