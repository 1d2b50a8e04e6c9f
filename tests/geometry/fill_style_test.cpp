/*
 * Tests the fill styles of shapes and groups, which keep their settings in 32-bit slots: a fill
 * reference, fill flags, a transparency and a matrix, to which the shape style adds line style,
 * colour, width and pen flags. Data items go in through ApplyDataItem and come out singly through
 * GetDataItem or as a list through PublishData. Setters mark the slots they change in ChangeMask,
 * while construction, SetMaskedValues and SetSlotDirect leave it alone. Rules that both styles
 * share are mostly checked side by side. Line width presets also consult a globally installed page
 * scale, which has to be alive while the preset is applied.
 */
#include "geometry/fill/fill_style.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "foundation/data/param_changes.h"
#include "foundation/data_stream_test_support.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/group_fill_style.h"
#include "geometry/fill_test_support.h"

namespace zn {
namespace {

using test::BoolItem;
using test::FloatItem;
using test::IntItem;
using test::ListInt;

// Styles keep float settings as int32_t slots, so expected floats are given as bit patterns:
// Bits(1) is 0x3F800000.
constexpr int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }

TEST(FillKinds, TheTopFourBitsGiveTheKind) {
  // The index is the top four bits of a reference: 4 gives kind 3, 6 gives kind 4, 0xC gives kind
  // 6. Values without a kind of their own give 0, which is fkClear, so a reference of -1 (top bits
  // 0xF) counts as clear.
  const int32_t kinds[16] = {2, 1, 8, 0, 3, 0, 4, 5, 0, 0, 0, 0, 6, 7, 0, 0};
  for (uint32_t top = 0; top < 16; ++top) {
    // The low 28 bits are filled to show that they have no say in the kind. The shift is done
    // unsigned and cast afterwards, so top values from 8 up become negative references.
    const auto ref = static_cast<int32_t>(top << 28 | 0x0123456);
    EXPECT_EQ(GetFillKind(ref), kinds[top]) << top;
    EXPECT_EQ(IsMappedFill(ref), kinds[top] == 3 || kinds[top] == 4) << top;
  }
  EXPECT_EQ(GetFillKind(kClearFillRef), fkClear);
}

TEST(FillStyle, ANewStyleHasTheDefaults) {
  const TFillStyle style;
  EXPECT_EQ(style.TypeID, 10208);
  EXPECT_EQ(style.GetCount(), 13);
  // Slots 0 to 2 are the reference, flags and transparency, 3 to 8 the identity matrix, and 9 to
  // 12 the line style, line colour, line width and pen flags. 0x3E349F4A is the float 0.17638889,
  // half a point in millimetres.
  EXPECT_EQ(style.GetValues(),
            (TFillStyleValues{0x10FF8040, 1, 0, Bits(0), Bits(0), Bits(1), Bits(0), Bits(0), Bits(1), 0, 0x1000FF80,
                              0x3E349F4A, 0}));
  EXPECT_EQ(style.GetFillKind(), fkBuiltInColor);
  EXPECT_FALSE(style.HasOutline());
  // The slot holds transparency but the item carries opacity, 255 minus the slot, so the stored 0
  // reads as 255.
  EXPECT_EQ(style.GetDataItem(kOpacityDataID)->Compare(IntItem(kOpacityDataID, 255).get()), 0);
  EXPECT_EQ(style.GetFillMatrix(), TAffineMatrix{});
  EXPECT_EQ(style.ChangeMask, 0u);
  TParamStream defaults;
  style.GetDefaultValues(defaults);
  EXPECT_EQ(defaults, style.Slots);
}

// The block image: marker, type ID, slot count with bit 31, then the slots.
template <class TStyle>
void ExpectBlockRoundTrip(TStyle& style, int32_t typeID, uint32_t countWord) {
  TDataStream out = MemoryDataStream();
  ASSERT_TRUE(style.SaveToStream(out, true));
  const Bytes& image = WrittenBytes(out);
  // Three header words and four bytes a slot: 64 bytes for the 13 slots of a shape style, 48 for
  // the 9 of a group style.
  ASSERT_EQ(image.size(), 12 + 4 * style.Slots.size());
  const auto word = [&](size_t i) {
    // Words are put together lowest byte first, so the check does not depend on the machine's byte
    // order.
    return static_cast<uint32_t>(image[i] | image[i + 1] << 8 | image[i + 2] << 16 | image[i + 3] << 24);
  };
  EXPECT_EQ(word(0), 10u);
  EXPECT_EQ(word(4), static_cast<uint32_t>(typeID));
  EXPECT_EQ(word(8), countWord);
  EXPECT_EQ(word(12), static_cast<uint32_t>(style.Slots[0]));

  // Loading goes into a fresh style holding the defaults, so a changed slot that did not travel
  // shows up as a difference.
  TStyle loaded;
  TDataStream in = MemoryDataStream(image);
  ASSERT_TRUE(loaded.LoadFromStream(in, true));
  EXPECT_EQ(loaded.GetValues(), style.GetValues());
}

TEST(FillStyle, StylesTravelAsParameterBlocks) {
  TFillStyle style;
  style.SetInt(kFillRefSlot, 0x40000003);
  style.SetFillMatrix({0.25f, 0.5f, 1, 0.5f, 0, 1});
  style.SetInt(kLineStyleSlot, 4);
  style.SetFloat(kLineWidthSlot, 1.5f);
  style.SetLineJoin(3);
  // 0x8000000D is bit 31 plus 13 slots; the group style's 0x80000009 below is the same bit plus 9.
  ExpectBlockRoundTrip(style, 10208, 0x8000000D);

  TGroupFillStyle group;
  group.SetGroupMode(2);
  group.SetInt(kTransparencySlot, 17);
  ExpectBlockRoundTrip(group, 10209, 0x80000009);
}

TEST(FillStyle, ValuesCopyCompareAndWriteWithoutChangeMarks) {
  TFillStyle a;
  TFillStyle b;
  b.SetInt(kTransparencySlot, 9);
  b.SetInt(kLineColorSlot, -1);
  std::vector<int32_t> oldValues, newValues;
  // Bit n of the mask stands for slot n. The old values come from the first style and the new ones
  // from the second, both in ascending slot order: transparency (2) before line colour (10).
  EXPECT_EQ(TFillStyle::DiffValues(a, b, oldValues, newValues), (1u << 2) | (1u << 10));
  EXPECT_EQ(oldValues, (std::vector<int32_t>{0, 0x1000FF80}));
  EXPECT_EQ(newValues, (std::vector<int32_t>{9, -1}));
  // Both vectors still hold the values of the previous call, so the check for emptiness shows that
  // DiffValues clears them even when nothing differs.
  EXPECT_EQ(TFillStyle::DiffValues(a, a, oldValues, newValues), 0u);
  EXPECT_TRUE(oldValues.empty());

  // Masked values go to the selected slots in order, until the values run out.
  TFillStyle c;
  // Two values meet three mask bits: 5 goes to slot 2, 6 to slot 9, and slot 12 keeps its 0
  // because no value is left for it.
  const int32_t values[] = {5, 6};
  c.SetMaskedValues(values, (1u << 2) | (1u << 9) | (1u << 12));
  EXPECT_EQ(c.GetTransparency(), 5);
  EXPECT_EQ(c.GetLineStyle(), 6);
  EXPECT_EQ(c.GetPenFlags(), 0);
  TFillStyle::SetSlotDirect(c, kLineColorSlot, 77);
  EXPECT_EQ(c.GetLineColor(), 77);
  EXPECT_EQ(c.ChangeMask, 0u);

  // Cloning a null style is allowed and yields one with the defaults, so callers need not check
  // first.
  const std::unique_ptr<TFillStyle> copy = TFillStyle::CloneValues(&c);
  EXPECT_EQ(copy->GetValues(), c.GetValues());
  EXPECT_EQ(TFillStyle::CloneValues(nullptr)->GetValues(), TFillStyle().GetValues());
  // Clone returns the base type; the cast checks that the copy is a real TFillStyle and not just a
  // block of equal slots.
  const std::unique_ptr<TParamObj> clone = c.Clone();
  ASSERT_TRUE(dynamic_cast<TFillStyle*>(clone.get()));
  EXPECT_EQ(clone->Slots, c.Slots);
}

TEST(FillStyle, PenFlagFieldsKeepEachOther) {
  TFillStyle style;
  style.SetPenFlag1(true);
  style.SetStartCap(0xAB);
  style.SetEndCap(0xCD);
  style.SetLineJoin(9);  // only three bits
  // The word packs the end cap in bits 16 to 23, the start cap in 8 to 15, the join in 4 to 6 and
  // the two flags in bits 0 and 1. Join 9 is cut to 9 & 7 = 1, giving 0x10, and flag 1 adds 0x02,
  // hence the low byte 0x12.
  EXPECT_EQ(style.GetPenFlags(), 0xCDAB12);
  EXPECT_EQ(style.GetLineJoin(), 1);
  EXPECT_EQ(style.GetStartCap(), 0xAB);
  EXPECT_EQ(style.GetEndCap(), 0xCD);
  EXPECT_FALSE(style.GetPenFlag0());
  EXPECT_TRUE(style.GetPenFlag1());
  style.SetPenFlag0(true);
  style.SetLineMode(true);
  style.SetFillFlag5(true);
  EXPECT_EQ(style.GetPenFlags(), 0xCDAB13);
  // Line mode and option 5 together add 0x30 to the default 0x01.
  EXPECT_EQ(style.GetFillFlags(), 0x31);
  // Several writes to one packed word still mark a single slot each: 12 for the pen flags and 1
  // for the fill flags.
  EXPECT_EQ(style.ChangeMask, (1u << 12) | (1u << 1));
}

TEST(FillStyle, ChoosingAKindGivesItsFirstItem) {
  struct Case {
    // shapeRef and groupRef are the references expected afterwards; they differ for kinds 2 and 8,
    // where the two styles start from different first items.
    int32_t startRef, kind, shapeRef, groupRef;
  } cases[] = {
      {0x10FF8040, 0, kClearFillRef, kClearFillRef},
      {0x40000002, 1, 0x100080FF, 0x100080FF},
      {0x10FF8040, 2, 0, 1},
      {0x10FF8040, 4, 0x60000000, 0x60000000},
      {0x10FF8040, 5, 0x70000000, 0x70000000},
      {0x10FF8040, 6, static_cast<int32_t>(0xC0000000), static_cast<int32_t>(0xC0000000)},
      {0x10FF8040, 7, static_cast<int32_t>(0xD0000000), static_cast<int32_t>(0xD0000000)},
      {0x10FF8040, 8, 0x10FF8040, 0x20000001},  // shapes take no system colour
      {0x10FF8040, 9, 0x10FF8040, 0x10FF8040},
      {0x10FF8041, 1, 0x10FF8041, 0x10FF8041},  // the kind is there already
  };
  for (const Case& c : cases) {
    TFillStyle style;
    TGroupFillStyle group;
    style.SetInt(kFillRefSlot, c.startRef);
    group.SetInt(kFillRefSlot, c.startRef);
    // The item is taken even where the reference stays as it was, as with kind 9, which no
    // reference yields, and with kind 8 on a shape.
    EXPECT_TRUE(style.ApplyDataItem(IntItem(kFillKindDataID, c.kind).get()));
    EXPECT_TRUE(group.ApplyDataItem(IntItem(kFillKindDataID, c.kind).get()));
    EXPECT_EQ(style.GetFillRef(), c.shapeRef) << c.kind;
    EXPECT_EQ(group.GetFillRef(), c.groupRef) << c.kind;
    // The static form works on a bare reference without a style and follows the shape style's
    // choices, not the group's.
    int32_t ref = c.startRef;
    EXPECT_TRUE(TFillStyle::ApplyFillData(IntItem(kFillKindDataID, c.kind).get(), ref));
    EXPECT_EQ(ref, c.shapeRef) << c.kind;
    // An unchanged reference need not have the requested kind: after asking for kind 8 the shape
    // still holds a built-in colour. So the kind is compared only where the reference moved.
    if (c.shapeRef != c.startRef) {
      EXPECT_EQ(GetFillKind(style.GetFillRef()), c.kind);
    }
  }
}

TEST(FillStyle, ANewGradientRunsThroughTheMiddleOfTheObject) {
  TFillStyle style;
  style.ChangeMask = 0;
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kFillKindDataID, fkGradient).get()));
  EXPECT_EQ(style.GetFillRef(), 0x40000000);
  // The second and fourth matrix values go from 0 to 0.5; the others keep their identity values.
  EXPECT_EQ(style.GetFillMatrix(), (TAffineMatrix{0, 0.5f, 1, 0.5f, 0, 1}));
  // Slot 0 is the reference, 4 and 6 are the two matrix values that really changed. Matrix slots
  // rewritten with the value they had are not marked.
  EXPECT_EQ(style.ChangeMask, (1u << 0) | (1u << 4) | (1u << 6));
  // Choosing a gradient again keeps the placement made since.
  style.SetFillMatrix({0.1f, 0.2f, 0.9f, 0.2f, 0.1f, 0.8f});
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kFillKindDataID, fkGradient).get()));
  EXPECT_EQ(style.GetFillMatrix(), (TAffineMatrix{0.1f, 0.2f, 0.9f, 0.2f, 0.1f, 0.8f}));
  // Neither the group style nor a bare reference places the gradient.
  TGroupFillStyle group;
  ASSERT_TRUE(group.ApplyDataItem(IntItem(kFillKindDataID, fkGradient).get()));
  EXPECT_EQ(group.GetFillMatrix(), TAffineMatrix{});
  int32_t ref = 0;
  EXPECT_TRUE(TFillStyle::ApplyFillData(IntItem(kFillKindDataID, fkGradient).get(), ref));
  EXPECT_EQ(ref, 0x40000000);
}

