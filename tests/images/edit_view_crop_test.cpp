// The image editor's view mapping and crop rectangle.
#include <gtest/gtest.h>

#include "images/edit/crop_box.h"
#include "images/edit/image_edit_view.h"

namespace zn {
namespace {

// Checks how the editor maps picture pixels to view pixels and how the crop rectangle uses that
// mapping. A picture point lands at offset + zoom x point, and the inverse zoom leads back, so
// both zoom fields must agree when set by hand. Fitting leaves a margin of 20 on each side, and
// whole-pixel offsets explain the tolerances after zooming. The crop box stores margins rather
// than a rectangle; drags pass through the view into those margins, and cropping mends them before
// it cuts.
TEST(ImageEditView, FitsCentresAndZoomsAboutTheViewCentre) {
  TImageEditView view;
  view.ZoomAll(240, 140, 100, 50);  // room of 200 x 100: zoom 2
  EXPECT_FLOAT_EQ(view.Zoom, 2);
  EXPECT_EQ(view.OffsetX, 20);
  EXPECT_EQ(view.OffsetY, 20);
  view.ZoomAll(30, 300, 100, 50);
  EXPECT_FLOAT_EQ(view.Zoom, 1) << "no room left by the margin";
  EXPECT_EQ(view.OffsetX, 0);

  view.ZoomAll(240, 140, 100, 50);
  const TPoint2D centre = view.ViewToImage({120, 70});
  // One step multiplies the zoom by 1.1, and zooming out divides by the same factor, so the two
  // cancel up to rounding.
  view.ZoomIn(240, 140);
  EXPECT_FLOAT_EQ(view.Zoom, 2.2f);
  const TPoint2D after = view.ViewToImage({120, 70});
  EXPECT_NEAR(after.X, centre.X, 0.5f);
  EXPECT_NEAR(after.Y, centre.Y, 0.5f);
  view.ZoomOut(240, 140);
  EXPECT_NEAR(view.Zoom, 2, 1e-5f) << "in then out returns to the same zoom";
  EXPECT_NEAR(view.OffsetX, 20, 1);

  view.ActualSize(240, 140, 100, 50);
  EXPECT_EQ(view.Zoom, 1);
  // At zoom 1 the picture is only centred: (240 - 100) / 2 = 70 and (140 - 50) / 2 = 45.
  EXPECT_EQ(view.OffsetX, 70);
  EXPECT_EQ(view.OffsetY, 45);
}

TEST(ImageEditView, RendersThePictureBlendedOverTheCheckerboard) {
  TBitmap32 picture(2, 1);
  picture.SetPixel(0, 0, Color32(255, 0, 0));
  // This pixel is blue with alpha 0, so any blue in the output would mean that the blending
  // ignored alpha.
  picture.SetPixel(1, 0, Color32(0, 0, 255, 0));
  TImageEditView view;
  view.Zoom = 4;
  view.InvZoom = 0.25f;
  view.OffsetX = view.OffsetY = 10;
  TBitmap32 target(40, 30);
  const TRect r = RenderEditView(target, &picture, view);
  // The 2 x 1 picture at zoom 4 covers 8 x 4 view pixels from (10, 10). The black frame lies just
  // outside this rectangle.
  EXPECT_EQ(r, (TRect{10, 10, 18, 14}));
  EXPECT_EQ(target.Pixel(11, 11), Color32(255, 0, 0)) << "scaled nearest-neighbour";
  EXPECT_EQ(target.Pixel(16, 11), 0xFFFFFFFFu) << "transparent pixels show the checkerboard";
  EXPECT_EQ(target.Pixel(9, 9), 0xFF000000u) << "black frame";
  EXPECT_EQ(target.Pixel(2, 2), kEditViewBackground);
  EXPECT_EQ(RenderEditView(target, nullptr, view), TRect{});
}

TEST(CropBox, WidthFieldMovesTheRightMargin) {
  TCropBox crop{400, 300};
  crop.Left = 50;
  // The left margin stays fixed and the right one takes up the rest: 400 - 50 - 100 = 250.
  crop.SetCropWidth(100);
  EXPECT_EQ(crop.Right, 250);
  EXPECT_EQ(crop.CropWidth(), 100);
  crop.SetCropHeight(300);
  EXPECT_EQ(crop.Bottom, 0);
}

// View at zoom 2, offset (10, 10): picture pixel x lies at 10 + 2x.
TEST(CropBox, HandlesUnderTheMouse) {
  TImageEditView view;
  view.Zoom = 2;
  view.InvZoom = 0.5f;
  view.OffsetX = view.OffsetY = 10;
  const TCropBox crop{100, 100, 10, 10, 10, 10};  // view rectangle (30, 30)-(190, 190)
  // Edges can be grabbed from a few view pixels on either side, corners combine two codes, and the
  // move handle is a spot at the centre (110, 110). The rest of the interior, such as (60, 60),
  // hits nothing.
  const struct {
    TPoint2D P;
    int32_t Code;
  } cases[] = {
      {{110, 31}, kCropTop},          {{189, 110}, kCropRight},         {{110, 195}, kCropBottom},
      {{25, 110}, kCropLeft},         {{30, 30}, kCropTop | kCropLeft}, {{190, 190}, kCropBottom | kCropRight},
      {{188, 32}, kCropTop | kCropRight}, {{112, 108}, kCropMove},      {{60, 60}, kCropNone},
  };
  for (const auto& c : cases) EXPECT_EQ(crop.HitHandle(view, c.P), c.Code) << c.P.X << "," << c.P.Y;
}

TEST(CropBox, DragsClampToThePictureAndCropMendsTheMargins) {
  TImageEditView view;  // zoom 1 at the origin
  TCropBox crop{20, 10};
  crop.Drag(kCropTop | kCropLeft, view, {50, 4});
  EXPECT_EQ(crop.Left, 19) << "clamped to the last column";
  EXPECT_EQ(crop.Top, 4);
  crop.Drag(kCropRight, view, {5, 0});
  // Dragging to x = 5 gives a right margin of 20 - 5 = 15, which together with the left margin of
  // 19 exceeds the width.
  EXPECT_EQ(crop.Right, 15) << "margins may cross while dragging";

  // Each pixel stores its own coordinates as red and green, so a cropped pixel tells where it came
  // from.
  TBitmap32 source(20, 10);
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 20; ++x) source.SetPixel(x, y, Color32(uint8_t(x), uint8_t(y), 0));
  // Crop changes the box even when it returns null: the right margin is cut to 20 - 19 = 1, which
  // leaves a width of zero.
  EXPECT_EQ(crop.Crop(source), nullptr) << "nothing left";
  EXPECT_EQ(crop.Right, 1) << "right margin limited by the left one";

