/*
 * Draws crop shading, tile grids and page renderings into small bitmaps in memory and checks
 * single pixels, pixel counts and sizes. The overlay and grid tests share a preview that shows one
 * artwork unit as one pixel, so artwork coordinates can be read directly as pixel positions. The
 * rendering tests build a page with one red rectangle and go from there to a region bitmap, an
 * enlarged tile map and the clipboard. Dotted lines are checked by counting pixels along them, so
 * the tests do not depend on where the dots fall.
 */
#include "output/rip/rip_tile_drawing.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "document/output_tree/cmf_file.h"
#include "geometry/curve/geo_curve.h"
#include "output/rip/rip_tile_map_clipboard.h"
#include "support/colours.h"

namespace zn {
namespace {

using zn::test::kWhite;
using zn::test::kRed;

constexpr int32_t kRedFill = 0x10FF0000;  // an RGB fill reference

// A page of Width x Height mm with a red rectangle R.
TRef<TcmfFile> Page(float width, float height, const TRect2D& r) {
  auto file = MakeRef<TcmfFile>();
  file->Bounds = {0, 0, width, height};
  auto curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AddRect(r);
  curve->EndUpdate();
  auto geo = MakeRef<TcmfGeo>();
  geo->SetFillPath(std::move(curve));
  geo->Attrs.FillRef = kRedFill;
  geo->Attrs.Bounds = r;
  geo->Attrs.Placement = TAffineMatrix{};
  file->Root->AddChild(geo);
  return file;
}

// A 100 x 100 page seen at one pixel per unit.
struct TPreview {
  // The bitmap is 20 pixels larger than the artwork on the right and at the bottom, which leaves
  // room to check that nothing is drawn beyond the artwork.
  TRipTilingModel Model;
  TBitmap32 Bitmap{120, 120};
  TRef<IMatrix> View = TMatrixObj::CreateScaleOffset(1, 1, 0, 0);

