/*
 * Pins the soft shadow drawn along the right and bottom of a page, from the alpha curve through
 * the 8 by 8 tiles to the finished bitmap. The shadow is black with its strength in the top byte,
 * so expected tile pixels are an alpha shifted left by 24. The drawing tests start from an opaque
 * white bitmap and look at which pixels changed and by how much.
 */
#include "foundation/bitmap/page_shadow.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(PageShadow, ProfileFallsLikeAGaussianFromAPeakOf44) {
  const int expected[] = {44, 42, 37, 29, 21, 14, 9, 5};
  // The argument is the squared distance, which is why k * k is passed.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(ShadowAlpha(k * k), expected[k]) << "distance " << k;
  // 98 is 7 * 7 + 7 * 7, the far corner of a tile.
  EXPECT_EQ(ShadowAlpha(98), 1);
  EXPECT_EQ(ShadowAlpha(100000), 0);
}

TEST(PageShadow, TileWeightsChooseTheEdgesDistancesCountFrom) {
  // The first two weights count distance from the left and top edges, the last two from the right
  // and bottom. Here only the row counts, so each row is uniform.
  const TBitmap32 rows = MakeShadowTile(0, 1, 0, 0);
  EXPECT_EQ(rows.Width(), 8);
  EXPECT_EQ(rows.Height(), 8);
  EXPECT_EQ(rows.DrawMode(), dmBlend);
  const uint8_t expected[] = {44, 42, 37, 29, 21, 14, 9, 5};
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(rows.Pixel(x, y), TColor32(expected[y]) << 24) << x << "," << y;

  const TBitmap32 corner = MakeShadowTile(1, 1, 0, 0);
  EXPECT_EQ(corner.Pixel(0, 0), 44u << 24);
  // 3 * 3 + 4 * 4 = 25, the same squared distance as 5 pixels straight out, hence 14.
  EXPECT_EQ(corner.Pixel(3, 4), 14u << 24);
  EXPECT_EQ(corner.Pixel(7, 7), 1u << 24);
  EXPECT_EQ(MakeShadowTile(0, 0, 1, 1).Pixel(7, 7), 44u << 24);
  EXPECT_EQ(MakeShadowTile(INT32_MAX, 0, 0, 0).Pixel(7, 0), 0u);  // huge distance, no overflow
}

struct ShadowFixture : ::testing::Test {
  TBitmap32 bitmap{200, 100};
  const TRect page{10, 10, 110, 60};
  void SetUp() override { bitmap.Clear(0xFFFFFFFF); }
  // Any change from white counts, so even the weakest blend, alpha 1 at the outer corner, has to
  // alter the pixel.
  bool Darkened(int32_t x, int32_t y) const { return bitmap.Pixel(x, y) != 0xFFFFFFFF; }
};

TEST_F(ShadowFixture, PageShadowDarkensTheBandsRightOfAndBelowThePageOnly) {
  DrawPageShadow(page, bitmap, false);
  for (int32_t y = 0; y < 100; ++y)
    for (int32_t x = 0; x < 200; ++x) {
      // The page's right and bottom are exclusive, so the shadow begins at x = 110 and y = 60 and
      // is 8 pixels wide. It starts one pixel below the page's top and one right of its left side,
      // at 11.
      const bool rightBand = x >= 110 && x <= 117 && y >= 11 && y <= 67;
      const bool bottomBand = y >= 60 && y <= 67 && x >= 11 && x <= 117;
      EXPECT_EQ(Darkened(x, y), rightBand || bottomBand) << x << "," << y;
    }
  // Next to the page the full alpha 44 from 8 pixels past the corner on:
  // white blended with black at 44 / 255.
  const TColor32 full = Blend(44u << 24, 0xFFFFFFFF);
  EXPECT_EQ(bitmap.Pixel(110, 18), full);
  EXPECT_EQ(bitmap.Pixel(110, 40), full);
  EXPECT_EQ(bitmap.Pixel(18, 60), full);
  EXPECT_EQ(bitmap.Pixel(80, 60), full);
  EXPECT_EQ(bitmap.Pixel(117, 40), Blend(5u << 24, 0xFFFFFFFF));  // outer edge of the band
  EXPECT_EQ(bitmap.Pixel(110, 60), full);                         // outer corner starts at full
  EXPECT_EQ(bitmap.Pixel(117, 67), Blend(1u << 24, 0xFFFFFFFF));
}

TEST_F(ShadowFixture, OpaqueShadowReplacesPixelsWithBlackOfTheShadowAlpha) {
  DrawPageShadow(page, bitmap, true);
  EXPECT_EQ(bitmap.Pixel(110, 40), 44u << 24);
  EXPECT_EQ(bitmap.Pixel(117, 40), 5u << 24);
  // This piece covers rows 11 to 18 and is strongest at its lower end: row 11 is 7 pixels away,
  // giving 5, and row 18 reaches 44.
  EXPECT_EQ(bitmap.Pixel(110, 11), 5u << 24);  // upper right corner piece, far from the edge
  EXPECT_EQ(bitmap.Pixel(109, 40), 0xFFFFFFFFu);
}

TEST_F(ShadowFixture, ShadowStaysInsideTheClipAndSkipsPiecesOutsideTheBitmap) {
  bitmap.SetClipRect({0, 0, 114, 100});
  // The clip's right edge is exclusive, so column 113 is the last one drawn.
  DrawPageShadow(page, bitmap, false);
  EXPECT_TRUE(Darkened(113, 40));
  EXPECT_FALSE(Darkened(114, 40));

  TBitmap32 small(20, 20);
  small.Clear(0xFFFFFFFF);
  DrawPageShadow({-500, -500, 500, 500}, small, false);  // all pieces outside
  // The page is only 3 pixels high. The upper corner piece covers rows 6 to 13, already past the
  // page's bottom at 8, so the strip between the corners would have length 8 - 14 = -6.
  DrawPageShadow({5, 5, 8, 8}, small, false);            // strips of negative length
  EXPECT_EQ(small.Pixel(4, 4), 0xFFFFFFFFu);
  EXPECT_NE(small.Pixel(8, 6), 0xFFFFFFFFu);  // the corner pieces still draw
}

}  // namespace
}  // namespace zn
