/*
 * Draws lines, curves, rectangles, ellipses and text through a canvas on a small image and
 * compares the changed pixels with sets worked out by hand. A TImageCanvas keeps a copy of the
 * image from before the drawing; Changed() ends the painting and returns the pixels that differ
 * from it. No drawing can therefore follow Changed() or Finish() on the same object. Several tests
 * use inverting or xor pens, with which a pixel drawn twice returns to its old colour and shows up
 * as missing.
 */
#include "drawing/overlay/canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "canvas_test_support.h"

namespace zn {
namespace {

using canvas_test::Block;
using canvas_test::Frame;
using canvas_test::TImageCanvas;
using canvas_test::TPixels;

TEST(Canvas, LinesLeaveOutTheirEndPixel) {
  TImageCanvas c(12, 12, 0xFFFFFFFF);
  c.canvas->MoveTo(2, 3);
  c.canvas->LineTo(6, 3);
  c.canvas->LineTo(6, 8);
  EXPECT_EQ(c.canvas->PenPos(), (TPoint{6, 8}));
  c.canvas->LineTo(2, 8);  // backwards too: from (6, 8) down to (3, 8)
  c.canvas->MoveTo(0, 10);
  // At x = 1 the line is at 10.33 and at x = 2 at 10.67, so the rows round to 10 and 11; the end
  // (3, 11) stays blank.
  c.canvas->LineTo(3, 11);  // slanted: one pixel a column
  // The corner (6, 3) is missing here because the first line stops at x = 5; the second line draws
  // it as its own start.
  TPixels expected = Block(2, 3, 5, 3);
  expected.merge(Block(6, 3, 6, 7));
  expected.merge(Block(3, 8, 6, 8));
  expected.merge(TPixels{{0, 10}, {1, 10}, {2, 11}});
  EXPECT_EQ(c.Changed(), expected);
}

TEST(Canvas, PatternedPensRepeatAlongTheLine) {
  TImageCanvas c(30, 3, 0xFFFFFFFF);
  c.canvas->Pen.Style = psDot;
  c.canvas->MoveTo(0, 0);
  c.canvas->LineTo(14, 0);
  c.canvas->Pen.Style = psDash;
  c.canvas->MoveTo(29, 2);
  c.canvas->LineTo(0, 2);
  // Dots are 3 on and 3 off, so the last run starts at 12 and is cut to two pixels by the excluded
  // end at 14.
  TPixels expected{{0, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 0}, {8, 0}, {12, 0}, {13, 0}};
  // The pattern counts from where the line starts, here the right end: 29 to 12 on, 11 to 6 off,
  // then 5 to 1 on.
  expected.merge(Block(12, 2, 29, 2));  // 18 on from the start, then 6 off
  expected.merge(Block(1, 2, 5, 2));
  EXPECT_EQ(c.Changed(), expected);
}

TEST(Canvas, PolyBezierIsAPolylineThroughTheCurve) {
  // A straight Bezier draws the pixels of the line; the pen stays put.
  TImageCanvas line(20, 5, 0xFFFFFFFF);
  line.canvas->MoveTo(1, 1);
  line.canvas->PolyBezier({{2, 3}, {6, 3}, {10, 3}, {14, 3}});
  EXPECT_EQ(line.canvas->PenPos(), (TPoint{1, 1}));
  EXPECT_EQ(line.Changed(), Block(2, 3, 13, 3));

  // A curved one xor-ed twice leaves the image as it was; once, it stays
  // near the curve: the quarter circle of radius 20 about (2, 2).
  TImageCanvas arc(30, 30);
  arc.canvas->Pen = {0xFF00FF00, pmXor, psSolid};
  // The inner control points lie 11 pixels along the tangents, close to 0.5523 * 20, the usual
  // distance for a circular quarter.
  const TPoint quarter[4] = {{22, 2}, {22, 13}, {13, 22}, {2, 22}};
  arc.canvas->PolyBezier(quarter);
  // The copy is deep, so the second stroke does not alter it.
  const QImage once = arc.image.copy();
  arc.canvas->PolyBezier(quarter);
  EXPECT_TRUE(arc.Changed().empty());
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      if (once.pixel(x, y) == arc.original.pixel(x, y)) continue;
      ++changed;
      EXPECT_NEAR(std::hypot(x - 2, y - 2), 20, 1.0) << x << "," << y;
    }
  // A one pixel line over this arc takes about 20 * sqrt(2) = 28 pixels; the bound keeps an empty
  // drawing from passing.
  EXPECT_GE(changed, 28);
}

TEST(Canvas, RectangleDrawsOutlineAndInsideOnceEach) {
  // Xor with an opaque pen and brush: a pixel drawn twice would come back.
  TImageCanvas c(12, 12);
  c.canvas->Pen = {0xFF00FF00, pmXor, psSolid};
  c.canvas->Brush = {0xFFFF0000, bsSolid};
  c.canvas->Rectangle(2, 3, 7, 9);
  const QImage& image = c.Finish();
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 12; ++x) {
      const bool outline = Frame(2, 3, 6, 8).count({x, y}) > 0;
      const bool inside = Block(3, 4, 5, 7).count({x, y}) > 0;
      // The masks carry no alpha, so the image is expected to stay opaque.
      const QRgb xorWith = outline ? 0x00FF00 : inside ? 0xFF0000 : 0;
      EXPECT_EQ(image.pixel(x, y), c.original.pixel(x, y) ^ xorWith) << x << "," << y;
    }
}

