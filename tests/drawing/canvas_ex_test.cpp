/*
 * Draws with TCanvasEx on small images and compares the pixels that changed, the recorded drawn
 * area and the style left on the canvas. Operations go through a wrapper around the image's
 * canvas, usually inside a block, so that the wrapper is gone before the result is read. Expected
 * figures depend on exact rounding, which differs between the calls: some take halves down, others
 * to even.
 */
#include "drawing/overlay/canvas_ex.h"

#include <gtest/gtest.h>

#include <functional>

#include "canvas_test_support.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

using canvas_test::Block;
using canvas_test::BoundsOf;
using canvas_test::Frame;
using canvas_test::TImageCanvas;
using canvas_test::TPixels;

// What an operation changes on a white image, drawn with a black pen and a
// clear brush.
TPixels Drawn(const std::function<void(TCanvasEx&)>& op) {
  TImageCanvas c(40, 40, 0xFFFFFFFF);
  c.canvas->Brush.Style = bsClear;
  {
    TCanvasEx ex(*c.canvas);
    op(ex);
  }
  return c.Changed();
}

TEST(CanvasEx, PrimitiveGeometry) {
  // A positive radius ends one pixel short on the far side, 7 to 12 around 10; a negative one
  // gives the symmetric 7 to 13.
  EXPECT_EQ(Drawn([](TCanvasEx& e) { e.DrawSquare(10, 10, 3); }), Frame(7, 7, 12, 12));
  EXPECT_EQ(Drawn([](TCanvasEx& e) { e.DrawSquare(10, 10, -3); }), Frame(7, 7, 13, 13));
  EXPECT_EQ(Drawn([](TCanvasEx& e) {
              e.DrawSquareF({10.5f, 9.5f}, 3);
            }),
            Frame(7, 6, 12, 11));  // halves down

  TPixels cross = Block(3, 5, 7, 5);
  cross.merge(Block(5, 3, 5, 7));
  EXPECT_EQ(Drawn([](TCanvasEx& e) { e.DrawCross(5, 5, 2); }), cross);

  EXPECT_EQ(BoundsOf(Drawn([](TCanvasEx& e) { e.DrawCircle(20, 20, 0); })), (TRect{19, 19, 21, 21}));
  EXPECT_EQ(BoundsOf(Drawn([](TCanvasEx& e) { e.DrawCircle(20, 20, 5); })), (TRect{15, 15, 25, 25}));
  EXPECT_EQ(BoundsOf(Drawn([](TCanvasEx& e) { e.DrawCircle(20, 20, -5); })), (TRect{15, 15, 26, 26}));
  // A handle is an inverted disc, its inside included.
  const TPixels handle = Drawn([](TCanvasEx& e) { e.DrawCircle(20, 20, 1); });
  EXPECT_EQ(BoundsOf(handle), (TRect{17, 17, 24, 24}));
  EXPECT_TRUE(handle.count({20, 20}));
  EXPECT_EQ(BoundsOf(Drawn([](TCanvasEx& e) { e.FillCircleF({20.5f, 20.5f}, 3); })), (TRect{17, 17, 24, 24}));

  // Filled although Drawn leaves the brush clear.
  const auto fillSquare = [](TPoint2D p, int32_t r) { return [p, r](TCanvasEx& e) { e.FillSquareF(p, r); }; };
  // 10.5 goes to 10 and 11.5 to 12, giving 8 to 12 across and 10 to 14 down. The sign works the
  // other way round from DrawSquare: here the negative radius is the one that ends a pixel short.
  EXPECT_EQ(Drawn(fillSquare({10.5f, 11.5f}, 2)), Block(8, 10, 12, 14));  // to even
  EXPECT_EQ(Drawn(fillSquare({10, 10}, -2)), Block(8, 8, 11, 11));
  // Corner to corner: the lines reach the right and bottom edges themselves.
  EXPECT_EQ(Drawn([](TCanvasEx& e) { e.FrameRect({2, 3, 6, 8}); }), Frame(2, 3, 6, 8));
}

