// What the warps publish as properties and how edited values land in their
// parameter slots.
#include <gtest/gtest.h>

#include <numbers>

#include "effects/warp/warp_kinds.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

// Returns -999 when the list lacks the ID, a value no test here expects, so a missing property
// fails its comparison instead of dereferencing null.
float FloatOf(const TDataList& list, int32_t id) {
  float value = -999;
  if (const TData* d = list.Find(id)) d->GetFloat(value);
  return value;
}

TEST(WarpProps, CirclePublishesItsRingAndTakesEdits) {
  const TRef<TWarpShape> circle = NewWarpOfType(kWarpCircleType);
  TDataList list;
  circle->PublishProps(list, false);
  EXPECT_TRUE(list.Contains(kPropIsCircleWarp));
  EXPECT_NEAR(FloatOf(list, kPropCircleStartAngle), 2 * std::numbers::pi_v<float>, 1e-5f) << "3 pi / 2 shows as 2 pi";
  EXPECT_EQ(FloatOf(list, kPropCircleOuterRadius), 200);
  EXPECT_EQ(FloatOf(list, kPropCircleInnerRadius), 160);
  TGeoParamObj& b = *circle->GetParams();
  struct TEdit {
    int32_t ID;
    float Value;
    int32_t Slot;
    float Expected;
  };
  // The order matters, as each row edits the circle the previous one left. Factor 0.01 of radius
  // 200 makes a ring 2 wide, hence the inner radius 198 that stops the outer one at 199.
  const TEdit edits[] = {
      {kPropRingFactor, 0.001f, 10, 0.01f},         // never below 0.01
      {kPropCircleStartAngle, 1, 11, 1 - std::numbers::pi_v<float> / 2},
      {kPropCircleOuterRadius, 100, 9, 199},        // the inner radius 198 stays, the outer one 1 beyond
      {kPropCircleInnerRadius, -5, 9, 2},           // inner radius at least 1, the ring width 1 stays
  };
  for (const TEdit& e : edits) {
    ASSERT_TRUE(circle->ApplyProp(TDataFloat(e.ID, e.Value))) << e.ID;
    EXPECT_NEAR(b.GetFloat(e.Slot), e.Expected, 1e-4f) << e.ID;
  }
  // An ID the circle does not handle must be reported with false.
  EXPECT_FALSE(circle->ApplyProp(TDataFloat(100412, 1)));
}

TEST(WarpProps, WaveShowsHalfValuesAndPlacementMovesEveryWarp) {
  const TRef<TWarpShape> wave = NewWarpOfType(kWarpWaveType);
  TDataList list;
  wave->PublishProps(list, false);
  // Slot 9 holds 20 by default. The property shows half of it, and an edit is doubled on the way
  // back: 15 is stored as 30.
  EXPECT_EQ(FloatOf(list, kPropWaveAmplitude), 10);
  ASSERT_TRUE(wave->ApplyProp(TDataFloat(kPropWaveAmplitude, 15)));
  EXPECT_EQ(wave->GetParams()->GetFloat(9), 30);
  // Counts through the type constants, so a new kind placed between these ends is tested too.
  for (int32_t type = kWarpCircleType; type <= kWarpPerspType; ++type) {
    const TRef<TWarpShape> warp = NewWarpOfType(type);
    ASSERT_TRUE(warp->ApplyProp(TDataFloat(10064, 25))) << type;
    EXPECT_EQ(warp->GetObjectMatrix().DX, 25) << type;
  }
}

}  // namespace
}  // namespace zn
