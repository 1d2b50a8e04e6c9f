// The pixel building blocks of the raster effects: the exact distance
// transform, the glow and shadow falloffs, the raster frame, the
// reflection's fade and the fire's determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/raster/dist_transform.h"
#include "effects/raster/fire_raster.h"
#include "effects/raster/glow_map.h"
#include "effects/raster/raster_colors.h"
#include "effects/raster/raster_frame.h"
#include "effects/raster/reflection_fade.h"
#include "effects/raster/shadow_raster.h"

namespace zn::test {
namespace {

// A W x H grid whose cells inside Zero hold 0 and all others 1.
TSingleMap GridWithZeros(int32_t w, int32_t h, const TRect& zero) {
  TSingleMap map;
  map.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      map.SetValue(x, y, x >= zero.Left && x < zero.Right && y >= zero.Top && y < zero.Bottom ? 0.0f : 1.0f);
  return map;
}

TEST(RasterDistance, SquaredDistancesMatchBruteForce) {
  struct Case {
    int32_t W, H;
    TRect Zero;
  };
  const Case cases[] = {{12, 9, {3, 2, 7, 6}}, {1, 7, {0, 3, 1, 4}}, {9, 1, {8, 0, 9, 1}}, {16, 16, {0, 0, 1, 1}},
                        {5, 6, {0, 0, 5, 6}}};
  for (const Case& c : cases) {
    const TSingleMap before = GridWithZeros(c.W, c.H, c.Zero);
    TSingleMap map = before;
    TDistTransform(map).Run();
    for (int32_t y = 0; y < c.H; ++y) {
      for (int32_t x = 0; x < c.W; ++x) {
        int32_t best = INT32_MAX;
        for (int32_t v = 0; v < c.H; ++v)
          for (int32_t u = 0; u < c.W; ++u)
            if (before.GetValue(u, v) == 0) best = std::min(best, (u - x) * (u - x) + (v - y) * (v - y));
        ASSERT_EQ(map.GetValue(x, y), static_cast<float>(best)) << c.W << "x" << c.H << " at " << x << "," << y;
      }
    }
  }
}

TEST(RasterDistance, AMapWithoutZeroCellsStaysFarAndColoursTransparent) {
  TSingleMap map = GridWithZeros(6, 4, {0, 0, 0, 0});
  TDistTransform(map).Run();
  EXPECT_GE(map.GetValue(3, 2), 2147483648.0f);
  TBitmap32 bitmap(6, 4);
  ColorizeGlow(map, bitmap, 3, 10, 0xFFFF8000, 1);
  EXPECT_EQ(bitmap.Pixel(3, 2), 0u);
}

// The alpha of the glow along row 0 of a map whose zero cell is column 0.
std::vector<int32_t> GlowRow(float exponent, float radius, float strength) {
  TSingleMap map = GridWithZeros(24, 1, {0, 0, 1, 1});
  TDistTransform(map).Run();
  TBitmap32 bitmap(24, 1);
  ColorizeGlow(map, bitmap, exponent, radius, 0xFFFF8000, strength);
  std::vector<int32_t> alphas;
  for (int32_t x = 0; x < 24; ++x) alphas.push_back(AlphaComponent(bitmap.Pixel(x, 0)));
  return alphas;
}

TEST(RasterGlow, FalloffIsMonotoneClampedAndEndsAtTheRadius) {
  const std::vector<int32_t> soft = GlowRow(3, 10, 0.5f);
  EXPECT_EQ(soft[0], 128);
  EXPECT_TRUE(std::is_sorted(soft.rbegin(), soft.rend()));
  // A pixel at the radius takes the last, transparent entry.
  EXPECT_EQ(soft[10], 0);
  EXPECT_EQ(soft[23], 0);
  // A strength above 1 saturates instead of wrapping round.
  const std::vector<int32_t> strong = GlowRow(1, 10, 4);
  EXPECT_EQ(strong[0], 255);
  EXPECT_EQ(strong[5], 255);
  EXPECT_LT(strong[9], 255);
}

TEST(RasterShadow, BlurredMaskFallsOffOutsideAndSaturatesInside) {
  // A white block in columns 20 .. 39 of a 60 x 9 mask.
  TBitmap32 bitmap(60, 9);
  bitmap.FillRect({20, 0, 40, 9}, 0xFFFFFFFF);
  const TShadowPalette palette = MakeShadowPalette(1.5f, 1, 0xFF000080, 0);
  BlurAndColorize(bitmap, 3, palette);
  std::vector<int32_t> alphas;
  for (int32_t x = 0; x <= 30; ++x) alphas.push_back(AlphaComponent(bitmap.Pixel(x, 4)));
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  // Scale 1.5: the middle of the block is saturated at full strength.
  EXPECT_EQ(alphas[30], 255);
  EXPECT_EQ(bitmap.Pixel(30, 4), 0xFF000080u);
  // The faintest fringe takes the faint colour: none.
  EXPECT_EQ(bitmap.Pixel(0, 4), 0u);
  // Values a little above 1 take the last entry.
  EXPECT_EQ(palette[1023], 0xFF000080u);
}

TEST(RasterShadow, ZeroRadiusKeepsTheMaskEdge) {
  TBitmap32 bitmap(20, 8);
  bitmap.FillRect({5, 0, 15, 8}, 0xFFFFFFFF);
  BlurAndColorize(bitmap, 0, MakeShadowPalette(1, 1, 0xFF000000, 0));
  // The blur's smallest sigma spreads at most a pixel.
  EXPECT_EQ(AlphaComponent(bitmap.Pixel(2, 4)), 0);
  EXPECT_GE(AlphaComponent(bitmap.Pixel(10, 4)), 250);
}

TEST(RasterFrame, ContentMarginAndBlurFollowResolutionAndSoftness) {
  TRasterFrame frame;
  ASSERT_TRUE(LayoutRasterFrame(TRasterKind::SoftShadow, {0, 0, 800, 200}, 0, 0.15f, frame));
  EXPECT_FLOAT_EQ(frame.BlurRadius, 0.9f);
  EXPECT_NEAR(frame.RasterRect.Left, 23.6f, 1e-4f);
  EXPECT_NEAR(frame.RasterRect.Right - frame.RasterRect.Left, 400, 1e-3f);
  EXPECT_NEAR(frame.RasterRect.Bottom - frame.RasterRect.Top, 100, 1e-3f);
  EXPECT_EQ(frame.Width, 447);
  EXPECT_EQ(frame.Height, 147);
  // The raster's corners map back around the source bounds.
  EXPECT_NEAR(frame.RasterBounds.Left, -47.2f, 1e-2f);
  EXPECT_NEAR(frame.RasterBounds.Right, (447 - 23.6f) * 2, 1e-2f);
  TRasterFrame fire;
  ASSERT_TRUE(LayoutRasterFrame(TRasterKind::Fire, {0, 0, 800, 200}, 0, 0.15f, fire));
  EXPECT_EQ(fire.Height, frame.Height + 50);
  EXPECT_NEAR(fire.RasterRect.Top, 73.6f, 1e-4f);
  TRasterFrame tall;
  ASSERT_TRUE(LayoutRasterFrame(TRasterKind::Reflection, {0, 0, 10, 40}, 3, 0, tall));
  EXPECT_EQ(tall.Width, 250 + 72);
  EXPECT_EQ(tall.Height, 1000 + 72);
  // Nothing to lay out: a glow of no size, an empty or a huge raster.
  EXPECT_FALSE(LayoutRasterFrame(TRasterKind::Glow, {0, 0, 10, 10}, 0, 0, frame));
  EXPECT_FALSE(LayoutRasterFrame(TRasterKind::SoftShadow, {5, 5, 5, 5}, 0, 0.15f, frame));
  EXPECT_FALSE(LayoutRasterFrame(TRasterKind::SoftShadow, {0, 0, 10, 10}, 0, 100, frame));
  // A line still gets a raster one pixel across.
  ASSERT_TRUE(LayoutRasterFrame(TRasterKind::SoftShadow, {0, 3, 10, 3}, 0, 0, frame));
  EXPECT_EQ(frame.Width, 440);
  EXPECT_EQ(frame.Height, 41);
}

TEST(RasterReflection, PlainFadeRunsLinearlyFromTopToBottom) {
  TBitmap32 bitmap(2, 12);
  bitmap.Clear(0xFFFFFFFF);
  FadeRows(bitmap, 1, 11, {});
  EXPECT_EQ(bitmap.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.Pixel(0, 1), 0xFFFFFFFFu);
  EXPECT_EQ(AlphaComponent(bitmap.Pixel(0, 6)), 128);
  EXPECT_EQ(bitmap.Pixel(1, 6), 0x80808080u);
  EXPECT_EQ(bitmap.Pixel(0, 11), 0u);
  // A start of 0.5 keeps the upper half opaque.
  bitmap.Clear(0xFFFFFFFF);
  FadeRows(bitmap, 1, 11, {0.5f, 0, 0});
  EXPECT_EQ(AlphaComponent(bitmap.Pixel(0, 6)), 255);
  EXPECT_EQ(AlphaComponent(bitmap.Pixel(0, 8)), 153);
}

TEST(RasterColors, FadingKeepsAPremultipliedColour) {
  // Half-transparent red, premultiplied: halving it keeps it red.
  EXPECT_EQ(ScaleAlpha(0x80800000, 0.5f), 0x40400000u);
  EXPECT_EQ(ScaleAlpha(0, 0.5f), 0u);
  EXPECT_EQ(PremultiplyColor(0x10FF8000, 128), 0x80804000u);
}

TEST(RasterFire, TheSameSeedGivesTheSameFlames) {
  const auto burn = [](int32_t seed) {
    TBitmap32 bitmap(40, 50);
    bitmap.FillRect({10, 25, 30, 45}, 0xFFFFFFFF);
    TFireParams params;
    params.Seed = seed;
    params.BlurRadius = 1;
    EXPECT_TRUE(BuildFireRaster(bitmap, params, nullptr));
    return bitmap;
  };
  const TBitmap32 a = burn(7), b = burn(7), c = burn(8);
  EXPECT_TRUE(std::equal(a.Bits(), a.Bits() + 40 * 50, b.Bits()));
  EXPECT_FALSE(std::equal(a.Bits(), a.Bits() + 40 * 50, c.Bits()));
  // Flames rise above the shape's top edge, none burn below it.
  int32_t above = 0;
  for (int32_t y = 10; y < 25; ++y)
    for (int32_t x = 10; x < 30; ++x) above += AlphaComponent(a.Pixel(x, y)) > 0;
  EXPECT_GT(above, 0);
  for (int32_t x = 0; x < 40; ++x) EXPECT_EQ(a.Pixel(x, 49), 0u);
}

}  // namespace
}  // namespace zn::test