TEST(CanvasEx, LinesFollowTheirPointsAndDrawToSkipsRepeats) {
  // A line leaves out its end point: the first covers 2 to 9 across, then the second starts at
  // (10, 2) and stops at 5, before (10, 6).
  TPixels path = Block(2, 2, 9, 2);
  path.merge(Block(10, 2, 10, 5));
  EXPECT_EQ(Drawn([](TCanvasEx& e) {
              e.DrawTo(2, 2, true);
              e.DrawTo(10, 2, false);
              e.DrawToF({10.4f, 6.4f}, false);
              e.DrawTo(10, 6, false);  // the same point again: nothing
              EXPECT_EQ(e.LastX(), 10);
              EXPECT_EQ(e.LastY(), 6);
            }),
            path);
  EXPECT_EQ(Drawn([](TCanvasEx& e) { e.LineXY(1.5f, 1, 4.5f, 1); }), Block(1, 1, 3, 1));  // halves down
  // Polylines round to nearest, halves to even, each segment on its own.
  EXPECT_EQ(Drawn([](TCanvasEx& e) {
              // 1.5 goes to 2 and 4.5 to 4, so the first segment covers 2 and 3 and the second
              // starts at (4, 1).
              PolylineF(e.Canvas(), {{1.5f, 1}, {4.5f, 1}, {4.5f, 3}});
            }),
            (TPixels{{2, 1}, {3, 1}, {4, 1}, {4, 2}}));
  EXPECT_TRUE(Drawn([](TCanvasEx& e) { PolylineF(e.Canvas(), {}); }).empty());
  // The mapped rectangle's outline closes on itself, each pixel once.
  const TRef<IMatrix> m = TMatrixObj::CreateScaleOffset(2, 2, 1, 1);
  EXPECT_EQ(Drawn([&](TCanvasEx& e) {
              // Inverting a pixel twice would turn it white again, so a corner drawn by two edges
              // would be missing from the frame.
              e.Canvas().Pen.Mode = pmNot;
              FrameTransformedRectF(e.Canvas(), {1, 1, 5, 4}, *m);
            }),
            Frame(3, 3, 11, 9));
}

TEST(CanvasEx, InvertedDrawingRestoresWhenDrawnTwice) {
  const std::function<void(TCanvasEx&)> ops[] = {
      [](TCanvasEx& e) { e.DrawInvertedSquare(12, 12, 5); },
      [](TCanvasEx& e) { e.DrawCircle(15, 15, 1); },
      [](TCanvasEx& e) {
        e.SetPenMode(pmNotXor, true, clNavy);
        e.DrawCircle(15, 15, 9);
        e.DrawCross(10, 30, 4);
      },
      [](TCanvasEx& e) { e.XorTextOut(3, 4, "Move 12 mm", 0xFFFF8000); },
      [](TCanvasEx& e) {
        auto bitmap = std::make_unique<TBitmap32>(7, 5);
        bitmap->Clear(0xFF00FFFF);
        e.XorBitmapF({20, 20}, bitmap, false);
        EXPECT_TRUE(bitmap);
      },
  };
  int index = 0;
  for (const auto& op : ops) {
    TImageCanvas once(40, 40), twice(40, 40);
    {
      TCanvasEx ex(*once.canvas);
      op(ex);
    }
    {
      TCanvasEx ex(*twice.canvas);
      op(ex);
      op(ex);
    }
    // Without this check an operation that draws nothing would pass the one on the next line.
    EXPECT_FALSE(once.Changed().empty()) << "op " << index;
    EXPECT_TRUE(twice.Changed().empty()) << "op " << index;
    ++index;
  }
}

TEST(CanvasEx, XorTextShowsInItsColourOnWhite) {
  TImageCanvas c(40, 20, 0xFFFFFFFF);
  {
    TCanvasEx ex(*c.canvas);
    ex.XorTextOut(2, 2, "Hm", clRed);
  }
  const TPixels text = c.Changed();
  ASSERT_FALSE(text.empty());
  // Every changed pixel has the full colour, so the text has no blended edge pixels.
  for (const auto& [x, y] : text) EXPECT_EQ(c.image.pixel(x, y), clRed) << x << "," << y;
}

