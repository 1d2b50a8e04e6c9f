// The octree colour quantiser, its palette and the colour count reduction.
#include <gtest/gtest.h>

#include <set>

#include "foundation/assertion.h"
#include "images/filters/colour_quantiser.h"

namespace zn {
namespace {

// Repeats the colours along two equal rows, so each distinct colour occurs 2 * repeat times; the
// counts expected in the tests follow from this.
TBitmap32 Stripes(const std::vector<TColor32>& colours, int32_t repeat) {
  TBitmap32 bitmap(int32_t(colours.size()) * repeat, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, colours[size_t(x) % colours.size()]);
  return bitmap;
}

TEST(ColourQuantiser, FewColoursGiveOneEntryEachThenRandomPadding) {
  const TBitmap32 bitmap = Stripes({Color32(255, 255, 255), Color32(0, 0, 0)}, 3);
  TColorPallete two;
  two.BuildFromBitmap(bitmap, 2, 8);
  ASSERT_EQ(two.Colors.size(), 2u);
  EXPECT_EQ(two.GetColor(0), Color32(0, 0, 0, 0)) << "black first: depth-first order";
  EXPECT_EQ(two.GetColor(1), Color32(255, 255, 255, 0));
  // Three repeats in two rows make 6 pixels of each colour.
  EXPECT_EQ(two.Colors[0].Count, 6);
  EXPECT_EQ(two.Colors[0].Index, -1);

  TColorPallete padded;
  padded.BuildFromBitmap(bitmap, 5, 8);
  ASSERT_EQ(padded.Colors.size(), 5u);
  // Two colours cannot fill five entries. The other three are random, so their values cannot be
  // compared; they are recognised by count 0 and by index 0, where entries taken from the picture
  // have -1.
  for (size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(padded.Colors[i].Count, 0);
    EXPECT_EQ(padded.Colors[i].Index, 0);
    EXPECT_LE(padded.Colors[i].R, 254);
  }
}

TEST(ColourQuantiser, ReductionKeepsAtMostTheLimitAndMergesToMeans) {
  std::vector<TColor32> ramp;
  // At i = 63 the channels reach 252, 3 and 189, so nothing wraps and the 64 colours stay
  // distinct, far more than any limit tried.
  for (uint32_t i = 0; i < 64; ++i) ramp.push_back(Color32(uint8_t(i * 4), uint8_t(255 - i * 4), uint8_t(i * 3)));
  for (int32_t limit : {1, 2, 7, 16}) {
    TColorQuantizer quantizer(limit, 8);
    quantizer.AddBitmap(Stripes(ramp, 1));
    EXPECT_LE(quantizer.LeafCount(), limit);
    int64_t total = 0;
    // Merging leaves must add up their counts: 64 colours in two rows are 128 pixels, whatever the
    // limit.
    for (const TRGBItem& item : quantizer.GetPalette()) total += item.Count;
    EXPECT_EQ(total, 128) << "every pixel lands in one leaf";
  }
  TColorQuantizer one(1, 8);
  one.AddBitmap(Stripes({Color32(0, 0, 0), Color32(200, 100, 50)}, 1));
  const TRGBItemArray mean = one.GetPalette();
  ASSERT_EQ(mean.size(), 1u);
  EXPECT_FLOAT_EQ(mean[0].R, 100);
  EXPECT_FLOAT_EQ(mean[0].G, 50);
  EXPECT_FLOAT_EQ(mean[0].B, 25);

  // A tree of 9 levels is refused, since a channel has only 8 bits to branch on.
  EXPECT_THROW(TColorQuantizer(4, 9), EAssertionFailed);
}

TEST(ColourQuantiser, WeightedItemsSkipEmptyOnes) {
  TRGBItemArray items(3);
  // The channels count as whole numbers: 10.4 enters as 10, so the merged red is exactly 10 and
  // not the weighted mean (5 * 10.4 + 3 * 10) / 8 = 10.25.
  items[0] = {10.4f, 20, 30, 0, 0, 0, 5};
  items[1] = {200, 200, 200, 0, 0, 0, 0};
  items[2] = {10, 20, 30, 0, 0, 0, 3};
  TColorPallete palette;
  palette.BuildFromItems(items, 1, 8);
  ASSERT_EQ(palette.Colors.size(), 1u);
  EXPECT_EQ(palette.Colors[0].Count, 8) << "the item of count 0 is ignored";
  EXPECT_FLOAT_EQ(palette.Colors[0].R, 10);
}

TEST(ColourQuantiser, NearestEntryAndRefinement) {
  TColorPallete palette;
  // An empty palette has no nearest entry and answers -1, so callers must check before they use
  // the index.
  EXPECT_EQ(palette.FindNearest(Color32(1, 2, 3)), -1);
  palette.Colors.resize(3);
  palette.Colors[0] = {0, 0, 0};
  palette.Colors[1] = {20, 0, 0};
  palette.Colors[2] = {250, 250, 250};
  EXPECT_EQ(palette.FindNearest(Color32(10, 0, 0)), 0) << "ties go to the lower index";
  EXPECT_EQ(palette.FindNearest(Color32(11, 0, 0, 0)), 1);
  EXPECT_THROW(palette.GetColor(3), EAssertionFailed);

  const TColor32 pixels[] = {Color32(2, 0, 0, 100), Color32(4, 0, 0, 200), Color32(30, 0, 0)};
  // Reds 2 and 4 are nearest to entry 0 and move it to their mean 3, with the mean alpha 150 kept
  // in Extra. Red 30 is 10 away from entry 1 and replaces its colour.
  palette.Refine(pixels, 3);
  EXPECT_FLOAT_EQ(palette.Colors[0].R, 3);
  EXPECT_FLOAT_EQ(palette.Colors[0].Extra, 150);
  EXPECT_EQ(palette.Colors[0].Count, 2);
  EXPECT_FLOAT_EQ(palette.Colors[1].R, 30);
  EXPECT_EQ(palette.Colors[2].Count, 0) << "no pixel: a new random colour";
  EXPECT_NE(palette.Colors[2].R, 250);
}

TEST(ColourQuantiser, ReducingAPaletteImageKeepsItAndAlpha) {
  TBitmap32 source = Stripes({Color32(255, 0, 0), Color32(0, 128, 0), Color32(0, 0, 255), Color32(9, 9, 9)}, 50);
  source.SetPixel(0, 0, Color32(255, 0, 0, 7));
  TColorPallete palette;
  TBitmap32 result;
  // Four colours fit into 16 entries, so each pixel finds its own colour at distance 0 and no
  // random padding can be nearer. The pixel with alpha 7 shows that alpha comes from the source
  // and not from the palette.
  ReduceColorCount(source, 16, palette, result);
  EXPECT_EQ(palette.Colors.size(), 16u);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < source.Width(); ++x) ASSERT_EQ(result.Pixel(x, y), source.Pixel(x, y)) << x;

  // A ramp of 256 greys reduced to 2..5 colours uses no more than that.
  TBitmap32 ramp(256, 1);
  for (int32_t x = 0; x < 256; ++x) ramp.SetPixel(x, 0, Color32(uint8_t(x), uint8_t(x), uint8_t(x)));
  for (int32_t n : {0, 2, 5}) {
    ReduceColorCount(ramp, n, palette, result);
    std::set<TColor32> used(result.Bits(), result.Bits() + 256);
    // A request for 0 colours is treated as one for 2, hence the lower bound in the expectation.
    EXPECT_LE(used.size(), size_t(std::max(n, 2)));
  }
  OptimizePalette(ramp, 2, false, palette, result);
  EXPECT_EQ(result.Width(), 256);

  TBitmap32 empty;
  ReduceColorCount(empty, 4, palette, result);
  // The result still held the 256 pixel ramp, so width 0 proves that an empty source resizes it
  // instead of leaving the old picture.
  EXPECT_EQ(result.Width(), 0);
}

}  // namespace
}  // namespace zn
