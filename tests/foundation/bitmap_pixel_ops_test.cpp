/*
 * Runs whole-bitmap pixel routines on tiny bitmaps and compares the resulting 32-bit values, whose
 * top byte is alpha. Routines that treat pixels alike share one table: Through fills a bitmap with
 * the input value, applies the case's routine and returns the common result. The checkerboard and
 * XOR routines depend on position, so they are probed at chosen pixels around square borders, the
 * clip edge and the ends of the int32_t range.
 */
#include "foundation/bitmap/bitmap_pixel_ops.h"

#include <gtest/gtest.h>

#include <functional>

namespace zn {
namespace {

TEST(CheckeredBackground, SquaresOfEightPixelsStartGreyAtTheOrigin) {
  TBitmap32 b(20, 20);
  DrawCheckeredBackground(b, 0, 0);
  const TColor32 grey = 0xFFE0E0E0, white = 0xFFFFFFFF;
  EXPECT_EQ(b.Pixel(0, 0), grey);
  EXPECT_EQ(b.Pixel(7, 7), grey);
  EXPECT_EQ(b.Pixel(8, 8), grey);
  EXPECT_EQ(b.Pixel(8, 0), white);
  EXPECT_EQ(b.Pixel(0, 8), white);
  // A pixel is grey when bit 3 of its X and Y positions agree and white when they differ. 16 and
  // 19 both have bit 3 clear.
  EXPECT_EQ(b.Pixel(16, 19), grey);
}

TEST(CheckeredBackground, OffsetsShiftThePatternThroughNegativePositions) {
  TBitmap32 b(16, 16);
  DrawCheckeredBackground(b, -3, 0);
  EXPECT_EQ(b.Pixel(3, 0), 0xFFE0E0E0u);  // 3 - 3 = 0
  // -3 ends in the bits 11111101, so bit 3 is set while Y's is clear. Dividing by 8 towards zero
  // would put -3 into square 0 and give grey.
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFFFFFFu);  // -3 lies in the square before 0
  EXPECT_EQ(b.Pixel(2, 0), 0xFFFFFFFFu);
  // Offsets near the ends of the 32-bit range wrap like the sums they are.
  DrawCheckeredBackground(b, INT32_MAX, INT32_MIN);
  EXPECT_EQ(b.Pixel(1, 0), 0xFFE0E0E0u);  // X sum wraps to INT32_MIN: bit 3 clear, as Y's
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFFFFFFu);  // X sum INT32_MAX: bit 3 set
  TBitmap32 empty(0, 5);
  DrawCheckeredBackground(empty, 1, 1);  // nothing to fill
}

// One pixel P through a routine, as the whole-bitmap routines see it.
TColor32 Through(TColor32 p, const std::function<void(TBitmap32&)>& routine) {
  // Two rows of three pixels, rather than a single one, reveal a routine that leaves out part of
  // the bitmap.
  TBitmap32 b(3, 2);
  b.Clear(p);
  routine(b);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(b.Pixel(x, y), b.Pixel(0, 0)) << "every pixel alike";
  return b.Pixel(0, 0);
}

