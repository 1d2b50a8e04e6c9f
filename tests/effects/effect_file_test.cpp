// Effect groups and effect objects in the document file: what is saved
// loads back identically, and a damaged stored block is refused.
#include <gtest/gtest.h>

#include "document/curve_object/curve_obj_fakes.h"
#include "document/file/doc_file_fixture.h"
#include "effect_test_support.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"
#include "effects/vector/block_shadow_effect.h"
#include "effects/vector/outline_effect.h"
#include "foundation/stream/stream.h"

namespace zn::test {
namespace {

class EffectFile : public DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    RegisterCurveLinkClass();
    RegisterEffectLinkClasses();
  }
  // What a document does when it is first shown: every object is added.
  static void Show(TZnDocument* doc) {
    doc->ModifyChildrenStatus({lsAdded}, true, true, true);
    doc->UpdateState(kUpdateRebuild);
  }
  // A group of a 10 x 10 square with a drop shadow, an outline of distance
  // 1 and a soft shadow, on a new document's page.
  TZnDocument* SampleDocument() {
    TZnDocument* doc = NewDocument();
    TznPageObj* page = doc->AddPage({210, 297});
    auto* group = new TznEffectGroup;
    page->AddChild(group, -1, false);
    for (const int32_t kind : {kEffectDropShadow, kEffectOutline})
      group->AddChild(TznEffectObj::Create(kind, nullptr).Detach(), -1, false);
    group->AddChild(NewCurveObject(Squares(1)).Detach(), -1, false);
    TRef<TznEffectObj> soft = TznEffectObj::Create(kEffectSoftShadow, nullptr);
    soft->GetEngine()->SetInt(26, 0x1234);
    group->AddChild(soft.Detach(), -1, false);
    Show(doc);
    TGeoEffect* outline = AsEffectObj(group->GetChildObj(1))->GetEngine();
    outline->SetFloat(TGeoOutlineEffect::kSlotDistance, 1);
    outline->Invalidate();
    group->UpdateEffects();
    return doc;
  }
};

TEST_F(EffectFile, GroupsAndEffectsRoundTripThroughTheDocumentFile) {
  TZnDocument* doc = SampleDocument();
  auto* group = dynamic_cast<TznEffectGroup*>(doc->PageList->GetPage(0)->GetChildObj(0));
  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  Show(loaded);
  auto* back = dynamic_cast<TznEffectGroup*>(loaded->PageList->GetPage(0)->GetChildObj(0));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetChildCount(), 4);
  EXPECT_EQ(back->GetSourceCount(), 1);
  for (const int32_t i : {0, 1, 3}) {
    TGeoEffect* was = AsEffectObj(group->GetChildObj(i))->GetEngine();
    TGeoEffect* is = AsEffectObj(back->GetChildObj(i))->GetEngine();
    ASSERT_NE(is, nullptr);
    EXPECT_EQ(is->GetEffectKind(), was->GetEffectKind());
    EXPECT_EQ(is->RelativeUnits, was->RelativeUnits);
    EXPECT_FLOAT_EQ(is->SizeRef, was->SizeRef);
    EXPECT_EQ(is->GetParams().Slots, was->GetParams().Slots);
    const TRect2D a = AsEffectObj(group->GetChildObj(i))->GetDrawBounds(nullptr, 0);
    const TRect2D b = AsEffectObj(back->GetChildObj(i))->GetDrawBounds(nullptr, 0);
    EXPECT_NEAR(a.Left, b.Left, 1e-3f);
    EXPECT_NEAR(a.Right, b.Right, 1e-3f);
  }
  EXPECT_EQ(AsEffectObj(back->GetChildObj(3))->GetEngine()->GetInt(26), 0x1234);
}

// The stored block of an effect object, written and read on its own.
std::vector<uint8_t> StoredBlock(TznEffectObj& effect) {
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  EXPECT_TRUE(effect.SaveStream(stream, 1));
  return bytes.Bytes();
}

bool LoadsFrom(const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  TDataStream stream(std::move(memory));
  stream.SetPosition(0);
  return MakeRef<TznEffectObj>()->LoadStream(stream);
}

TEST_F(EffectFile, StoredBlockKeepsAStandInSourceUntilTheGroupUpdates) {
  const TRef<TCompoundGeo> source = RectSource({{0, 0, 40, 20}});
  TRef<TznEffectObj> effect = TznEffectObj::Create(kEffectBlockShadow, source);
  effect->SetPlacement({5, 6, 1, 0, 0, 1});
  const std::vector<uint8_t> bytes = StoredBlock(*effect);
  // Tag, kind, bounds, placement, engine record of 7 slots, tag.
  EXPECT_EQ(bytes.size(), (4 + 14) + 4 + 16 + 24 + 9 + 28 + (4 + 15));
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  TDataStream stream(std::move(memory));
  stream.SetPosition(0);
  auto back = MakeRef<TznEffectObj>();
  ASSERT_TRUE(back->LoadStream(stream));
  EXPECT_TRUE(back->StandInSource);
  EXPECT_EQ(back->GetCommittedPlacement(), (TAffineMatrix{5, 6, 1, 0, 0, 1}));
  EXPECT_EQ(back->GetEngine()->GetParams().Slots, effect->GetEngine()->GetParams().Slots);
  const TRect2D stand = back->GetEngine()->GetSource()->GetBounds();
  const TRect2D was = effect->GetEngine()->GetLocalBounds();
  EXPECT_FLOAT_EQ(stand.Right, was.Right);
  EXPECT_FLOAT_EQ(stand.Bottom, was.Bottom);
}

TEST_F(EffectFile, DamagedStoredBlocksAreRefused) {
  TRef<TznEffectObj> effect = TznEffectObj::Create(kEffectOutline, nullptr);
  const std::vector<uint8_t> bytes = StoredBlock(*effect);
  ASSERT_TRUE(LoadsFrom(bytes));
  // Cut short anywhere before the last slot.
  for (const size_t keep : {size_t{0}, size_t{3}, size_t{20}, bytes.size() - 16 - 4 - 1})
    EXPECT_FALSE(LoadsFrom({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep)})) << keep;
  // An unknown kind in the engine record.
  std::vector<uint8_t> unknown = bytes;
  const size_t recordKind = 4 + 14 + 4 + 16 + 24;
  unknown[recordKind] = 42;
  EXPECT_FALSE(LoadsFrom(unknown));
  // The loader answers no object for them.
  const auto blocks = MakeRef<TMemoryBlocks>();
  TObjDataRec rec{kTypeCodeEffectObj};
  EXPECT_EQ(TznEffectObj::LoadLinkObj(&rec, blocks.get()), nullptr);
}

}  // namespace
}  // namespace zn::test
