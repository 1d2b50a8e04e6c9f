// The palette bar's grid arithmetic: hit tests, scrolling by whole rows,
// the values of the built-in cells and the colours next to the fill.
#include "controls/palette/palette_grid.h"

#include <gtest/gtest.h>

#include <QColor>


namespace zn {
namespace {

TEST(PaletteGridTest, HitTestsFindCellsOnTheSharedOutlineGrid) {
  struct TCase {
    int32_t X, Y, First, Count, Expected;
  };
  const TCase cases[] = {
      {0, 0, 0, 10, 0},     // the outline left of the first column still hits it
      {15, 15, 0, 10, 0},   // the shared outline belongs to the cell before
      {16, 1, 0, 10, 1},    {46, 1, 0, 10, 3},
      {61, 1, 0, 10, -1},   // the strip right of the fourth column
      {1, 16, 0, 10, 4},    {31, 16, 8, 11, -1},  // past the last colour
      {31, 16, 8, 20, 14},  {5, -3, 0, 10, -1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(PalCellIndexAt(c.X, c.Y, c.First, c.Count), c.Expected) << c.X << "," << c.Y << " from " << c.First;
  const TRect cell = PalCellRect(5);
  EXPECT_EQ(cell, (TRect{16, 15, 32, 31}));
  EXPECT_EQ(PalCellIndexAt(cell.Left + 8, cell.Top + 8, 0, 40), 5);
}

TEST(PaletteGridTest, ScrollingKeepsTheLastPageFull) {
  // A box of 291 pixels shows 18 rows.
  TPalScroll few = FitPalScroll(0, 20, 291);
  EXPECT_EQ(few.FirstIndex, 0);
  EXPECT_FALSE(few.DownEnabled);
  EXPECT_FALSE(few.UpEnabled);

  TPalScroll many = FitPalScroll(0, 200, 291);
  EXPECT_EQ(many.FirstIndex, 0);
  EXPECT_TRUE(many.DownEnabled);
  EXPECT_FALSE(many.UpEnabled);

  // Past the end the first index comes back to the last full page.
  TPalScroll end = FitPalScroll(160, 200, 291);
  EXPECT_EQ(end.FirstIndex, (50 - 18) * 4);
  EXPECT_FALSE(end.DownEnabled);
  EXPECT_TRUE(end.UpEnabled);

  // A step is half a box, in whole rows.
  EXPECT_EQ(PalScrollDown(0, 291), 8);
  EXPECT_EQ(PalScrollDown(8, 291), 16);
  EXPECT_EQ(PalScrollUp(16, 291), 4);
  EXPECT_EQ(PalScrollUp(4, 291), 0);
  EXPECT_EQ(PalScrollUp(0, 291), 0);
}

TEST(PaletteGridTest, BuiltInCellsSendSystemAndRgbReferences) {
  std::array<int32_t, kSystemColorCount> codes = BuiltInColorCodes();
  codes[36] = 0x123456;
  EXPECT_EQ(SystemCellValue(0, codes), static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(SystemCellValue(1, codes), 0x20000002);
  EXPECT_EQ(SystemCellValue(2, codes), 0x20000001);
  EXPECT_EQ(SystemCellValue(3, codes), 0x20000003);
  EXPECT_EQ(SystemCellValue(4, codes), 0x10000000);  // black
  EXPECT_EQ(SystemCellValue(16, codes), 0x10FF0000);  // red
  EXPECT_EQ(SystemCellValue(36, codes), 0x10123456);
}

QColor Rgb(int32_t code) { return QColor::fromRgb(static_cast<QRgb>(code)); }

TEST(PaletteGridTest, RelativeColoursTurnTheHueAndKeepTheLightnessInRange) {
  constexpr float kTolerance = 0.01f;
  const QColor base = QColor::fromHslF(0.02f, 0.8f, 0.5f);
  const auto relative = RelativeColors(base.rgb() & 0xFFFFFF);
  EXPECT_NEAR(Rgb(relative[0]).hslHueF(), 0.98f, kTolerance);  // wraps round
  EXPECT_NEAR(Rgb(relative[1]).hslHueF(), 0.06f, kTolerance);
  EXPECT_NEAR(Rgb(relative[2]).lightnessF(), 0.55f, kTolerance);
  EXPECT_NEAR(Rgb(relative[3]).lightnessF(), 0.45f, kTolerance);
  EXPECT_NEAR(Rgb(relative[2]).hslSaturationF(), 0.8f, kTolerance);

  const QColor light = QColor::fromHslF(0.5f, 0.5f, 0.95f);
  const auto pale = RelativeColors(light.rgb() & 0xFFFFFF);
  EXPECT_NEAR(Rgb(pale[2]).lightnessF(), 0.9f, kTolerance);
  EXPECT_NEAR(Rgb(pale[3]).lightnessF(), 0.9f, kTolerance);

  // Black has no hue: its neighbours are greys held at 10 percent.
  const auto dark = RelativeColors(0);
  EXPECT_EQ(dark[0], 0);
  EXPECT_EQ(dark[2], 0x1A1A1A);
}

TEST(PaletteGridTest, HoverTextsNameTheColourAndItsSource) {
  EXPECT_EQ(PaletteCellHint("Red", "Vinyl Gloss"),
            "Palette Color: \"Red\" \nColor Palette: Vinyl Gloss\n\n"
            "Left click for fill, right click to set pen color.");
  EXPECT_EQ(SystemCellHint(1, "Registration Color"),
            "System Color: \"Registration Color\"\nLeft click for fill, right click to set pen color.");
  EXPECT_EQ(SystemCellHint(16, "Red"), "Standard RGB: \"Red\"\nLeft click for fill, right click to set pen color.");
}

}  // namespace
}  // namespace zn
