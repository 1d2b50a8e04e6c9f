// The vector effects' curves on small integer squares: ring areas and
// bounds, shadow offsets, band counts, colour runs, and distances that
// follow the size reference.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "effect_test_support.h"
#include "support/point_near.h"
#include "effects/engine/effect_record.h"
#include "effects/vector/block_shadow_effect.h"
#include "effects/vector/block_transform.h"
#include "effects/vector/multi_outline_effect.h"
#include "effects/vector/outline_effect.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

using test::RectSource;
using test::TotalArea;

constexpr float kVectorTol = 0.05f;

TEST(EffectEngine, SizeReferenceIsATenthOfTheWidthOrTheHeight) {
  struct Case {
    TRect2D Bounds;
    float SizeRef;
  };
  for (const Case& c : {Case{{0, 0, 200, 15}, 20}, Case{{0, 0, 50, 3}, 5}, Case{{0, 0, 5, 0.5f}, 1},
                        Case{{0, 0, 10, 10}, 10}}) {
    EXPECT_FLOAT_EQ(ComputeSizeRef(c.Bounds), c.SizeRef);
    const auto outline = MakeRef<TGeoOutlineEffect>(RectSource({c.Bounds}));
    EXPECT_FLOAT_EQ(outline->SizeRef, c.SizeRef);
    // The default outline is 2 % of the size reference.
    EXPECT_FLOAT_EQ(outline->GetFloat(TGeoOutlineEffect::kSlotDistance), 0.02f * c.SizeRef);
  }
  const auto free = MakeRef<TGeoOutlineEffect>(nullptr);
  EXPECT_FLOAT_EQ(free->SizeRef, 1);
  EXPECT_FALSE(free->Update());
  EXPECT_FALSE(RectIsValid(free->GetLocalBounds()));
}

TEST(EffectEngine, KindsIdsAndNames) {
  const int32_t ids[] = {210, 220, 230, 240, 250, 260, 270, 280, 285, 286};
  for (int32_t kind = 1; kind <= 10; ++kind) {
    const TRef<TGeoEffect> engine = CreateEffectEngine(kind, nullptr);
    ASSERT_TRUE(engine) << kind;
    EXPECT_EQ(engine->GetEffectKind(), kind);
    EXPECT_EQ(engine->GetEffectID(), ids[kind - 1]);
    // The shading's grown outline is artwork too, until it is flagged
    // otherwise.
    EXPECT_EQ(engine->IsVectorKind(), kind <= 5 || kind == kEffectShading);
  }
  EXPECT_EQ(EffectNameOfKind(4), "fxMutliOutline");
  EXPECT_FALSE(CreateEffectEngine(0, nullptr));
  EXPECT_FALSE(CreateEffectEngine(11, nullptr));
  EXPECT_EQ(JoinToWeldJoin(1), 5);
  EXPECT_EQ(JoinToWeldJoin(4), 2);
  EXPECT_EQ(JoinToWeldJoin(7), 1);
}

TEST(OutlineEffect, RingAroundAndInsideASquare) {
  struct Case {
    float Distance, Inset;
    bool Inward;
    TRect2D Bounds;
    float AreaMin, AreaMax;
    int32_t Side;
  };
  // A 10 x 10 square. Outward rings keep the source's corners rounded:
  // their areas lie between the round and the mitred corner.
  const Case cases[] = {
      {1, 0, false, {-1, -1, 11, 11}, 143.0f, 144.05f, -1},
      {1, 0.5f, false, {-1, -1, 11, 11}, 143.0f - 121.0f, 144.05f - 120.7f, -1},
      {2, 1, true, {1, 1, 9, 9}, 27.9f, 28.1f, 1},
      {2, 0, true, {2, 2, 8, 8}, 35.9f, 36.1f, 1},
  };
  for (const Case& c : cases) {
    const auto outline = MakeRef<TGeoOutlineEffect>(RectSource({{0, 0, 10, 10}}));
    outline->SetFloat(TGeoOutlineEffect::kSlotDistance, c.Distance);
    outline->SetFloat(TGeoOutlineEffect::kSlotInset, c.Inset);
    outline->SetBool(TGeoOutlineEffect::kSlotInward, c.Inward);
    const TRef<TCompoundGeo> ring = outline->GetResult();
    ASSERT_TRUE(ring) << c.Distance << " " << c.Inset;
    EXPECT_EQ(ring->GetCount(), 1);
    test::ExpectNear(outline->GetLocalBounds(), c.Bounds, kVectorTol);
    EXPECT_GT(TotalArea(ring.get()), c.AreaMin);
    EXPECT_LT(TotalArea(ring.get()), c.AreaMax);
    EXPECT_EQ(outline->GetStackSide(), c.Side);
  }
}