TEST(FillStyle, FillItemsSetTheReferenceAndTheFlags) {
  struct Case {
    // value is what the item carries and ref what must be stored. A plain reference is stored as
    // given, while an index loses its top four bits and gets those of its kind: 0xF0000007 becomes
    // 0x60000007 as a texture.
    int32_t id, value, ref;
  } cases[] = {
      {kFillRefDataID, 0x12345, 0x12345},
      {kTextureIndexDataID, static_cast<int32_t>(0xF0000007), 0x60000007},
      {kGradientIndexDataID, 0x0ABCDEF1, 0x4ABCDEF1},
  };
  for (const Case& c : cases) {
    TFillStyle style;
    TGroupFillStyle group;
    int32_t ref = 0;
    EXPECT_TRUE(style.ApplyDataItem(IntItem(c.id, c.value).get()));
    EXPECT_TRUE(group.ApplyDataItem(IntItem(c.id, c.value).get()));
    EXPECT_TRUE(TFillStyle::ApplyFillData(IntItem(c.id, c.value).get(), ref));
    EXPECT_EQ(style.GetFillRef(), c.ref) << c.id;
    EXPECT_EQ(group.GetFillRef(), c.ref) << c.id;
    EXPECT_EQ(ref, c.ref) << c.id;
  }
  // An item with another ID, one of the wrong type and a null pointer are all refused, and the
  // reference must come through untouched.
  int32_t ref = 5;
  EXPECT_FALSE(TFillStyle::ApplyFillData(IntItem(kOpacityDataID, 1).get(), ref));
  EXPECT_FALSE(TFillStyle::ApplyFillData(BoolItem(kFillRefDataID, true).get(), ref));
  EXPECT_FALSE(TFillStyle::ApplyFillData(nullptr, ref));
  EXPECT_EQ(ref, 5);

  TFillStyle style;
  TGroupFillStyle group;
  for (TBaseFillStyle* s : std::initializer_list<TBaseFillStyle*>{&style, &group}) {
    // Bit 0 is set by default; clearing the flags first makes the result show just what the items
    // below did.
    s->SetInt(kFillFlagsSlot, 0);
    TFillStyle* shape = dynamic_cast<TFillStyle*>(s);
    TGroupFillStyle* grouped = dynamic_cast<TGroupFillStyle*>(s);
    // ApplyDataItem is called through the concrete class; exactly one of the two cast pointers is
    // non-null in each round.
    const auto apply = [&](std::unique_ptr<TData> item) {
      return shape ? shape->ApplyDataItem(item.get()) : grouped->ApplyDataItem(item.get());
    };
    EXPECT_TRUE(apply(BoolItem(kFillFlag0DataID, true)));
    EXPECT_TRUE(apply(BoolItem(kFillFlag1DataID, true)));
    EXPECT_TRUE(apply(BoolItem(kFillFlag2DataID, true)));
    EXPECT_TRUE(apply(BoolItem(kFillFlag1DataID, false)));
    // Flags 0 and 2 remain (0x01 + 0x04), since flag 1 was set and then cleared without disturbing
    // its neighbours.
    EXPECT_EQ(s->GetFillFlags(), 0x05);
    // Line mode and option 5 are the shape style's to take.
    EXPECT_EQ(apply(BoolItem(kLineModeDataID, true)), shape != nullptr);
    EXPECT_EQ(apply(BoolItem(kFillFlag5DataID, true)), shape != nullptr);
    EXPECT_FALSE(apply(IntItem(kFillFlag0DataID, 1)));  // not a Boolean
    EXPECT_FALSE(apply(IntItem(12345, 1)));
  }
  // The shape style has 0x30 more than the group style, from line mode and option 5, which the
  // group refused.
  EXPECT_EQ(style.GetFillFlags(), 0x35);
  EXPECT_EQ(group.GetFillFlags(), 0x05);
}

