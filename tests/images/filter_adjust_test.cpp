// Colour adjustment of a bitmap through the HSL grid and its hue bands.
#include <gtest/gtest.h>

#include <cmath>

#include "images/filters/colour_adjust.h"

namespace zn {
namespace {

// Runs small bitmaps through the colour adjustment and compares the pixels with known values, then
// checks the hue remapping it relies on by itself. Sliders are set on an adjustments object, and
// the adjustment returns a new bitmap, with alpha carried over unchanged. Colours of the sample
// row may differ by up to 2 steps, since they are converted and interpolated on the way.
TBitmap32 Sample() {
  // A row of colours across the cube, with some transparency.
  const TColor32 colours[] = {Color32(0, 0, 0), Color32(255, 255, 255), Color32(255, 0, 0, 10),
                              Color32(30, 200, 90, 128), Color32(128, 128, 128, 0), Color32(17, 66, 240)};
  TBitmap32 bitmap(6, 1);
  for (int32_t x = 0; x < 6; ++x) bitmap.SetPixel(x, 0, colours[x]);
  return bitmap;
}

TEST(ColourAdjust, NeutralSlidersKeepTheImage) {
  const TBitmap32 source = Sample();
  const TImageAdjustments neutral;
  EXPECT_TRUE(neutral.IsNeutral());
  const auto result = AdjustBitmap(source, neutral);
  ASSERT_EQ(result->Width(), 6);
  for (int32_t x = 0; x < 6; ++x) {
    const TColor32 want = source.Pixel(x, 0), got = result->Pixel(x, 0);
    EXPECT_EQ(AlphaComponent(got), AlphaComponent(want)) << x;
    EXPECT_NEAR(RedComponent(got), RedComponent(want), 2) << x;
    EXPECT_NEAR(GreenComponent(got), GreenComponent(want), 2) << x;
    EXPECT_NEAR(BlueComponent(got), BlueComponent(want), 2) << x;
  }
}

TEST(ColourAdjust, GrayscaleAndBrightnessKnownValues) {
  TImageAdjustments adjust;
  adjust.Temperature = 0.5f;
  adjust.SetGrayscale();
  // Switching to grey also clears the temperature, which would otherwise tint the result and break
  // the equal channels checked below.
  EXPECT_EQ(adjust.Temperature, 0);
  const auto grey = AdjustBitmap(Sample(), adjust);
  for (int32_t x = 0; x < 6; ++x) {
    const TColor32 c = grey->Pixel(x, 0);
    EXPECT_EQ(RedComponent(c), GreenComponent(c)) << x;
    EXPECT_EQ(GreenComponent(c), BlueComponent(c)) << x;
  }
  EXPECT_EQ(AlphaComponent(grey->Pixel(2, 0)), 10) << "transparency kept";

  struct TCase {
    float Brightness;
    TColor32 In, Out;
  };
  // Brightness is not a plain offset. At -0.5 white stays white while mid grey drops to 1, and at
  // 0.5 black rises to 128.
  for (const TCase& c : {TCase{1, Color32(0, 0, 0), Color32(255, 255, 255)},
                         TCase{0.5f, Color32(0, 0, 0), Color32(128, 128, 128)},
                         TCase{-0.5f, Color32(255, 255, 255), Color32(255, 255, 255)},
                         TCase{-0.5f, Color32(128, 128, 128), Color32(1, 1, 1)},
                         TCase{-1, Color32(0, 0, 0), Color32(0, 0, 0)}}) {
    TImageAdjustments bright;
    bright.Brightness = c.Brightness;
    TBitmap32 one(1, 1);
    one.SetPixel(0, 0, c.In);
    EXPECT_EQ(AdjustBitmap(one, bright)->Pixel(0, 0), c.Out) << c.Brightness;
  }
}

TEST(ColourAdjust, HueBandsMoveOnlyTheirNeighbourhood) {
  const THueBands neutral = BuildHueBands({});
  // Without band shifts both remapping modes must return the hue unchanged, including values
  // between band centres.
  for (float x : {0.0f, 0.1f, 0.3f, 0.5f, 0.77f, 0.99f}) {
    EXPECT_NEAR(RemapHue(x, neutral, false), x, 1e-5f);
    EXPECT_NEAR(RemapHue(x, neutral, true), x, 1e-5f);
  }
  const THueBands red = BuildHueBands({1, 0, 0, 0, 0, 0});
  // Hue is a circle, so 0 and 1 are the same red and must move alike. A full shift reaches 0.125
  // (45 degrees) in one mode and 1/6 (60 degrees, yellow) in the other.
  for (float x : {0.0f, 1.0f}) {
    EXPECT_NEAR(RemapHue(x, red, false), 0.125f, 1e-5f);
    EXPECT_NEAR(RemapHue(x, red, true), 1.0f / 6, 1e-5f);
  }
  for (float x : {0.3f, 0.5f, 0.7f}) EXPECT_NEAR(RemapHue(x, red, false), x, 1e-5f) << "far from red";
}

TEST(ColourAdjust, EmptyAndSinglePixelBitmaps) {
  TImageAdjustments adjust;
  adjust.Gamma = 0.5f;
  // An empty bitmap yields an empty bitmap and not null, so the result can be used without a
  // check.
  EXPECT_EQ(AdjustBitmap(TBitmap32(), adjust)->Width(), 0);
  TBitmap32 one(1, 1);
  one.SetPixel(0, 0, Color32(128, 128, 128));
  // Gamma 0.5 raises lightness 0.5 to the power e^-1.
  const TColor32 lighter = AdjustBitmap(one, adjust)->Pixel(0, 0);
  // The exponent is about 0.368, so 128 / 255 = 0.502 rises to 0.776, which is about 198.
  EXPECT_NEAR(RedComponent(lighter), 255 * std::pow(128 / 255.0, std::exp(-1.0)), 2);
}

}  // namespace
}  // namespace zn
