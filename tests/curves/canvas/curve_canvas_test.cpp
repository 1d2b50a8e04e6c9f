// Editable curves and their node markers drawn on an image canvas.
#include "curves/canvas/curve_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "curves/canvas/node_marks.h"
#include "curves/curve_test_support.h"
#include "drawing/canvas_test_support.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

using canvas_test::Block;
using canvas_test::Frame;
using canvas_test::TImageCanvas;
using canvas_test::TPixels;
using test::CurveOf;
using test::Round;
using test::Sharp;
using test::Start;

// Draws with an inverting pen and a clear brush through a TCanvasEx.
struct TExCanvas {
  explicit TExCanvas(int32_t size) : image(size, size) {
    // With a clear brush the inside of a closed shape stays untouched, so only pen pixels count as
    // changed.
    image.canvas->Brush.Style = bsClear;
    ex = std::make_unique<TCanvasEx>(*image.canvas);
    ex->SetPenMode(pmNotXor, false, 0xFF00FF00);
  }
  TPixels Changed() {
    // The wrapper is destroyed before the image is compared, so whatever it still does on its way
    // out is included. Nothing can be drawn through ex after this call.
    ex.reset();
    return image.Changed();
  }

  // Declared before ex, so it is destroyed after it; ex refers to this image's canvas.
  TImageCanvas image;
  std::unique_ptr<TCanvasEx> ex;
};

TEST(CurveCanvas, SquareDrawsItsOutlineOnceAndTwiceRestores) {
  auto curve = CurveOf(test::Square(1, 1, 10));
  const TRef<IMatrix> shift = AffineToIMatrix({1, 1, 1, 0, 0, 1});
  TExCanvas c(20);
  EXPECT_TRUE(Draw(*curve, *c.ex, shift.get(), nullptr, nullptr, true));
  // The first drawing must be copied now, because the second one inverts the same pixels back. The
  // shift by (1, 1) takes the square from 1..11 to 2..12, which is the frame expected at the end.
  const QImage once = c.image.image.copy();
  EXPECT_TRUE(Draw(*curve, *c.ex, shift.get(), nullptr, nullptr, true));
  EXPECT_TRUE(c.Changed().empty());
  TPixels drawn;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (once.pixel(x, y) != c.image.original.pixel(x, y)) drawn.insert({x, y});
  EXPECT_EQ(drawn, Frame(2, 2, 12, 12));
}

TEST(CurveCanvas, ArcsFollowTheCurveAndStopAtTheClip) {
  auto circle = CurveOf(test::Circle(20, 20, 15));
  TExCanvas c(40);
  ASSERT_TRUE(Draw(*circle, *c.ex, nullptr, nullptr, nullptr, true));
  const TPixels drawn = c.Changed();
  // A circle of radius 15 is about 94 units round, so 60 is a loose lower limit. It also keeps the
  // loop below from passing on an empty set.
  EXPECT_GE(drawn.size(), 60u);
  for (const auto& [x, y] : drawn) EXPECT_NEAR(std::hypot(x - 20.0, y - 20.0), 15, 1.0) << x << "," << y;

  // A clip box away from the curve: its arcs are left out.
  TImageCanvas plain(40, 40);
  plain.canvas->Pen = {0xFF00FF00, pmXor, psSolid};
  // The circle spans 5..35 both ways, so this box in the corner touches none of it.
  DrawToCanvas(*circle, *plain.canvas, {0, 0, 2, 2}, nullptr, true);
  EXPECT_TRUE(plain.Changed().empty());
  // The clip box is mapped with the curve.
  TImageCanvas whole(50, 50);
  whole.canvas->Pen = {0xFF00FF00, pmXor, psSolid};
  const TRef<IMatrix> shift = AffineToIMatrix({5, 5, 1, 0, 0, 1});
  // The shift moves the circle to 10..40 and the clip box to 5..45, so no arc is lost and the
  // pixel count must equal that of the unshifted drawing.
  DrawToCanvas(*circle, *whole.canvas, {0, 0, 40, 40}, shift.get(), true);
  const TPixels shifted = whole.Changed();
  EXPECT_EQ(shifted.size(), drawn.size());
  for (const auto& [x, y] : shifted) EXPECT_NEAR(std::hypot(x - 25.0, y - 25.0), 15, 1.0);
}

