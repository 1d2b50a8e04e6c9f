// Colour filters, their chains and grids, and the lookup table filled from
// a filter grid, on their own and inside the bitmap composer.
#include <gtest/gtest.h>

#include <cmath>

#include "images/bitmap_composer.h"
#include "images/filters/color_filter.h"
#include "images/filters/lut_grid.h"

namespace zn {
namespace {

// Packs the channels with alpha in the top byte, then red, green and blue. Alpha defaults to
// opaque, but filtered colour arrays and grids come back with alpha 0, so expectations on those
// pass a fourth argument of 0.
constexpr TColor32 Rgb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return a << 24 | r << 16 | g << 8 | b; }

void ExpectNear(const TRGBFloat& got, const TRGBFloat& want, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.R, want.R, tolerance);
  EXPECT_NEAR(got.G, want.G, tolerance);
  EXPECT_NEAR(got.B, want.B, tolerance);
}

TEST(ColorFilter, StandardFilterKnownValues) {
  auto identity = MakeRef<TStandardFilter>();
  for (const TRGBFloat& c : {TRGBFloat{0, 0, 0}, TRGBFloat{0.25f, 0.5f, 1}, TRGBFloat{0.9f, 0.1f, 0.3f}})
    ExpectNear(identity->FilterColor(c), c);

  auto grey = MakeRef<TStandardFilter>();
  // Saturation 0 gives the plain mean of the channels, (0.2 + 0.4 + 0.9) / 3 = 0.5, not a
  // brightness weighted towards green.
  grey->Saturation = 0;
  ExpectNear(grey->FilterColor({0.2f, 0.4f, 0.9f}), {0.5f, 0.5f, 0.5f});

  auto gain = MakeRef<TStandardFilter>();
  // 0.5 squared is 0.25, doubled it is 0.5, and the square root leads back to about 0.707. For 1
  // the same path would end above 1, so the result is held there.
  gain->Gain = 2;
  // Gain doubles the square; 1 clamps.
  ExpectNear(gain->FilterColor({0.5f, 0, 1}), {std::sqrt(0.5f), 0, 1});

  auto offset = MakeRef<TStandardFilter>();
  offset->Offset = -1;
  ExpectNear(offset->FilterColor({1, 0.5f, 0}), {0, 0, 0});  // clamped at 0

  auto gamma = MakeRef<TStandardFilter>();
  gamma->GammaExponent = 4;
  ExpectNear(gamma->FilterColor({0.5f, 1, 0}), {0.0625f, 1, 0});  // (0.5^2)^(4/2)
}

TEST(ColorFilter, DuoToneMapsTheChannelMeanFromDarkToLight) {
  auto duo = MakeRef<TDuoToneFilter>();
  // The mean sets the place between the two colours. At 0.5 red and green have risen from 0 to 0.5
  // and blue has fallen from 1 to 0.5, so this pair happens to return the middle grey unchanged.
  duo->SetColors(Rgb(0, 0, 255), Rgb(255, 255, 0));
  ExpectNear(duo->FilterColor({0, 0, 0}), {0, 0, 1});
  ExpectNear(duo->FilterColor({1, 1, 1}), {1, 1, 0});
  ExpectNear(duo->FilterColor({0.5f, 0.5f, 0.5f}), {0.5f, 0.5f, 0.5f});
}

TEST(ColorFilter, ChainsEndInRgb) {
  TRealColorArray colours{{0.25f, 0.5f, 0.75f}};
  ApplyFilterChain({}, colours, csRGB);
  ExpectNear(colours[0], {0.25f, 0.5f, 0.75f});

  // Even an empty chain converts its input to RGB: L* 100 without a* and b* becomes white, L* 0
  // black. The wider tolerance leaves room for rounding in the conversion.
  TRealColorArray lab{{100, 0, 0}, {0, 0, 0}};
  ApplyFilterChain({}, lab, csLab);
  ExpectNear(lab[0], {1, 1, 1}, 1e-3f);
  ExpectNear(lab[1], {0, 0, 0}, 1e-3f);

  // Saturation 0 after a duotone from red to blue: the mean of the duotone.
  auto duo = MakeRef<TDuoToneFilter>();
  // Black becomes red and white becomes blue, and both have the mean 255 / 3 = 85. The order in
  // the chain matters: with the grey filter first, black and white would pass it unchanged and
  // come out as red and blue.
  duo->SetColors(Rgb(255, 0, 0), Rgb(0, 0, 255));
  auto grey = MakeRef<TStandardFilter>();
  grey->Saturation = 0;
  std::vector<TColor32> colours32{Rgb(0, 0, 0), Rgb(255, 255, 255)};
  FilterColours32({duo, grey}, colours32);
  EXPECT_EQ(colours32[0], Rgb(85, 85, 85, 0)) << "alpha 0 in the results";
  EXPECT_EQ(colours32[1], Rgb(85, 85, 85, 0));
}

