/*
 * Checks parameter blocks, the slot arrays that hold a parametric object's numbers, without
 * building an outline. An edit travels as one data value into ApplyProp, which returns true when
 * the block knows the property ID, even if the value is clamped or no slot changes. PublishProps
 * goes the other way and converts slots into a list of properties. The tests therefore compare raw
 * slots after an edit and published values after a conversion, and also cover cloning and loading
 * from a stream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "document/parametric/object_param_blocks.h"
#include "document/parametric/placement_props.h"
#include "document/parametric/shape_param_blocks.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

using MakeBlock = std::function<std::unique_ptr<TPlacedParamObj>()>;
// Hands out a factory instead of a block, so a const case table can be reused and each case edits
// a block that still has its default slots.
template <class T>
MakeBlock Maker() {
  return [] { return std::make_unique<T>(); };
}

TEST(ParamBlocks, TypeIdsSlotCountsAndDefaults) {
  struct Case {
    std::unique_ptr<TGeoParamObj> block;
    int32_t type, slots;
  };
  Case cases[] = {{std::make_unique<TGeoParamSize>(), 9, 8},     {std::make_unique<TGeoParamGeneric>(), 10016, 5},
                  {std::make_unique<TGeoParamBox>(), 10, 16},    {std::make_unique<TGeoParamArrow>(), 11, 19},
                  {std::make_unique<TGeoParamCircle>(), 20, 10}, {std::make_unique<TGeoParamSpiral>(), 21, 11},
                  {std::make_unique<TGeoParamStar>(), 30, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.block->TypeID, c.type);
    EXPECT_EQ(c.block->GetTypeID(), c.type);
    EXPECT_EQ(c.block->GetCount(), c.slots);
    EXPECT_EQ(c.block->GetSlotCount(), c.slots);
    // A clone is of the same class and holds the same slots.
    const auto copy = c.block->CloneBlock();
    // typeid of the dereferenced pointers compares the dynamic classes, so a clone cut down to a
    // base class fails here even when its slots match.
    EXPECT_EQ(typeid(*copy), typeid(*c.block));
    EXPECT_EQ(copy->Slots, c.block->Slots);
  }
  // Slot 0 is the arrow's base length, and node positions along it are stored as fractions of it:
  // the tip at 1.0 lies at 150.
  TGeoParamArrow arrow;
  EXPECT_FLOAT_EQ(arrow.GetFloat(0), 150);
  EXPECT_FLOAT_EQ(arrow.GetFloat(TGeoParamArrow::kNodeC + 1), 0.5f);
  EXPECT_FLOAT_EQ(arrow.GetFloat(TGeoParamArrow::kNodeD), 1.0f);
  TGeoParamStar star;
  EXPECT_EQ(star.GetInt(TGeoParamStar::kPoints), 5);
  EXPECT_FLOAT_EQ(star.GetFloat(TGeoParamStar::kInnerRatio), 0.4f);
  TGeoParamGeneric generic;
  // The mask is a member outside the slots, so the slot comparison above would not notice a clone
  // that lost it.
  generic.HideMask = 5;
  EXPECT_EQ(static_cast<TGeoParamGeneric&>(*generic.CloneBlock()).HideMask, 5u);
}

// Property edits with their limits: the value each edit leaves in its slot.
TEST(ParamBlocks, PropertyEditsClampTheirValues) {
  struct Case {
    MakeBlock make;
    std::shared_ptr<TData> data;
    int32_t slot;
    // Selects the getter, GetInt or GetFloat, that matches the kind of number the slot holds.
    bool isInt;
    double expected;
  };
  auto f = [](int32_t id, float v) { return std::make_shared<TDataFloat>(id, v); };
  auto i = [](int32_t id, int32_t v) { return std::make_shared<TDataInt>(id, v); };
  // Most rows push a value past a limit and expect the nearest allowed one, such as 150 turns
  // becoming 99 or a band width of 0 becoming 0.01. Others check a conversion: the arrow's shaft
  // ends at 100 / 150, so a head length of 30 adds 30 / 150 = 0.2 and puts node D at about 0.867.
  const Case cases[] = {
      {Maker<TGeoParamSpiral>(), i(kPropTurns, 0), TGeoParamSpiral::kTurns, true, 1},
      {Maker<TGeoParamSpiral>(), i(kPropTurns, 150), TGeoParamSpiral::kTurns, true, 99},
      {Maker<TGeoParamSpiral>(), f(kPropBandWidth, 0.7f), TGeoParamSpiral::kBandWidth, false, 0.5},
      {Maker<TGeoParamSpiral>(), f(kPropBandWidth, 0.0f), TGeoParamSpiral::kBandWidth, false, 0.01},
      {Maker<TGeoParamSpiral>(), f(kPropInnerRadius, -1), TGeoParamSpiral::kInnerRadius, false, 0},
      {Maker<TGeoParamBox>(), i(kPropCornerStyle, 7), TGeoParamBox::kCornerStyle, true, 2},
      {Maker<TGeoParamBox>(), f(kPropInnerBorder, 1.5f), TGeoParamBox::kInnerBorder, false, 1},
      {Maker<TGeoParamBox>(), f(kPropCornerRadius, -3), TGeoParamBox::kCornerRadius, false, 0},
      {Maker<TGeoParamCircle>(), f(kPropStartAngle, 1), TGeoParamCircle::kStartAngle, false, -1},
      {Maker<TGeoParamCircle>(), f(kPropRadius, 4), 3, false, 4},
      {Maker<TGeoParamStar>(), i(kPropPoints, 1), TGeoParamStar::kPoints, true, 2},
      {Maker<TGeoParamStar>(), f(kPropChaosAmount, 2), TGeoParamStar::kChaosAmount, false, 1},
      {Maker<TGeoParamStar>(), f(kPropInnerRatio, 0), TGeoParamStar::kInnerRatio, false, 0.01},
      // Corner radii are kept on the unit circle: length / Hypot(1, 1).
      {Maker<TGeoParamStar>(), f(kPropCornerRadius, 2), TGeoParamStar::kOuterCornerRadius, false,
       2 / std::sqrt(2.0)},
      {Maker<TGeoParamArrow>(), f(kPropHeadLength, 30), TGeoParamArrow::kNodeD, false, 100.0 / 150 + 0.2},
      {Maker<TGeoParamArrow>(), f(kPropBarbDepth, 16), TGeoParamArrow::kNodeC + 1, false, 0.35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data->ID);
    auto block = c.make();
    EXPECT_TRUE(block->HandlesProp(c.data->ID));
    // A clamped edit still counts as handled, so true says nothing about whether the value was
    // taken unchanged; the slot check below does that.
    EXPECT_TRUE(block->ApplyProp(*c.data));
    if (c.isInt)
      EXPECT_EQ(block->GetInt(c.slot), c.expected);
    else
      EXPECT_NEAR(block->GetFloat(c.slot), c.expected, 1e-5);
  }
}

// A longer shaft pushes the head forward instead of squeezing it. Going from 100 to 120 on a base
// of 150 moves node B from 0.667 to 0.8, and nodes C and D must shift by the same 0.133, which
// takes D past 1.
TEST(ParamBlocks, ArrowShaftEditsMoveTheHeadAlong) {
  TGeoParamArrow arrow;
  const float c0 = arrow.GetFloat(TGeoParamArrow::kNodeC), d0 = arrow.GetFloat(TGeoParamArrow::kNodeD);
  ASSERT_TRUE(arrow.ApplyProp(TDataFloat(kPropShaftLength, 120)));
  EXPECT_NEAR(arrow.GetFloat(TGeoParamArrow::kNodeB), 0.8f, 1e-6);
  EXPECT_NEAR(arrow.GetFloat(TGeoParamArrow::kNodeC) - c0, 0.8f - 100.0f / 150, 1e-6);
  EXPECT_NEAR(arrow.GetFloat(TGeoParamArrow::kNodeD) - d0, 0.8f - 100.0f / 150, 1e-6);
  TDataList list;
  arrow.PublishProps(list, false);
  float v = 0;
  // Publishing reverses the division by the base length: 0.8 * 150 gives 120 again. The thickness
  // below must come out unaffected by the length edit.
  ASSERT_TRUE(list.Find(kPropShaftLength)->GetFloat(v));
  EXPECT_NEAR(v, 120, 1e-4);
  ASSERT_TRUE(list.Find(kPropShaftThickness)->GetFloat(v));
  EXPECT_NEAR(v, 40, 1e-4);
}

// The same width property lands in different slots depending on the block: the box rewrites its
// base width in slot 0, while the circle and the size block keep their base and change a scale.
// Published widths must be the product of both in either case.
TEST(PlacementProps, EditsChangeScaleOrBaseSize) {
  // A width below 1 changes nothing but is handled.
  TGeoParamBox box;
  // A copy of the whole slot array catches a change in any slot, not just in the width.
  const TParamStream before = box.Slots;
  EXPECT_TRUE(box.ApplyProp(TDataFloat(kPropWidth, 0.5f)));
  EXPECT_EQ(box.Slots, before);
  // The box keeps its scale and takes the size as its base width.
  EXPECT_TRUE(box.ApplyProp(TDataFloat(kPropWidth, 40)));
  EXPECT_FLOAT_EQ(box.GetFloat(0), 40);
  EXPECT_FLOAT_EQ(box.GetFloat(4), 1);
  // The circle is built on the unit circle, 2 x 2: a width edit sets its
  // scale x, the radius, to half the width.
  TGeoParamCircle circle;
  EXPECT_TRUE(circle.ApplyProp(TDataFloat(kPropWidth, 60)));
  EXPECT_FLOAT_EQ(circle.GetFloat(2), 30);
  TDataList published;
  circle.PublishProps(published, false);
  float width = 0;
  ASSERT_TRUE(published.Find(kPropWidth)->GetFloat(width));
  EXPECT_FLOAT_EQ(width, 60);
  EXPECT_TRUE(circle.ApplyProp(TDataFloat(kPropPosX, 7)));
  EXPECT_FLOAT_EQ(circle.GetFloat(4), 7);
  EXPECT_TRUE(circle.ApplyProp(TDataFloat(kPropAngle, 0.5f)));
  // Turning must not disturb the size, so the radius from the width edit is checked again after
  // the angle is set.
  EXPECT_NEAR(circle.GetFloat(0), 0.5f, 1e-6);
  EXPECT_NEAR(circle.GetFloat(2), 30, 1e-4);
  // An ID the block does not know is refused with false, unlike the too small width above, which
  // is known but ignored.
  EXPECT_FALSE(circle.ApplyProp(TDataFloat(10062, 3)));
  EXPECT_FALSE(IsPlacementPropId(10063));

  // A width edit on an axis of no scale changes nothing.
  TGeoParamSize size;
  // Slot 4 is the scale x that a width edit on this block changes. At zero the axis is flat, and
  // the edit has to be accepted without touching a slot.
  size.SetFloat(4, 0);
  const TParamStream flat = size.Slots;
  EXPECT_TRUE(size.ApplyProp(TDataFloat(kPropWidth, 20)));
  EXPECT_EQ(size.Slots, flat);
  // The size block scales: width 20 over base width 4 is scale 5.
  TGeoParamSize sized;
  sized.SetFloat(0, 4);
  EXPECT_TRUE(sized.ApplyProp(TDataFloat(kPropWidth, 20)));
  EXPECT_FLOAT_EQ(sized.GetFloat(4), 5);
  TDataList list;
  sized.PublishProps(list, false);
  float v = 0;
  ASSERT_TRUE(list.Find(kPropWidth)->GetFloat(v));
  EXPECT_FLOAT_EQ(v, 20);
}

TEST(GenericParams, HiddenEntriesAreNotPublishedButStillEditable) {
  TGeoParamGeneric generic;
  // Binary 101 sets bits 0 and 2, which hides two of the five entries and leaves three to publish.
  generic.HideMask = 5;
  TDataList list;
  generic.PublishProps(list, false);
  EXPECT_EQ(list.GetCount(), 3);
  for (int32_t id : {kPropSecondFlag, kPropWrapMode, kPropWrapDistance}) EXPECT_TRUE(list.Contains(id)) << id;
  // The mask filters publishing only; an edit of a hidden entry still reaches its slot.
  EXPECT_TRUE(generic.ApplyProp(TDataBool(kPropShown, false)));
  EXPECT_TRUE(generic.ApplyProp(TDataBool(kPropLocked, true)));
  EXPECT_FALSE(generic.GetBool(kGenericShown));
  EXPECT_TRUE(generic.GetBool(kGenericLocked));
  EXPECT_FALSE(generic.ApplyProp(TDataBool(10017, true)));
}

TEST(StarParams, PublishesByMode) {
  struct Case {
    int32_t mode, kind, flag;
    bool inner, chaos;
  };
  // The published kind is 30 + 10 * mode. Properties accumulate with the mode: the inner radius
  // and its corners appear from mode 1 on, the chaos seed in mode 2 only.
  const Case cases[] = {{0, 30, kPropIsPolygon, false, false},
                        {1, 40, kPropIsStar, true, false},
                        {2, 50, kPropIsChaosStar, true, true}};
  for (const Case& c : cases) {
    TGeoParamStar star;
    star.SetInt(TGeoParamStar::kMode, c.mode);
    TDataList list;
    star.PublishProps(list, false);
    int32_t kind = 0;
    ASSERT_TRUE(list.Find(kPropObjKind)->GetInt(kind));
    EXPECT_EQ(kind, c.kind);
    EXPECT_TRUE(list.Contains(c.flag));
    EXPECT_EQ(list.Contains(kPropInnerRatio), c.inner);
    EXPECT_EQ(list.Contains(kPropInnerCornerRadius), c.inner);
    EXPECT_EQ(list.Contains(kPropChaosSeed), c.chaos);
  }
}

TEST(ParamBlocks, StoredBlockMustHoldEverySlot) {
  TDataStream stream(std::make_unique<TMemoryStream>());
  // This block carries the star's type ID but one slot fewer than the star's 14, so the load has
  // to be refused because of the count and not the type.
  TParamObj shortStar(30, 13);
  ASSERT_TRUE(shortStar.SaveToStream(stream, true));
  TGeoParamStar full;
  ASSERT_TRUE(full.SaveToStream(stream, true));
  stream.SetPosition(0);
  TGeoParamStar star;
  EXPECT_FALSE(star.LoadFromStream(stream, true));
  // The first record takes 12 bytes plus 13 slots of 4 bytes, so the second starts at byte 64.
  // Seeking there keeps the second load independent of where the refused one stopped reading.
  stream.SetPosition(12 + 13 * 4);
  EXPECT_TRUE(star.LoadFromStream(stream, true));
}

}  // namespace
}  // namespace zn
