/*
 * Checks how shapes are created from block type IDs and how they cope with damaged slot values.
 * CreateShapeOfType yields a shape that already owns a matching block; the tests write into that
 * block, call EnsureGeometry and then inspect the outline, which may be absent. The icon table is
 * shared by the whole program, so a test that fills it has to empty it again.
 */
#include "document/parametric/shape_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "document/parametric/geo_arrow.h"
#include "document/parametric/geo_box.h"
#include "document/parametric/geo_circle.h"
#include "document/parametric/geo_spiral.h"
#include "document/parametric/geo_star.h"
#include "document/parametric/shape_icons.h"
#include "foundation/data/data_list.h"

namespace zn {
namespace {

TEST(ShapeClasses, EachBlockTypeMakesItsShape) {
  struct Case {
    int32_t typeID, kind, objKind, flagProp;
    // A reference, because type_info cannot be copied; the objects typeid refers to live until the
    // program ends.
    const std::type_info& cls;
  };
  // Block type, shape kind and published object kind are separate numberings that agree for some
  // shapes only. A new star has block type 30 but kind 40, since its default mode is the plain
  // star.
  const Case cases[] = {
      {10, 10, 10, 100346, typeid(TGeoBox)},
      {11, 11, 70, 100352, typeid(TGeoArrow)},
      {20, 20, 20, 100347, typeid(TGeoCircle)},
      {21, 21, 60, 100351, typeid(TGeoSpiral)},
      {30, 40, 40, 100349, typeid(TGeoStar)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeID);
    const TRef<TGeoShape> shape = CreateShapeOfType(c.typeID);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(typeid(*shape), c.cls);
    EXPECT_EQ(shape->GetShapeKind(), c.kind);
    EXPECT_EQ(shape->GetParams()->TypeID, c.typeID);
    TDataList props;
    shape->PublishProps(props, false);
    int32_t objKind = 0;
    bool flag = false;
    ASSERT_TRUE(props.Find(100176)->GetInt(objKind));
    ASSERT_TRUE(props.Find(c.flagProp)->GetBool(flag));
    EXPECT_EQ(objKind, c.objKind);
    EXPECT_TRUE(flag);
    EXPECT_EQ(shape->GetIconIndex(), -1);  // until start-up registers the icons
  }
  EXPECT_EQ(CreateShapeOfType(0), nullptr);
  EXPECT_EQ(CreateShapeOfType(99), nullptr);
}

TEST(ShapeClasses, IconsAreKeptByName) {
  EXPECT_TRUE(SetShapeIcon("OM_Donut", 12));
  EXPECT_TRUE(SetShapeIcon("OM_Square", 4));
  EXPECT_FALSE(SetShapeIcon("OM_Group", 1));
  EXPECT_EQ(ShapeIcons().Ring, 12);
  EXPECT_EQ(ShapeIcons().Box, 4);
  EXPECT_EQ(ShapeIcons().Circle, -1);
  // Puts the shared table back to its unregistered state, in which icons read -1, as the test
  // above expects.
  ShapeIcons() = {};
}

// Slot values a damaged or hand-made document may hold.
float OddValue(std::mt19937& rng) {
  // Beyond zeros and non-finite numbers, the list has finite values such as 1e30, whose square
  // already overflows a float.
  constexpr float kOdd[] = {0,
                            -0.0f,
                            1,
                            -1,
                            0.5f,
                            1e-30f,
                            1e30f,
                            -1e30f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::denorm_min()};
  std::uniform_int_distribution<int> pick(0, 3);
  // One draw in four takes an odd value. The rest are multiples of 12.5 from -100 to 100, just 17
  // different numbers, so equal slots are frequent.
  if (pick(rng) == 0) return kOdd[std::uniform_int_distribution<size_t>(0, std::size(kOdd) - 1)(rng)];
  // Mostly plausible numbers, on a small grid so that points coincide.
  return std::uniform_int_distribution<int>(-8, 8)(rng) * 12.5f;
}

TEST(ShapeClasses, AnyStoredValuesMakeABoundedOutline) {
  // A fixed seed repeats the same sequence, so the run number in a failure trace can be reproduced
  // with the same standard library.
  std::mt19937 rng(20261215);
  for (int run = 0; run < 3000; ++run) {
    const TRef<TGeoShape> shape = CreateShapeOfType(std::array{10, 11, 20}[run % 3]);
    TGeoParamObj& block = *shape->GetParams();
    bool finite = true;
    for (size_t i = 0; i < block.Slots.size(); ++i) {
      const float v = OddValue(rng);
      // The flag also drops for finite but huge values: 1e30 is finite, yet arithmetic on it may
      // overflow, so such runs are not held to finite bounds.
      finite = finite && std::isfinite(v) && std::fabs(v) < 1e6f;
      block.SetFloat(static_cast<int32_t>(i), v);
    }
    shape->EnsureGeometry();
    const TSharedGeo* geo = shape->GetGeometry();
    // Having no outline is an accepted answer to unusable values; the limits apply only when one
    // was built.
    if (!geo) continue;
    SCOPED_TRACE(run);
    EXPECT_LE(geo->GetCurve()->GetPointCount(), 64);
    EXPECT_LE(geo->GetCurve()->GetContourCount(), 2);
    if (finite) {
      const TRect2D r = shape->GetBounds(nullptr);
      EXPECT_TRUE(std::isfinite(r.Left) && std::isfinite(r.Bottom));
    }
  }
}

// Spirals and stars take counts from their blocks: a damaged count is kept
// within bounds (999 turns, 4096 points), whatever the other slots hold.
TEST(ShapeClasses, StoredCountsOfSpiralsAndStarsStayBounded) {
  std::mt19937 rng(20261216);
  constexpr int32_t kCounts[] = {INT32_MIN, -1, 0, 1, 3, 1000, INT32_MAX};
  for (int run = 0; run < 120; ++run) {
    const bool spiral = run % 2 == 0;
    const TRef<TGeoShape> shape = CreateShapeOfType(spiral ? 21 : 30);
    TGeoParamObj& block = *shape->GetParams();
    for (size_t i = 0; i < block.Slots.size(); ++i) block.SetFloat(static_cast<int32_t>(i), OddValue(rng));
    const int32_t countSlot =
        spiral ? static_cast<int32_t>(TGeoParamSpiral::kTurns) : static_cast<int32_t>(TGeoParamStar::kPoints);
    // Written after the random fill, which would otherwise overwrite the chosen count.
    block.SetInt(countSlot, kCounts[std::uniform_int_distribution<size_t>(0, std::size(kCounts) - 1)(rng)]);
    // Spirals fall on even runs, so run % 4 makes every second spiral logarithmic.
    if (spiral) block.SetInt(TGeoParamSpiral::kLogarithmic, run % 4 == 0);
    SCOPED_TRACE(run);
    shape->EnsureGeometry();
    const TSharedGeo* geo = shape->GetGeometry();
    if (!geo) continue;
    // A spiral band has two edges with four conics per turn; allowing three points per conic gives
    // 2 * 3 * 4 * 999 + 2 = 23978. A star has an inner and an outer corner per point, and three
    // points for each allow 3 * 2 * 4096 = 24576.
    EXPECT_LE(geo->GetCurve()->GetPointCount(), spiral ? 2 * 3 * 4 * 999 + 2 : 3 * 2 * 4096);
  }
}

}  // namespace
}  // namespace zn