TEST(ColorFilter, GridSamplesAndLabInput) {
  const std::vector<TColor32> grid = BuildFilterGrid({}, false);
  // 17 levels for each of three channels make 17 * 17 * 17 = 4913 samples, and one more entry
  // follows them.
  ASSERT_EQ(grid.size(), 4914u);
  EXPECT_EQ(grid[0], Rgb(0, 0, 0, 0));
  EXPECT_EQ(grid[1], Rgb(16, 0, 0, 0)) << "red runs fastest";
  // The index is red + 17 * green + 289 * blue in levels. Green level 5 is 5 * 16 = 80, while
  // level 16 gives 255, since 256 does not fit a byte.
  EXPECT_EQ(grid[17 * 5 + 289 * 16], Rgb(0, 80, 255, 0));
  EXPECT_EQ(grid[4912], Rgb(255, 255, 255, 0));
  EXPECT_EQ(grid[4913], Rgb(255, 255, 255, 0)) << "white";

  // Level 8 in the red position is a* = -128: a strongly green colour.
  const std::vector<TColor32> lab = BuildFilterGrid({MakeRef<TRGBFilter>()}, true);
  // The index stands for red level 8, green level 0 and blue level 8.
  const TColor32 greenish = lab[8 + 289 * 8];
  EXPECT_GT(GreenComponent(greenish), RedComponent(greenish));
  // The extra entry is white for L*a*b* input too, although the same bytes in the cube would be
  // read as lightness and colour axes.
  EXPECT_EQ(lab[4913], Rgb(255, 255, 255, 0));
}

TEST(LutGrid, IdentityGridGivesTheIdentityTableUpToTheLastStep) {
  TImageLut33 lut;
  BuildLutFromGrid17(lut, BuildFilterGrid({}, false));
  // Multiples of 16 such as 32, 128 and 240 fall on a grid level; 8 and 200 lie halfway between
  // two levels and so have to be interpolated, yet still come out exact.
  for (TColor32 c : {Rgb(0, 0, 0), Rgb(16, 32, 240), Rgb(128, 64, 200), Rgb(8, 8, 8)})
    EXPECT_EQ(lut.MapColor(c), c);
  // The top grid level stands for 255, so the last step is 15 wide instead of 16. White, at its
  // end, must still be met exactly.
  EXPECT_EQ(lut.MapColor(Rgb(255, 255, 255)), Rgb(255, 255, 255));
  EXPECT_EQ(lut.MapColor(Rgb(77, 130, 3, 9)), Rgb(77, 130, 3, 9)) << "between grid levels, alpha kept";

  TImageLut33 untouched;
  BuildLutFromGrid17(untouched, std::vector<TColor32>(10));
  EXPECT_EQ(untouched.MapColor(Rgb(40, 80, 120)), Rgb(40, 80, 120)) << "a short grid leaves the identity";
}

// A 2 x 1 picture of the given format and pixels; the row is padded to
// the picture's row length, all of which SetRow reads.
TRef<TNativeImageData> Picture(int32_t format, std::vector<uint8_t> row) {
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(2, 1, static_cast<uint8_t>(format));
  row.resize(static_cast<size_t>(image->RowBytes), 0);
  image->SetRow(row.data(), 0, false);
  return image;
}

// Composes anew on each call, so a test can change a setting and read the effect at once. Without
// a result it returns 0, whose alpha of 0 keeps it apart from the opaque black Rgb(0, 0, 0) that
// several tests expect.
TColor32 ComposedPixel(TBitmapComposeData& data, int32_t x) {
  data.Compose();
  return data.Result ? data.Result->Pixel(x, 0) : 0;
}

