// Special effects on small bitmaps: exact values, kept transparency and
// pictures too small for the effect.
#include <gtest/gtest.h>

#include <functional>

#include "images/filters/image_effects.h"

namespace zn {
namespace {

// With a single pixel there are no neighbours, so the result depends on the pixel's own colour and
// can be stated exactly.
TBitmap32 OnePixel(TColor32 c) {
  TBitmap32 b(1, 1);
  b.SetPixel(0, 0, c);
  return b;
}

// Gives pixels that differ by position, so copied or moved ones can be recognised. The casts wrap:
// red returns to 24 at x = 7 (280 - 256) and green to 14 at y = 9, which means larger pictures do
// not brighten steadily.
TBitmap32 Gradient(int32_t w, int32_t h, uint8_t alpha = 255) {
  TBitmap32 b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      b.SetPixel(x, y, Color32(uint8_t(x * 40), uint8_t(y * 30), uint8_t(200 - x * 10), alpha));
  return b;
}

bool SameBits(const TBitmap32& a, const TBitmap32& b) {
  // The sizes are compared first, and a mismatch ends the expression there, so the pixel
  // comparison does not run past the end of a smaller second bitmap.
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Bits(), a.Bits() + size_t(a.Width()) * size_t(a.Height()), b.Bits());
}

TEST(ImageEffects, PerPixelEffectsKnownValues) {
  using TStep = std::function<void(TProEffectImage&)>;
  // One effect call with the colour before and after it. Inputs with an alpha other than 255 also
  // check that the effect leaves alpha as it was.
  struct TCase {
    const char* Name;
    TStep Step;
    TColor32 In, Out;
  };
  // Saturation scales the distance from the channel mean, with 255 as factor 1: for 30, 60, 150
  // the mean is 80, and 510 doubles the distances to -20, 40 and 220, the first clamped to 0.
  // Posterize rounds to the nearest multiple of its argument: 49 becomes 0 and 151 becomes 200,
  // while 50, exactly between, goes to the even multiple 0. With 170, a channel of 255 is 1.5
  // steps and rounds to 2, and the resulting 340 is capped at 255.
  const TCase cases[] = {
      {"invert", [](TProEffectImage& f) { f.Invert(); }, Color32(0, 100, 255, 9), Color32(255, 155, 0, 9)},
      {"grey", [](TProEffectImage& f) { f.Grayscale(); }, Color32(100, 200, 50, 80), Color32(154, 154, 154, 80)},
      {"contrast", [](TProEffectImage& f) { f.Contrast(255); }, Color32(200, 27, 127), Color32(255, 0, 127)},
      {"contrast half", [](TProEffectImage& f) { f.Contrast(128); }, Color32(227, 27, 128), Color32(255, 0, 128)},
      {"lightness", [](TProEffectImage& f) { f.Lightness(255); }, Color32(0, 100, 255), Color32(255, 255, 255)},
      {"lightness half", [](TProEffectImage& f) { f.Lightness(100); }, Color32(0, 100, 255), Color32(100, 160, 255)},
      {"darkness", [](TProEffectImage& f) { f.Darkness(100); }, Color32(0, 100, 255), Color32(0, 61, 155)},
      {"desaturate", [](TProEffectImage& f) { f.Saturation(0); }, Color32(30, 60, 90), Color32(60, 60, 60)},
      {"oversaturate", [](TProEffectImage& f) { f.Saturation(510); }, Color32(30, 60, 150), Color32(0, 40, 220)},
      {"posterize", [](TProEffectImage& f) { f.Posterize(100); }, Color32(49, 50, 151), Color32(0, 0, 200)},
      {"posterize cap", [](TProEffectImage& f) { f.Posterize(170); }, Color32(255, 84, 86), Color32(255, 0, 170)},
      {"solorize", [](TProEffectImage& f) { f.Solorize(100); }, Color32(200, 200, 200), Color32(55, 55, 55)},
      {"solorize below", [](TProEffectImage& f) { f.Solorize(100); }, Color32(100, 100, 100), Color32(100, 100, 100)},
      {"splitlight", [](TProEffectImage& f) { f.SplitLight(1); }, Color32(0, 128, 255), Color32(0, 181, 255)},
      {"noise 0", [](TProEffectImage& f) { f.AddColorNoise(0); }, Color32(1, 2, 3, 4), Color32(1, 2, 3, 4)},
      {"mono noise 0", [](TProEffectImage& f) { f.AddMonoNoise(0); }, Color32(1, 2, 3, 4), Color32(1, 2, 3, 4)},
      {"split blur 0", [](TProEffectImage& f) { f.SplitBlur(0); }, Color32(1, 2, 3, 4), Color32(1, 2, 3, 4)},
  };
  for (const TCase& c : cases) {
    TBitmap32 b = OnePixel(c.In);
    // The effect object works on the bitmap it is given, not on a copy, so the result is read from
    // b afterwards.
    TProEffectImage fx(b);
    c.Step(fx);
    EXPECT_EQ(b.Pixel(0, 0), c.Out) << c.Name;
  }
}

TEST(ImageEffects, NeighbourhoodEffects) {
  // Emboss: c := (c + 255 - c(x + 3, y + 1)) shr 1, only where that pixel exists.
  TBitmap32 emboss(4, 2);
  emboss.FillRect(emboss.BoundsRect(), Color32(100, 100, 100));
  // In a 4 x 2 picture only pixel (0, 0) has a partner at x + 3, y + 1, and this is it. Red
  // becomes (100 + 255 - 55) / 2 = 150, green (100 + 255 - 155) / 2 = 100 and blue (100 + 255 -
  // 255) / 2 = 50.
  emboss.SetPixel(3, 1, Color32(55, 155, 255));
  TProEffectImage(emboss).Emboss();
  EXPECT_EQ(emboss.Pixel(0, 0), Color32(150, 100, 50));
  EXPECT_EQ(emboss.Pixel(1, 0), Color32(100, 100, 100)) << "x + 3 outside";
  EXPECT_EQ(emboss.Pixel(0, 1), Color32(100, 100, 100)) << "last row untouched";

  // Mosaic: blocks take the colour of their top-left pixel.
  TBitmap32 mosaic = Gradient(5, 3, 60);
  TProEffectImage(mosaic).Mosaic(2);
  EXPECT_EQ(mosaic.Pixel(1, 1), Color32(0, 0, 200)) << "opaque";
  EXPECT_EQ(mosaic.Pixel(3, 0), Color32(80, 0, 180));
  EXPECT_EQ(mosaic.Pixel(4, 2), Color32(160, 60, 160)) << "a smaller block at the corner";

  // AntiAlias averages the four neighbours, the upper and left already new.
  TBitmap32 aa(3, 3);
  aa.FillRect(aa.BoundsRect(), Color32(0, 0, 0));
  aa.SetPixel(1, 0, Color32(200, 200, 200));
  aa.SetPixel(0, 1, Color32(100, 100, 100));
  TProEffectImage(aa).AntiAlias();
  // Only the centre of a 3 x 3 picture has all four neighbours: (200 + 100 + 0 + 0) / 4 = 75.
  EXPECT_EQ(aa.Pixel(1, 1), Color32(75, 75, 75));
  EXPECT_EQ(aa.Pixel(1, 0), Color32(200, 200, 200)) << "the border stays";

  // Split blur on a constant picture, with offsets larger than the picture.
  for (int32_t amount : {1, 3, 50}) {
    TBitmap32 flat(3, 2);
    flat.FillRect(flat.BoundsRect(), Color32(10, 20, 30, 40));
    // The effect overwrites its bitmap, so the copy has to be taken before. Averaging equal pixels
    // must give the same pixel again, whatever the offset, and alpha 40 is part of the comparison.
    const TBitmap32 before = flat;
    TProEffectImage(flat).SplitBlur(amount);
    EXPECT_TRUE(SameBits(flat, before)) << amount;
  }
}

TEST(ImageEffects, RemapsKeepConstantPicturesAndTurnOpaque) {
  // These four effects fetch pixels from other places. In a picture of one colour each valid
  // source gives that colour, so a deviation points to a read outside the picture or a faulty mix,
  // and only alpha may change, from 100 to 255.
  for (auto effect : {TImageEffect::FishEye, TImageEffect::Twist, TImageEffect::Tile, TImageEffect::Mosaic}) {
    for (int32_t position : {0, 10, 100, 255}) {
      TBitmap32 flat(40, 30);
      flat.FillRect(flat.BoundsRect(), Color32(90, 45, 200, 100));
      ApplyImageEffect(flat, effect, position);
      for (int32_t y = 0; y < 30; y += 7)
        for (int32_t x = 0; x < 40; x += 7)
          ASSERT_EQ(flat.Pixel(x, y), Color32(90, 45, 200)) << ImageEffectCaption(effect) << " " << position;
    }
  }
  // Tile with tiles narrower than 5 pixels changes no colour.
  TBitmap32 narrow = Gradient(9, 20);
  const TBitmap32 before = narrow;
  ApplyImageEffect(narrow, TImageEffect::Tile, 20);
  // The gradient is opaque from the start, so the bits stay equal even though Tile makes pictures
  // opaque.
  EXPECT_TRUE(SameBits(narrow, before));
  // Two tiles of a 10 x 10 picture: each a half-size copy.
  TBitmap32 tiles = Gradient(10, 10);
  TProEffectImage(tiles).Tile(2);
  // Each tile is 5 pixels wide and high, so positions 5 apart show the same place of the picture.
  EXPECT_EQ(tiles.Pixel(0, 0), tiles.Pixel(5, 5));
  EXPECT_EQ(tiles.Pixel(4, 0), tiles.Pixel(9, 0));
}

TEST(ImageEffects, TransparencyIsKeptByTheOtherEffects) {
  // Relies on the effects being numbered from 0 without gaps. An effect added within the count is
  // tested here as one that keeps alpha, unless it is added to the opaque list below.
  for (int32_t i = 0; i < kImageEffectCount; ++i) {
    const auto effect = TImageEffect(i);
    TBitmap32 b = Gradient(12, 12, 33);
    ApplyImageEffect(b, effect, 120);
    const bool opaque = effect == TImageEffect::FishEye || effect == TImageEffect::Twist ||
                        effect == TImageEffect::Tile || effect == TImageEffect::Mosaic;
    EXPECT_EQ(AlphaComponent(b.Pixel(6, 6)), opaque ? 255 : 33) << ImageEffectCaption(effect);
  }
}

TEST(ImageEffects, TinyPicturesAndExtremePositions) {
  for (int32_t i = 0; i < kImageEffectCount; ++i)
    for (int32_t position : {-5, 0, 1, 255, 999})
      for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 7}}) {
        // The positions -5 and 999 lie outside the slider range of 0 to 255, and the sizes include
        // an empty picture and single rows and columns. The point is that every combination
        // returns; only the width is compared.
        TBitmap32 b = Gradient(w, h);
        ApplyImageEffect(b, TImageEffect(i), position);
        EXPECT_EQ(b.Width(), w);
      }
}

