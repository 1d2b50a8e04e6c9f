/*
 * Shrinks small bitmaps by 2 and 4 and checks sizes, channel means and rounding, then checks the
 * size calculation of FitSize by itself. ShrinkBy2 rounds its means, while ShrinkBy2Truncated and
 * ShrinkBy4 cut them off, so the test pixels have fractional means that tell these apart.
 */
#include "foundation/bitmap/bitmap_shrink.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(Shrink, SizesDropTheColumnsAndRowsOfAnIncompleteBlock) {
  // Sides are divided rounding down, so 5 x 3 gives 2 x 1 and then 1 x 0. A side of 0 is a valid
  // result, not an error.
  struct Case {
    int32_t w, h;
    int32_t w2, h2, w4, h4;
  } cases[] = {
      {5, 3, 2, 1, 1, 0},
      {1, 10, 0, 5, 0, 2},
      {8, 8, 4, 4, 2, 2},
      {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TBitmap32 source(c.w, c.h);
    const TBitmap32 half = ShrinkBy2(source), quarter = ShrinkBy4(source);
    EXPECT_EQ(half.Width(), c.w2) << c.w << "x" << c.h;
    EXPECT_EQ(half.Height(), c.h2) << c.w << "x" << c.h;
    EXPECT_EQ(ShrinkBy2Truncated(source).Width(), c.w2);
    EXPECT_EQ(quarter.Width(), c.w4) << c.w << "x" << c.h;
    EXPECT_EQ(quarter.Height(), c.h4) << c.w << "x" << c.h;
  }
}

TEST(Shrink, EachChannelIsAveragedOnItsOwnRoundedOrTruncated) {
  // One 2 x 2 block per channel pattern: red 1, 1, 1, 0 (mean 0.75), green
  // 255 x 4, blue 0, 1, 0, 1 (mean 0.5), alpha 3, 3, 3, 2 (mean 2.75).
  TBitmap32 b(3, 3);  // the third column and row are not used
  b.Clear(0xFFFFFFFF);
  b.SetPixel(0, 0, Color32(1, 255, 0, 3));
  b.SetPixel(1, 0, Color32(1, 255, 1, 3));
  b.SetPixel(0, 1, Color32(1, 255, 0, 3));
  b.SetPixel(1, 1, Color32(0, 255, 1, 2));
  // The alpha sum is 3 + 3 + 3 + 2 = 11: rounded (11 + 2) div 4 = 3, truncated 11 div 4 = 2.
  EXPECT_EQ(ShrinkBy2(b).Pixel(0, 0), Color32(1, 255, 1, 3));  // halves round up
  EXPECT_EQ(ShrinkBy2Truncated(b).Pixel(0, 0), Color32(0, 255, 0, 2));
  EXPECT_EQ(ShrinkBy2(b).DrawMode(), dmOpaque);
}

TEST(Shrink, QuarterTakesTheTruncatedMeanOfSixteenPixels) {
  TBitmap32 b(9, 4);
  // Blue steps from 15 to 16 at x = 4, so a second block that reached back into column 3 would
  // give 15. Column 8 belongs to no complete block.
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 9; ++x)
      b.SetPixel(x, y, Color32(uint8_t(x + 4 * y), 255, uint8_t(x < 4 ? 15 : 16), 0));
  const TBitmap32 q = ShrinkBy4(b);
  ASSERT_EQ(q.Width(), 2);
  ASSERT_EQ(q.Height(), 1);
  // Red 0..15 over the first block: 120 / 16 = 7.5 -> 7.
  EXPECT_EQ(q.Pixel(0, 0), Color32(7, 255, 15, 0));
  EXPECT_EQ(q.Pixel(1, 0), Color32(11, 255, 16, 0));  // red 4..7 + 4 y: (88 + 96) / 16 = 11.5
}

TEST(FitSize, ShrinksToTheBoxKeepingProportionsAndNeverEnlarges) {
  // The smaller of the two side ratios scales both sides: 1000 x 300 in a box of 512 takes 0.512,
  // and 300 x 0.512 = 153.6 -> 154. A size with a zero side is returned as it is.
  struct Case {
    int32_t w, h, maxW, maxH;
    bool changed;
    int32_t newW, newH;
  } cases[] = {
      {1000, 500, 512, 512, true, 512, 256},
      {100, 50, 512, 512, false, 100, 50},
      {1000, 300, 512, 512, true, 512, 154},
      {300, 1000, 512, 512, true, 154, 512},
      {0, 900, 10, 10, false, 0, 900},
      {900, 0, 10, 10, false, 900, 0},
      {5, 3, 2, 100, true, 2, 1},  // 3 x 0.4 = 1.2
      {5, 5, 2, 2, true, 2, 2},
      {4, 10, 1, 100, true, 1, 2},  // 10 x 0.25 = 2.5: halves go to even
      {4, 14, 1, 100, true, 1, 4},  // 3.5 -> 4
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the outputs are written even when FitSize returns false.
    int32_t newW = -1, newH = -1;
    EXPECT_EQ(FitSize(c.w, c.h, c.maxW, c.maxH, newW, newH), c.changed) << c.w << "x" << c.h;
    EXPECT_EQ(newW, c.newW) << c.w << "x" << c.h;
    EXPECT_EQ(newH, c.newH) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace zn
