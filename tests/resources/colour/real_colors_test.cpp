/*
 * Tests the conversions between RGB and the other colour spaces, working on triples of floats
 * whose fields are called R, G and B whatever space they hold. Single functions are checked
 * against known values and at their edges, and then ConvertColorSpace is checked by going out from
 * RGB and back. Tolerances differ with the precision of the constants behind each conversion, so a
 * tighter one may fail without any change in the code.
 */
#include "resources/colour/real_colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace zn {
namespace {

void ExpectTriple(const TRGBFloat& c, float r, float g, float b, float tolerance) {
  EXPECT_NEAR(c.R, r, tolerance);
  EXPECT_NEAR(c.G, g, tolerance);
  EXPECT_NEAR(c.B, b, tolerance);
}

TEST(RealColors, PureRedHasHueOneAndTheHueOfOneIsRedAgain) {
  TRGBFloat hsb;
  RGBToHSB({1, 0, 0}, hsb);
  // The first slot is not the hue: it holds what is left without chroma, 0 for pure red and 0.4
  // for the grey in the next test.
  EXPECT_EQ(hsb.R, 0.0f);
  EXPECT_EQ(hsb.G, 1.0f);
  EXPECT_EQ(hsb.B, 1.0f);
  TRGBFloat red;
  HueToRGB(red, 1.0f);
  EXPECT_EQ(red.R, 1.0f);
  EXPECT_GT(red.G, 0.0f);  // the ramp's constants leave it a hair above 0
  EXPECT_NEAR(red.G, 2.7e-10, 0.1e-10);
  EXPECT_EQ(red.B, 0.0f);
}

TEST(RealColors, GreyHasNoHueAndNoChroma) {
  TRGBFloat hsb;
  RGBToHSB({0.4f, 0.4f, 0.4f}, hsb);
  ExpectTriple(hsb, 0.4f, 0, 0, 0);
}

TEST(RealColors, HueOfAnyMagnitudeGivesASaturatedColour) {
  // Hues far outside 0 to 1, and even NaN and infinity, must still give a colour whose largest
  // channel is exactly 1 and whose smallest is practically 0.
  for (const float hue : {-1e30f, 1e30f, 3.4e38f, -0.25f, 7.5f, NAN, INFINITY}) {
    TRGBFloat c;
    HueToRGB(c, hue);
    const float hi = std::max({c.R, c.G, c.B}), lo = std::min({c.R, c.G, c.B});
    EXPECT_EQ(hi, 1.0f) << hue;
    EXPECT_LE(lo, 1e-6f) << hue;
  }
}

TEST(RealColors, TransferCurvePassesValuesOutsideTheUnitRange) {
  EXPECT_EQ(SRGBToLinear(1.5f), 1.5f);
  EXPECT_EQ(SRGBToLinear(-0.2f), -0.2f);
  EXPECT_EQ(LinearToSRGB(2.0f), 2.0f);
  // 0.04045 is where the straight part of the sRGB curve ends, so the result there is still a
  // plain division by 12.92.
  EXPECT_NEAR(SRGBToLinear(0.04045f), 0.04045f / 12.92f, 1e-9);
  EXPECT_NEAR(SRGBToLinear(0.5f), 0.21404f, 1e-5);
  EXPECT_NEAR(LinearToSRGB(SRGBToLinear(0.73f)), 0.73f, 1e-6);
}

TEST(RealColors, Color32RoundsHalfToEvenAndClamps) {
  struct TCase {
    TRGBFloat c;
    uint32_t value;
  };
  // In the first case 1.2 is clamped to 255, -0.1 to 0, and 0.5 * 255 = 127.5 goes to the even
  // 128, which is 0x80. NaN becomes 0.
  const TCase cases[] = {
      {{1.2f, -0.1f, 0.5f}, 0x00FF0080},
      {{1, 1, 1}, 0x00FFFFFF},
      {{0, 0, 0}, 0},
      {{NAN, 0.5f / 255, 1.5f / 255}, 0x00000002},  // 0.5 -> 0, 1.5 -> 2
      {{2.5f / 255, 0, 0}, 0x00020000},
  };
  for (const TCase& c : cases) EXPECT_EQ(FloatRGBToColor32(c.c), c.value) << std::hex << c.value;
  TRGBFloat back;
  // The top byte 0xAB is ignored.
  Color32ToFloatRGB(0xAB00FF80, back);
  ExpectTriple(back, 0, 1, 128.0f / 255, 0);
}

TEST(RealColors, InkModelAndItsInverse) {
  TRGBFloat c;
  InkCMYKToRGB({0, 0, 0, 1}, c);
  // Full black ink prints as a dark grey, not as RGB zero.
  ExpectTriple(c, 0.1373f, 0.1216f, 0.1255f, 1e-6f);
  InkCMYKToRGB({0, 0, 0, 0}, c);
  ExpectTriple(c, 1, 1, 1, 0);
  InkCMYKToRGB({1, 1, 0, 0}, c);
  ExpectTriple(c, 0.1804f, 0.1922f, 0.5725f, 1e-6f);
  // Half coverage of one ink mixes paper and ink equally.
  InkCMYKToRGB({0, 0, 0.5f, 0}, c);
  // Yellow ink is (1, 0.949, 0), so half coverage lies midway between that and white.
  ExpectTriple(c, 1, (1 + 0.949f) / 2, 0.5f, 1e-6f);

  TCMYKFloat ink;
  // RGB black becomes pure K, which the ink model turns back into the dark grey above, so the two
  // functions are not exact inverses.
  RGBToInkCMYK({0, 0, 0}, ink);
  EXPECT_EQ(ink.C + ink.M + ink.Y, 0.0f);
  EXPECT_EQ(ink.K, 1.0f);
  RGBToInkCMYK({1, 1, 1}, ink);
  EXPECT_EQ(ink.C + ink.M + ink.Y + ink.K, 0.0f);
  RGBToInkCMYK({0.5f, 0.25f, 0}, ink);
  // K is 1 - 0.5, taken from the largest channel. The others are relative to that channel: M =
  // (0.5 - 0.25) / 0.5 = 0.5 and Y = (0.5 - 0) / 0.5 = 1.
  EXPECT_NEAR(ink.K, 0.5f, 1e-6);
  EXPECT_NEAR(ink.C, 0, 1e-6);
  EXPECT_NEAR(ink.M, 0.5f, 1e-6);
  EXPECT_NEAR(ink.Y, 1, 1e-6);
}

TEST(RealColors, KnownValuesOfTheSpaces) {
  TRGBFloat xyz, lab;
  RGBToXYZ({1, 1, 1}, xyz);
  // White gives the D65 white point with Y = 1, which Lab maps to lightness 100 without any
  // colour.
  ExpectTriple(xyz, 0.9505f, 1, 1.089f, 1e-5f);
  XYZToLab(xyz, lab);
  ExpectTriple(lab, 100, 0, 0, 1e-3f);
  RGBToXYZ({1, 0, 0}, xyz);
  XYZToLab(xyz, lab);
  ExpectTriple(lab, 53.24f, 80.09f, 67.20f, 0.05f);
  TRGBFloat ipt;
  XYZToIPT({0.9505f, 1, 1.089f}, ipt);
  EXPECT_NEAR(ipt.R, 1, 0.01);
  EXPECT_NEAR(ipt.G, 0, 0.01);
  EXPECT_NEAR(ipt.B, 0, 0.01);
}

TEST(RealColors, ConvertColorSpaceTreatsLabAsASourceOnly) {
  const TRealColorArray original = {{0.2f, 0.5f, 0.9f}, {1, 0, 0}};
  TRealColorArray values = original;
  // Lab as a target leaves the values as they were and reports nothing, just like the unknown code
  // 7 below. A caller must not assume that the array now holds Lab.
  ConvertColorSpace(values, csRGB, csLab);
  EXPECT_EQ(values, original);
  ConvertColorSpace(values, csRGB, static_cast<TColorSpaceCode>(7));
  EXPECT_EQ(values, original);
  ConvertColorSpace(values, csRGB, csRGB);
  EXPECT_EQ(values, original);

  TRealColorArray lab = {{53.24f, 80.09f, 67.20f}};
  ConvertColorSpace(lab, csLab, csRGB);
  ExpectTriple(lab[0], 1, 0, 0, 2e-3f);
}

// Every space reached from RGB comes back to the same colour, for seeded
// random colours and for the corners and edges of the cube.
TEST(RealColors, SpacesRoundTripThroughRGB) {
  // The fixed seed makes a failing colour come up again at the same index.
  std::mt19937 random(20261214);
  std::uniform_real_distribution<float> unit(0, 1);
  TRealColorArray colours;
  for (int i = 0; i < 2000; ++i) colours.push_back({unit(random), unit(random), unit(random)});
  for (float r : {0.0f, 0.5f, 1.0f})
    for (float g : {0.0f, 0.5f, 1.0f})
      for (float b : {0.0f, 0.5f, 1.0f}) colours.push_back({r, g, b});
  struct TCase {
    TColorSpaceCode space;
    float tolerance;
  };
  // The XYZ matrices are given to four places, so their product is the
  // identity only to about 1e-4, which the sRGB curve's dark slope enlarges.
  for (const TCase c : {TCase{csXYZ, 1e-3f}, TCase{csIPT, 1e-3f}, TCase{csHSB, 2e-5f}}) {
    TRealColorArray values = colours;
    ConvertColorSpace(values, csRGB, c.space);
    ConvertColorSpace(values, c.space, csRGB);
    for (size_t i = 0; i < values.size(); ++i) {
      ExpectTriple(values[i], colours[i].R, colours[i].G, colours[i].B, c.tolerance);
      // Stops at the first colour that misses, which names the space and index instead of flooding
      // the output with thousands of failures.
      if (HasFailure()) FAIL() << "space " << int(c.space) << " colour " << i;
    }
  }
  // Lab is reached through XYZ.
  TRealColorArray values = colours;
  // ConvertColorSpace does not produce Lab, so the values are built one by one here and only the
  // way back goes through it.
  for (TRGBFloat& v : values) {
    TRGBFloat xyz;
    RGBToXYZ(v, xyz);
    XYZToLab(xyz, v);
  }
  ConvertColorSpace(values, csLab, csRGB);
  for (size_t i = 0; i < values.size(); ++i)
    ExpectTriple(values[i], colours[i].R, colours[i].G, colours[i].B, 1e-3f);
}

}  // namespace
}  // namespace zn