TEST(ImageEffects, SpotLightAndTrace) {
  TBitmap32 spot(12, 12);
  spot.FillRect(spot.BoundsRect(), Color32(200, 200, 200, 50));
  // Amount 0 darkens everything outside the ellipse fully to black. The ellipse fills the picture
  // and touches its left edge at (0, 6), so that pixel belongs to the outline and goes black too,
  // while alpha stays 50 everywhere.
  TProEffectImage(spot).SpotLight(0, {0, 0, 12, 12});
  EXPECT_EQ(spot.Pixel(6, 6), Color32(200, 200, 200, 50)) << "inside the ellipse";
  EXPECT_EQ(spot.Pixel(0, 0), Color32(0, 0, 0, 50)) << "outside";
  EXPECT_EQ(spot.Pixel(0, 6), Color32(0, 0, 0, 50)) << "the outline";

  // Two halves: the trace blackens pixels along the border only.
  TBitmap32 halves(8, 4);
  halves.FillRect({0, 0, 4, 4}, Color32(255, 0, 0));
  halves.FillRect({4, 0, 8, 4}, Color32(0, 0, 255));
  TProEffectImage(halves).Trace(1);
  // The colours meet between columns 3 and 4, the only ones that may turn black. The count guards
  // against a trace that draws nothing, which would pass the check inside the loop.
  int32_t black = 0;
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 8; ++x)
      if (halves.Pixel(x, y) == Color32(0, 0, 0)) {
        ++black;
        EXPECT_TRUE(x == 3 || x == 4) << x;
      }
  EXPECT_GT(black, 0);
}

}  // namespace
}  // namespace zn