TEST(ComposeFilters, AdjustmentsReachRgbAndPalettePictures) {
  for (int32_t format : {kImageRGB24, kImageGrey8}) {
    SCOPED_TRACE(format);
    const bool rgb = format == kImageRGB24;
    auto data = MakeRef<TBitmapComposeData>();
    // Both pictures start with the same middle grey. The second pixel differs: one full channel in
    // the RGB picture, white in the grey one, which is why the desaturated value expected below is
    // 255 / 3 = 85 for the first and 255 for the second.
    data->SetImage(rgb ? Picture(format, {128, 128, 128, 0, 0, 255}) : Picture(format, {128, 255}));
    EXPECT_EQ(ComposedPixel(*data, 0), Rgb(128, 128, 128));
    data->Settings.Brightness = -1;
    EXPECT_EQ(ComposedPixel(*data, 0), Rgb(0, 0, 0)) << "brightness -1 darkens to black";
    // Each setting goes back to 0 before the next is tried, so that the expected colours show one
    // adjustment at a time.
    data->Settings.Brightness = 0;
    data->Settings.Saturation = -1;
    // Saturation -1: the grey of the channel mean (up to the table's
    // interpolation for RGB pictures).
    const TColor32 grey = ComposedPixel(*data, 1);
    EXPECT_EQ(RedComponent(grey), BlueComponent(grey));
    EXPECT_EQ(GreenComponent(grey), BlueComponent(grey));
    EXPECT_NEAR(BlueComponent(grey), rgb ? 85 : 255, 1);
    data->Settings.Saturation = 0;
    data->Settings.DuotoneOn = true;
    data->Settings.DuotoneDark = Rgb(0, 0, 255);
    data->Settings.DuotoneLight = Rgb(255, 0, 0);
    // The RGB picture is read at its grey pixel: 128 / 255 of the way from blue to red gives red
    // 128 and blue 255 - 128 = 127. The grey picture is read at its white pixel, which lands on
    // the light colour itself.
    EXPECT_EQ(ComposedPixel(*data, rgb ? 0 : 1), rgb ? Rgb(128, 0, 127) : Rgb(255, 0, 0));
    data->Settings.Opacity = 128;
    EXPECT_EQ(AlphaComponent(ComposedPixel(*data, 0)), 128) << "opacity kept with filters";
  }
}

// Each channel within 3 of Want's: L*a*b* pictures pass through colour
// conversions and the table's interpolation.
void ExpectColourNear(TColor32 got, TColor32 want) {
  // The four lanes are the bytes of the packed colour, from blue up to alpha, so opacity is
  // compared as well.
  for (int lane = 0; lane < 4; ++lane)
    EXPECT_NEAR(int32_t(got >> (8 * lane)) & 0xFF, int32_t(want >> (8 * lane)) & 0xFF, 3);
}

TEST(ComposeFilters, LabPicturesEnterTheChainAsRgb) {
  // Byte 0 holds L* (255: 100), bytes 1 and 2 b* and a* (0: neutral).
  auto data = MakeRef<TBitmapComposeData>();
  data->SetImage(Picture(kImageLab24, {255, 0, 0, 0, 0, 0}));
  ExpectColourNear(ComposedPixel(*data, 0), Rgb(255, 255, 255));
  ExpectColourNear(ComposedPixel(*data, 1), Rgb(0, 0, 0));
  data->Settings.Brightness = -1;
  ExpectColourNear(ComposedPixel(*data, 0), Rgb(0, 0, 0));
  data->Settings.Brightness = 0;
  data->Settings.DuotoneOn = true;
  data->Settings.DuotoneDark = Rgb(0, 0, 255);
  data->Settings.DuotoneLight = Rgb(255, 0, 0);
  // White has the mean 1 and takes the light colour. Were the raw bytes 255, 0, 0 filtered without
  // conversion, their mean would be a third and the result a purple near Rgb(85, 0, 170).
  ExpectColourNear(ComposedPixel(*data, 0), Rgb(255, 0, 0));
  ExpectColourNear(ComposedPixel(*data, 1), Rgb(0, 0, 255));
}

TEST(ComposeFilters, ExtraFiltersRunBetweenStandardAndDuotone) {
  auto data = MakeRef<TBitmapComposeData>();
  data->SetImage(Picture(kImageRGB24, {0, 0, 0, 255, 255, 255}));
  auto invert = MakeRef<TDuoToneFilter>();
  // A duotone from white to black swaps the two ends, so both pixels change if the extra filter
  // takes part in the composition.
  invert->SetColors(Rgb(255, 255, 255), Rgb(0, 0, 0));
  data->ExtraFilters.push_back(invert);
  EXPECT_EQ(ComposedPixel(*data, 0), Rgb(255, 255, 255));
  EXPECT_EQ(ComposedPixel(*data, 1), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace zn
