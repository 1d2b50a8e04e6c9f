// The mask editor's opacity map (selection, brush, blur, transfer into the
// bitmap) and the trimap solver.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/assertion.h"
#include "images/filters/alpha_map.h"
#include "images/filters/border_map.h"

namespace zn {
namespace {

// A W x H bitmap of Background with the columns from Split on in Right.
TBitmap32 TwoColours(int32_t w, int32_t h, int32_t split, TColor32 background, TColor32 right) {
  TBitmap32 b(w, h);
  b.FillRect(b.BoundsRect(), background);
  b.FillRect({split, 0, w, h}, right);
  return b;
}

TEST(AlphaMap, CreationDirtyRectsAndTransfer) {
  TBitmap32 bitmap = TwoColours(4, 3, 2, Color32(10, 10, 10), Color32(200, 0, 0));
  TAlphaMap map(&bitmap);
  EXPECT_EQ(map.Width, 4);
  EXPECT_EQ(map.GetAlpha(3, 2), 1.0f);
  EXPECT_EQ(map.DirtyRect, (TRect{0, 0, 4, 3}));
  EXPECT_FALSE(map.SetSize(4, 3));

  map.SetAlpha(1, 1, 0.5f);
  TRect r;
  map.ApplyDirty(bitmap, 255, r);
  EXPECT_EQ(r, (TRect{0, 0, 4, 3}));
  EXPECT_EQ(AlphaComponent(bitmap.Pixel(1, 1)), 128);
  EXPECT_EQ(map.DirtyRect, kNoDirtyRect);
  map.ApplyDirty(bitmap, 255, r);
  EXPECT_LE(r.Right, r.Left) << "nothing dirty: an empty rectangle";

  map.ApplyToBitmap(bitmap, {0, 0, 4, 3}, 0);
  EXPECT_EQ(AlphaComponent(bitmap.Pixel(1, 1)), 255) << "opacity 0: opaque";
  TBitmap32 other(2, 2);
  EXPECT_THROW(map.ApplyToBitmap(other, {0, 0, 2, 2}, 255), EAssertionFailed);

  TAlphaArray saved;
  map.SaveToArray(saved);
  map.Fill(0);
  map.LoadFromArray(saved);
  EXPECT_EQ(map.GetAlpha(1, 1), 0.5f);
  map.LoadFromArray({0.25f});
  EXPECT_EQ(map.GetAlpha(0, 0), 0.25f) << "a short array restores what it holds";
  EXPECT_EQ(map.GetAlpha(1, 1), 0.5f);

  bitmap.SetPixel(2, 0, Color32(1, 2, 3, 51));
  map.LoadFromBitmapAlpha();
  EXPECT_FLOAT_EQ(map.GetAlpha(2, 0), 0.2f);
}

TEST(AlphaMap, FloodAndColourSelection) {
  // Tolerance 10, no softness: the left block is selected, the right one
  // (distance 190) stops the fill.
  TBitmap32 bitmap = TwoColours(6, 4, 3, Color32(10, 10, 10), Color32(200, 10, 10));
  bitmap.SetPixel(0, 3, Color32(16, 18, 10));  // distance 10: still inside
  TAlphaMap map(&bitmap);
  map.Fill(0.25f);
  map.DirtyRect = kNoDirtyRect;
  map.FloodSelect(true, 0, 3, Color32(10, 10, 10), 10, 0, 200);
  EXPECT_EQ(map.GetAlpha(2, 0), 0.0f) << "seeded in the last row, reaching the first";
  EXPECT_EQ(AlphaComponent(bitmap.Pixel(0, 3)), 0);
  EXPECT_EQ(map.GetAlpha(3, 0), 0.25f);
  EXPECT_EQ(map.DirtyRect, kNoDirtyRect) << "the flood leaves the dirty rectangle alone";

  map.FloodSelect(false, 4, 0, Color32(200, 10, 10), 0, 0, 200);
  EXPECT_EQ(map.GetAlpha(5, 3), 1.0f);
  EXPECT_EQ(AlphaComponent(bitmap.Pixel(5, 3)), 200) << "added: alpha byte Opacity";
  map.FloodSelect(false, -1, 0, 0, 10, 0, 255);  // outside: nothing

  // Soft band: distance 20 with tolerance 10 and softness 20 gives
  // t = (400 - 100) / (900 - 100).
  TBitmap32 soft = TwoColours(2, 1, 1, Color32(0, 0, 0), Color32(20, 0, 0));
  TAlphaMap softMap(&soft);
  softMap.ColorSelect(true, Color32(0, 0, 0), 10, 20, 255);
  EXPECT_EQ(softMap.GetAlpha(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(softMap.GetAlpha(1, 0), 0.375f);
  EXPECT_EQ(AlphaComponent(soft.Pixel(1, 0)), 96);
}

TEST(AlphaMap, BrushAndBlur) {
  TBitmap32 bitmap(40, 40);
  bitmap.FillRect(bitmap.BoundsRect(), Color32(50, 50, 50));
  TAlphaMap map(&bitmap);
  map.Fill(0);
  map.DirtyRect = kNoDirtyRect;
  // A flat brush (falloff 0) paints its whole box; an exact colour match.
  map.PaintBrush({20, 20}, 1, 3, 0, 10, 1, Color32(50, 50, 50), {0, 0, 40, 40});
  EXPECT_EQ(map.DirtyRect, (TRect{14, 14, 26, 26}));
  EXPECT_FLOAT_EQ(map.GetAlpha(17, 17), std::nearbyint(0.99f / 1.99f * 32767) / 32767);
  EXPECT_EQ(map.GetAlpha(16, 20), 0.0f) << "outside the box";
  // Paint out with a steep falloff: far pixels keep their value exactly.
  const float kept = map.GetAlpha(17, 17);
  map.PaintBrush({22.5f, 22.5f}, 2, 5, 6.0f / 25, 10, 1, Color32(50, 50, 50), {0, 0, 40, 40});
  EXPECT_EQ(map.GetAlpha(17, 17), kept);
  EXPECT_LT(map.GetAlpha(22, 22), kept);
  // A clip outside the map paints nothing and reads no pixel.
  map.PaintBrush({-50, -50}, 1, 3, 0, 10, 1, 0, {-60, -60, -40, -40});

  TAlphaMap rows3(nullptr);
  rows3.SetSize(5, 3);
  rows3.Fill(0);
  rows3.SetAlpha(2, 1, 1);
  rows3.GaussianBlur(2, 0);
  EXPECT_EQ(rows3.GetAlpha(2, 1), 1.0f) << "fewer than 4 rows stay";
  map.Fill(0.5f);
  map.GaussianBlur(3, 0.5f);
  EXPECT_NEAR(map.GetAlpha(20, 20), 0.5f, 1e-3);
}

TEST(BorderMap, SeedsSpreadIntoTheBandAlongSimilarColours) {
  // Row: inside seed, three band pixels, outside seed; a colour edge
  // between band pixels 2 and 3.
  TBitmap32 trimap(5, 2), image(5, 2);
  const TColor32 band = Color32(0, 255, 0);
  for (int32_t y = 0; y < 2; ++y) {
    trimap.SetPixel(0, y, kTrimapInside);
    for (int32_t x = 1; x < 4; ++x) trimap.SetPixel(x, y, band);
    trimap.SetPixel(4, y, kTrimapOutside);
    for (int32_t x = 0; x < 5; ++x) image.SetPixel(x, y, x < 3 ? Color32(255, 255, 255) : Color32(0, 0, 0));
  }
  trimap.SetPixel(2, 1, kTrimapNone);
  TBorderMap border(trimap, image);
  ASSERT_EQ(border.Pixels.size(), 9u);
  EXPECT_EQ(border.Pixels[0].WeightSum, -1.0f);
  EXPECT_EQ(border.Pixels[1].Right, 2);
  EXPECT_EQ(border.Pixels[1].Down, 6) << "node (1, 1)";
  EXPECT_EQ(border.Pixels[5].Right, -1) << "no links along the last row";
  EXPECT_EQ(border.Pixels[4].Down, -1) << "no links down the last column";
  border.Solve(1);
  EXPECT_GT(border.Pixels[1].Value, 0.5f);
  EXPECT_GT(border.Pixels[2].Value, 0.0f);
  EXPECT_LT(border.Pixels[3].Value, 0.0f) << "across the edge the outside wins";

  // No seeds: every value stays 0.
  TBitmap32 green(3, 3);
  green.FillRect(green.BoundsRect(), band);
  TBorderMap none(green, image);
  for (int i = 0; i < 5; ++i) {
    none.Propagate();
    none.Relax(0.7f);
  }
  for (const TFloatingPixel& p : none.Pixels) EXPECT_EQ(p.Value, 0.0f);
}

}  // namespace
}  // namespace zn