TEST(FillStyle, OpacityIsHeldToAByte) {
  const struct {
    int32_t opacity, transparency;
  } cases[] = {{300, 0}, {-5, 255}, {255, 0}, {0, 255}, {100, 155}, {INT32_MIN, 255}, {INT32_MAX, 0}};
  for (const auto& c : cases) {
    TFillStyle style;
    TGroupFillStyle group;
    EXPECT_TRUE(style.ApplyDataItem(IntItem(kOpacityDataID, c.opacity).get()));
    EXPECT_TRUE(group.ApplyDataItem(IntItem(kOpacityDataID, c.opacity).get()));
    EXPECT_EQ(style.GetTransparency(), c.transparency) << c.opacity;
    EXPECT_EQ(group.GetTransparency(), c.transparency) << c.opacity;
  }
}

TEST(FillStyle, LineStyleAndColourKeepEachOtherConsistent) {
  TFillStyle style;
  style.SetInt(kLineColorSlot, -1);
  // A line without a colour gets black.
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kLineStyleDataID, 0x1000003).get()));
  // The item carries a catalogue reference, 0x1000003; the slot keeps the bare style number 3.
  EXPECT_EQ(style.GetLineStyle(), 3);
  EXPECT_EQ(style.GetLineColor(), 0x10000000);
  // Taking the colour away removes the line; giving one adds a solid line.
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kLineColorDataID, -1).get()));
  EXPECT_EQ(style.GetLineStyle(), 0);
  EXPECT_EQ(style.GetLineColorOrNone(), kClearFillRef);
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kLineColorDataID, 0x10FF0000).get()));
  EXPECT_EQ(style.GetLineStyle(), 1);
  EXPECT_EQ(style.GetLineColorOrNone(), 0x10FF0000);

  ASSERT_TRUE(style.ApplyDataItem(FloatItem(kLineWidthDataID, 0.5f).get()));
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kLineJoinDataID, 2).get()));
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kStartCapDataID, 0x1000004).get()));
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kEndCapDataID, 6).get()));
  ASSERT_TRUE(style.ApplyDataItem(BoolItem(kPenFlag0DataID, true).get()));
  EXPECT_EQ(style.GetLineWidth(), 0.5f);
  // End cap 6, start cap 4, join 2 and flag 0 give 0x060421. The start cap's catalogue prefix is
  // stripped before packing, otherwise it would spill into the end cap's bits.
  EXPECT_EQ(style.GetPenFlags(), 0x060421);
  EXPECT_FALSE(style.ApplyDataItem(BoolItem(kLineWidthDataID, true).get()));
  EXPECT_FALSE(style.ApplyDataItem(nullptr));
}