  explicit TPreview(TColor32 background = 0xFF404040) {
    Model.InitArtworkGeometry({0, 0, 100, 100});
    Bitmap.Clear(background);
  }
  // Counts exact matches, alpha included, so a blended or smoothed pixel does not count.
  int CountColour(TColor32 c) const {
    int n = 0;
    for (int32_t y = 0; y < Bitmap.Height(); ++y)
      for (int32_t x = 0; x < Bitmap.Width(); ++x) n += Bitmap.Pixel(x, y) == c;
    return n;
  }
};

TEST(RipTileDrawing, LightenRectKeepsAnEighthOverLightGrey) {
  TBitmap32 b(4, 4);
  b.Clear(0xFF000000);
  b.SetPixel(1, 1, 0x80FF8040);
  LightenRect(b, {1, 1, 2, 9});  // edges inclusive, cut to the bitmap
  // Each colour channel keeps its top three bits set and its own value divided by eight below
  // them: FF, 80 and 40 become 1F, 10 and 08, and with E0 added FF, F0 and E8. The old alpha of 80
  // ends as FF.
  EXPECT_EQ(b.Pixel(1, 1), 0xFFFFF0E8u);
  EXPECT_EQ(b.Pixel(2, 3), 0xFFE0E0E0u);
  EXPECT_EQ(b.Pixel(0, 1), 0xFF000000u);
  // Column 2 is the last one lightened since the right edge is inclusive; the bottom edge of 9 was
  // cut to row 3.
  EXPECT_EQ(b.Pixel(3, 1), 0xFF000000u);
  LightenRect(b, {-5, -5, -1, -1});  // wholly outside: nothing
}

TEST(RipTileDrawing, CropOverlayLightensOnlyOutsideTheCrop) {
  TPreview p;
  const TBitmap32 before = p.Bitmap;
  DrawCropOverlay(p.Model, p.Bitmap, *p.View);  // no crop: nothing
  EXPECT_TRUE(std::equal(before.Bits(), before.Bits() + 120 * 120, p.Bitmap.Bits()));

  p.Model.SetCrop(40, 40, 80, 80);
  DrawCropOverlay(p.Model, p.Bitmap, *p.View);
  // The whole pixel is shifted at once. The low bits that a channel passes down to its neighbour
  // land where E0 sets the bits anyway, so they do no harm; 40 becomes E8 in all three channels.
  const TColor32 lightened = (0xFF404040u >> 3) | 0xFFE0E0E0u;
  EXPECT_EQ(p.Bitmap.Pixel(10, 10), lightened);  // artwork outside the crop
  EXPECT_EQ(p.Bitmap.Pixel(90, 60), lightened);
  EXPECT_EQ(p.Bitmap.Pixel(50, 70), 0xFF404040u);    // inside the crop
  EXPECT_EQ(p.Bitmap.Pixel(110, 110), 0xFF404040u);  // beyond the artwork
  EXPECT_EQ(p.Bitmap.Pixel(0, 50), 0xFF000000u);     // the artwork's black frame
  // The artwork ends at 100, so its right frame line is in column 99, the last one inside.
  EXPECT_EQ(p.Bitmap.Pixel(99, 50), 0xFF000000u);
  int cross = 0;  // the centre cross, dotted
  // The crop runs from 40 to 80, so its centre is column 60, row 60. The loop follows the upright
  // arm through 17 rows around it and asks for only a few marks because the line is dotted.
  for (int32_t y = 52; y < 69; ++y) cross += p.Bitmap.Pixel(60, y) != 0xFF404040u;
  EXPECT_GT(cross, 4);
}

TEST(RipTileDrawing, TileGridWithNumbers) {
  TPreview p(kWhite);
  p.Model.SetTileSize(50, 50, 0);
  DrawTileGrid(p.Model, p.Bitmap, *p.View);  // tiling off: nothing
  EXPECT_EQ(p.CountColour(kWhite), 120 * 120);

  p.Model.SetTileToMedia(true);
  // The size is given again now that tiling is on; tiles of 50 on a 100 x 100 page make two
  // columns and two rows.
  p.Model.SetTileSize(50, 50, 0);
  ASSERT_EQ(p.Model.TilesAcross * p.Model.TilesDown, 4);
  DrawTileGrid(p.Model, p.Bitmap, *p.View);
  int bordersAt50 = 0;
  // Column 50 is the border between the two columns of tiles.
  for (int32_t y = 0; y < 100; ++y) bordersAt50 += p.Bitmap.Pixel(50, y) == 0xFF0000FFu;
  EXPECT_GT(bordersAt50, 30);  // dotted
  EXPECT_EQ(p.Bitmap.Pixel(25, 75), kWhite);

  TPreview numbered(kWhite);
  numbered.Model = p.Model;
  numbered.Model.SetNumberTiles(true);
  DrawTileGrid(numbered.Model, numbered.Bitmap, *numbered.View);
  int dark = 0;
  // Looks just inside the upper left corner of the tile that starts at 50, 50. The test reads the
  // low byte, which is blue: the border's pure blue has FF there and is not mistaken for a dark
  // digit.
  for (int32_t y = 54; y < 70; ++y)
    for (int32_t x = 54; x < 70; ++x) dark += (numbered.Bitmap.Pixel(x, y) & 0xFF) < 0x80;
  EXPECT_GT(dark, 0);  // the number of the tile at the bottom right
}

// At one pixel per unit, an overlap of 0.5 is narrower than a pixel and must leave no grey lines,
// while 4 must show them.
TEST(RipTileDrawing, OverlapLinesOnlyWhenWiderThanAPixel) {
  for (const float overlap : {0.5f, 4.0f}) {
    TPreview p(kWhite);
    p.Model.SetTileToMedia(true);
    p.Model.SetTileSize(50, 100, overlap);
    DrawTileGrid(p.Model, p.Bitmap, *p.View);
    int grey = p.CountColour(0xFF808080);
    EXPECT_EQ(grey > 0, overlap > 1) << overlap;
  }
}

TEST(RipTileDrawing, RegionBitmapHasTheBudgetOnItsLongerSide) {
  const TRef<TcmfFile> page = Page(200, 100, {0, 0, 100, 100});
  // The longer side of 200 is fitted into 100 pixels, a scale of one half, so the height becomes
  // 50. The red rectangle reaches x 100 on the page and thus column 50 of the bitmap.
  const std::unique_ptr<TBitmap32> region = RenderRegionBitmap(page.get(), {0, 0, 200, 100}, 100);
  ASSERT_TRUE(region);
  EXPECT_EQ(region->Width(), 100);
  EXPECT_EQ(region->Height(), 50);
  EXPECT_EQ(region->Pixel(10, 25), kRed);
  EXPECT_EQ(region->Pixel(90, 25), kWhite);
  // No bitmap comes back for a region without width, for a missing page or for a budget of zero.
  EXPECT_FALSE(RenderRegionBitmap(page.get(), {5, 5, 5, 50}, 100));
  EXPECT_FALSE(RenderRegionBitmap(nullptr, {0, 0, 10, 10}, 100));
  EXPECT_FALSE(RenderRegionBitmap(page.get(), {0, 0, 10, 10}, 0));
}

TEST(RipTileDrawing, FitViewCentresBelowTheRulers) {
  // The rulers take 24 pixels at the left and top, leaving 200 x 200. The centred 160 x 80 picture
  // thus starts at 24 + 20 = 44 across and 24 + 60 = 84 down.
  const TRef<IMatrix> view = FitViewMatrix({0, 0, 100, 50}, 224, 224);
  // Zoom min((200 - 40) / 100, (200 - 40) / 50) = 1.6; 160 x 80 centred.
  EXPECT_EQ(view->TransformRect({0, 0, 100, 50}), (TRect2D{44, 84, 204, 164}));
  // A view that is too small, or artwork without width, gives the identity matrix, which maps a
  // point to itself.
  EXPECT_EQ(FitViewMatrix({0, 0, 100, 50}, 79, 224)->TransformXY(3, 4), (TPoint2D{3, 4}));
  EXPECT_EQ(FitViewMatrix({0, 0, 0, 50}, 224, 224)->TransformXY(3, 4), (TPoint2D{3, 4}));
}

TEST(RipTileDrawing, TileMapGoesToTheClipboardThreeTimesLarger) {
  const TRef<TcmfFile> page = Page(100, 100, {0, 0, 50, 50});
  TRipTilingModel m;
  m.InitArtworkGeometry(page->Bounds);
  m.SetTileToMedia(true);
  m.SetTileSize(50, 50, 0);
  m.SetNumberTiles(true);
  const std::unique_ptr<TBitmap32> map = RenderTileMap(m, page.get(), 200, 150);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->Width(), 600);
  EXPECT_EQ(map->Height(), 450);
  EXPECT_EQ(m.TileNumberFontSize, kDefaultTileNumberFontSize);  // the model is left as it was
  EXPECT_FALSE(RenderTileMap(m, page.get(), 0, 150));

  // The clipboard belongs to QGuiApplication, so an application object must exist when this runs.
  ASSERT_TRUE(PutTileMapOnClipboard(m, page.get(), 200, 150));
  const QImage image = QGuiApplication::clipboard()->image();
  EXPECT_EQ(image.width(), 600);
  EXPECT_EQ(image.height(), 450);
}

}  // namespace
}  // namespace zn
