/*
 * Paints one grid or background painter onto a small cleared surface and compares single pixels
 * with the colours expected there. Paint builds the surface, runs one stage and returns the pixels
 * as a bitmap, so a test needs just a painter, a stage, a size and a scale. Pixels that still hold
 * the clear colour show where nothing was drawn. The first test checks the rule that widens the
 * grid steps by numbers alone, and the grid tests then rely on that rule for their pixel
 * positions.
 */
#include "app/view_paint/view_painters.h"

#include <gtest/gtest.h>

#include "drawing/draw_surface32.h"
#include "geometry/matrix_obj.h"

namespace zn::test {
namespace {

// Must differ from the grid colours and from the white of the background test, or an untouched
// pixel would pass for a painted one.
constexpr TColor32 kClear = 0xFF123456;

// A W x H surface at Scale pixels per document unit, cleared, painted by
// Painter at its stage, and its drawing area returned.
TBitmap32 Paint(IStagePainter& painter, TPaintStage stage, int32_t w, int32_t h, float scale,
                bool abortFirst = false) {
  const TRef<IMatrix> m = AffineToIMatrix({0, 0, scale, 0, 0, scale});
  TDrawSurface32 surface(w, h, nullptr, nullptr, m.get());
  surface.Quality = dqRealtime;
  surface.InitGraphics();
  surface.Bitmap->Clear(kClear);
  // Set after the clear, so an aborted run still starts from kClear and shows whether the painter
  // drew.
  surface.SetAborted(abortFirst);
  painter.PaintStage(surface, stage);
  TBitmap32 out(w, h);
  surface.CopyDrawingArea(out);
  return out;
}

TEST(GridStepMultiplier, KeepsMarksEightPixelsApart) {
  struct Case {
    float spacing, pixels;
    int32_t want;
  } cases[] = {{5, 5, 2}, {10, 10, 1}, {10, 8, 1}, {1, 0.5f, 16}, {10, 100, 1},
               {0, 5, 0}, {1e-45f, 5, 0}, {5, 0, 0}};
  // A mark every 5 px is too dense, and doubling gives 10 px; at 0.5 px it takes 16 steps to reach
  // 8 px, while exactly 8 px is enough. A zero or vanishing spacing or pixel size gives 0 instead
  // of a division by nearly nothing.
  for (const Case& c : cases)
    EXPECT_EQ(GridStepMultiplier(c.spacing, c.pixels), c.want) << c.spacing << " at " << c.pixels << " px";
}

TEST(GridPainter, SpacingFiveAtOnePixelDrawsEveryTenUnitsWithEveryFifthLineDarker) {
  auto grid = MakeRef<TPainter_Grid32>(psGridLayer, false, TPoint2D{5, 5});
  const TBitmap32 image = Paint(*grid, psGridLayer, 120, 60, 1);
  struct Probe {
    int32_t x, y;
    TColor32 want;
  } probes[] = {
      {0, 5, kGridMajorLineColor},   // column 0
      {10, 5, kGridLineColor},       // column 1: 2 x 1 is no multiple of 10
      {40, 5, kGridLineColor},
      {50, 5, kGridMajorLineColor},  // column 5: the fifth drawn line
      {100, 5, kGridMajorLineColor},
      {5, 10, kGridLineColor},       // a row
      {5, 50, kGridMajorLineColor},
      {5, 5, kClear},                // between the lines
      {45, 35, kClear},
  };
  for (const Probe& p : probes) EXPECT_EQ(image.Pixel(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST(GridPainter, AnAxisWithoutSpacingDrawsNoLinesAcrossIt) {
  auto grid = MakeRef<TPainter_Grid32>(psGridLayer, false, TPoint2D{5, 0});
  const TBitmap32 image = Paint(*grid, psGridLayer, 60, 60, 1);
  EXPECT_EQ(image.Pixel(10, 5), kGridLineColor);
  // At x = 5 the probe lies between the columns at 0 and 10, so only a horizontal line could
  // colour it.
  EXPECT_EQ(image.Pixel(5, 10), kClear) << "no horizontal lines";
  EXPECT_EQ(image.Pixel(5, 0), kClear);

  auto dots = MakeRef<TPainter_Grid32>(psGridLayer, true, TPoint2D{5, 0});
  const TBitmap32 none = Paint(*dots, psGridLayer, 60, 60, 1);
  EXPECT_EQ(none.Pixel(10, 10), kClear) << "dots need both axes";
}

TEST(GridPainter, DotsSitOnTheCrossingsOfTheWidenedSteps) {
  auto grid = MakeRef<TPainter_Grid32>(psGridLayer, true, TPoint2D{5, 5});
  const TBitmap32 image = Paint(*grid, psGridLayer, 60, 60, 1);
  EXPECT_EQ(image.Pixel(10, 10), kGridDotColor);
  EXPECT_EQ(image.Pixel(0, 0), kGridDotColor);
  // This point lies on a column but between two rows; a line grid would colour it, dots must not.
  EXPECT_EQ(image.Pixel(10, 5), kClear);
  EXPECT_EQ(image.Pixel(5, 5), kClear);
  // Zoomed in to 4 px per unit, every step is drawn: 20 px apart.
  const TBitmap32 zoomed = Paint(*grid, psGridLayer, 60, 60, 4);
  EXPECT_EQ(zoomed.Pixel(20, 40), kGridDotColor);
  EXPECT_EQ(zoomed.Pixel(10, 40), kClear);
}

TEST(GridPainter, PaintsOnlyAtItsStageAndNotWhenAborted) {
  auto grid = MakeRef<TPainter_Grid32>(psGridLayer, false, TPoint2D{5, 5});
  // Pixel (0, 5) lies on column 0, which the right stage paints in the major colour.
  EXPECT_EQ(Paint(*grid, psTopLayer, 30, 30, 1).Pixel(0, 5), kClear);
  EXPECT_EQ(Paint(*grid, psGridLayer, 30, 30, 1, true).Pixel(0, 5), kClear);
}

TEST(BackgroundPainter, ClearsTheWholeBitmapAtItsStage) {
  auto background = MakeRef<TPainter_Background32>(psBackground, 0xFFFFFFFF);
  EXPECT_EQ(Paint(*background, psBackground, 8, 8, 1).Pixel(7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(Paint(*background, psGridLayer, 8, 8, 1).Pixel(7, 7), kClear);
}

}  // namespace
}  // namespace zn::test
