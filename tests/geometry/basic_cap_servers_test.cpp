/*
 * Checks two server objects that each register themselves as a global while they exist and leave
 * it null again once destroyed. The other tests work on a local server directly: values stored
 * under an index are read back, and the checks cover filled, emptied and never set indexes.
 */
#include "geometry/outline/basic_cap_servers.h"

#include <gtest/gtest.h>

#include "geometry/geo_curve_test_helpers.h"

namespace zn {
namespace {

TEST(BasicCapServers, InstallThemselvesWhileTheyLive) {
  EXPECT_EQ(GlobalEndCapServer(), nullptr);
  EXPECT_EQ(GlobalDashCapServer(), nullptr);
  {
    TBasicEndCapServer caps;
    TBasicDashCapServer dashes;
    EXPECT_EQ(GlobalEndCapServer(), &caps);
    EXPECT_EQ(GlobalDashCapServer(), &dashes);
  }
  EXPECT_EQ(GlobalEndCapServer(), nullptr);
  EXPECT_EQ(GlobalDashCapServer(), nullptr);
}

TEST(BasicCapServers, CapsAreNewIdentityCurvesOfTheStoredShape) {
  TBasicEndCapServer caps;
  const TAffineMatrix placed = test::Translation(5, 5);
  caps.SetCap(4, test::CurveOfRect({0, -1, 2, 1}, &placed));
  const TGeoCurvePtr cap = caps.GetCapCurve(4);
  ASSERT_TRUE(cap);
  // The translation by (5, 5) given with the source shape does not reach the cap, which has the
  // default matrix and the plain rectangle as its bounds.
  EXPECT_EQ(cap->GetMatrix(), TAffineMatrix{});
  EXPECT_EQ(cap->GetBounds(), (TRect2D{0, -1, 2, 1}));
  EXPECT_NE(caps.GetCapCurve(4).get(), cap.get());
  EXPECT_EQ(caps.GetCapCurve(0), nullptr);
  caps.SetCap(4, nullptr);
  EXPECT_EQ(caps.GetCapCurve(4), nullptr);
  caps.SetCap(5, TGeoCurve::Create());  // an item without a shape
  EXPECT_EQ(caps.GetCapCurve(5), nullptr);
}

TEST(BasicCapServers, DashRecordsAreZeroFilledFirst) {
  TBasicDashCapServer dashes;
  TPenParams record;
  record.DashCount = 2;
  record.Dashes[1] = {3, 1};
  dashes.SetDash(2, record);
  dashes.SetDash(0, record);  // index 0 is never a dash pattern
  for (int32_t index : {-1, 0, 1, 2}) {
    TPenParams dash;
    // Junk values go in first, so a lookup that left the record untouched would fail even for
    // indexes -1 and 0.
    dash.DashCount = 9;
    dash.HalfWidth = 7;
    dashes.GetDash(index, dash);
    EXPECT_EQ(dash.DashCount, index == 2 ? 2 : 0) << index;
    EXPECT_EQ(dash.Dashes[1].Dash, index == 2 ? 3 : 0) << index;
    EXPECT_EQ(dash.HalfWidth, 0) << index;
  }
}

}  // namespace
}  // namespace zn