TEST(PixelRoutines, TableOfValues) {
  // The inner lambdas capture by value because the table's std::function objects outlive the calls
  // that create them.
  const auto lighten = [](int32_t level) { return [level](TBitmap32& b) { LightenBitmap(b, level); }; };
  const auto colorize = [](TColor32 c) { return [c](TBitmap32& b) { ColorizeHalfAlpha(&b, c); }; };
  const auto blueToAlpha = [](bool invert) { return [invert](TBitmap32& b) { BlueToAlpha(b, invert); }; };
  const auto alphaToGray = [](bool invert) { return [invert](TBitmap32& b) { AlphaToGray(b, invert); }; };
  // Lightening 0x33 = 51 gives 192 + 51 div 4 = 204 = 0xCC at level 2 and 224 + 51 div 8 = 230 =
  // 0xE6 at level 3, with alpha set to 255. Levels 0 and 4 leave the whole pixel alone, alpha
  // included. The inverted forms use 255 - v: 0x40 becomes 0xBF.
  struct Case {
    const char* name;
    std::function<void(TBitmap32&)> routine;
    TColor32 in, out;
  } cases[] = {
      {"lighten 1", lighten(1), 0x00000000, 0xFF808080},
      {"lighten 1", lighten(1), 0xFF000000, 0xFF808080},
      {"lighten 1", lighten(1), 0xFFFFFFFF, 0xFFFFFFFF},
      {"lighten 1", lighten(1), 0x40FF0133, 0xFFFF8099},  // c -> 128 + c div 2, no bleeding
      {"lighten 2", lighten(2), 0x00000000, 0xFFC0C0C0},
      {"lighten 2", lighten(2), 0xFF000000, 0xFFC0C0C0},
      {"lighten 2", lighten(2), 0x00FF0133, 0xFFFFC0CC},
      {"lighten 3", lighten(3), 0x00000000, 0xFFE0E0E0},
      {"lighten 3", lighten(3), 0x00FF0133, 0xFFFFE0E6},
      {"lighten 0", lighten(0), 0x12345678, 0x12345678},
      {"lighten 4", lighten(4), 0x12345678, 0x12345678},
      {"colorize", colorize(0xFFFFFF), 0xFF123456, 0x7FFFFFFF},
      {"colorize", colorize(0xFFFFFF), 0x01000000, 0x00FFFFFF},
      {"colorize keeps only the colour's rgb", colorize(0x80123456), 0xFF000000, 0x7F123456},
      {"blue to alpha", blueToAlpha(false), 0xFFFFFFFF, 0xFF000000},
      {"blue to alpha", blueToAlpha(false), 0xFF000000, 0x00000000},
      {"blue to alpha reads bits 16-23", blueToAlpha(false), 0x004000FF, 0x40000000},
      {"blue to alpha inverted", blueToAlpha(true), 0xFFFFFFFF, 0x00FFFFFF},
      {"blue to alpha inverted", blueToAlpha(true), 0xFF000000, 0xFFFFFFFF},
      {"blue to alpha inverted", blueToAlpha(true), 0x004000FF, 0xBFFFFFFF},
      {"alpha to gray", alphaToGray(false), 0x80123456, 0x80808080},
      {"alpha to gray", alphaToGray(false), 0x80FFFFFF, 0x80808080},
      {"alpha to gray inverted", alphaToGray(true), 0x80123456, 0x807F7F7F},
      {"alpha to gray inverted", alphaToGray(true), 0x00FFFFFF, 0x00FFFFFF},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Through(c.in, c.routine), c.out) << c.name << " of " << std::hex << c.in;
}

TEST(PixelRoutines, ColorizeWithoutABitmapDoesNothing) { ColorizeHalfAlpha(nullptr, 0xFFFFFF); }

TEST(XorBitmapInto, XorsColoursInsideTheClipAndRestoresWhenDoneTwice) {
  TBitmap32 target(6, 4);
  target.Clear(0xFF123456);
  target.SetClipRect({0, 0, 5, 4});
  TBitmap32 source(3, 2);
  source.Clear(0x80FFFFFF);
  // At (3, -1) the source covers columns 3 to 5 and rows -1 and 0. Its second row alone lands on
  // the bitmap, and the clip's exclusive right edge 5 removes column 5.
  XorBitmapInto(source, target, 3, -1);
  // 0x123456 xor 0xFFFFFF = 0xEDCBA9. If the source's alpha 0x80 took part, the top byte would
  // become 0x7F.
  EXPECT_EQ(target.Pixel(3, 0), 0xFFEDCBA9u);  // colour inverted, alpha kept
  EXPECT_EQ(target.Pixel(4, 0), 0xFFEDCBA9u);
  EXPECT_EQ(target.Pixel(5, 0), 0xFF123456u);  // outside the clip
  EXPECT_EQ(target.Pixel(3, 1), 0xFF123456u);  // below the source
  EXPECT_EQ(target.Pixel(2, 0), 0xFF123456u);
  XorBitmapInto(source, target, 3, -1);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(target.Pixel(x, y), 0xFF123456u);
  XorBitmapInto(source, target, INT32_MAX, INT32_MIN);  // far off: nothing
}

}  // namespace
}  // namespace zn