TEST(OutlineEffect, NoRingWhenTheInsetReachesTheOutline) {
  const auto outline = MakeRef<TGeoOutlineEffect>(RectSource({{0, 0, 10, 10}}));
  outline->SetFloat(TGeoOutlineEffect::kSlotDistance, 0.4f);
  outline->SetFloat(TGeoOutlineEffect::kSlotInset, 0.5f);
  EXPECT_FALSE(outline->GetResult());
  // Without a ring the bounds are the source's.
  test::ExpectNear(outline->GetLocalBounds(), {0, 0, 10, 10}, kVectorTol);
  outline->SetFloat(TGeoOutlineEffect::kSlotDistance, 0);
  outline->SetFloat(TGeoOutlineEffect::kSlotInset, 0);
  EXPECT_FALSE(outline->GetResult());
}

TEST(OutlineEffect, RelativePropertiesScaleWithTheSizeReference) {
  // A 300 x 30 bar has the size reference 30.
  const auto outline = MakeRef<TGeoOutlineEffect>(RectSource({{0, 0, 300, 30}}));
  ASSERT_FLOAT_EQ(outline->SizeRef, 30);
  EXPECT_TRUE(outline->SetPropData(TDataFloat(kPropFxDistanceRel, 0.1f)));
  EXPECT_FLOAT_EQ(outline->GetFloat(TGeoOutlineEffect::kSlotDistance), 3.0f);
  TDataList list;
  outline->GetPropList(list);
  float relative = 0;
  ASSERT_TRUE(list.Find(kPropFxDistanceRel) && list.Find(kPropFxDistanceRel)->GetFloat(relative));
  EXPECT_FLOAT_EQ(relative, 0.1f);
  // A source twice as large doubles the distance; a fresh source does not.
  outline->SetSource(RectSource({{0, 0, 600, 60}}), true);
  EXPECT_FLOAT_EQ(outline->GetFloat(TGeoOutlineEffect::kSlotDistance), 6.0f);
  EXPECT_FLOAT_EQ(outline->SizeRef, 60);
  outline->SetSource(RectSource({{0, 0, 300, 30}}), false);
  EXPECT_FLOAT_EQ(outline->GetFloat(TGeoOutlineEffect::kSlotDistance), 6.0f);
  EXPECT_FLOAT_EQ(outline->SizeRef, 30);
  // Gradients and textures are refused silently.
  EXPECT_TRUE(outline->SetFill(0x40000003));
  int32_t fill = 0;
  outline->GetFill(fill);
  EXPECT_EQ(fill, 0);
}

TEST(OutlineEffect, PreviewCommitRebuildsAndAnEndedPreviewKeepsTheRing) {
  const auto outline = MakeRef<TGeoOutlineEffect>(RectSource({{0, 0, 10, 10}}));
  outline->SetFloat(TGeoOutlineEffect::kSlotDistance, 1);
  test::ExpectNear(outline->GetLocalBounds(), {-1, -1, 11, 11}, kVectorTol);
  outline->BeginParamPreview();
  outline->SetFloat(TGeoOutlineEffect::kSlotDistance, 2);
  EXPECT_FLOAT_EQ(outline->GetFloat(TGeoOutlineEffect::kSlotDistance), 1);
  const std::unique_ptr<TParamChanges> changes = outline->GetPendingChanges();
  ASSERT_TRUE(changes);
  outline->EndParamPreview();
  test::ExpectNear(outline->GetLocalBounds(), {-1, -1, 11, 11}, kVectorTol);
  outline->ApplyParamChanges(changes.get(), true);
  test::ExpectNear(outline->GetLocalBounds(), {-2, -2, 12, 12}, kVectorTol);
  outline->ApplyParamChanges(changes.get(), false);
  test::ExpectNear(outline->GetLocalBounds(), {-1, -1, 11, 11}, kVectorTol);
}

