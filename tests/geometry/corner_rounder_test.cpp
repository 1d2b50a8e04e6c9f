/*
 * Builds small contours in a TCornerRounder and checks how far each corner is cut back before it
 * is rounded. Points are added in order, Close links the last to the first if the contour is
 * closed, and Calculate then fills HalfAngle, Cut and SinFactor, which the tests read. The cases
 * cover the plain radius rule, the limit of half an edge, corners that must stay sharp, the fixed
 * cut mode and an empty contour.
 */
#include "geometry/corner_rounder.h"
#include "support/pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zn {
namespace {

using zn::test::kPi;

void AddSquare(TCornerRounder& r, float side, float radius) {
  r.AddPoint({0, 0}, radius);
  r.AddPoint({side, 0}, radius);
  r.AddPoint({side, side}, radius);
  r.AddPoint({0, side}, radius);
  r.Close();
}

TEST(CornerRounder, ClosedSquareRoundsEveryCornerWithACircularArc) {
  TCornerRounder r;
  AddSquare(r, 10, 2);
  r.Calculate();
  ASSERT_EQ(r.GetCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    const TRoundPt& p = r.GetPoint(i);
    // The sign is dropped because only the size of the half angle matters here: 45 degrees for a
    // right angle.
    EXPECT_NEAR(std::fabs(p.HalfAngle), kPi / 4, 1e-6f) << i;
    // The cut is radius / tan(half angle), so 2 / tan 45 = 2.
    EXPECT_NEAR(p.Cut, 2, 1e-5f) << i;
    EXPECT_NEAR(p.SinFactor, 0.70710678f, 1e-6f) << i;
  }
  // The touching points lie Cut along each edge from the corner.
  const TRoundPt& corner = r.GetPoint(0);
  EXPECT_NEAR(corner.GetCutPointNext().X, 2, 1e-5f);
  EXPECT_EQ(corner.GetCutPointNext().Y, 0);
  EXPECT_EQ(corner.GetCutPointPrev().X, 0);
  EXPECT_NEAR(corner.GetCutPointPrev().Y, 2, 1e-5f);
}

TEST(CornerRounder, CutsAreLimitedToHalfOfEachEdge) {
  TCornerRounder r;
  AddSquare(r, 10, 8);
  r.Calculate();
  // Radius 8 would ask for a cut of 8, but two corners share each edge of length 10, which leaves
  // 5 for each.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(r.GetPoint(i).Cut, 5) << i;
  // Calculate has already applied the limit, so a second pass finds nothing to shorten and returns
  // false.
  EXPECT_FALSE(r.LimitCuts());
  // Two arcs of one edge meet in its middle without overlapping.
  EXPECT_EQ(r.GetPoint(0).GetCutPointNext(), r.GetPoint(1).GetCutPointPrev());
}

TEST(CornerRounder, OpenEndsAndCoincidentNeighboursStayUnrounded) {
  TCornerRounder r;
  r.AddPoint({0, 0}, 2);
  r.AddPoint({10, 0}, 2);
  r.AddPoint({10, 10}, 2);
  // The repeated point makes an edge of length 0, which has no direction. Both points on it stay
  // sharp, while corner 1 before them still gets its full cut.
  r.AddPoint({10, 10}, 2);
  r.AddPoint({0, 10}, 2);
  r.Calculate();
  EXPECT_EQ(r.First()->Prev, nullptr);
  EXPECT_EQ(r.Last()->Next, nullptr);
  for (const TRoundPt* end : {r.First(), r.Last()}) {
    EXPECT_EQ(end->HalfAngle, 0);
    EXPECT_EQ(end->Cut, 0);
    EXPECT_EQ(end->SinFactor, 0);
    EXPECT_EQ(end->GetCutPointNext(), end->Pt);
    EXPECT_EQ(end->GetCutPointPrev(), end->Pt);
  }
  EXPECT_NEAR(r.GetPoint(1).Cut, 2, 1e-5f);
  EXPECT_EQ(r.GetPoint(2).Cut, 0);
  EXPECT_EQ(r.GetPoint(3).Cut, 0);
  EXPECT_EQ(r.GetPoint(2).SinFactor, 0);
}

TEST(CornerRounder, AlmostStraightCornersKeepTheRadiusAndSpikesAreNotRounded) {
  struct Case {
    float turnDeg;  // angle between the two edges at the corner
    float expectedCut;
  };
  const float radius = 1;
  const Case cases[] = {
      {178, radius},                                                             // half angle above 0.49 pi
      {90, radius},                                                              // |R / tan 45 deg|
      {60, static_cast<float>(radius / std::tan(30 * std::numbers::pi / 180))},  // |R / tan 30 deg|
      {10, 0},                                                                   // a spike narrower than 0.2 rad
  };
  for (const Case& c : cases) {
    TCornerRounder r;
    const double a = c.turnDeg * std::numbers::pi / 180;
    r.AddPoint({-100, 0}, 0);
    r.AddPoint({0, 0}, radius);
    // The first edge leaves the corner towards -x, and this point is that direction turned by the
    // angle a. At 90 degrees it is (0, 100), and at small angles it folds back beside the first
    // edge.
    r.AddPoint({static_cast<float>(-100 * std::cos(a)), static_cast<float>(100 * std::sin(a))}, 0);
    r.Calculate();
    EXPECT_NEAR(r.GetPoint(1).Cut, c.expectedCut, 1e-5f) << c.turnDeg;
  }
}

TEST(CornerRounder, FixedCutTakesTheRadiusAsItIsWithinHalfTheEdges) {
  TCornerRounder r;
  r.FixedCut = true;
  // The edges measure 4, 20 and about 20.4. The first two corners touch the short edge and drop
  // from 3 to 2, while 1.5 fits at the third.
  r.AddPoint({0, 0}, 3);
  r.AddPoint({4, 0}, 3);
  r.AddPoint({4, 20}, 1.5f);
  r.Close();
  r.Calculate();
  EXPECT_EQ(r.GetPoint(0).Cut, 2);  // half of the edge of length 4
  EXPECT_EQ(r.GetPoint(1).Cut, 2);
  EXPECT_EQ(r.GetPoint(2).Cut, 1.5f);
  // The angle factor is still worked out in this mode, although the cut no longer depends on the
  // angle.
  EXPECT_NEAR(r.GetPoint(1).SinFactor, std::sin(kPi / 4), 1e-6f);
}

TEST(CornerRounder, EmptyRounderIsHarmless) {
  TCornerRounder r;
  r.Close();
  r.Calculate();
  EXPECT_EQ(r.GetCount(), 0);
  EXPECT_EQ(r.First(), nullptr);
  // Null points are accepted and reported as no change.
  EXPECT_FALSE(TCornerRounder::LimitEdgeCuts(nullptr, nullptr));
}

}  // namespace
}  // namespace zn
