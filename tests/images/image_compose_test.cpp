// The colour lookup table, the CMYK preview, the scanline composer and the
// bitmap composer with its reduced copies.
#include <gtest/gtest.h>

#include "images/bitmap_composer.h"
#include "images/image_lut.h"
#include "images/scanline_composer.h"

namespace zn {
namespace {

// Packs the channels as 0xAARRGGBB, opaque unless an alpha is given.
constexpr TColor32 ComposeRgb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return a << 24 | r << 16 | g << 8 | b; }

TEST(ImageLut33, ResetTableMapsGridColoursExactlyAndInterpolatesTheLastStep) {
  const TImageLut33 lut;
  EXPECT_EQ(lut.MapColor(ComposeRgb(255, 255, 255)), ComposeRgb(255, 255, 255)) << "the white entry";
  // The grid has a point every 8 values, but the last step ends at 255 instead of 256. 254 lies 6
  // of 8 parts into it: 248 + 7 * 6 / 8 = 253.25, cut to 253.
  EXPECT_EQ(lut.MapColor(ComposeRgb(254, 254, 254)), ComposeRgb(253, 253, 253)) << "6/8 between 248 and 255";
  // These channels are all multiples of 8, so they fall on grid points and need no interpolation.
  for (TColor32 c : {ComposeRgb(0, 0, 0), ComposeRgb(8, 16, 248), ComposeRgb(128, 64, 200)}) EXPECT_EQ(lut.MapColor(c), c);
  EXPECT_EQ(lut.MapColor(ComposeRgb(8, 16, 24, 77)), ComposeRgb(8, 16, 24, 77)) << "alpha kept";
}

TEST(ImageLut33, KeyColourClearsItsGridCubeAndTheWhiteEntryAtTheTop) {
  TImageLut33 lut;
  // With tolerance 0 only the nearest grid point is cleared. Red 4 rounds up to coordinate 1,
  // while green and blue stay at 0.
  lut.ClearAlphaNear(ComposeRgb(4, 0, 0), 0);
  int32_t cleared = 0;
  // Counting over the whole table also catches entries cleared by mistake elsewhere.
  for (TColor32 c : lut.Table) cleared += (c >> 24) == 0;
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(lut.Entry(1, 0, 0) >> 24, 0u) << "red coordinate (4 + 4) div 8";
  lut.ClearAlphaNear(ComposeRgb(255, 255, 255), 0);
  EXPECT_EQ(lut.Table[kLut33WhiteEntry] >> 24, 0u);
  // Until this is set, MapColor keeps the pixel's own alpha and the cleared entries do not show in
  // its result.
  lut.LutAlpha = true;
  EXPECT_EQ(lut.MapColor(ComposeRgb(255, 255, 255)) >> 24, 0u);
}

TEST(CmykPreview, DefaultInks) {
  const TCmykPreview preview;
  EXPECT_EQ(preview.ToRgb(0, false), ComposeRgb(255, 255, 255)) << "no ink";
  // Black ink is the top byte and cyan the lowest one. The inverted case below complements the
  // value first, so 0x00FFFFFF becomes full black as well.
  EXPECT_EQ(preview.ToRgb(0xFF000000, false), ComposeRgb(38, 34, 34)) << "full black";
  EXPECT_EQ(preview.ToRgb(0x000000FF, false), ComposeRgb(2, 176, 242)) << "full cyan";
  EXPECT_EQ(preview.ToRgb(0x00FFFFFF, true), ComposeRgb(38, 34, 34)) << "inverted black";
}

TEST(ScanlineComposer, ColourStepsOfPackedPixels) {
  TScanlineComposer32 composer;
  const TColor32 colours[2] = {ComposeRgb(255, 0, 0), ComposeRgb(0, 0, 255)};
  composer.SetupMono(colours);
  // Bits are read from the highest down. A set bit takes colours[0] and a clear bit colours[1], so
  // 101 gives red, blue, red.
  const uint8_t mono[2] = {0b10100000, 0b01000000};
  TColor32 out[10] = {};
  composer.ColourRow(mono, out, 10);
  EXPECT_EQ(out[0], colours[0]);
  EXPECT_EQ(out[1], colours[1]);
  EXPECT_EQ(out[2], colours[0]);
  EXPECT_EQ(out[8], colours[1]) << "the second byte's high bits";
  EXPECT_EQ(out[9], colours[0]);

  TColor32 palette[16];
  for (uint32_t i = 0; i < 16; ++i) palette[i] = ComposeRgb(i, i, i);
  composer.SetupPalette4(palette);
  // The high nibble comes first: 3, then 10, then 7. The last nibble, 15, lies beyond the count of
  // 3 and must not be written.
  const uint8_t nibbles[2] = {0x3A, 0x7F};
  TColor32 three[4] = {};
  composer.ColourRow(nibbles, three, 3);
  EXPECT_EQ(three[0], palette[3]);
  EXPECT_EQ(three[1], palette[10]);
  EXPECT_EQ(three[2], palette[7]);
  EXPECT_EQ(three[3], 0u) << "an odd count ends at its pixel";

  // The bytes lie in memory as blue, green, red, alpha, so 1, 2, 3 reads as red 3, green 2, blue
  // 1.
  const uint8_t rgba[4] = {1, 2, 3, 0};
  composer.SetupRGB32(nullptr);
  TColor32 pixel = 0;
  composer.ColourRow(rgba, &pixel, 1);
  EXPECT_EQ(pixel, ComposeRgb(3, 2, 1)) << "alpha forced opaque";
}

TEST(ScanlineComposer, AlphaStepsOfOpacityAndMask) {
  TScanlineComposer32 composer;
  const uint8_t mask[2] = {0, 255};
  // The two ends of the mask range are enough to show the inversion: each alpha becomes 255 minus
  // itself.
  const struct {
    bool Invert;
    uint32_t Alpha0, Alpha255;
  } cases[] = {{false, 0, 255}, {true, 255, 0}};
  for (const auto& c : cases) {
    composer.SetupAlpha(true, false, c.Invert, 255);
    TColor32 row[2] = {ComposeRgb(9, 9, 9), ComposeRgb(9, 9, 9)};
    composer.AlphaRow(mask, row, 2);
    EXPECT_EQ(row[0] >> 24, c.Alpha0) << c.Invert;
    EXPECT_EQ(row[1] >> 24, c.Alpha255) << c.Invert;
  }
  // Without a mask the opacity alone gives the alpha, and the colours are multiplied by it: 200 *
  // 128 / 255 = 100, and likewise 50 and 25.
  composer.SetupAlpha(false, true, false, 128);
  TColor32 pixel = ComposeRgb(200, 100, 50);
  composer.AlphaRow(nullptr, &pixel, 1);
  EXPECT_EQ(pixel, ComposeRgb(100, 50, 25, 128));
}

// A composer of a Width x Height image of Format whose rows are Fill(x, y).
template <class F>
TRef<TBitmapComposeData> Composer(uint8_t format, int32_t width, int32_t height, F fill) {
  // SetSize comes first because it settles RowBytes, which sizes the row buffer. One buffer serves
  // every row, so fill has to write all the bytes it cares about.
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(width, height, format);
  TImageRow row(static_cast<size_t>(image->RowBytes));
  for (int32_t y = 0; y < height; ++y) {
    fill(row, y);
    image->SetRow(row.data(), y, true);
  }
  image->Packed = true;
  auto data = MakeRef<TBitmapComposeData>();
  data->SetImage(image);
  return data;
}

auto RgbRows(uint8_t r, uint8_t g, uint8_t b) {
  return [=](TImageRow& row, int32_t) {
    // Pixels are stored blue first. The i + 2 bound keeps the loop from writing a partial pixel
    // into bytes left at the row's end: in an 8-byte row, i takes only 0 and 3.
    for (size_t i = 0; i + 2 < row.size(); i += 3) row[i] = b, row[i + 1] = g, row[i + 2] = r;
  };
}

TEST(BitmapComposer, RgbPicturesComposeOpaqueOrWithTheirOpacity) {
  TRef<TBitmapComposeData> data = Composer(kImageRGB24, 4, 2, RgbRows(200, 100, 50));
  data->Compose();
  ASSERT_NE(data->Result, nullptr);
  EXPECT_EQ(data->Result->Pixel(3, 1), ComposeRgb(200, 100, 50));
  // Changed settings show only after the next Compose, so each change here is followed by one.
  data->Settings.Opacity = 128;
  data->Compose();
  EXPECT_EQ(data->Result->Pixel(0, 0), ComposeRgb(100, 50, 25, 128)) << "premultiplied";
  data->Settings.StraightAlpha = true;
  data->Compose();
  // With straight alpha the colours stay as they were and only the alpha carries the opacity.
  EXPECT_EQ(data->Result->Pixel(0, 0), ComposeRgb(200, 100, 50, 128));
}

TEST(BitmapComposer, KeyColourMakesMatchingPixelsTransparent) {
  TRef<TBitmapComposeData> data = Composer(kImageRGB24, 2, 1, [](TImageRow& row, int32_t) {
    const uint8_t bytes[] = {255, 255, 255, 0, 0, 200};  // white, then red
    std::copy(std::begin(bytes), std::end(bytes), row.begin());
  });
  data->Settings.KeyColour = ComposeRgb(255, 255, 255);
  data->Settings.KeyTolerance = 10;
  data->Compose();
  // The whole pixel is zero, colours included, since the result is premultiplied here.
  EXPECT_EQ(data->Result->Pixel(0, 0), 0u);
  EXPECT_EQ(data->Result->Pixel(1, 0) >> 24, 255u);
  EXPECT_EQ((data->Result->Pixel(1, 0) >> 16) & 0xFF, 200u);

  // A palette picture compares its source colours by the largest channel
  // difference.
  TRef<TBitmapComposeData> grey = Composer(kImageGrey8, 256, 1, [](TImageRow& row, int32_t) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i);
  });
  grey->Settings.KeyColour = ComposeRgb(100, 100, 100);
  grey->Settings.KeyTolerance = 20;
  grey->Compose();
  int32_t transparent = 0;
  // Comparing with 0 counts only cleared pixels. Grey level 0 is opaque black, 0xFF000000, and is
  // not counted.
  for (int32_t x = 0; x < 256; ++x) transparent += grey->Result->Pixel(x, 0) == 0;
  // Both ends of the range are inside the tolerance: 120 - 80 + 1 = 41.
  EXPECT_EQ(transparent, 41) << "80 to 120";
  EXPECT_EQ(grey->Result->Pixel(79, 0), ComposeRgb(79, 79, 79)) << "the grey ramp";
}

