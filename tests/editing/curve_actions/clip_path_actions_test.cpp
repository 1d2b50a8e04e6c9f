// The clip path actions on a real image object of 10 x 10 pixels placed at
// the origin with 1-unit pixels: reset, extract and crop, one undo step each.
#include <gtest/gtest.h>

#include <cmath>

#include "curve_action_fixture.h"
#include "editing/curve_actions/clip_path_commands.h"
#include "support/image_pictures.h"

namespace zn::test {
namespace {

// Runs the clip path commands on one selected image and checks the undo list, the page's children
// and the area of the clip curve. SetUp puts the picture on the page, selects it and publishes the
// state under which the engine offers these commands. A test then sets a clip with ClipTo, which
// leaves no undo step, calls Run and checks that Undo brings the old state back. The last test
// calls the step functions directly, because a null step is what it looks for.
class ClipPathActions : public CurveActionFixture {
 protected:
  void SetUp() override {
    CurveActionFixture::SetUp();
    TRef<TznImageShape> picture = PictureObject(PaintedBitmap(10, 10, [](int32_t x, int32_t) {
      return RedBlueHalves(x, 10);
    }));
    // Taken before Detach gives the reference away; from here on the fixture holds no reference of
    // its own.
    image = picture.get();
    page->AddChild(picture.Detach(), -1, false);
    Select({image});
    // Flags 171 and 172 are both needed beside a count of one, or Run would not find the image
    // actions.
    Publish({{161, 1}, {162, 2}, {171, 1}, {172, 1}});
  }
  // The clip curve becomes the rectangle R in picture pixels.
  void ClipTo(const TRect2D& r) {
    const TAffineMatrix placement = image->GetPlacement();
    auto curve = std::make_unique<TBaseCurve>(&placement);
    curve->BeginUpdate(1e-6f);
    for (TPoint2D p : {TPoint2D{r.Left, r.Top}, TPoint2D{r.Right, r.Top}, TPoint2D{r.Right, r.Bottom},
                       TPoint2D{r.Left, r.Bottom}})
      curve->AddPoint(p);
    curve->EndContour(true);
    curve->EndUpdate();
    image->SetClipCurve(std::move(curve));
  }
  static double ClipArea(const TznImageShape* shape) {
    return std::fabs(shape->GetClipCurve()->CreateGeoCurve()->GetArea());
  }

  TznImageShape* image = nullptr;
};

TEST_F(ClipPathActions, ResetReplacesTheImageByOneShowingItWhole) {
  ClipTo({2, 2, 5, 5});
  Run(500209);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastCaption(), "Reset ClipPath");
  ASSERT_EQ(page->GetChildCount(), 1);
  auto* copy = dynamic_cast<TznImageShape*>(page->GetChildObj(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, image);
  // The whole picture, 10 x 10, against 3 x 3 = 9 for the clip set above.
  EXPECT_NEAR(ClipArea(copy), 100, 1e-3);
  Undo();
  EXPECT_EQ(page->GetChildObj(0), image);
  EXPECT_NEAR(ClipArea(image), 9, 1e-3);
}

TEST_F(ClipPathActions, ExtractAddsTheClipCurveAsAContourCutObject) {
  ClipTo({2, 2, 5, 5});
  Run(500210);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastCaption(), "Extract clip path");
  ASSERT_EQ(page->GetChildCount(), 2);
  EXPECT_EQ(page->GetChildObj(0), image);
  TznCurveObj* extracted = CurveAt(page, 1);
  ASSERT_NE(extracted, nullptr);
  EXPECT_EQ(extracted->GetFillData().GetFillRef(), 0x20000001);
  EXPECT_NEAR(AreaOf(extracted), 9, 1e-3);
  const TRect2D bounds = extracted->GetCurve()->GetBounds();
  EXPECT_NEAR(bounds.Left, 2, 1e-4);
  EXPECT_NEAR(bounds.Bottom, 5, 1e-4);
  Undo();
  EXPECT_EQ(page->GetChildCount(), 1);
}

TEST_F(ClipPathActions, CropCutsTheClipCurveBackToThePicture) {
  // The clip is 20 wide and 2 high, area 40, and sticks out 5 on either side. The picture spans 0
  // to 10, so the crop leaves 10 x 2 = 20.
  ClipTo({-5, 4, 15, 6});
  Run(500221);
  ASSERT_EQ(UndoCount(), 1);
  EXPECT_EQ(LastCaption(), "Crop ClipPath");
  EXPECT_NEAR(ClipArea(image), 20, 0.01);
  const TRect2D bounds = image->GetClipCurve()->GetBounds();
  EXPECT_NEAR(bounds.Left, 0, 0.01);
  EXPECT_NEAR(bounds.Right, 10, 0.01);
  Undo();
  EXPECT_NEAR(ClipArea(image), 40, 0.01);
}

TEST_F(ClipPathActions, CommandsNeedOneImage) {
  Select({image, AddCurveObj(*RectCurve({{0, 0, 5, 5}}, 0x10FF0000))});
  EXPECT_EQ(ResetClipPathStep(doc.get()), nullptr);
  EXPECT_EQ(ExtractClipPathStep(doc.get()), nullptr);
  EXPECT_EQ(CropClipPathStep(doc.get()), nullptr);
  // An image without picture data has nothing to crop to.
  TRef<TznImageShape> empty = MakeRef<TznImageShape>();
  // The page gets a reference of its own, so the local one stays valid for the Select below.
  page->AddChild(zn::AddRef(empty.get()), -1, false);
  Select({empty.get()});
  EXPECT_EQ(CropClipPathStep(doc.get()), nullptr);
  EXPECT_EQ(ResetClipPathStep(nullptr), nullptr);
}

}  // namespace
}  // namespace zn::test
