// "Vectorize Image" on a selected image object: the traced curves take the
// image's place in one undo step, in the image's placement.
#include "app/image_commands/trace_image_command.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/image_commands/vectorize_dialog.h"
#include "app/selection/selection_fixture.h"
#include "document/curve_object/zn_curve_obj.h"
#include "images/image_loader.h"
#include "images/trace/trace_run.h"
#include "images/zn_image_shape.h"

namespace zn::test {
namespace {

class VectorizeImage : public SelectionFixture {
 protected:
  // A white picture of 40 x 40 pixels with red and blue squares of 16 x 16
  // pixels, placed at Origin with half a unit per pixel.
  TznImageShape* AddPicture(const TPoint2D& origin) {
    TBitmap32 bitmap(40, 40);
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) {
        const bool red = x >= 4 && x < 20 && y >= 4 && y < 20, blue = x >= 22 && x < 38 && y >= 22 && y < 38;
        bitmap.SetPixel(x, y, red ? 0xFFFF0000u : blue ? 0xFF0000FFu : 0xFFFFFFFFu);
      }
    TLoadedImage loaded;
    EXPECT_TRUE(TRawImageLoader::LoadFromBitmap32(bitmap, loaded));
    TRef<TznImageShape> image = NewImageObject(loaded, origin, 0.5f);
    page->AddChild(zn::AddRef(image.get()), -1, false);
    return image.get();
  }
};

TEST_F(VectorizeImage, TracedRegionsReplaceTheImageInOneStep) {
  Add("a");
  TznImageShape* image = AddPicture({100, 50});
  Add("b");
  Select({image});
  TRef<TznUndo_LinkChange> step = VectorizeSelectedImage(doc.get(), nullptr);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), kVectorizeImageCaption);
  ASSERT_TRUE(Run(step));
  ASSERT_EQ(page->GetChildCount(), 3);
  TZnLink* group = page->GetChildObj(1);
  ASSERT_EQ(group->GetChildCount(), 2) << "one curve object per colour";
  int32_t fills[2];
  for (int32_t i = 0; i < 2; ++i) {
    auto* curve = dynamic_cast<TznCurveObj*>(group->GetChildObj(i));
    ASSERT_NE(curve, nullptr);
    fills[i] = curve->GetFillData().GetFillRef();
    const TRect2D b = curve->GetCurve()->CreateGeoCurve()->GetBounds();
    // 16 pixels of half a unit each, where the picture is placed.
    EXPECT_NEAR(b.Right - b.Left, 8, 0.5);
    EXPECT_NEAR(b.Bottom - b.Top, 8, 0.5);
    EXPECT_GE(b.Left, 100);
    EXPECT_LE(b.Right, 120);
    EXPECT_GE(b.Top, 50);
  }
  EXPECT_TRUE((fills[0] == 0x10FF0000 && fills[1] == 0x100000FF) || (fills[1] == 0x10FF0000 && fills[0] == 0x100000FF));
  Undo();
  EXPECT_EQ(page->GetChildObj(1), image);
  EXPECT_EQ(page->GetChildCount(), 3);
}

// Stands in for the "Vectorizer" dialog: answers with the default trace,
// or as cancelled.
class FakeVectorizeDialog final : public IVectorizeDialog {
 public:
  std::optional<TVectorizeOutcome> Execute(TznImageShape& image, const TVectorizeRequest& /*request*/) override {
    ++Shown;
    if (Cancel) return std::nullopt;
    return TVectorizeOutcome{TraceImageShape(image), Replace};
  }
  bool Cancel = false;
  bool Replace = true;
  int32_t Shown = 0;
};

TEST_F(VectorizeImage, CancelledDialogLeavesTheDocumentAlone) {
  TznImageShape* image = AddPicture({0, 0});
  Select({image});
  FakeVectorizeDialog dialog;
  dialog.Cancel = true;
  EXPECT_FALSE(VectorizeSelectedImage(doc.get(), &dialog));
  EXPECT_EQ(dialog.Shown, 1);
  ASSERT_EQ(page->GetChildCount(), 1);
  EXPECT_EQ(page->GetChildObj(0), image);
}

TEST_F(VectorizeImage, KeptImageGetsItsTracingAboveItInOneStep) {
  Add("a");
  TznImageShape* image = AddPicture({0, 0});
  Select({image});
  FakeVectorizeDialog dialog;
  dialog.Replace = false;
  TRef<TznUndo_LinkChange> step = VectorizeSelectedImage(doc.get(), &dialog);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), kVectorizeImageCaption);
  ASSERT_TRUE(Run(step));
  ASSERT_EQ(page->GetChildCount(), 3);
  EXPECT_EQ(page->GetChildObj(1), image);
  EXPECT_EQ(page->GetChildObj(2)->GetChildCount(), 2) << "the traced group above the picture";
  Undo();
  ASSERT_EQ(page->GetChildCount(), 2);
  EXPECT_EQ(page->GetChildObj(1), image);
}

TEST_F(VectorizeImage, NothingWithoutASelectedImage) {
  TNamedLink* other = Add("a");
  EXPECT_FALSE(VectorizeSelectedImage(doc.get(), nullptr));
  Select({other});
  EXPECT_FALSE(VectorizeSelectedImage(doc.get(), nullptr));
}

// The developer console's curve import: curves at the top and inside
// groups become objects filled from the palette; a curve with no shape (a
// control point with no point before it, or no contour) is skipped.
TEST_F(VectorizeImage, TracerCurvesImportSkippingCurvesWithoutShape) {
  const std::vector<std::string> triangle = {"BegCnt=0", "Pt=0,0", "Pt=10,0", "Pt=10,10", "EndCnt", "EndCrv"};
  std::vector<std::string> lines = {"BegPal=2", "RGB=255,0,0", "RGB=0,0,255", "EndPal", "BegCrv=1"};
  lines.insert(lines.end(), triangle.begin(), triangle.end());
  for (const char* damaged : {"BegCrv=0", "BegCnt=0", "PtW=5,5,0.7", "EndCnt", "EndCrv", "BegCrv=0", "EndCrv"})
    lines.push_back(damaged);
  lines.insert(lines.end(), {"BegGrp", "BegCrv=0"});
  lines.insert(lines.end(), triangle.begin(), triangle.end());
  lines.push_back("EndGrp");

  TRef<TznUndo_LinkChange> step = ImportTracerCurves(page, lines);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Insert shapes");
  ASSERT_TRUE(Run(step));
  ASSERT_EQ(page->GetChildCount(), 2);
  // RGB fills (kind 0x10000000) of palette entries 1 and 0.
  const int32_t fills[] = {0x100000FF, 0x10FF0000};
  for (int32_t i = 0; i < 2; ++i) {
    auto* curve = dynamic_cast<TznCurveObj*>(page->GetChildObj(i));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetCurve()->GetControlPtCount(), 3) << i;
    EXPECT_EQ(curve->GetFillData().GetFillRef(), fills[i]) << i;
  }

  EXPECT_FALSE(ImportTracerCurves(page, {"BegCrv=0", "BegCnt=0", "PtW=5,5,0.7", "EndCnt", "EndCrv"}));
  EXPECT_FALSE(ImportTracerCurves(nullptr, lines));
}

}  // namespace
}  // namespace zn::test
