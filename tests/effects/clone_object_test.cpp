// The clone object in a document: it follows its source, keeps its copies'
// size, takes its layout properties, survives the native file (finding its
// source again by link number), refuses damaged blocks, and shows nothing
// once its source is gone.
#include <gtest/gtest.h>

#include <limits>

#include "document/curve_object/curve_obj_fakes.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/file/doc_file_fixture.h"
#include "document/parametric/placement_props.h"
#include "drawing/draw_surface32.h"
#include "foundation/document_lock.h"
#include "geometry/fill/fill_style.h"
#include "effects/clone/clone_obj.h"
#include "foundation/data/data_values.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

class CloneObject : public test::DocFileFixture {
 protected:
  void SetUp() override {
    DocFileFixture::SetUp();
    RegisterCurveLinkClass();
    RegisterCloneLinkClass();
    doc = NewDocument();
    page = doc->AddPage({210, 297});
  }
  // A 10 x 10 square at (0, 0).
  TznCurveObj* AddSquare() {
    auto* obj = NewCurveObject(test::Squares(1)).Detach();
    page->AddChild(obj, -1, false);
    return obj;
  }
  TZnCloneObj* AddClone(TZnLink* source, int32_t kind) {
    TRef<TZnLink> clone = MakeCloneOf(source, kind);
    if (!clone) return nullptr;
    auto* raw = static_cast<TZnCloneObj*>(clone.get());
    page->AddChild(clone.Detach(), -1, true);
    return raw;
  }
  // What a value typed in the inspector goes through: the preview takes it,
  // its changes make the undo step, and it is committed.
  static void SetThroughPreview(TZnCloneObj& clone, const TData& data) {
    clone.BeginPreview();
    EXPECT_TRUE(clone.SetPropData(&data));
    EXPECT_TRUE(clone.CreatePreviewData());
    clone.CommitPreview();
    clone.EndPreview();
  }
  static void Move(ISizeable& obj, float dx, float dy) { obj.ApplyTransform(AffineToIMatrix({dx, dy, 1, 0, 0, 1}).get(), 0); }
  static std::vector<uint8_t> BlockOf(TZnCloneObj& clone) {
    auto memory = std::make_unique<TMemoryStream>();
    TMemoryStream& bytes = *memory;
    TDataStream stream(std::move(memory));
    EXPECT_TRUE(clone.SaveStream(stream, 1));
    return bytes.Bytes();
  }
  static TRef<TZnLink> LoadBlock(const std::vector<uint8_t>& content) {
    auto blocks = MakeRef<test::TMemoryBlocks>();
    std::unique_ptr<TDataStream> out = blocks->NewBlock(1);
    out->WriteBuffer(content.data(), content.size());
    TObjDataRec rec{kTypeCodeClone};
    rec.Block(1) = blocks->CommitBlock(std::move(out), true);
    return TZnCloneObj::LoadLinkObj(&rec, blocks.get());
  }

  TZnDocument* doc = nullptr;
  TznPageObj* page = nullptr;
};

TEST_F(CloneObject, FollowsItsSourcesEditsAndKeepsTheCopySize) {
  TznCurveObj* square = AddSquare();
  TZnCloneObj* clone = AddClone(square, kCloneSingle);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetObjKind(), 100);
  EXPECT_EQ(clone->RefSize, 10);
  Move(*clone, 50, 0);
  EXPECT_EQ(clone->GetBounds(nullptr), (TRect2D{50, 0, 60, 10}));
  // The source moves: the copy shows it where the clone is, unchanged.
  Move(*square, 0, 30);
  EXPECT_EQ(clone->GetBounds(nullptr), (TRect2D{50, 0, 60, 10}));
  // The source doubles its width: the copy keeps its larger side at 10.
  square->ApplyTransform(AffineToIMatrix({0, 0, 2, 0, 0, 1}).get(), 0);
  EXPECT_EQ(clone->GetBounds(nullptr), (TRect2D{50, 0, 60, 5}));
  // Its curves are the source's, through the copy transform.
  const TGeoCurveList curves = clone->GetCurves();
  ASSERT_EQ(curves.size(), 1u);
  const TPoint2D far = AffineTransformPt(curves[0]->GetMatrix(), AffineUntransformPt(square->GetPlacement(), {20, 40}));
  EXPECT_NEAR(far.X, 60, 1e-3);
  EXPECT_NEAR(far.Y, 5, 1e-3);
  // A clone of a clone is refused.
  EXPECT_FALSE(MakeCloneOf(clone, kCloneSingle));
}