TEST(FillStyle, LineWidthPresetsArePointsScaledToThePage) {
  struct Case {
    float preset;
    float pageSide;  // 0: no document editor
    // Widths are in millimetres, one point being 0.35277778. Presets are not always point sizes: 1
    // stands for half a point, 4 for two and 6 for five, while 2.5 and 12 stand for themselves.
    float width;
  } cases[] = {
      {4, 297, 0.70555556f},  {1, 297, 0.5f * 0.35277778f}, {6, 297, 5 * 0.35277778f},
      {4, 420, 2 * 0.35277778f * 420 / 297}, {2.5f, 297, 2.5f * 0.35277778f}, {12, 297, 12 * 0.35277778f},
      {0, 297, 0},            {4, 0, 0.70555556f},
  };
  for (const Case& c : cases) {
    std::unique_ptr<test::TFakePageScale> editor;
    // The fake installs itself globally when built and uninstalls itself when destroyed at the end
    // of the round, so the case with pageSide 0 runs with no page scale and gets the unscaled
    // width.
    if (c.pageSide > 0) editor = std::make_unique<test::TFakePageScale>(c.pageSide);
    TFillStyle style;
    style.SetInt(kLineColorSlot, -1);
    // Whole presets travel as integer items and fractions as float items, so both types are
    // covered.
    const std::unique_ptr<TData> item =
        c.preset == static_cast<int32_t>(c.preset) ? IntItem(kLineWidthPresetDataID, static_cast<int32_t>(c.preset))
                                                   : FloatItem(kLineWidthPresetDataID, c.preset);
    ASSERT_TRUE(style.ApplyDataItem(item.get())) << c.preset;
    EXPECT_FLOAT_EQ(style.GetLineWidth(), c.width) << c.preset << " on " << c.pageSide;
    // Setting a width makes a visible line out of none, solid and black, and preset 0 does so too
    // although its width is 0.
    EXPECT_EQ(style.GetLineStyle(), 1);
    EXPECT_EQ(style.GetLineColor(), 0x10000000);
  }
  // A dashed line and a colour stay.
  TFillStyle dashed;
  dashed.SetInt(kLineStyleSlot, 3);
  dashed.SetInt(kLineColorSlot, 0x10FF0000);
  ASSERT_TRUE(dashed.ApplyDataItem(IntItem(kLineWidthPresetDataID, 2).get()));
  EXPECT_EQ(dashed.GetLineStyle(), 3);
  EXPECT_EQ(dashed.GetLineColor(), 0x10FF0000);
}

