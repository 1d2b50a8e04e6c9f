// The image commands that change the selected image: flattening bakes what
// the image shows into its pixels, tracing the mask becomes the clip curve,
// an edited picture replaces the old one keeping the mask only when it still
// fits; and which scanner a scan uses before any choice.
#include "app/image_commands/image_object_commands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/image_commands/image_source_commands.h"
#include "app/selection/selection_fixture.h"
#include "foundation/document_lock.h"
#include "images/trace/contour_trace.h"
#include "images/zn_image_shape.h"
#include "support/image_pictures.h"

namespace zn::test {
namespace {

class ImageObjectCommands : public SelectionFixture {
 protected:
  // A 40 x 40 picture: an opaque disc of radius 12 on transparency.
  TznImageShape* AddDisc() {
    TRef<TznImageShape> image = PictureObject(PaintedBitmap(40, 40, [](int32_t x, int32_t y) {
      return std::hypot(x - 19.5, y - 19.5) < 12 ? Color32(30, 90, 200) : TColor32(0);
    }), {10, 10});
    page->AddChild(zn::AddRef(image.get()), -1, false);
    return image.get();
  }
};

TEST_F(ImageObjectCommands, FlatteningBakesTheSettingsIntoThePixels) {
  CreateDocumentLock();
  TznImageShape* image = AddDisc();
  image->GetPicData().ImageParams.SetInt(kImgOpacity, 128);
  TRef<TznUndo_LinkChange> step = FlattenImageStep(*image);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Flatten Image");
  ASSERT_TRUE(Run(step));
  auto* flat = dynamic_cast<TznImageShape*>(page->GetChildObj(0));
  ASSERT_NE(flat, image);
  ASSERT_NE(flat->GetMaskData(), nullptr);
  // The half opacity is in the mask now; the settings are plain again.
  EXPECT_NEAR(flat->GetMaskData()->GetImage()->GetPixel(20, 20), 128, 2);
  EXPECT_EQ(flat->GetPicData().ImageParams.GetInt(kImgOpacity), 255);
  EXPECT_TRUE(flat->GetPicData().ImageParams.GetBool(kImgUseMask));
  EXPECT_EQ(flat->GetBounds(nullptr).Left, image->GetBounds(nullptr).Left) << "in the old place";
  Undo();
  EXPECT_EQ(page->GetChildObj(0), image);
}

TEST_F(ImageObjectCommands, TheMasksOutlineBecomesTheClipCurve) {
  CreateDocumentLock();
  TznImageShape* image = AddDisc();
  const TRef<TZnLink> traced = TraceImageMask(*image);
  ASSERT_TRUE(traced);
  TRef<TZnUndo> step = VectorizeMaskStep(*image, *traced);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Vectorize Mask");
  ASSERT_TRUE(Run(step));
  // The clip curve now hugs the disc: 24 pixels across instead of 40.
  const TRect2D clip = image->GetClipCurve()->GetBounds();
  EXPECT_NEAR(clip.Right - clip.Left, 24, 1.5f);
  EXPECT_NEAR(clip.Left, 10 + 8, 1.5f);
  Undo();
  EXPECT_NEAR(image->GetClipCurve()->GetBounds().Right - image->GetClipCurve()->GetBounds().Left, 40, 0.01f);
}

TEST_F(ImageObjectCommands, AnEditedPictureKeepsTheMaskOnlyWhileItFits) {
  TznImageShape* image = AddDisc();
  image->GetPicData().ImageParams.SetFloat(kImgBrightness, 0.25f);
  struct TCase {
    int32_t Size;
    bool KeepsMask;
  };
  for (const TCase c : {TCase{40, true}, TCase{30, false}}) {
    SCOPED_TRACE(c.Size);
    TLoadedImage edited;
    ASSERT_TRUE(TRawImageLoader::LoadFromBitmap32(TBitmap32(c.Size, c.Size), edited));
    TRef<TznUndo_LinkChange> step = ReplaceImagePicture(*image, edited.Image);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetCaption(), "Edit Image");
    ASSERT_TRUE(Run(step));
    auto* replaced = dynamic_cast<TznImageShape*>(page->GetChildObj(0));
    ASSERT_NE(replaced, image);
    EXPECT_EQ(replaced->GetImageData()->GetWidth(), c.Size);
    EXPECT_EQ(replaced->GetMaskData() != nullptr, c.KeepsMask);
    EXPECT_FLOAT_EQ(replaced->GetPicData().ImageParams.GetFloat(kImgBrightness), 0.25f) << "the settings stay";
    Undo();
  }
  EXPECT_FALSE(ReplaceImagePicture(*image, nullptr));
}

TEST(ImageSourceCommands, AScanBeforeAnyChoicePrefersAWiaDevice) {
  EXPECT_EQ(ScannerToUse(-1, {}), -1);
  EXPECT_EQ(ScannerToUse(-1, {"Flatbed", "Sheetfed"}), 0);
  EXPECT_EQ(ScannerToUse(-1, {"Flatbed", "my wia scanner"}), 1);
  EXPECT_EQ(ScannerToUse(0, {"Flatbed", "WIA"}), 0) << "a choice made stays";
}

TEST(ImageSourceCommands, APlacedPictureIsCaptionedWithItsFileAndSize) {
  TLoadedImage loaded;
  ASSERT_TRUE(TRawImageLoader::LoadFromBitmap32(TBitmap32(7, 5), loaded));
  EXPECT_EQ(PlacedPictureCaption(*loaded.Image), "Image  (7 x 5)");
  loaded.Image->SetSourceName("/pictures/logo.png");
  EXPECT_EQ(PlacedPictureCaption(*loaded.Image), "Image \"logo.png\" (7 x 5)");
}

}  // namespace
}  // namespace zn::test
