// Text bound to a path, and the text object's preview updates.
#include <gtest/gtest.h>

#include "document/pages/page_obj.h"
#include "document/parametric/placement_props.h"
#include "foundation/data/data_list.h"
#include "geometry/matrix_obj.h"
#include "text/object/text_box.h"
#include "text/object/text_prop_ids.h"
#include "text/text_stream_support.h"
#include "text_object_fakes.h"

namespace zn {
namespace {

class TextBoxPath : public test::TextStreamTest {
 protected:
  TextBoxPath() {
    path = new test::TPathLink({{0, 0}, {200, 0}}, false);
    path->SetLinkNumber(7);
    page->AddChild(path, -1, true);
    box = MakeRef<TznTextBox>();
    auto stream = MakeStream(u"abc");
    stream->MeasureAll();
    box->SetTextStream(stream);
    box->GetTextData().Params.SetInt(kTextKindSlot, tkPath);
    box->_AddRef();  // the page and the test both hold it
    page->AddChild(box.get(), -1, true);
  }
  ~TextBoxPath() override {
    box->SetPathSource(nullptr);
    page->ClearChildren();
  }

  TRef<TznPageObj> page = MakeRef<TznPageObj>();
  test::TPathLink* path;
  TRef<TznTextBox> box;
};

// The edit modes take an object only when it has every bit they require
// (0x42 in the object modes, 0x46 in the text mode); a text without them
// made a selection holding it uneditable in every mode.
TEST_F(TextBoxPath, EditFlagsLetTheEditModesTakeText) {
  EXPECT_EQ(box->GetEditFlags(), 0x46) << "path text not bound yet";
  box->SetPathSource(TRef<TZnLink>(path));
  EXPECT_EQ(box->GetEditFlags(), 0x846) << "bound path text";
  box->GetTextData().Params.SetInt(kTextKindSlot, tkArtistic);
  EXPECT_EQ(box->GetEditFlags(), 0x46) << "a source alone does not make path text";
  for (int32_t mode : {1, 3, 4, 5, 20, 41, 42}) EXPECT_TRUE(box->SupportsEditMode(mode)) << mode;
  for (int32_t mode : {0, 10, 30, 44, 50}) EXPECT_FALSE(box->SupportsEditMode(mode)) << mode;
}

TEST_F(TextBoxPath, OpenLineIsFollowedAtHalfAUnitAtLeast) {
  struct Case {
    float Distance;
    float Reach;
  };
  for (const Case& c : {Case{0, 0.5f}, Case{0.2f, 0.5f}, Case{0.5f, 0.5f}, Case{3, 3}}) {
    box->GetTextData().Params.SetFloat(kTextRadiusSlot, c.Distance);
    box->DropPathCurve();
    box->SetPathSource(TRef<TZnLink>(path));
    ASSERT_TRUE(box->BuildPathCurve()) << c.Distance;
    const TRect2D r = box->GetPathCurve()->GetBounds();
    EXPECT_NEAR(r.Top, -c.Reach, 0.05) << c.Distance;
    EXPECT_NEAR(r.Bottom, c.Reach, 0.05) << c.Distance;
    EXPECT_NEAR(r.Left, -c.Reach, 0.05) << c.Distance;
    EXPECT_NEAR(r.Right, 200 + c.Reach, 0.05) << c.Distance;
    EXPECT_EQ(box->GetPathCurve()->GetContourCount(), 1);
  }
  EXPECT_EQ(box->GetSrcLinkNumber(), 7);
}

TEST_F(TextBoxPath, GlyphsAreSetAlongThePathCurve) {
  box->SetPathSource(TRef<TZnLink>(path));
  box->PackText(false);
  // The path packer turns the glyphs with the outline; the plain packer
  // would leave every angle 0 and the first glyph at x 0.
  const TPackedCell& first = *box->GetTextStream()->GetChar(1)->Cell();
  EXPECT_NE(first.X, 0);
  EXPECT_EQ(box->GetPathCurve()->GetMatrix(), box->GetPlacement()) << "the curve's matrix is given back";
}

TEST_F(TextBoxPath, BoundPathTextIgnoresTransforms) {
  box->SetPathSource(TRef<TZnLink>(path));
  const auto shift = AffineToIMatrix(TAffineMatrix{10, 10, 2, 0, 0, 2});
  box->ApplyTransform(shift.get(), 2);
  EXPECT_EQ(box->GetPlacement(), TAffineMatrix{});
  box->SetPathSource(nullptr);
  box->ApplyTransform(shift.get(), 2);
  EXPECT_EQ(box->GetPlacement(), (TAffineMatrix{10, 10, 2, 0, 0, 2}));
}

// Its position, size and angle are the path's: a bound text shows none of
// its own (they would read 0 and take nothing), only where it starts on
// the path and how far from it it runs.
TEST_F(TextBoxPath, BoundPathTextPublishesNoPlacementOfItsOwn) {
  for (const bool bound : {false, true}) {
    SCOPED_TRACE(bound);
    box->SetPathSource(bound ? TRef<TZnLink>(path) : TRef<TZnLink>());
    TDataList published;
    box->GetPropList(published, 0);
    for (const int32_t id : {kPropWidth, kPropHeight, kPropPosX, kPropPosY, kPropAngle, kPropSkew})
      EXPECT_EQ(published.Find(id) != nullptr, !bound) << id;
    EXPECT_NE(published.Find(kPropTextPathStart), nullptr);
    EXPECT_NE(published.Find(kPropTextPathDistance), nullptr);
  }
}

TEST_F(TextBoxPath, ObjectsWithoutCurvesAreNotBound) {
  box->SetPathSource(MakeRef<TZnLink>());
  EXPECT_EQ(box->GetPathSource(), nullptr);
  EXPECT_FALSE(box->HasPathCurve());
}

TEST_F(TextBoxPath, ASourceOnAnotherPageIsLookedUpAgainByItsNumber) {
  box->SetPathSource(TRef<TZnLink>(path));
  // The bound object goes to another page; the page keeps a copy with the
  // same link number.
  auto other = MakeRef<TznPageObj>();
  TRef<TZnLink> moved = page->ExtractChild(page->IndexOfChild(path));
  other->AddChild(moved.get(), -1, true);
  moved->_AddRef();
  auto* copy = new test::TPathLink({{0, 0}, {0, 100}}, false);
  copy->SetLinkNumber(7);
  page->AddChild(copy, -1, true);
  EXPECT_TRUE(box->ValidatePathSource());
  EXPECT_EQ(box->GetPathSource(), copy);
  // Without any object of that number path text falls back to a line.
  page->ExtractChild(page->IndexOfChild(copy));
  EXPECT_FALSE(box->ValidatePathSource());
  box->DropPathSourceCurve();
  box->DropPathCurve();
  box->PackText(false);
  EXPECT_EQ(box->GetTextStream()->GetChar(1)->Cell()->Angle, 0);
  other->ClearChildren();
}

TEST_F(TextBoxPath, MovingSourceMakesTheTextFollow) {
  box->SetPathSource(TRef<TZnLink>(path));
  box->PackText(false);
  EXPECT_FALSE(box->PathSourceMoved());
  path->Points = {{0, 50}, {200, 50}};
  path->ChangeStatus({lsChangedGeo}, true, true);
  EXPECT_TRUE(box->PathSourceMoved());
  box->StatusNotify(lsInvalidSrcLink);
  EXPECT_NEAR(box->GetPathCurve()->GetBounds().Top, 49.5f, 0.05);
}

TEST_F(TextBoxPath, PreviewUpdatesReportWhatChanged) {
  box->BeginPreview();
  box->PreviewUpdated(true);
  EXPECT_TRUE(box->GetStatus().Contains(lsNewSelFlag));
  EXPECT_FALSE(box->GetStatus().Contains(lsChangingGeo)) << "nothing differs yet";
  box->GetPreviewData()->Params.SetFloat(kTextRadiusSlot, 4);
  box->PreviewUpdated(true);
  EXPECT_TRUE(box->GetStatus().Contains(lsChangingGeo));
  box->SetPathSource(TRef<TZnLink>(path));
  box->PreviewUpdated(false);
  EXPECT_TRUE(box->GetStatus().Contains(lsChangedPos));
  // The distance changed in preview: the path curve is rebuilt at 4.
  EXPECT_NEAR(box->GetPathCurve()->GetBounds().Top, -4, 0.05);
  box->EndPreview();
}

}  // namespace
}  // namespace zn