TEST(FillStyle, PresetMinus666RemovesTheLineAndNegativeWidthsAreRefused) {
  // A longer side of 297 makes the page factor 1, so widths stay unscaled.
  const test::TFakePageScale editor(297);
  TFillStyle style;
  style.SetInt(kLineStyleSlot, 1);
  style.SetFloat(kLineWidthSlot, 2);
  // A refused preset must leave the style as it was, hence the checks on width and line style
  // right after it.
  EXPECT_FALSE(style.ApplyDataItem(IntItem(kLineWidthPresetDataID, -3).get()));
  EXPECT_EQ(style.GetLineWidth(), 2);
  EXPECT_EQ(style.GetLineStyle(), 1);
  ASSERT_TRUE(style.ApplyDataItem(IntItem(kLineWidthPresetDataID, -666).get()));
  EXPECT_EQ(style.GetLineWidth(), 0);
  EXPECT_EQ(style.GetLineStyle(), 0);
  EXPECT_EQ(style.GetLineColor(), -1);
}

TEST(FillStyle, PublishingWithoutALineLeavesOutTheLine) {
  TDataList list;
  TFillStyle().PublishData(list, false);
  EXPECT_EQ(ListInt(list, kFillKindDataID), fkBuiltInColor);
  EXPECT_EQ(ListInt(list, kFillRefDataID), 0x10FF8040);
  EXPECT_EQ(ListInt(list, kOpacityDataID), 255);
  // Line style 0 is published with its catalogue prefix, as 0x1000000, and the preset as -1. The
  // colour is left out even though its slot still holds 0x1000FF80.
  EXPECT_EQ(ListInt(list, kLineStyleDataID), 0x1000000);
  EXPECT_EQ(ListInt(list, kLineWidthPresetDataID), -1);
  for (int32_t id : {kLineColorDataID, kLineWidthDataID, kLineJoinDataID, kStartCapDataID, kEndCapDataID,
                     kPenFlag0DataID, kPenFlag1DataID, kGradientIndexDataID, kTextureIndexDataID, kFillFlag0DataID})
    EXPECT_FALSE(list.Contains(id)) << id;
  EXPECT_TRUE(list.Contains(kLineModeDataID));
  EXPECT_TRUE(list.Contains(kFillFlag5DataID));
  // The seven are kind, reference, opacity, line style, width preset, line mode and option 5.
  EXPECT_EQ(list.GetCount(), 7);
}

