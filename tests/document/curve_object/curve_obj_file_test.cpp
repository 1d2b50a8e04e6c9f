// The curve object in stored records and document files; a record without
// its curve loads as an empty curve that every operation copes with.
#include <gtest/gtest.h>

#include "curve_obj_fakes.h"
#include "document/file/doc_file_fixture.h"
#include "foundation/data/data_list.h"

namespace zn {
namespace {

// The tests write an object's streams into memory blocks, put the block numbers into a record and
// load an object from that record. This allows records to be damaged or left incomplete one block
// at a time.
class CurveRecord : public ::testing::Test {
 protected:
  // A block of Kind holding Bytes; its number.
  int32_t Block(int32_t kind, const std::vector<uint8_t>& bytes) {
    std::unique_ptr<TDataStream> stream = blocks->NewBlock(kind);
    stream->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return blocks->CommitBlock(std::move(stream), true);
  }
  // The stream Kind of Obj as written.
  static std::vector<uint8_t> Stream(TznCurveObj& obj, int32_t kind) {
    // Keeps a reference to the memory stream that the data stream takes over, and copies the bytes
    // out before both go. It expects the object to have such a stream; an empty curve has none of
    // kind 3.
    auto memory = std::make_unique<TMemoryStream>();
    TMemoryStream& bytes = *memory;
    TDataStream stream(std::move(memory));
    EXPECT_TRUE(obj.SaveStream(stream, kind));
    return bytes.Bytes();
  }
  TRef<TznCurveObj> Load(const TObjDataRec& rec) {
    TRef<TZnLink> link = TznCurveObj::LoadLinkObj(&rec, blocks.get());
    auto* curve = dynamic_cast<TznCurveObj*>(link.get());
    // A loaded link that is not a curve would become null in the cast and pass for a refused
    // record, so the two must agree.
    EXPECT_EQ(link != nullptr, curve != nullptr);
    return TRef<TznCurveObj>(curve);
  }
  TRef<test::TMemoryBlocks> blocks = MakeRef<test::TMemoryBlocks>();
};

// A block that exists but cannot be read makes the whole load fail. That includes a curve block
// cut off before its first node, which differs from a record that names no curve block at all.
TEST_F(CurveRecord, WrongTypeOrUnreadableStreamsGiveNothing) {
  const TRef<TznCurveObj> source = NewCurveObject(test::Squares(2));
  const std::vector<uint8_t> state = Stream(*source, 1);
  const std::vector<uint8_t> curve = Stream(*source, 3);
  const struct {
    const char* What;
    int32_t TypeCode;
    std::vector<uint8_t> State, Curve;
    bool Loads;
  } cases[] = {
      {"whole", kTypeCodeCurve, state, curve, true},
      {"type 101", kTypeCodeImage, state, curve, false},
      {"state cut short", kTypeCodeCurve, {state.begin(), state.begin() + 90}, curve, false},
      {"state of garbage", kTypeCodeCurve, {1, 2, 3, 4, 5, 6, 7, 8}, curve, false},
      {"curve cut short", kTypeCodeCurve, state, {curve.begin(), curve.begin() + 80}, false},
      {"curve of no nodes", kTypeCodeCurve, state, {curve.begin(), curve.begin() + 76}, false},
  };
  for (const auto& c : cases) {
    TObjDataRec rec{c.TypeCode};
    rec.Block(1) = Block(1, c.State);
    rec.Block(3) = Block(3, c.Curve);
    // The counter runs on over all cases, so it is taken after both blocks are written and just
    // before the load.
    const int32_t served = blocks->Served;
    const TRef<TznCurveObj> obj = Load(rec);
    EXPECT_EQ(obj != nullptr, c.Loads) << c.What;
    EXPECT_EQ(blocks->Released, blocks->Served) << c.What << ": every stream handed back";
    if (c.TypeCode != kTypeCodeCurve) {
      // The type code is checked before any stream is asked for.
      EXPECT_EQ(blocks->Served, served) << c.What;
    }
  }
}

TEST_F(CurveRecord, LoadedCurveTakesThePlacementOfTheState) {
  const TAffineMatrix placement{10, 20, 2, 0, 0, 2};
  const TRef<TznCurveObj> source = NewCurveObject(test::Squares(1, &placement));
  source->GetFillData().Name.SetText(u"Logo");
  // The stored curve header holds another matrix than the state.
  const TAffineMatrix stale{99, 99, 1, 0, 0, 1};
  // Changes the matrix of the curve alone. The object's state keeps the placement, so the two
  // streams written below disagree.
  source->GetCurve()->SetMatrix(stale);
  TObjDataRec rec{kTypeCodeCurve, 4, 2};
  rec.Block(1) = Block(1, Stream(*source, 1));
  rec.Block(3) = Block(3, Stream(*source, 3));
  const TRef<TznCurveObj> obj = Load(rec);
  ASSERT_NE(obj, nullptr);
  // The state wins over the curve's header, and the curve's matrix is set to match, so that
  // drawing and bounds work from one placement.
  EXPECT_EQ(obj->GetCurve()->GetMatrix(), obj->GetPlacement());
  EXPECT_EQ(obj->GetPlacement(), placement);
  EXPECT_EQ(obj->GetCurve()->GetNodes(), source->GetCurve()->GetNodes());
  EXPECT_EQ(obj->GetFillData().Name.GetText(), u"Logo");
  EXPECT_EQ(obj->StoredRecord, rec);
  // The 10-unit square is doubled and moved: 10 + 2 x 10 = 30 and 20 + 2 x 10 = 40.
  EXPECT_EQ(obj->GetBounds(nullptr), (TRect2D{10, 20, 30, 40}));
}

TEST_F(CurveRecord, RecordWithoutCurveLoadsAsAnEmptyCurve) {
  TObjDataRec rec{kTypeCodeCurve};
  // Only block 1 is filled in. The number for block 3 stays 0, which means no curve was stored and
  // is not an error.
  rec.Block(1) = Block(1, Stream(*NewCurveObject(test::Squares(1)), 1));
  const TRef<TznCurveObj> obj = Load(rec);
  ASSERT_NE(obj, nullptr);
  // The object still gets a curve, one without nodes, so code that uses GetCurve after a load need
  // not handle null.
  ASSERT_NE(obj->GetCurve(), nullptr);
  EXPECT_EQ(obj->GetCurve()->GetControlPtCount(), 0);

  // Every operation that needs a curve copes with an empty one.
  EXPECT_FALSE(RectIsValid(obj->GetBounds(nullptr)));
  EXPECT_FALSE(RectIsValid(obj->GetDrawBounds(nullptr, 2)));
  EXPECT_EQ(obj->HitTest(0, {0, 0}, 1), 0);
  const TRef<IMatrix> m = AffineToIMatrix({1, 2, 2, 0, 0, 2});
  obj->ApplyTransform(m.get(), 1);
  // Runs a whole preview in its order, with both values of the update flag, because each stage
  // might reach for a first node that does not exist.
  obj->BeginPreview();
  obj->PreviewUpdated(true);
  obj->PreviewUpdated(false);
  obj->CommitPreview();
  obj->EndPreview();
  TDataList list;
  obj->GetPropList(list, 0);
  EXPECT_TRUE(list.Contains(1345));
  EXPECT_TRUE(obj->GetCurves().empty());
  // Unlike GetCurves, which gives an empty list, the wrap outline still has one entry for a curve
  // without nodes.
  EXPECT_EQ(obj->GetWrapOutline()->GetCount(), 1);
  auto root = MakeRef<TcmfGroup>();
  obj->BuildOutputNode(*root, 1);
  // With nothing to draw, no child is added to the output, so it gets no empty node.
  EXPECT_EQ(root->GetChildCount(), 0);
  EXPECT_NE(obj->GetGeometryCRC(), 1u);
  EXPECT_EQ(obj->GetDisplayName(), "Curve, (0 Nodes.)");
  // It stores no curve block and loads back the same way.
  auto memory = std::make_unique<TMemoryStream>();
  TDataStream stream(std::move(memory));
  EXPECT_FALSE(obj->SaveStream(stream, 3));
  EXPECT_FALSE(obj->SaveStream(stream, 2));
}

class CurveFile : public test::DocFileFixture {
 protected:
  // The curve class has to be registered before a file is loaded, so that the loader can make
  // curve objects from their records.
  void SetUp() override {
    DocFileFixture::SetUp();
    RegisterCurveLinkClass();
  }
};

TEST_F(CurveFile, CurvesRoundTripThroughTheDocumentFile) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  const TAffineMatrix placement{5, 5, 1, 0, 0, 1};
  TRef<TznCurveObj> curve = NewCurveObject(test::Squares(3, &placement));
  curve->GetFillData().Name.SetText(u"Sign");
  // Written straight into its slot and read back through GetFillRef after loading, which also
  // checks that both mean the same value.
  curve->GetFillData().FillStyle->SetParam(kFillRefSlot, 0x10FF0000);
  page->AddChild(curve.Detach(), -1, false);
  page->AddChild(NewCurveObject(nullptr).Detach(), -1, false);  // an empty curve too

  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  TZnLink* loadedPage = loaded->PageList->GetPage(0);
  ASSERT_EQ(loadedPage->GetChildCount(), 2);
  auto* back = dynamic_cast<TznCurveObj*>(loadedPage->GetChildObj(0));
  // Detach emptied the local reference when the page took the curve, so the original is fetched
  // from the page again.
  auto* source = dynamic_cast<TznCurveObj*>(page->GetChildObj(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetCurve()->GetNodes(), source->GetCurve()->GetNodes());
  EXPECT_EQ(back->GetPlacement(), placement);
  EXPECT_EQ(back->GetFillData().Name.GetText(), u"Sign");
  EXPECT_EQ(back->GetFillRef(false), 0x10FF0000);
  auto* empty = dynamic_cast<TznCurveObj*>(loadedPage->GetChildObj(1));
  ASSERT_NE(empty, nullptr);
  // The empty curve keeps its place as the second child; it is neither dropped on saving nor
  // refused on loading.
  EXPECT_EQ(empty->GetCurve()->GetControlPtCount(), 0);
}

}  // namespace
}  // namespace zn
