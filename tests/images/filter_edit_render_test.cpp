// Image objects rendered for editing, and new objects made from edited
// bitmaps.
#include <gtest/gtest.h>

#include "images/filters/bitmap_resample.h"
#include "images/filters/image_edit_render.h"
#include "images/image_loader.h"

namespace zn {
namespace {

// A 4 x 2 picture: red, green, blue, white columns; with Alpha < 255 the
// left half carries it.
TRef<TznImageShape> RenderPicture(int32_t alpha = 255, float pixelSize = 2) {
  // PixelSize is the length of one pixel in the object's units: at the default of 2 the four
  // columns are 8 units wide. The left half keeps its full colour values next to the reduced
  // alpha, so the colour is straight, not multiplied by alpha.
  const TColor32 columns[4] = {Color32(255, 0, 0), Color32(0, 255, 0), Color32(0, 0, 255), Color32(255, 255, 255)};
  TBitmap32 bitmap(4, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 4; ++x)
      bitmap.SetPixel(x, y, x < 2 ? (columns[x] & 0xFFFFFF) | uint32_t(alpha) << 24 : columns[x]);
  TLoadedImage loaded;
  // An EXPECT is used because the ASSERT macros of GoogleTest return without a value and do not
  // compile in a function that returns one.
  EXPECT_TRUE(TRawImageLoader::LoadFromBitmap32(bitmap, loaded));
  return NewImageObject(loaded, {10, 20}, pixelSize);
}

TEST(ImageEditRender, RenderingChoosesAdjustmentsAndMask) {
  EXPECT_EQ(RenderImageShape(nullptr, true, true), nullptr);
  EXPECT_EQ(RenderImageShape(MakeRef<TznImageShape>().get(), true, true), nullptr) << "no picture";

  const TRef<TznImageShape> shape = RenderPicture(100);
  // Brightness -1 turns every colour black, so a rendering that applies the adjustments unasked is
  // noticed at once.
  shape->GetPicData().ImageParams.SetFloat(kImgBrightness, -1);
  const auto plain = RenderImageShape(shape.get(), false, false);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Pixel(0, 0), Color32(255, 0, 0)) << "opaque and unadjusted";
  const auto masked = RenderImageShape(shape.get(), false, true);
  EXPECT_EQ(masked->Pixel(0, 0), Color32(255, 0, 0, 100)) << "straight alpha from the mask";
  EXPECT_EQ(masked->Pixel(3, 1), Color32(255, 255, 255));
  EXPECT_EQ(RenderImageShape(shape.get(), true, false)->Pixel(3, 0), Color32(0, 0, 0)) << "brightness -1";

  // Cleared settings compose the picture unchanged and opaque; a mask
  // without a picture is left out.
  TComposeSettings cleared;
  ClearComposeSettings(cleared);
  cleared.UseMask = true;
  auto noPicture = MakeRef<TRawImageData>();
  const auto composed = ComposeImageBitmap(shape->GetImageData(), noPicture.get(), cleared);
  ASSERT_TRUE(composed);
  // The shape still holds brightness -1. The unchanged green shows that the composition follows
  // the settings passed in and not those of the object.
  EXPECT_EQ(composed->Pixel(1, 0), Color32(0, 255, 0));
  EXPECT_EQ(ComposeImageBitmap(nullptr, nullptr, cleared), nullptr);
}

TEST(ImageEditRender, EditedObjectsKeepPlaceAndTakeTheirTransparencyOnce) {
  const TRef<TznImageShape> old = RenderPicture(100);
  old->GetPicData().ImageParams.SetInt(kImgOpacity, 128);
  old->GetPicData().ImageParams.SetBool(kImgInvertMask, true);
  old->GetPicData().ImageParams.SetFloat(kImgGamma, 0.5f);
  // The mask is rendered but the adjustments are not. Opacity 128 and the inverted mask therefore
  // already sit in the alpha of the edited bitmap, while gamma has not touched its colours.
  const auto edited = RenderImageShape(old.get(), false, true);
  std::string error;
  const TRef<TznImageShape> shape = MakeEditedImageShape(*old, *edited, error);
  ASSERT_TRUE(shape) << error;
  EXPECT_EQ(shape->GetPlacement().M11, 2);
  EXPECT_EQ(shape->GetPlacement().DX, 10);
  const TImageDataParam& params = shape->GetPicData().ImageParams;
  EXPECT_FLOAT_EQ(params.GetFloat(kImgGamma), 0.5f) << "adjustments were not baked in";
  // Opacity and inversion return to neutral because the new mask, made from the bitmap's alpha,
  // contains them; keeping them would apply both a second time. Gamma has to stay, or the
  // adjustment would be lost.
  EXPECT_EQ(params.GetInt(kImgOpacity), 255);
  EXPECT_FALSE(params.GetBool(kImgInvertMask));
  EXPECT_TRUE(params.GetBool(kImgUseMask));
  // Rendering the new object with its mask gives the edited bitmap back.
  const auto again = RenderImageShape(shape.get(), false, true);
  for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(again->Pixel(x, 1), edited->Pixel(x, 1)) << x;
  EXPECT_EQ(shape->StoredRecord.Block(1), 0u);
}

TEST(ImageEditRender, ResampledObjectsKeepTheirPhysicalSize) {
  const TRef<TznImageShape> old = RenderPicture(255, 2);
  const auto source = RenderImageShape(old.get(), false, true);
  // Twice as many pixels on the same area means half the pixel size: 4 pixels of 2 units and 8
  // pixels of 1 unit both cover 8 units.
  const auto doubled = StretchBitmap(*source, 8, 4, TStretchFilter::Nearest);
  std::string error;
  const TRef<TznImageShape> shape = MakeResampledImageShape(*old, *doubled, error);
  ASSERT_TRUE(shape) << error;
  EXPECT_EQ(shape->GetImageSize().X, 8);
  EXPECT_NEAR(shape->GetPlacement().M11, 1, 1e-6);
  EXPECT_NEAR(shape->GetPlacement().M22, 1, 1e-6);
  const TTriPoints before = old->GetImageFrame(), after = shape->GetImageFrame();
  // The scale alone would not reveal a shifted picture, so three corners of the frame are
  // compared, which together fix position, size and slant.
  for (auto corner : {&TTriPoints::P0, &TTriPoints::P1, &TTriPoints::P2}) {
    EXPECT_NEAR((after.*corner).X, (before.*corner).X, 1e-4);
    EXPECT_NEAR((after.*corner).Y, (before.*corner).Y, 1e-4);
  }
  ASSERT_TRUE(shape->GetClipCurve());
  const TRect2D clip = shape->GetClipCurve()->GetBounds();
  const TRect2D oldClip = old->GetClipCurve()->GetBounds();
  // The clip curve has to keep its extent along with the frame. If it grew with the pixel count,
  // its right and bottom edges would move.
  EXPECT_NEAR(clip.Right, oldClip.Right, 1e-4);
  EXPECT_NEAR(clip.Bottom, oldClip.Bottom, 1e-4);
  EXPECT_FALSE(shape->GetPicData().ImageParams.GetBool(kImgUseMask)) << "an opaque result has no mask";
}

}  // namespace
}  // namespace zn