TEST(DropShadow, MovesTheSourceByTheOffsetAndCutsTheGap) {
  // A 10 x 10 square: size reference 10, offsets of a quarter move by 2.5.
  const auto drop = MakeRef<TGeoBlockShadowEffect>(RectSource({{0, 0, 10, 10}}), true);
  EXPECT_EQ(drop->GetEffectKind(), kEffectDropShadow);
  drop->SetFloat(TGeoBlockShadowEffect::kSlotGap, 0);
  test::ExpectNear(drop->GetLocalBounds(), {2.5f, 2.5f, 12.5f, 12.5f}, kVectorTol);
  EXPECT_NEAR(TotalArea(drop->GetResult().get()), 100, 0.1f);
  // A gap of 1 cuts the overlap with the source grown by 1: 8.5 x 8.5 of
  // the shadow go, less the rounded corner of the grown source.
  drop->SetFloat(TGeoBlockShadowEffect::kSlotGap, 1);
  drop->Invalidate();
  const float area = TotalArea(drop->GetResult().get());
  EXPECT_GT(area, 100 - 8.5f * 8.5f);
  EXPECT_LT(area, 100 - 8.5f * 8.5f + 0.25f);
  EXPECT_EQ(drop->GetStackSide(), -1);
  // Both offsets 0: no shadow.
  drop->SetFloat(TGeoBlockShadowEffect::kSlotHorzOffset, 0);
  drop->SetFloat(TGeoBlockShadowEffect::kSlotVertOffset, 0);
  drop->Invalidate();
  EXPECT_FALSE(drop->GetResult());
}

TEST(DropShadow, KeepsOnlyTheColourBitsOfItsFill) {
  const auto drop = MakeRef<TGeoBlockShadowEffect>(RectSource({{0, 0, 10, 10}}), true);
  for (const uint32_t fill : {0x20123456u, 0x30123456u}) {
    drop->SetFill(static_cast<int32_t>(fill));
    drop->Invalidate();
    EXPECT_EQ(drop->GetResult()->GetCurve(0)->Color, 0x10123456u);
  }
}

TEST(BlockShadow, SweepsTheGrownSourceTowardsTheOffset) {
  const auto block = MakeRef<TGeoBlockShadowEffect>(RectSource({{0, 0, 10, 10}}), false);
  block->SetFloat(TGeoBlockShadowEffect::kSlotGap, 0);
  block->SetFloat(TGeoBlockShadowEffect::kSlotDistance, 1);
  // The grown square (-1 .. 11) has the size reference 12: the far end
  // lies 3 further in x and y.
  test::ExpectNear(block->GetLocalBounds(), {-1, -1, 14, 14}, kVectorTol);
  // Grown square plus the two parallelograms of the sweep, less the
  // rounded corners the sweep does not reach.
  const float area = TotalArea(block->GetResult().get());
  EXPECT_GT(area, 144 + 2 * 36 - 1.0f);
  EXPECT_LT(area, 144 + 2 * 36 + 0.05f);
  // Scale 1 and no offset: the grown source alone, with the gap as a hole.
  block->SetFloat(TGeoBlockShadowEffect::kSlotHorzOffset, 0);
  block->SetFloat(TGeoBlockShadowEffect::kSlotVertOffset, 0);
  block->SetFloat(TGeoBlockShadowEffect::kSlotGap, 0.5f);
  block->Invalidate();
  test::ExpectNear(block->GetLocalBounds(), {-1, -1, 11, 11}, kVectorTol);
  const float ring = TotalArea(block->GetResult().get());
  EXPECT_GT(ring, 143.0f - 121.0f);
  EXPECT_LT(ring, 144.05f - 120.7f);
}