TEST(FillStyle, PublishingALineGivesItsCatalogueReferences) {
  TFillStyle style;
  style.SetInt(kLineStyleSlot, 0x7000002);
  style.SetFloat(kLineWidthSlot, 0.25f);
  // 0x090332 reads as end cap 9, start cap 3, join 3, flag 1 set and flag 0 clear.
  style.SetInt(kPenFlagsSlot, 0x090332);
  TDataList list;
  style.PublishData(list, false);
  // Whatever prefix the slot holds is replaced on publishing, so 0x7000002 goes out as 0x1000002.
  EXPECT_EQ(ListInt(list, kLineStyleDataID), 0x1000002);
  EXPECT_EQ(ListInt(list, kLineColorDataID), 0x1000FF80);
  float width = 0;
  ASSERT_TRUE(list.Find(kLineWidthDataID)->GetFloat(width));
  EXPECT_EQ(width, 0.25f);
  EXPECT_EQ(ListInt(list, kLineJoinDataID), 3);
  EXPECT_EQ(ListInt(list, kStartCapDataID), 0x1000003);
  EXPECT_EQ(ListInt(list, kEndCapDataID), 0x1000009);
  // flag starts as the opposite of the expected value, so a GetBool that wrote nothing would be
  // noticed.
  bool flag = true;
  ASSERT_TRUE(list.Find(kPenFlag0DataID)->GetBool(flag));
  EXPECT_FALSE(flag);
  ASSERT_TRUE(list.Find(kPenFlag1DataID)->GetBool(flag));
  EXPECT_TRUE(flag);
}