  crop = {20, 10, 2, 3, 5, 1};
  const auto cropped = crop.Crop(source);
  ASSERT_TRUE(cropped);
  EXPECT_EQ(cropped->Width(), 13);
  EXPECT_EQ(cropped->Height(), 6);
  EXPECT_EQ(cropped->Pixel(0, 0), Color32(2, 3, 0));
  // Moving shifts opposite margins by opposite amounts, so the size holds: left 2 to 4 and right 5
  // to 3 still leave 13 columns.
  crop.Drag(kCropMove, view, {10, 5});
  EXPECT_EQ(crop.Left, 4) << "the centre (8, 6) moved to (10, 5)";
  EXPECT_EQ(crop.Top, 2);
  EXPECT_EQ(crop.Right, 3);

  TCropBox whole{20, 10};
  EXPECT_EQ(whole.Crop(source), nullptr) << "an unchanged size is no crop";
}

TEST(CropBox, OverlayWashesOutOnlyOutsideTheRectangle) {
  TImageEditView view;
  TBitmap32 target(20, 20);
  target.Clear(0xFF000000);
  const TCropBox crop{20, 20, 5, 5, 5, 5};
  DrawCropOverlay(target, crop, view);
  // Black outside the rectangle is blended towards white and becomes light grey, while (8, 8) lies
  // inside 5 to 15 and keeps its value.
  EXPECT_EQ(target.Pixel(1, 1), 0xFFC0C0C0u);
  EXPECT_EQ(target.Pixel(8, 8), 0xFF000000u);
}

}  // namespace
}  // namespace zn