TEST(BlockShadow, FillOnlyCommitRecoloursWithoutRebuilding) {
  const auto block = MakeRef<TGeoBlockShadowEffect>(RectSource({{0, 0, 10, 10}}), false);
  const TRef<TCompoundGeo> before = block->GetResult();
  ASSERT_TRUE(before);
  block->BeginParamPreview();
  block->SetFill(0x10FF0000);
  block->CommitParams();
  const TRef<TCompoundGeo> after = block->GetResult();
  EXPECT_EQ(after.get(), before.get());
  EXPECT_EQ(after->GetCurve(0)->Color, 0x10FF0000u);
  block->BeginParamPreview();
  block->SetFloat(TGeoBlockShadowEffect::kSlotFarScale, 0.5f);
  block->CommitParams();
  EXPECT_NE(block->GetResult().get(), before.get());
}

TEST(BlockShadow, TransformMovesTheCentreByTheOffset) {
  const TBlockTransform t = GetBlockTransform({0, 0, 20, 10}, {0.5f, -1}, 0.5f);
  // Size reference 10: the centre (10, 5) goes to (15, -5) at half size.
  const TPoint2D c = t.Map({10, 5});
  EXPECT_FLOAT_EQ(c.X, 15);
  EXPECT_FLOAT_EQ(c.Y, -5);
  const TRect2D far = t.MapRect({0, 0, 20, 10});
  EXPECT_FLOAT_EQ(far.Right - far.Left, 10);
  // A straight piece has no silhouette point; a closed one neither.
  EXPECT_EQ(SilhouetteParam({0, 0}, {5, 0}, {10, 0}, 1, t), -1);
  EXPECT_EQ(SilhouetteParam({0, 0}, {5, 5}, {0, 0}, 1, t), -1);
  // A half circle swept sideways turns at its top.
  const TBlockTransform side = GetBlockTransform({0, 0, 10, 10}, {1, 0}, 1);
  EXPECT_NEAR(SilhouetteParam({0, 0}, {5, 5}, {10, 0}, 1, side), 0.5f, 1e-4f);
}

TEST(MultiOutline, ModesGiveBandsOutlinesOrAColourRun) {
  struct Case {
    int32_t Count, Mode;
    bool Inline;
    int32_t Curves;
    bool Filled;
  };
  const Case cases[] = {
      {3, 0, false, 2, true},   // four contours in two bands
      {2, 0, false, 2, true},   // a solid band and one ring
      {3, 1, false, 3, false},  // three stroked outlines
      {3, 2, false, 3, true},   // three stacked shapes
      {7, 0, true, 4, true},    // eight contours inside in four bands
      {0, 0, false, 0, true},   // nothing
  };
  for (const Case& c : cases) {
    const auto multi = MakeRef<TGeoMultiOutlineEffect>(RectSource({{0, 0, 100, 100}}), c.Inline);
    multi->SetInt(TGeoMultiOutlineEffect::kSlotCount, c.Count);
    multi->SetInt(TGeoMultiOutlineEffect::kSlotMode, c.Mode);
    const TRef<TCompoundGeo> result = multi->GetResult();
    ASSERT_EQ(result ? result->GetCount() : 0, c.Curves) << c.Count << " " << c.Mode;
    if (result) {
      EXPECT_EQ(result->GetCurve(0)->Filled, c.Filled);
    }
  }
  const auto multi = MakeRef<TGeoMultiOutlineEffect>(RectSource({{0, 0, 100, 100}}), false);
  // Defaults: first distance 0 and steps of 5: the outer band reaches 15.
  test::ExpectNear(multi->GetLocalBounds(), {-15, -15, 115, 115}, kVectorTol);
  EXPECT_EQ(multi->GetStackSide(), -1);
}

TEST(MultiOutline, AStepCountIsHeldWhereReadersTakeIt) {
  const auto multi = MakeRef<TGeoMultiOutlineEffect>(RectSource({{0, 0, 100, 100}}), false);
  for (const auto& [typed, kept] : {std::pair{100, 100}, {101, 100}, {5000000, 100}, {-3, 0}, {7, 7}}) {
    EXPECT_TRUE(multi->SetPropData(TDataInt(kPropFxCount, typed)));
    EXPECT_EQ(multi->GetInt(TGeoMultiOutlineEffect::kSlotCount), kept) << typed;
    EXPECT_TRUE(multi->ParamsInRange()) << typed;
  }
}