TEST(FillStyle, MappedFillsPublishTheirIndexAndTextureOptions) {
  struct Case {
    // Bit 0 of the flags decides how much a texture publishes: with 0x06 flag 0 goes out alone,
    // although bits 1 and 2 are set, and with 0x07 all three do. A gradient publishes none of
    // them.
    int32_t ref, flags;
    std::vector<int32_t> present, absent;
  } cases[] = {
      {0x40000005, 0x07, {kGradientIndexDataID}, {kTextureIndexDataID, kFillFlag0DataID}},
      {0x60000009, 0x06, {kTextureIndexDataID, kFillFlag0DataID}, {kFillFlag1DataID, kFillFlag2DataID}},
      {0x60000009, 0x07, {kTextureIndexDataID, kFillFlag0DataID, kFillFlag1DataID, kFillFlag2DataID}, {}},
  };
  for (const Case& c : cases) {
    TGroupFillStyle group;
    TFillStyle style;
    for (TBaseFillStyle* s : std::initializer_list<TBaseFillStyle*>{&style, &group}) {
      s->SetInt(kFillRefSlot, c.ref);
      s->SetInt(kFillFlagsSlot, c.flags);
    }
    TDataList styleList, groupList;
    style.PublishData(styleList, false);
    group.PublishData(groupList, false);
    for (TDataList* list : {&styleList, &groupList}) {
      for (int32_t id : c.present) EXPECT_TRUE(list->Contains(id)) << c.ref << " " << id;
      for (int32_t id : c.absent) EXPECT_FALSE(list->Contains(id)) << c.ref << " " << id;
    }
    // The index is the reference without its top four bits, 5 for 0x40000005.
    EXPECT_EQ(ListInt(groupList, c.present[0]), c.ref & 0x0FFFFFFF);
  }
}

TEST(FillStyle, PublishingOnlyExistingValuesStillGivesTheKind) {
  TDataList list;
  // With true as the second argument a default style publishes nothing but its kind.
  TFillStyle().PublishData(list, true);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(ListInt(list, kFillKindDataID), fkBuiltInColor);
  TDataList groupList;
  TGroupFillStyle().PublishData(groupList, true);
  EXPECT_EQ(groupList.GetCount(), 1);
  EXPECT_EQ(ListInt(groupList, kFillKindDataID), fkClear);
}

TEST(FillStyle, DataItemsGiveSingleValues) {
  TFillStyle style;
  style.SetInt(kTransparencySlot, 55);
  style.SetInt(kLineStyleSlot, 0x7000002);
  style.SetInt(kPenFlagsSlot, 0x090331);
  style.SetInt(kFillFlagsSlot, 0x31);
  const struct {
    int32_t id, value;
  } ints[] = {{kOpacityDataID, 200},  {kFillRefDataID, 0x10FF8040}, {kLineStyleDataID, 0x7000002},
              {kLineColorDataID, 0x1000FF80}, {kLineJoinDataID, 3}, {kStartCapDataID, 3}, {kEndCapDataID, 9}};
  for (const auto& c : ints) {
    int32_t value = 0;
    const std::unique_ptr<TData> item = style.GetDataItem(c.id);
    ASSERT_TRUE(item && item->GetInt(value)) << c.id;
    EXPECT_EQ(value, c.value) << c.id;
  }
  const struct {
    int32_t id;
    bool value;
  } bools[] = {{kLineModeDataID, true}, {kFillFlag5DataID, true}, {kPenFlag0DataID, true}, {kPenFlag1DataID, false}};
  for (const auto& c : bools) {
    bool value = !c.value;
    const std::unique_ptr<TData> item = style.GetDataItem(c.id);
    ASSERT_TRUE(item && item->GetBool(value)) << c.id;
    EXPECT_EQ(value, c.value) << c.id;
  }
  float width = 0;
  ASSERT_TRUE(style.GetDataItem(kLineWidthDataID)->GetFloat(width));
  EXPECT_EQ(width, 0.17638889f);
  // Kind and width preset are published in lists but have no single item; they and unknown IDs
  // give a null pointer.
  for (int32_t id : {kFillKindDataID, kLineWidthPresetDataID, kTextureIndexDataID, 4711})
    EXPECT_EQ(style.GetDataItem(id), nullptr) << id;
}