TEST_F(CloneObject, DrawsTheSourceWhereTheCopiesAre) {
  CreateDocumentLock();
  TFillStyle red;
  red.SetParam(0, 0x10FF0000);
  auto* square = NewCurveObject(test::Squares(1), &red).Detach();
  page->AddChild(square, -1, false);
  TZnCloneObj* clone = AddClone(square, kCloneMatrix);
  clone->CloneData->SetBase(0, 30);  // 3 columns of 10 with no gap
  Move(*clone, 0, 20);
  // Only the clone is drawn, one pixel a unit, on white, on a band surface
  // as the views paint (its clip lies in device pixels).
  auto drawn = [&] {
    TDrawSurface32 surface(TRect{0, 0, 40, 40}, nullptr, nullptr, AffineToIMatrix({}).get());
    surface.Bitmap->FillRect(surface.Bitmap->BoundsRect(), 0xFFFFFFFF);
    EXPECT_TRUE(surface.InitGraphics());
    clone->Draw(surface);
    surface.FreeGraphics();
    TBitmap32 pixels(40, 40);
    surface.CopyDrawingArea(pixels);
    return pixels;
  };
  // Integer grid: the copies fill x 0..30, y 20..30; the source's own place
  // and the rest stay white.
  const TBitmap32 image = drawn();
  for (auto [x, y, filled] : {std::tuple{5, 25, true}, {15, 25, true}, {25, 25, true}, {35, 25, false},
                              {5, 5, false}, {15, 35, false}})
    EXPECT_EQ(image.Pixel(x, y) == 0xFFFF0000u, filled) << x << "," << y;
  // The source moves away: the clone draws the same.
  Move(*square, 100, 100);
  EXPECT_EQ(drawn().Pixel(25, 25), 0xFFFF0000u);
  FreeDocumentLock();
}

TEST_F(CloneObject, ArrayPropertiesSetTheBaseSizes) {
  TznCurveObj* square = AddSquare();
  TZnCloneObj* matrix = AddClone(square, kCloneMatrix);
  ASSERT_TRUE(matrix);
  EXPECT_EQ(matrix->CloneData->Base(0), 11);  // width + 1 at binding
  matrix->CloneData->SetBase(0, 34);          // 3 columns, gaps of 2
  EXPECT_TRUE(matrix->SetPropData(std::make_unique<TDataInt>(100233, 3).get()));
  EXPECT_FLOAT_EQ(matrix->CloneData->Base(0), 35);
  TCloneFrame frame;
  TCloneLayout layout;
  ASSERT_TRUE(matrix->ComputeLayout(false, frame, layout));
  EXPECT_EQ(layout.Columns, 3);
  EXPECT_FLOAT_EQ(layout.GapX, 2.5f);
  EXPECT_EQ(matrix->CopyTransforms(false).size(), 3u);

  TZnCloneObj* circle = AddClone(square, kCloneCircle);
  ASSERT_TRUE(circle);
  // A new circle array stands around its source.
  EXPECT_EQ(circle->GetPlacement(), (TAffineMatrix{5, 5, 1, 0, 0, 1}));
  EXPECT_TRUE(circle->SetPropData(std::make_unique<TDataInt>(100224, 4).get()));
  EXPECT_NEAR(circle->CloneData->Base(0), 5.1, 1e-5);
  EXPECT_EQ(circle->CloneData->Base(1), 0);
  // Stretching a matrix clone grows its tile rectangle, not its tiles.
  matrix->ApplyTransform(AffineToIMatrix({0, 0, 2, 0, 0, 1}).get(), 0);
  EXPECT_FLOAT_EQ(matrix->CloneData->Base(0), 70);
  ASSERT_TRUE(matrix->ComputeLayout(false, frame, layout));
  EXPECT_EQ(layout.Columns, 7);
  EXPECT_FLOAT_EQ(frame.Width, 10);
}

// A value typed in the inspector reaches the objects that answer for it:
// every kind of clone answers for each value it publishes, and a new
// position moves it.
TEST_F(CloneObject, EveryPublishedValueAnswersAndTakesItsValue) {
  TznCurveObj* square = AddSquare();
  for (const int32_t kind : {kCloneSingle, kCloneMatrix, kCloneCircle}) {
    SCOPED_TRACE(kind);
    TZnCloneObj* clone = AddClone(square, kind);
    ASSERT_TRUE(clone);
    TDataList published;
    clone->GetPropList(published, 0);
    for (int32_t i = 0; i < published.GetCount(); ++i)
      EXPECT_NE(clone->GetPropData(published.GetItem(i)->ID), nullptr) << published.GetItem(i)->ID;
    const float x = clone->GetPlacement().DX;
    SetThroughPreview(*clone, TDataFloat(kPropPosX, x + 7));
    EXPECT_NEAR(clone->GetPlacement().DX, x + 7, 1e-4);
  }
  // A circle clone's width and height are those of its ring of copies (its
  // base sizes are a radius and an angle), and a new height makes the ring
  // that high.
  TZnCloneObj* circle = AddClone(square, kCloneCircle);
  ASSERT_TRUE(circle);
  TDataList published;
  circle->GetPropList(published, 0);
  const TRect2D ring = circle->GetBounds(nullptr);
  float width = 0, height = 0;
  ASSERT_TRUE(published.Find(kPropWidth) && published.Find(kPropWidth)->GetFloat(width));
  ASSERT_TRUE(published.Find(kPropHeight) && published.Find(kPropHeight)->GetFloat(height));
  EXPECT_NEAR(width, ring.Right - ring.Left, 1e-3);
  EXPECT_NEAR(height, ring.Bottom - ring.Top, 1e-3);
  SetThroughPreview(*circle, TDataFloat(kPropHeight, 2 * height));
  const TRect2D taller = circle->GetBounds(nullptr);
  EXPECT_NEAR(taller.Bottom - taller.Top, 2 * height, 1e-3);
  EXPECT_NEAR(taller.Right - taller.Left, width, 1e-3);
}