TEST(CanvasEx, DrawnAreaGrowsOnlyWithTextBitmapsAndIncludes) {
  TImageCanvas c(60, 40);
  TCanvasEx ex(*c.canvas);
  ex.DrawSquare(10, 10, 3);
  ex.DrawCross(5, 5, 2);
  ex.Line(0, 0, 30, 30);
  EXPECT_EQ(ex.DrawnArea(), kNoDrawnArea);
  // The empty area is inside out, with left and top at the largest value, so taking the minimum
  // and maximum with a first rectangle gives that rectangle.
  EXPECT_EQ(ex.DrawnArea(), (TRect{2147483647, 2147483647, -2147483647, -2147483647}));

  ex.XorTextOut(4, 6, "", clBlack);  // nothing
  EXPECT_EQ(ex.DrawnArea(), kNoDrawnArea);
  ex.XorTextOut(4, 6, "Ab", clBlack);
  const TTextExtent extent = c.canvas->TextExtent("Ab");
  EXPECT_EQ(ex.DrawnArea(), (TRect{4, 6, 4 + extent.Width, 6 + extent.Height}));

  auto bitmap = std::make_unique<TBitmap32>(5, 4);
  // The bitmap is centred on the point: 40.5 - 2.5 = 38 and 30 - 2 = 28, so it reaches 43 and 32.
  // The last argument makes the call take the bitmap, which is null afterwards.
  ex.XorBitmapF({40.5f, 30}, bitmap, true);  // top-left (38, 28) to nearest
  EXPECT_FALSE(bitmap);
  EXPECT_EQ(ex.DrawnArea(), (TRect{4, 6, 43, 32}));
  ex.XorBitmapF({0, 0}, bitmap, true);  // no bitmap: nothing
  ex.IncludePointXY(-2.5f, 50.5f);      // to even: (-2, 50)
  ex.IncludeRect({0, 0, 70, 1});
  EXPECT_EQ(ex.DrawnArea(), (TRect{-2, 0, 70, 50}));
}

TEST(CanvasEx, StyleIsSavedAndPutBack) {
  TImageCanvas c(20, 20);
  TCanvas& canvas = *c.canvas;
  const TCanvasPen pen{0xFF112233, pmCopy, psDash};
  canvas.Pen = pen;
  canvas.Brush = {0xFF445566, bsSolid};
  {
    TCanvasEx ex(canvas);
    ex.DrawInvertedSquare(5, 5, 2);
    ex.DrawCircle(5, 5, 3);
    EXPECT_EQ(canvas.Pen, pen);  // each operation keeps the style it found
    canvas.Brush.Style = bsClear;
    // The brush is clear, so filling needs a solid one for a moment; the colour and the clear
    // style must be back afterwards.
    ex.FillSquareF({5, 5}, 1);
    EXPECT_EQ(canvas.Brush, (TCanvasBrush{0xFF445566, bsClear}));

    struct Case {
      TPenMode mode;
      bool dotted;
      TCanvasPen pen;
      TBrushStyle brush;
    } cases[] = {
        {pmNot, true, {clBlue, pmNot, psDot}, bsClear},
        {pmCopy, false, {clBlue, pmCopy, psSolid}, bsSolid},
        {pmNotXor, true, {clBlue, pmNotXor, psDot}, bsClear},
        {pmXor, true, {clBlue, pmNotXor, psDot}, bsClear},  // other modes: colour only
    };
    // The cases build on each other: pmXor changes no mode, so the last one expects the pmNotXor,
    // dots and clear brush of the one before.
    for (const Case& k : cases) {
      ex.SetPenMode(k.mode, k.dotted, clBlue);
      EXPECT_EQ(canvas.Pen, k.pen) << int(k.mode);
      EXPECT_EQ(canvas.Brush.Style, k.brush) << int(k.mode);
    }
    ex.SaveStyle();
    canvas.Pen.Color = clWhite;
    ex.RestoreStyle();
    EXPECT_EQ(canvas.Pen.Color, clBlue);
    ex.SetPenColor(clNavy);
  }
  // Going away puts back what the first save kept, once it was not restored
  // since; here RestoreStyle already consumed it.
  EXPECT_EQ(canvas.Pen.Color, clNavy);
  {
    // No SaveStyle is called here, yet the navy pen in mode pmNotXor is back after the block:
    // SetPenMode saved it and the wrapper restored it on leaving.
    TCanvasEx ex(canvas);
    ex.SetPenMode(pmNot, false, clWhite);
  }
  EXPECT_EQ(canvas.Pen.Color, clNavy);
  EXPECT_EQ(canvas.Pen.Mode, pmNotXor);
}

TEST(CanvasEx, ClipRectIsRecordedNotApplied) {
  TImageCanvas c(20, 20, 0xFFFFFFFF);
  c.painter->setClipRect(QRect(0, 0, 10, 20));
  {
    TCanvasEx ex(*c.canvas);
    EXPECT_EQ(ex.ClipRect(), (TRect{0, 0, 10, 20}));
    EXPECT_EQ(ex.InitialClip(), (TRect{0, 0, 10, 20}));
    ex.SetClipRect({2, 2, 5, 5});
    EXPECT_EQ(ex.ClipRect(), (TRect{2, 2, 5, 5}));
    // Outside the recorded rectangle but inside the painter's clip, so both pixels appear; 8 is
    // the end point and left out.
    ex.Line(6, 6, 8, 6);
  }
  EXPECT_EQ(c.Changed(), (TPixels{{6, 6}, {7, 6}}));
}

}  // namespace
}  // namespace zn
