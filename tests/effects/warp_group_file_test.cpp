// Warp groups through the native document file and the clipboard bundle.
#include <gtest/gtest.h>

#include "document/curve_object/curve_obj_fakes.h"
#include "app/clipboard/global_clipboard.h"
#include "document/file/clipboard_object.h"
#include "document/file/doc_file_fixture.h"
#include "document/persist/persist_fakes.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_kinds.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// Sends a sample warp group through the saved document bytes, a single object record and the
// clipboard bundle, and compares what comes back with the original. The link classes are
// registered after the base fixture is set up and before a test body runs. The document and
// clipboard tests share one sample and one comparison; the record test cuts the sample's own saved
// state short to see how loading fails.
class WarpGroupFile : public test::DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    RegisterCurveLinkClass();
    RegisterWarpGroupLinkClass();
  }
  // A skirt warp group around a 10 x 10 square, preset 2.
  static TRef<TznWarpGroup> SampleGroup() {
    auto group = MakeRef<TznWarpGroup>();
    TRef<TWarpShape> warp = NewWarpOfType(kWarpSkirtType);
    SetUpWarpForRect(*warp, {0, 0, 10, 10});
    warp->LoadPreset(2);
    group->State->SetWarpShape(warp);
    group->AddChild(NewCurveObject(test::Squares(1)).Detach(), -1, false);
    return group;
  }
  // Compares both the stored values and their effect: the top middle of the 10 x 10 box, (5, 0),
  // has to map to exactly the same point through both warps. A failed ASSERT leaves only this
  // helper, not the calling test.
  static void ExpectSameWarp(const TznWarpGroup& a, const TznWarpGroup& b) {
    ASSERT_TRUE(a.GetWarp() && b.GetWarp());
    EXPECT_EQ(a.GetObjKind(), b.GetObjKind());
    EXPECT_EQ(a.GetWarp()->GetParams()->Slots, b.GetWarp()->GetParams()->Slots);
    EXPECT_EQ(a.GetWarp()->SourceBounds, b.GetWarp()->SourceBounds);
    EXPECT_EQ(a.GetWarp()->SrcJtm, b.GetWarp()->SrcJtm);
    EXPECT_EQ(a.GetChildCount(), b.GetChildCount());
    TPoint2D p, q;
    a.MapPoint({5, 0}, p);
    b.MapPoint({5, 0}, q);
    EXPECT_EQ(p, q);
  }
};

TEST_F(WarpGroupFile, WarpGroupsRoundTripThroughTheDocumentFile) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  TRef<TznWarpGroup> group = SampleGroup();
  // The page is handed a reference of its own, so the local one keeps the group alive for the
  // comparison after loading.
  page->AddChild(TRef<TznWarpGroup>(group).Detach(), -1, false);
  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  auto* back = dynamic_cast<TznWarpGroup*>(loaded->PageList->GetPage(0)->GetChildObj(0));
  ASSERT_NE(back, nullptr);
  ExpectSameWarp(*group, *back);
  // A fixed number from the sample's preset, so two groups that are equal but both wrong do not
  // pass.
  EXPECT_EQ(back->GetWarp()->GetParams()->GetFloat(8), -80);
}

TEST_F(WarpGroupFile, DamagedStateRefusesTheObjectAndMissingStateGivesAnEmptyOne) {
  TRef<TznWarpGroup> group = SampleGroup();
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  ASSERT_TRUE(group->SaveStream(stream, 1));
  EXPECT_FALSE(group->SaveStream(stream, 2));
  std::vector<uint8_t> content = bytes.Bytes();
  // Half the state is left: the block exists but ends too early, which must give no object at all.
  content.resize(content.size() / 2);
  auto blocks = MakeRef<test::TMemoryBlocks>();
  std::unique_ptr<TDataStream> out = blocks->NewBlock(1);
  out->WriteBuffer(content.data(), content.size());
  TObjDataRec rec{kTypeCodeWarpGroup};
  rec.Block(1) = blocks->CommitBlock(std::move(out), true);
  EXPECT_EQ(TznWarpGroup::LoadLinkObj(&rec, blocks.get()), nullptr);
  // Block number 0 stands for no stored state. Unlike a damaged block, this still gives a group,
  // with object kind 0 as it has no warp.
  rec.Block(1) = 0;
  const TRef<TZnLink> empty = TznWarpGroup::LoadLinkObj(&rec, blocks.get());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetObjKind(), 0);
  TObjDataRec other{kTypeCodeImage};
  EXPECT_EQ(TznWarpGroup::LoadLinkObj(&other, blocks.get()), nullptr);
}

TEST_F(WarpGroupFile, ClipboardBundleCarriesTheWarp) {
  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  TRef<TznWarpGroup> group = SampleGroup();
  // The list gets a clone, leaving the sample untouched for comparison with the pasted group.
  objects->Add(group->Clone().Detach());
  const auto bundle = MakeRef<TClipboardObject>(std::move(objects), MakeRef<TDocResourceList>());
  const TRef<TClipboardObject> read = ReadClipboardBundle(WriteClipboardBundle(*bundle), MillimetreWorkSpace());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetObjectCount(), 1);
  auto* pasted = dynamic_cast<TznWarpGroup*>(read->GetObject(0));
  ASSERT_NE(pasted, nullptr);
  ExpectSameWarp(*group, *pasted);
}

}  // namespace
}  // namespace zn