TEST(MultiOutline, ColourRunMixesInLinearLight) {
  const auto multi = MakeRef<TGeoMultiOutlineEffect>(nullptr, false);
  multi->SetInt(TGeoMultiOutlineEffect::kSlotFill, 0x10FF0000);
  multi->SetInt(TGeoMultiOutlineEffect::kSlotSecondFill, 0x100000FF);
  EXPECT_EQ(multi->RunColor(1), 0x10FF0000u);
  EXPECT_EQ(multi->RunColor(3), 0x100000FFu);
  // Halfway: 255 * 0.5^0.42 = 191 in red and blue.
  EXPECT_EQ(multi->RunColor(2), 0x10BF00BFu);
}

TEST(EffectEngine, CombinedGeometryStacksCopiesOfTheResultAndTheSourceAsTheKindSays) {
  struct Case {
    const char* Name;
    std::function<TRef<TGeoEffect>(TRef<TCompoundGeo>)> Make;
    int32_t ResultCurves;
    bool SourceFirst;
  };
  const auto outline = [](float distance, bool inward) {
    return [=](TRef<TCompoundGeo> source) {
      const auto e = MakeRef<TGeoOutlineEffect>(std::move(source));
      e->SetFloat(TGeoOutlineEffect::kSlotDistance, distance);
      e->SetBool(TGeoOutlineEffect::kSlotInward, inward);
      return TRef<TGeoEffect>(e);
    };
  };
  const auto multi = [](bool isInline, int32_t count) {
    return [=](TRef<TCompoundGeo> source) {
      const auto e = MakeRef<TGeoMultiOutlineEffect>(std::move(source), isInline);
      e->SetInt(TGeoMultiOutlineEffect::kSlotCount, count);
      return TRef<TGeoEffect>(e);
    };
  };
  const auto kind = [](int32_t k) { return [=](TRef<TCompoundGeo> source) { return CreateEffectEngine(k, source); }; };
  // Two 10 x 10 squares side by side as the source.
  const Case cases[] = {
      {"outline", outline(1, false), 1, false},
      // An inward ring is painted in front of the source but still comes first.
      {"inward outline", outline(1, true), 1, false},
      {"no ring", outline(0, false), 0, false},
      {"block shadow", kind(kEffectBlockShadow), 1, false},
      {"drop shadow", kind(kEffectDropShadow), 1, false},
      {"multi-outline", multi(false, 3), 2, false},
      {"multi-inline", multi(true, 3), 2, true},
      {"multi-outline without contours", multi(false, 0), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRef<TGeoEffect> effect = c.Make(RectSource({{0, 0, 10, 10}, {20, 0, 30, 10}}));
    const TRef<TCompoundGeo> combined = effect->GetCombinedGeometry();
    ASSERT_TRUE(combined);
    // Built on demand: the result is there now.
    const TRef<TCompoundGeo> result = effect->GetResult();
    ASSERT_EQ(result ? result->GetCount() : 0, c.ResultCurves);
    std::vector<const TGeoCurve*> expected;
    const auto take = [&](const TCompoundGeo* from) {
      for (int32_t i = 0; from && i < from->GetCount(); ++i) expected.push_back(from->GetCurve(i));
    };
    take(c.SourceFirst ? effect->GetSource() : result.get());
    take(c.SourceFirst ? result.get() : effect->GetSource());
    ASSERT_EQ(combined->GetCount(), static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < combined->GetCount(); ++i) {
      const TGeoCurve* curve = combined->GetCurve(i);
      EXPECT_NE(curve, expected[i]) << "a copy, not the engine's own curve " << i;
      test::ExpectNear(curve->GetBounds(), expected[i]->GetBounds(), kVectorTol);
      EXPECT_NEAR(curve->GetArea(), expected[i]->GetArea(), kVectorTol) << i;
      EXPECT_EQ(curve->Color, expected[i]->Color) << i;
    }
  }
  // The raster kinds give no curves; nor does an engine without a source.
  for (int32_t k = kEffectSoftShadow; k <= kEffectReflection; ++k)
    EXPECT_FALSE(CreateEffectEngine(k, RectSource({{0, 0, 10, 10}}))->GetCombinedGeometry()) << k;
  const TRef<TCompoundGeo> none = MakeRef<TGeoOutlineEffect>(nullptr)->GetCombinedGeometry();
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetCount(), 0);
}