TEST(CurveCanvas, AbortIsAskedBeforeTheCurveEveryContourAndEveryNode) {
  auto curve = CurveOf(test::Concat({test::Square(0, 0, 5), test::Square(10, 0, 5)}));
  struct TAsk {
    int Calls = 0;
    int StopAt = 0;
  };
  auto ask = [](void* data) {
    auto* a = static_cast<TAsk*>(data);
    // The count is raised before the comparison, so the first question is number 1 and a StopAt of
    // 0 never aborts.
    return ++a->Calls == a->StopAt;
  };
  TAsk all;
  TExCanvas c(30);
  EXPECT_TRUE(Draw(*curve, *c.ex, nullptr, ask, &all, true));
  EXPECT_EQ(all.Calls, 1 + 2 + 8);
  for (const int stopAt : {1, 2, 7}) {
    TAsk stop{0, stopAt};
    EXPECT_FALSE(Draw(*curve, *c.ex, nullptr, ask, &stop, true)) << stopAt;
    // Drawing must end with the question that was answered yes; a further call would raise the
    // count past stopAt.
    EXPECT_EQ(stop.Calls, stopAt);
  }
}

TEST(CurveCanvas, NodeMarkersAndTheirDrawnArea) {
  // Sharp (5,5); node (25,5) rounded with sliders 0.5 (arc (15,5)..(25,15));
  // sharp (25,25).
  auto curve = CurveOf({Start(Sharp(5, 5), false), Round(25, 5, 0.5f, 0.5f, 1), Sharp(25, 25)});
  TExCanvas c(40);
  DrawNodeSliders(*curve, *c.ex, nullptr);
  // The area has to be read before Changed(), which destroys the wrapper that holds it.
  EXPECT_EQ(c.ex->DrawnArea(), (TRect{-3, -3, 33, 33}));  // (5,5)..(25,25) grown by 8
  TPixels expected = Frame(3, 3, 6, 6);                   // radius 2 around the sharp nodes
  expected.merge(Frame(23, 23, 26, 26));
  expected.merge(Frame(14, 4, 16, 6));  // radius -1 at the arc ends
  expected.merge(Frame(24, 14, 26, 16));
  EXPECT_EQ(c.Changed(), expected);

  TExCanvas marks(40);
  DrawNodeMarks(*curve, *marks.ex, nullptr);
  DrawOpenEnds(*curve, *marks.ex, nullptr);
  EXPECT_EQ(marks.ex->DrawnArea(), (TRect{0, 0, 32, 32}));
  // Drawn again, everything comes back.
  DrawNodeMarks(*curve, *marks.ex, nullptr);
  DrawOpenEnds(*curve, *marks.ex, nullptr);
  EXPECT_TRUE(marks.Changed().empty());
}

TEST(CurveCanvas, ContourOutlineLiesOnePixelOff) {
  auto curve = CurveOf(test::Square(2, 2, 10));
  TExCanvas c(20);
  c.ex->SetPenMode(pmNotXor, false, 0xFF00FF00);
  DrawContourOutline(*curve->GetContour(0), *c.ex, nullptr, false);
  // The square at 2..12 is outlined at 3..13. The area's right and bottom lie one past the last
  // drawn pixel, hence 14.
  EXPECT_EQ(c.ex->DrawnArea(), (TRect{3, 3, 14, 14}));
  EXPECT_EQ(c.Changed(), Frame(3, 3, 13, 13));

  TExCanvas dotted(20);
  DrawContourOutline(*curve->GetContour(0), *dotted.ex, nullptr, true);
  const TPixels drawn = dotted.Changed();
  // Dots leave gaps, so there are fewer pixels than in the full frame, but each must still lie on
  // it.
  EXPECT_LT(drawn.size(), Frame(3, 3, 13, 13).size());
  for (const auto& p : drawn) EXPECT_TRUE(Frame(3, 3, 13, 13).count(p));
}

}  // namespace
}  // namespace zn