TEST(BitmapComposer, MaskAppliesOnlyWhenItCoversThePicture) {
  // An all-zero mask hides the picture if it is used. One column short of the picture's 100, it is
  // ignored and the picture stays opaque.
  for (int32_t maskWidth : {100, 99}) {
    TRef<TBitmapComposeData> data = Composer(kImageRGB24, 100, 50, RgbRows(0, 0, 255));
    auto mask = MakeRef<TNativeImageData>();
    mask->SetSize(maskWidth, 50, kImageGrey8);
    const TImageRow zeros(static_cast<size_t>(mask->RowBytes), 0);
    for (int32_t y = 0; y < 50; ++y) mask->SetRow(zeros.data(), y, true);
    mask->Packed = true;
    data->SetMask(mask);
    data->Settings.UseMask = true;
    data->Compose();
    EXPECT_EQ(data->Result->Pixel(10, 10) >> 24, maskWidth == 100 ? 0u : 255u) << maskWidth;
  }
}

TEST(BitmapComposer, CropsAndMonochromePalettes) {
  TRef<TBitmapComposeData> data = Composer(kImageGrey8, 100, 50, [](TImageRow& row, int32_t) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i);
  });
  data->Settings.CropLeft = 10;
  data->Settings.CropRight = 10;
  data->Compose();
  // 100 - 10 - 10 = 80 columns remain, and the first is source column 10, whose grey value is 10.
  ASSERT_EQ(data->Result->Width(), 80);
  EXPECT_EQ(data->Result->Pixel(0, 0), ComposeRgb(10, 10, 10));

  // 0xF0 sets the first four bits. Set bits take palette entry 0 and clear bits entry 1, so pixel
  // 0 is white and pixel 7 black.
  TRef<TBitmapComposeData> mono = Composer(kImageMono, 8, 1, [](TImageRow& row, int32_t) { row[0] = 0xF0; });
  mono->Image->Palette = {0xFFFFFFFF, 0xFF000000};  // as a 1-bit file loads: set bits white
  mono->Compose();
  EXPECT_EQ(mono->Result->Pixel(0, 0), ComposeRgb(255, 255, 255));
  EXPECT_EQ(mono->Result->Pixel(7, 0), ComposeRgb(0, 0, 0));
}