TEST_F(CloneObject, DocumentFileKeepsTheCloneAndItsSource) {
  TznCurveObj* square = AddSquare();
  TZnCloneObj* clone = AddClone(square, kCloneMatrix);
  ASSERT_TRUE(clone);
  Move(*clone, 20, 0);
  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  TznPageObj* back = loaded->PageList->GetPage(0);
  ASSERT_EQ(back->GetChildCount(), 2);
  auto* cloneBack = dynamic_cast<TZnCloneObj*>(back->GetChildObj(1));
  ASSERT_NE(cloneBack, nullptr);
  EXPECT_EQ(cloneBack->CloneKind, kCloneMatrix);
  EXPECT_EQ(cloneBack->CloneData->Size.Slots, clone->CloneData->Size.Slots);
  EXPECT_EQ(cloneBack->SourceBox, clone->SourceBox);
  ASSERT_TRUE(cloneBack->ResolveSource());
  EXPECT_EQ(cloneBack->GetSource(), back->GetChildObj(0));
  EXPECT_EQ(cloneBack->GetBounds(nullptr), clone->GetBounds(nullptr));
}

TEST_F(CloneObject, DamagedBlocksAreRefused) {
  TznCurveObj* square = AddSquare();
  TZnCloneObj* clone = AddClone(square, kCloneCircle);
  const std::vector<uint8_t> block = BlockOf(*clone);
  // "<TZnCloneObj>", kind, 24 + 24 + 16 + 4 bytes, "</TznCloneObj>".
  EXPECT_EQ(std::string(block.begin() + 4, block.begin() + 17), "<TZnCloneObj>");
  const size_t state = 4 + 13 + 4 + 68 + 4 + 14;
  EXPECT_EQ(std::string(block.begin() + state + 4, block.begin() + state + 16), "<TCloneData>");
  ASSERT_TRUE(LoadBlock(block));
  for (size_t keep : {size_t{3}, size_t{20}, block.size() / 2, block.size() - 1}) {
    const std::vector<uint8_t> cut(block.begin(), block.begin() + keep);
    EXPECT_EQ(LoadBlock(cut), nullptr) << keep;
  }
  std::vector<uint8_t> badKind = block;
  badKind[17] = 9;
  EXPECT_EQ(LoadBlock(badKind), nullptr);
  clone->CloneData->Size.SetPlacement({std::numeric_limits<float>::quiet_NaN(), 0, 1, 0, 0, 1});
  EXPECT_EQ(LoadBlock(BlockOf(*clone)), nullptr);
}

TEST_F(CloneObject, DeletedSourceLeavesNothingToShow) {
  TznCurveObj* square = AddSquare();
  TZnCloneObj* clone = AddClone(square, kCloneSingle);
  ASSERT_EQ(clone->Flatten().size(), 1u);
  const TRef<TZnLink> removed = page->ExtractChild(0);
  EXPECT_FALSE(clone->ResolveSource());
  EXPECT_TRUE(clone->Flatten().empty());
  EXPECT_TRUE(clone->GetCurves().empty());
  EXPECT_FALSE(RectIsValid(clone->GetBounds(nullptr)));
  EXPECT_EQ(clone->HitTest(0, {5, 5}, 1), 0);
}

TEST_F(CloneObject, PageCloneNeedsAMasterPage) {
  TznPageObj* second = doc->AddPage({210, 297});
  TZnCloneObj* clone = nullptr;
  {
    TRef<TZnLink> made = MakeCloneOf(page, kClonePage);
    ASSERT_TRUE(made);
    clone = static_cast<TZnCloneObj*>(made.get());
    second->AddChild(made.Detach(), -1, true);
  }
  ASSERT_TRUE(clone->ResolveSource());
  EXPECT_EQ(clone->GetDisplayName(), "Clone Page (Pg.1) <Invalid>");
  EXPECT_TRUE(clone->Flatten().empty());
  page->PageData->Size.SetBool(kPageIsMasterSlot, true);
  AddSquare();
  EXPECT_EQ(clone->GetDisplayName(), "Clone Page (Pg.1)");
  EXPECT_EQ(clone->Flatten().size(), 1u);
}

}  // namespace
}  // namespace zn