TEST(EffectEngine, FillsAreReportedAndReplacedThroughTheEffectsOwnFill) {
  struct Case {
    int32_t Kind;
    bool HasFill;
  };
  // The contours' colours are no fill of the fill machinery.
  for (const Case c : {Case{kEffectOutline, true}, Case{kEffectDropShadow, true}, Case{kEffectMultiOutline, false}}) {
    SCOPED_TRACE(c.Kind);
    const TRef<TGeoEffect> effect = CreateEffectEngine(c.Kind, RectSource({{0, 0, 10, 10}}));
    effect->SetFill(0x10123456);
    std::vector<int32_t> reported;
    effect->EnumFills([&](int32_t ref) { reported.push_back(ref); });
    EXPECT_EQ(reported, c.HasFill ? std::vector<int32_t>{0x10123456} : std::vector<int32_t>{});
    effect->ReplaceFill([](int32_t ref) { return ref + 1; });
    int32_t fill = 0;
    EXPECT_EQ(effect->GetFill(fill), c.HasFill);
    if (c.HasFill) {
      EXPECT_EQ(fill, 0x10123457);
    }
    // No callback: nothing is called and nothing changes.
    effect->EnumFills({});
    effect->ReplaceFill({});
    if (c.HasFill) {
      EXPECT_TRUE(effect->GetFill(fill) && fill == 0x10123457);
    }
  }
}

TEST(EffectRecord, EveryKindRoundTripsItsUnitsSizeAndSlots) {
  for (int32_t kind = 1; kind <= 10; ++kind) {
    const TRef<TGeoEffect> engine = CreateEffectEngine(kind, RectSource({{0, 0, 40, 20}}));
    engine->RelativeUnits = false;
    engine->GetEditParams().SetInt(0, 3);
    TDataStream out(std::make_unique<TMemoryStream>());
    ASSERT_TRUE(WriteEffectRecord(out, *engine));
    EXPECT_EQ(out.GetSize(), 9 + 4 * engine->GetParams().GetCount());
    out.SetPosition(0);
    const TRef<TGeoEffect> back = ReadEffectRecord(out, nullptr);
    ASSERT_TRUE(back) << kind;
    EXPECT_EQ(back->GetEffectKind(), kind);
    EXPECT_FALSE(back->RelativeUnits);
    EXPECT_FLOAT_EQ(back->SizeRef, 20);
    EXPECT_EQ(back->GetParams().Slots, engine->GetParams().Slots);
  }
}

TEST(EffectRecord, DamagedRecordsAreRefused) {
  auto record = [](int32_t kind, float sizeRef, int32_t slots, int32_t count = 3) {
    TDataStream s(std::make_unique<TMemoryStream>());
    s.WriteInteger(kind);
    s.WriteByte(1);
    s.WriteSingle(sizeRef);
    for (int32_t i = 0; i < slots; ++i) s.WriteInteger(i == 4 ? count : 0);
    s.SetPosition(0);
    return ReadEffectRecord(s, nullptr);
  };
  EXPECT_TRUE(record(4, 10, 7));
  EXPECT_FALSE(record(4, 10, 6));            // a slot missing
  EXPECT_FALSE(record(11, 10, 7));           // no such kind
  EXPECT_FALSE(record(4, 0, 7));             // no size reference
  EXPECT_FALSE(record(4, 1e-39f, 7));        // below any size the program measures
  EXPECT_TRUE(record(4, 1, 7));
  EXPECT_FALSE(record(4, std::nanf(""), 7));  // not a number
  EXPECT_FALSE(record(4, 10, 7, 1 << 30));   // more steps than any effect takes
  TDataStream empty(std::make_unique<TMemoryStream>());
  EXPECT_FALSE(ReadEffectRecord(empty, nullptr));
}

}  // namespace
}  // namespace zn