TEST(FillStyle, HandledDataIDs) {
  const std::vector<int32_t> shape = {1391,   10209,  10210,  10212,  10213,  10214,  10215,
                                      10216,  10217,  100111, 100129, 100275, 100335, 100336,
                                      100337, 100338, 100339, 100456, 100466};
  const std::vector<int32_t> group = {1391,   10209,  10210,  100275, 100338, 100339, 100110,
                                      100111, 100128, 100129, 100273, 100274, 100276};
  for (int32_t id = 1390; id < 100600; id += (id < 10300 || id > 100000) ? 1 : 89000) {
    EXPECT_EQ(TFillStyle::HandlesDataID(id), std::count(shape.begin(), shape.end(), id) == 1) << id;
    EXPECT_EQ(TGroupFillStyle::HandlesDataID(id), std::count(group.begin(), group.end(), id) == 1) << id;
    EXPECT_EQ(TFillStyle::IsTextureDataID(id), id == 100273 || id == 100274 || id == 100276) << id;
  }
}

TEST(GroupFillStyle, ANewGroupStyleIsClear) {
  const TGroupFillStyle group;
  EXPECT_EQ(group.TypeID, 10209);
  EXPECT_EQ(group.GetCount(), 9);
  // A group style ends after the matrix: it has no line slots, which accounts for 9 slots instead
  // of 13.
  EXPECT_EQ(group.GetValues(),
            (TGroupFillStyleValues{static_cast<int32_t>(0x800000F0), 1, 0, Bits(0), Bits(0), Bits(1), Bits(0),
                                   Bits(0), Bits(1)}));
  EXPECT_EQ(group.GetFillKind(), fkClear);
  EXPECT_EQ(group.GetTransparency(), 0);
  EXPECT_EQ(TGroupFillStyle::CloneValues(nullptr)->GetValues(), group.GetValues());
}

TEST(GroupFillStyle, GroupModeAndOption8ShareTheFillFlags) {
  TGroupFillStyle group;
  group.SetGroupMode(3);
  group.SetGroupOption8(true);
  // Mode 3 fills bits 6 and 7 (0xC0), option 8 is bit 8 (0x100), and the default bit 0 stays. Mode
  // 6 is then cut to 6 & 3 = 2, so 0x80 replaces 0xC0 and the rest is kept.
  EXPECT_EQ(group.GetFillFlags(), 0x1C1);
  group.SetGroupMode(6);  // two bits only
  EXPECT_EQ(group.GetGroupMode(), 2);
  EXPECT_TRUE(group.GetGroupOption8());
  EXPECT_EQ(group.GetFillFlags(), 0x181);

  // The shared object holds a copy of its own. Keep the TRef while using the pointer taken from
  // it.
  const TRef<ISharedObj> shared = group.MakeSharedCopy();
  const auto* copy = dynamic_cast<TGroupFillStyle*>(shared->GetParam());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, &group);
  EXPECT_EQ(copy->GetValues(), group.GetValues());
}

TEST(GroupFillStyle, OnlyTheFillReferenceIsGivenAsAnItem) {
  TGroupFillStyle group;
  int32_t value = 0;
  ASSERT_TRUE(group.GetDataItem(kFillRefDataID)->GetInt(value));
  EXPECT_EQ(value, static_cast<int32_t>(0x800000F0));
  // Opacity can be set by an item but not read back as one; the result has to be read from the
  // transparency slot, 255 - 55 = 200.
  EXPECT_EQ(group.GetDataItem(kOpacityDataID), nullptr);
  EXPECT_TRUE(group.ApplyDataItem(IntItem(kOpacityDataID, 55).get()));
  EXPECT_EQ(group.GetTransparency(), 200);
  EXPECT_TRUE(group.ApplyDataItem(BoolItem(kFillKindDataID, true).get()));  // a kind item is always taken
  EXPECT_FALSE(group.ApplyDataItem(nullptr));
}

}  // namespace
}  // namespace zn