TEST(Canvas, ThinAndEmptyRectangles) {
  TImageCanvas c(10, 10, 0xFFFFFFFF);
  c.canvas->Pen.Mode = pmNot;
  c.canvas->Rectangle(1, 1, 2, 5);  // one pixel wide: one column, each pixel once
  c.canvas->Rectangle(4, 1, 4, 5);  // no width: nothing
  c.canvas->Rectangle(8, 5, 6, 3);  // corners in any order
  TPixels expected = Block(1, 1, 1, 4);
  // Corners (8, 5) and (6, 3) span columns 6 to 7 and rows 3 to 4, so all four pixels are outline.
  expected.merge(Frame(6, 3, 7, 4));
  EXPECT_EQ(c.Changed(), expected);
}

TEST(Canvas, EllipseInvertedTwiceRestoresAndCoversItsBox) {
  TImageCanvas c(20, 20);
  c.canvas->Pen.Mode = pmNot;
  c.canvas->Brush.Style = bsSolid;
  c.canvas->Ellipse(3, 4, 15, 12);
  const TPixels once = c.Changed();
  EXPECT_EQ(canvas_test::BoundsOf(once), (TRect{3, 4, 15, 12}));
  EXPECT_TRUE(once.count({9, 8}));   // inside
  EXPECT_FALSE(once.count({3, 4}));  // the box's corner
  TImageCanvas twice(20, 20);
  twice.canvas->Pen.Mode = pmNot;
  for (int i = 0; i < 2; ++i) twice.canvas->Ellipse(3, 4, 15, 12);
  EXPECT_TRUE(twice.Changed().empty());
}

TEST(Canvas, PenModesCombinePenAndTarget) {
  struct Case {
    TPenMode mode;
    QRgb expected;  // for pen 0x0000FF0F over 0x00123456
  } cases[] = {
      {pmCopy, 0xFF00FF0F},   {pmNot, 0xFFEDCBA9}, {pmXor, 0xFF12CB59},
      {pmNotXor, 0xFFED34A6}, {pmNop, 0xFF123456}, {pmMask, 0xFF003406},
  };
  for (const Case& k : cases) {
    // The pen colour has zero alpha while each expected value is opaque. For example, pmMask gives
    // 0x34 & 0xFF = 0x34 for green and 0x56 & 0x0F = 0x06 for blue.
    TImageCanvas c(4, 1, 0xFF123456);
    c.canvas->Pen = {0x0000FF0F, k.mode, psSolid};
    c.canvas->MoveTo(0, 0);
    c.canvas->LineTo(4, 0);
    EXPECT_EQ(c.Finish().pixel(1, 0), k.expected) << int(k.mode);
  }
}

TEST(Canvas, TextSitsInItsCellOnTheBrushUnlessClear) {
  TImageCanvas c(120, 40, 0xFFFFFFFF);
  c.canvas->Brush = {0xFF00FF00, bsSolid};
  const TTextExtent extent = c.canvas->TextExtent("Hg");
  ASSERT_GT(extent.Width, 0);
  ASSERT_GT(extent.Height, 0);
  c.canvas->TextOut(10, 5, "Hg");
  const TPixels changed = c.Changed();
  // The solid brush fills the whole cell, so the bounds match the measured extent exactly.
  EXPECT_EQ(canvas_test::BoundsOf(changed), (TRect{10, 5, 10 + extent.Width, 5 + extent.Height}));

  TImageCanvas clear(120, 40, 0xFFFFFFFF);
  clear.canvas->Brush.Style = bsClear;
  clear.canvas->TextOut(10, 5, "Hg");
  const TPixels glyphs = clear.Changed();
  EXPECT_FALSE(glyphs.empty());
  EXPECT_LT(glyphs.size(), changed.size());
}

TEST(Canvas, ClipRectIsTheBoundsCutToThePaintersClip) {
  TImageCanvas c(30, 20);
  EXPECT_EQ(c.canvas->ClipRect(), (TRect{0, 0, 30, 20}));
  c.painter->setClipRect(QRect(5, 6, 10, 40));
  // The painter's clip reaches down to 46 and is cut at the canvas bottom, 20.
  EXPECT_EQ(c.canvas->ClipRect(), (TRect{5, 6, 15, 20}));
}

}  // namespace
}  // namespace zn
