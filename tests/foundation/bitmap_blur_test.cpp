/*
 * Compares BlurAlpha and BoxBlurByteMap with values worked out by hand and, for BlurAlpha, with a
 * slow reference. ReferenceBlur makes three box passes along the rows and then along the columns
 * of a plain vector of alpha values, and its result must equal the blurred bitmap exactly,
 * rounding included. BoxBlurByteMap writes rounded window means back into the map it reads, so its
 * tests look at which values may change and whether earlier writes leak into later means.
 */
#include "foundation/bitmap/bitmap_blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/assertion.h"

namespace zn {
namespace {

// Alpha is the top byte of a pixel; as uint32_t a mismatch prints as numbers instead of
// characters.
std::vector<uint32_t> AlphaRow(const TBitmap32& b, int32_t y) {
  std::vector<uint32_t> row;
  for (int32_t x = 0; x < b.Width(); ++x) row.push_back(b.Pixel(x, y) >> 24);
  return row;
}

TEST(BlurAlpha, OpaqueSquareFadesTowardsTheBorders) {
  TBitmap32 b(10, 10);
  b.Clear(0xFF000000);
  BlurAlpha(b, 1, 0x00336699);
  // Positions beyond the border count as 0. With radius 1, three passes over a line of ones give
  // 2, 3, 3, then 5, 8, 9, then 13, 22, 26, 27, in units of 1/27. So a middle row starts with 255
  // x 13 / 27 = 122.8 -> 123, and the corner takes that factor twice: 123 x 13 / 27 = 59.2 -> 59.
  const std::vector<uint32_t> top = {59, 100, 118, 123, 123, 123, 123, 118, 100, 59};
  const std::vector<uint32_t> fourth = {123, 208, 246, 255, 255, 255, 255, 246, 208, 123};
  EXPECT_EQ(AlphaRow(b, 0), top);
  EXPECT_EQ(AlphaRow(b, 3), fourth);
  EXPECT_EQ(AlphaRow(b, 9), top);  // symmetric
  EXPECT_EQ(AlphaRow(b, 6), fourth);
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) {
      EXPECT_EQ(b.Pixel(x, y) & 0xFFFFFF, 0x336699u);
      // The input is symmetric about the diagonal, so a difference here means that rows and
      // columns are treated unlike.
      EXPECT_EQ(b.Pixel(x, y) >> 24, b.Pixel(y, x) >> 24);
    }
}

TEST(BlurAlpha, RadiusZeroKeepsAlphaAndRecolours) {
  TBitmap32 b(4, 1);
  const TColor32 pixels[] = {0x00FFFFFF, 0x01000000, 0x80ABCDEF, 0xFF000000};
  for (int32_t x = 0; x < 4; ++x) b.SetPixel(x, 0, pixels[x]);
  BlurAlpha(b, 0, 0xFFFFFF);
  for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(b.Pixel(x, 0), (pixels[x] & 0xFF000000) | 0xFFFFFF);
}

// Straightforward three box passes each way, scaled in long double: the
// reference for the prefix-sum version at any radius.
std::vector<uint32_t> ReferenceBlur(const std::vector<uint32_t>& alpha, int32_t w, int32_t h,
                                    int32_t radius) {
  // At radius 127 the divisor is 255^3 = 16581375, below 2^24, so a float still holds it exactly.
  const float s = 1.0f / float((2 * radius + 1) * (2 * radius + 1) * (2 * radius + 1));
  const auto blurLine = [&](std::vector<uint64_t> v) {
    for (int pass = 0; pass < 3; ++pass) {
      // Sums go to a fresh vector, since writing into v would feed new sums into later windows of
      // the same pass.
      std::vector<uint64_t> out(v.size());
      for (int32_t i = 0; i < int32_t(v.size()); ++i)
        for (int32_t j = i - radius; j <= i + radius; ++j)
          if (j >= 0 && j < int32_t(v.size())) out[std::size_t(i)] += v[std::size_t(j)];
      v = out;
    }
    // Rows are rounded to integers here before the column passes read them; without that step some
    // final values could be off by one from the tested version.
    for (uint64_t& x : v) x = uint64_t(std::nearbyint((long double)x * (long double)s));
    return v;
  };
  std::vector<uint32_t> result(alpha.size());
  std::vector<std::vector<uint64_t>> rows;
  for (int32_t y = 0; y < h; ++y)
    rows.push_back(blurLine(std::vector<uint64_t>(alpha.begin() + y * w, alpha.begin() + (y + 1) * w)));
  for (int32_t x = 0; x < w; ++x) {
    std::vector<uint64_t> column;
    for (int32_t y = 0; y < h; ++y) column.push_back(rows[std::size_t(y)][std::size_t(x)]);
    column = blurLine(column);
    for (int32_t y = 0; y < h; ++y)
      result[std::size_t(y * w + x)] = uint32_t(std::min<uint64_t>(column[std::size_t(y)], 255));
  }
  return result;
}

TEST(BlurAlpha, MatchesThreeDirectBoxPassesAtAnyRadius) {
  const int32_t w = 23, h = 17;
  uint32_t seed = 7;
  std::vector<uint32_t> alpha(std::size_t(w * h));
  for (uint32_t& a : alpha) a = (seed = seed * 1664525u + 1013904223u) >> 24;
  // Radii 30 and 127 exceed both sides of the 23 x 17 bitmap, so their windows are cut off at both
  // ends.
  for (int32_t radius : {1, 2, 5, 30, 127}) {
    TBitmap32 b(w, h);
    for (int32_t i = 0; i < w * h; ++i) b.Bits()[i] = alpha[std::size_t(i)] << 24;
    BlurAlpha(b, radius, 0);
    const std::vector<uint32_t> expected = ReferenceBlur(alpha, w, h, radius);
    for (int32_t i = 0; i < w * h; ++i)
      ASSERT_EQ(b.Bits()[i], expected[std::size_t(i)] << 24) << "radius " << radius << " at " << i;
  }
}

TEST(BlurAlpha, LargestRadiusKeepsAFullyOpaqueCentreOpaque) {
  // The centre lies 3 radii from every border, so its sums reach 255 x 255^3,
  // the largest that fit 32 bits.
  TBitmap32 big(770, 770);
  big.Clear(0xFF000000);
  BlurAlpha(big, 127, 0);
  EXPECT_EQ(big.Pixel(385, 385), 0xFF000000u);
  EXPECT_LT(big.Pixel(0, 385) >> 24, 255u);
  TBitmap32 b(1, 1);
  // A window of 2 x 128 + 1 = 257 would need sums up to 255 x 257^3 = 4328521215, more than 32
  // bits hold. The radius is refused even for one pixel, where no such sum arises.
  EXPECT_THROW(BlurAlpha(b, 128, 0), EAssertionFailed);
  EXPECT_THROW(BlurAlpha(b, -1, 0), EAssertionFailed);
}

TEST(BoxBlurByteMap, ChangesOnlyValuesWhoseWholeWindowLiesPastTheFirstRowAndColumn) {
  TByteMap map(4, 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) map.SetValue(x, y, uint8_t(10 * (x + 4 * y)));
  TByteMap before = map;
  BoxBlurByteMap(&map, 1);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      if (x == 2 && y == 2) continue;
      EXPECT_EQ(map.Value(x, y), before.Value(x, y)) << x << "," << y;
    }
  EXPECT_EQ(map.Value(2, 2), 100);  // mean of 10 (x + 4 y) over x, y = 1..3

