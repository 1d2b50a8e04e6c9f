// Converting objects to a bitmap: the dialog's sizes and the new object.
#include <gtest/gtest.h>

#include "foundation/document_lock.h"
#include "images/edit/convert_to_bitmap.h"
#include "images/filters/image_edit_render.h"
#include "support/image_pictures.h"

namespace zn {
namespace {

// Checks the path from object bounds to a finished bitmap object. The size model turns a rectangle
// and a pixel density into pixel sizes and takes typed values back, the free helpers cap the size
// and tidy faint pixels, and the last test runs the whole conversion. Bounds are in mm, so at 300
// dpi (11.811 pixels per mm) a width of 100 gives 1181.1, rounded up to 1182. The disk size counts
// four bytes a pixel: 1182 x 591 x 4 is 2.66 Mb.
TEST(ConvertSizes, AutomaticResolutionAndSizeOnDisk) {
  TConvertSizes sizes({0, 0, 100, 50}, 1);
  EXPECT_FLOAT_EQ(sizes.ResolutionDpi(), 300);
  EXPECT_EQ(sizes.PixelWidth(), 1182);
  EXPECT_EQ(sizes.PixelHeight(), 591);
  EXPECT_EQ(sizes.SizeOnDiskText(), "2.66 Mb");
  EXPECT_FALSE(sizes.IsLarge());
  TConvertSizes tiny({0, 0, 1, 1}, 1);
  EXPECT_EQ(tiny.SizeOnDiskText(), "0.56 Kb") << "12 x 12 pixels";
}

TEST(ConvertSizes, TypedValuesAreRefusedOrTaken) {
  TConvertSizes sizes({0, 0, 100, 50}, 1);
  // A refused value must leave both the width and the list choice untouched. NaN needs its own
  // case because it compares false with every bound.
  for (double bad : {20001.0, 0.0, -5.0, std::nan("")}) {
    EXPECT_FALSE(sizes.EditWidth(bad)) << bad;
    EXPECT_EQ(sizes.PixelWidth(), 1182) << "the width shown again";
    EXPECT_EQ(sizes.Choice(), 0);
  }
  // Width, height and resolution are one value seen three ways: 1000 pixels over 100 mm is 10 per
  // mm, so the height becomes 50 x 10. A height of 25 then means 0.5 per mm, and 254 dpi is 10 per
  // mm again.
  EXPECT_TRUE(sizes.EditWidth(1000));
  EXPECT_FLOAT_EQ(sizes.Resolution(), 10);
  EXPECT_EQ(sizes.PixelHeight(), 500);
  EXPECT_EQ(sizes.Choice(), kCustomResolution);
  EXPECT_TRUE(sizes.EditHeight(25));
  EXPECT_EQ(sizes.PixelWidth(), 50);
  EXPECT_FALSE(sizes.EditResolutionDpi(0));
  EXPECT_TRUE(sizes.EditResolutionDpi(254));
  EXPECT_EQ(sizes.PixelWidth(), 1000);
  EXPECT_TRUE(TConvertSizes({0, 0, 6000, 5000}, 1).IsLarge());
}

TEST(ConvertSizes, ListChoicesFollowTheReferenceScale) {
  TConvertSizes sizes({0, 0, 10, 10}, 0.5f);
  sizes.ChooseResolution(3);  // "High Quality"
  // The reference scale of 0.5 must not leak into the dpi shown, which stays at the nominal 300.
  EXPECT_FLOAT_EQ(sizes.ResolutionDpi(), 300);
  EXPECT_STREQ(ResolutionChoiceCaption(1), "Low Quality ");
  EXPECT_FLOAT_EQ(ResolutionChoiceDpi(1), 150);
}

TEST(ConvertToBitmap, PixelSizeIsCappedAt5000) {
  // Uncapped, the width would be 2000 x 11.811 = 23622 pixels. The cap scales both sides to keep
  // the proportions, so the height is 10 x 5000 / 2000 = 25.
  const TPoint size = ConvertPixelSize({0, 0, 2000, 10}, 300 / 25.4f);
  EXPECT_EQ(size.X, 5000);
  EXPECT_EQ(size.Y, 25);
  EXPECT_EQ(ConvertPixelSize({0, 0, 0, 10}, 10), TPoint{});
  EXPECT_EQ(ConvertPixelSize({0, 0, 10, 10}, 0), TPoint{});
}

TEST(ConvertToBitmap, FaintPixelsBecomeTransparentWhite) {
  // Alpha 2 is the highest value cleared here and alpha 3 survives with its colour. Transparent
  // black turns into transparent white as well.
  TBitmap32 bitmap(3, 1);
  bitmap.SetPixel(0, 0, Color32(10, 20, 30, 2));
  bitmap.SetPixel(1, 0, Color32(10, 20, 30, 3));
  bitmap.SetPixel(2, 0, 0);
  ClearFaintPixels(bitmap);
  EXPECT_EQ(bitmap.Pixel(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(bitmap.Pixel(1, 0), Color32(10, 20, 30, 3));
  EXPECT_EQ(bitmap.Pixel(2, 0), 0x00FFFFFFu);
}

// A 4 x 2 opaque green picture at (10, 10), 5 mm pixels: 20 x 10 mm.
TRef<TznImageShape> GreenPicture() {
  return PictureObject(PaintedBitmap(4, 2, [](int32_t, int32_t) { return Color32(0, 200, 0); }), {10, 10}, 5);
}

// Objects draw under the document lock.
struct ConvertObjects : ::testing::Test {
  void SetUp() override { CreateDocumentLock(); }
  void TearDown() override { FreeDocumentLock(); }
};

TEST_F(ConvertObjects, ObjectsBecomeOneImageOnTheirBounds) {
  const std::vector<TRef<IInterface>> objects{TRef<IInterface>(GreenPicture().get())};
  EXPECT_EQ(ConvertObjectsToImage({}, {}, 1), nullptr);

  TConvertOptions options;
  options.Opaque = true;
  // Two pixels per mm over 20 x 10 mm gives the 40 x 20 image.
  options.PixelsPerUnit = 2;
  const TRef<TznImageShape> opaque = ConvertObjectsToImage(objects, options, 1);
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->GetImageSize().X, 40);
  EXPECT_EQ(opaque->GetImageSize().Y, 20);
  EXPECT_EQ(opaque->GetMaskData(), nullptr);
  EXPECT_FALSE(opaque->GetPicData().ImageParams.GetBool(kImgUseMask));
  const TTriPoints frame = opaque->GetImageFrame();
  EXPECT_NEAR(frame.P0.X, 10, 1e-4);
  EXPECT_NEAR(frame.P1.X, 30, 1e-4);
  EXPECT_NEAR(frame.P2.Y, 20, 1e-4);

  options.Opaque = false;
  // Zero falls back to the density passed as the last argument: 1 pixel per mm makes the width 20.
  options.PixelsPerUnit = 0;  // the default resolution
  const TRef<TznImageShape> clear = ConvertObjectsToImage(objects, options, 1);
  ASSERT_TRUE(clear);
  EXPECT_EQ(clear->GetImageSize().X, 20);
  EXPECT_TRUE(clear->GetPicData().ImageParams.GetBool(kImgUseMask)) << "transparent background: mask switched on";
  const auto pixels = RenderImageShape(clear.get(), false, false);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->Pixel(10, 5), Color32(0, 200, 0));
}

}  // namespace
}  // namespace zn
