#include "geometry/segment/conic_merge.h"

#include <gtest/gtest.h>

#include "geometry/conic/conic_utils.h"
#include "geometry/segment_test_helpers.h"

namespace zn {
namespace {

using test::ExpectPointNear;

// A parabola bending from heading up to heading right, then a line on to P3.
const TPoint2D kP0{0, 0}, kC{0, 100}, kP2{100, 100}, kP3{200, 100};

TEST(ConicMerge, ExtendingKeepsTheStartTangentAndTheArea) {
  float w = 1;
  TPoint2D ctrl{-1, -1};
  ExtendConicToPoint(kP0, kC, kP2, kP3, w, ctrl);
  EXPECT_EQ(ctrl.X, 0);  // still on the start leg
  EXPECT_GT(ctrl.Y, 0);
  EXPECT_GT(w, 0);
  const float before = ConicArea(kP0, kC, kP2, 1) + EdgeArea(kP2, kP3) + EdgeArea(kP3, kP0);
  const float after = ConicArea(kP0, ctrl, kP3, w) + EdgeArea(kP3, kP0);
  EXPECT_NEAR(after, before, 0.02f * std::fabs(before));

  // No length to spread the parameter over: nothing changes.
  w = 0.7f;
  ExtendConicToPoint(kP0, kP0, kP0, kP0, w, ctrl);
  EXPECT_EQ(ctrl, kP0);
  EXPECT_EQ(w, 0.7f);
}

TEST(ConicMerge, TheShoulderBecomesTheNewConicsMidpoint) {
  float w = 1, t = -5;
  TPoint2D ctrl{-1, -1};
  FitConicByShoulder(kP0, kC, kP2, kP3, w, t, ctrl);
  ASSERT_GT(t, 0);
  ASSERT_LT(t, 1);
  const TPoint2D shoulder = ConicPoint(kP0, kC, kP2, t, 1);
  EXPECT_NEAR(ctrl.X, 0, 1e-4f);
  ExpectPointNear(ConicMidPoint(kP0, ctrl, kP3, w), shoulder, 0.05f);

  // No tangent of the old conic runs along the new chord.
  w = 1;
  FitConicByShoulder(kP0, kC, kP2, {100, -100}, w, t, ctrl);
  EXPECT_LE(t, 0);
  EXPECT_EQ(ctrl, kC);
  EXPECT_EQ(w, 1);
}

}  // namespace
}  // namespace zn