  TByteMap small(3, 3);
  // In a 3 x 3 map the window around (1, 1) takes in row 0 and column 0, so the 90 stays instead
  // of becoming 90 / 9 = 10.
  small.SetValue(1, 1, 90);
  BoxBlurByteMap(&small, 1);
  EXPECT_EQ(small.Value(1, 1), 90);
  BoxBlurByteMap(nullptr, 1);
  BoxBlurByteMap(&map, 0);
  EXPECT_EQ(map.Value(2, 2), 100);
}

TEST(BoxBlurByteMap, ReadsMeansFromTheOriginalValuesAndRoundsThem) {
  // A spike of 255 spreads 255 / 9 = 28.33 -> 28 over its window; in-place
  // writes must not feed later means.
  TByteMap map(8, 8);
  map.SetValue(4, 4, 255);
  BoxBlurByteMap(&map, 1);
  for (int32_t y = 2; y <= 6; ++y)
    for (int32_t x = 2; x <= 6; ++x) {
      const bool inWindow = x >= 3 && x <= 5 && y >= 3 && y <= 5;
      EXPECT_EQ(map.Value(x, y), inWindow ? 28 : 0) << x << "," << y;
    }
  // Means are rounded, not truncated: 50 / 9 = 5.56 -> 6, 49 / 9 = 5.44 -> 5.
  for (const auto& [sum, mean] : {std::pair{50, 6}, std::pair{49, 5}}) {
    // (1, 1) is a corner of the window around (2, 2), the one position a 4 x 4 map lets change at
    // radius 1, so the mean is sum / 9.
    TByteMap m(4, 4);
    m.SetValue(1, 1, uint8_t(sum));
    BoxBlurByteMap(&m, 1);
    EXPECT_EQ(m.Value(2, 2), mean) << sum;
  }
}

}  // namespace
}  // namespace zn
