/*
 * Checks the search for the point of a cubic span nearest to a given point, which returns the
 * parameter and hands back the squared distance and the point itself. Hand-computed cases come
 * first, then ties, a comparison with dense sampling, and input that is not finite. The last test
 * covers the bracketed quintic root finder and the evaluation of a quintic with its derivative.
 */
#include "geometry/spline/bezier_nearest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::Cubic;

TEST(BezierNearestPoint, KnownCases) {
  const TCubicBezier arch = Cubic({0, 0}, {0, 10}, {10, 10}, {10, 0});
  const TCubicBezier line = Cubic({0, 0}, {10, 0}, {20, 0}, {30, 0});
  const TCubicBezier dot = Cubic({3, 4}, {3, 4}, {3, 4}, {3, 4});
  struct Case {
    const char* name;
    TCubicBezier b;
    TPoint2D p;
    float t, distSqr;
  } cases[] = {
      {"at the start", arch, {0, 0}, 0, 0},
      {"at the end", arch, {10, 0}, 1, 0},
      {"above the top", arch, {5, 20}, 0.5f, 12.5f * 12.5f},
      {"beside a line", line, {7.5f, 2}, 0.25f, 4},
      {"past the end of a line", line, {40, 1}, 1, 101},
      {"before the start of a line", line, {-5, 0}, 0, 25},
      {"coinciding control points", dot, {0, 0}, 0, 25},
  };
  for (const Case& c : cases) {
    // Both outputs start at values that no case expects, so one left unwritten is noticed.
    float distSqr = -1;
    TPoint2D nearest{-99, -99};
    const float t = BezierNearestPoint(c.b, c.p, distSqr, nearest);
    EXPECT_NEAR(t, c.t, 1e-3f) << c.name;
    // The slack grows with the squared distance: 0.001 at 0, about 0.1 at 101.
    EXPECT_NEAR(distSqr, c.distSqr, 1e-3f * (1 + c.distSqr)) << c.name;
    const TPoint2D at = BezierPointAt(c.b, t);
    EXPECT_NEAR(nearest.X, at.X, 1e-4f) << c.name;
    EXPECT_NEAR(nearest.Y, at.Y, 1e-4f) << c.name;
  }
}

TEST(BezierNearestPoint, EquallyNearCandidatesKeepTheEarliest) {
  // The point is as near to both ends of the arch and to both ends of the
  // closed loop: the start wins.
  const TCubicBezier arch = Cubic({-1, 0}, {-1, 5}, {1, 5}, {1, 0});
  float distSqr;
  TPoint2D nearest;
  // Both ends lie at squared distance 1 + 25 = 26. The exact comparison with 0 rejects an answer
  // at t = 1.
  EXPECT_EQ(BezierNearestPoint(arch, {0, -5}, distSqr, nearest), 0);
  EXPECT_EQ(nearest, (TPoint2D{-1, 0}));
  const TCubicBezier loop = Cubic({0, 0}, {10, 10}, {-10, 10}, {0, 0});
  EXPECT_EQ(BezierNearestPoint(loop, {0, 0}, distSqr, nearest), 0);
  EXPECT_EQ(distSqr, 0);
}

// Against dense sampling over many random spans and points.
TEST(BezierNearestPoint, NeverFartherThanTheBestSample) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> coord(-50, 50);
  auto pt = [&] { return TPoint2D{coord(rng), coord(rng)}; };
  for (int trial = 0; trial < 300; ++trial) {
    const TCubicBezier b = Cubic(pt(), pt(), pt(), pt());
    const TPoint2D p = pt();
    float sampled = std::numeric_limits<float>::max();
    // The 2001 samples include both ends, where the nearest point often lies.
    for (int i = 0; i <= 2000; ++i) sampled = std::fmin(sampled, DistSqr(p, BezierPointAt(b, i / 2000.0f)));
    float distSqr;
    TPoint2D nearest;
    const float t = BezierNearestPoint(b, p, distSqr, nearest);
    ASSERT_GE(t, 0) << trial;
    ASSERT_LE(t, 1) << trial;
    // Comparing lengths instead of squares keeps the slack at 0.001 units however far away the
    // point is.
    EXPECT_LE(std::sqrt(distSqr), std::sqrt(sampled) + 1e-3f) << trial;
  }
}

TEST(BezierNearestPoint, NonFiniteInputEndsWithAnEndPoint) {
  const TCubicBezier b = Cubic({0, 0}, {0, 10}, {10, 10}, {10, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  float distSqr;
  TPoint2D nearest;
  EXPECT_EQ(BezierNearestPoint(b, {nan, 0}, distSqr, nearest), 0);
  EXPECT_EQ(nearest, b.P0);
  TCubicBezier huge = b;
  // Only a coefficient becomes infinite while the control points stay finite, so either end is
  // still a usable answer.
  huge.AX = std::numeric_limits<float>::infinity();
  const float t = BezierNearestPoint(huge, {5, 5}, distSqr, nearest);
  EXPECT_TRUE(t == 0 || t == 1);
}

TEST(QuinticRootInBracket, FindsTheRootOrReportsNoSignChange) {
  // (t - 0.3) (t^2 + 1) (t^2 + 4) = t^5 - 0.3 t^4 + 5 t^3 - 1.5 t^2 + 4 t - 1.2
  const TQuintic q{-1.2f, 4, -1.5f, 5, -0.3f, 1};
  EXPECT_NEAR(QuinticRootInBracket(q, -10, 10), 0.3f, 1e-4f);
  EXPECT_NEAR(QuinticRootInBracket(q, 0.29f, 5), 0.3f, 1e-4f);
  // The quintic is positive at both 1 and 2, so the bracket holds no sign change and the result is
  // -1.
  EXPECT_EQ(QuinticRootInBracket(q, 1, 2), -1);
  float f, df;
  EvalQuintic(q, 0.3f, f, df);
  EXPECT_NEAR(f, 0, 1e-6f);
  EXPECT_NEAR(df, 1.09f * 4.09f, 1e-4f);  // (t^2+1)(t^2+4) at the root
}

}  // namespace
}  // namespace zn