TEST(BitmapComposer, ReducedCopiesFromFiveHundredThirteenPixelsOn) {
  // One side above 512 is enough, as 513 x 10 shows. Each halving drops the remainder: 513 to 256
  // to 128, and 10 to 5 to 2.
  const struct {
    int32_t W, H;
    bool Copies;
    int32_t HalfW, HalfH, QuarterW, QuarterH;
  } cases[] = {{512, 512, false, 0, 0, 0, 0}, {513, 10, true, 256, 5, 128, 2}};
  for (const auto& c : cases) {
    TRef<TBitmapComposeData> data = Composer(kImageRGB24, c.W, c.H, RgbRows(1, 2, 3));
    data->Compose();
    data->BuildReducedCopies();
    ASSERT_EQ(data->HalfBitmap != nullptr, c.Copies) << c.W;
    if (!c.Copies) continue;
    EXPECT_EQ(data->HalfBitmap->Width(), c.HalfW);
    EXPECT_EQ(data->HalfBitmap->Height(), c.HalfH);
    EXPECT_EQ(data->QuarterBitmap->Width(), c.QuarterW);
    EXPECT_EQ(data->QuarterBitmap->Height(), c.QuarterH);
    EXPECT_EQ(data->QuarterBitmap->Pixel(0, 0), ComposeRgb(1, 2, 3));
  }
  TBitmap32 bright(1, 1);
  bright.SetPixel(0, 0, 0xFFC08040);
  // Every channel is shifted right by 2, alpha too: FF to 3F, C0 to 30, 80 to 20, 40 to 10.
  EXPECT_EQ(DimBitmap(bright, 2)->Pixel(0, 0), 0x3F302010u);
}

}  // namespace
}  // namespace zn
