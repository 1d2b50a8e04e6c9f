// The ruler pair: layout, hit tests, drags and the corner box.
#include "drawing/rulers/rulers.h"
#include "drawing/ruler_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zn {
namespace {

// Drives a pair of rulers through layout, hit tests, drags and rendering, with 800 by 600 pixels
// showing 160 by 120 units. Points go in as fractions of that view, while rectangles come back in
// pixels from its corner. The ruler positions decide where the strips and their corner box lie,
// and these in turn decide what a point hits and which drag BeginDrag starts. DragTo and EndDrag
// then work on the state the pair keeps from that start, and return flags for what changed.
constexpr TColor32 kRulersBlack = 0xFF000000;
constexpr TColor32 kShade = 0x80C0C0C0;

using ruler_test::PlainLabel;

class Rulers : public ::testing::Test {
 protected:
  Rulers() {
    rulers_.SetPixelRect({10, 20, 810, 620});
    rulers_.SetWorldRect({0, 0, 160, 120});  // 5 pixels per unit
    rulers_.SetLabelProc(TRulerLabelProc::Bind<&PlainLabel>());
    t_ = rulers_.GetThickness();
  }
  // A pixel of the pixel rectangle as the fractions the pair takes.
  static TPoint2D At(int32_t x, int32_t y) { return {x / 800.0f, y / 600.0f}; }

  TRulers rulers_;
  int32_t t_ = 0;
};

TEST_F(Rulers, SettersReachBothRulers) {
  EXPECT_EQ(rulers_.PixelWidth(), 800);
  EXPECT_EQ(rulers_.PixelHeight(), 600);
  EXPECT_EQ(rulers_.HorzRuler().Length, 800);
  EXPECT_EQ(rulers_.VertRuler().Length, 600);
  EXPECT_FALSE(rulers_.HorzRuler().Vertical);
  EXPECT_TRUE(rulers_.VertRuler().Vertical);
  rulers_.SetUnitText(" mm ");
  rulers_.SetTooLargeText("Maximum Size Exceeded...");
  rulers_.SetTooSmallText("Minimum Size Exceeded...");
  for (TRulerObj* r : {&rulers_.HorzRuler(), &rulers_.VertRuler()}) {
    EXPECT_EQ(r->UnitText, " mm ");
    EXPECT_EQ(r->TooLargeText, "Maximum Size Exceeded...");
    EXPECT_EQ(r->TooSmallText, "Minimum Size Exceeded...");
    EXPECT_EQ(r->LabelProc, TRulerLabelProc::Bind<&PlainLabel>());
  }
  EXPECT_EQ(t_, rulers_.HorzRuler().GetThickness());
}

TEST_F(Rulers, LayoutCentresEachRulerOnItsPositionInsideTheView) {
  // At the top left both stick out by one pixel.
  EXPECT_EQ(rulers_.GetHorzRulerRect(), (TRect{0, -1, 800, t_ - 1}));
  // The vertical strip keeps its length of 600 but is raised by one, so it ends at 599.
  EXPECT_EQ(rulers_.GetVertRulerRect(), (TRect{-1, -1, t_ - 1, 599}));
  EXPECT_EQ(rulers_.GetCornerRect(), (TRect{-1, -1, t_ - 1, t_ - 1}));
  // In the middle: centred on the fraction; the vertical one raised by one.
  rulers_.SetRulerPos({0.5f, 0.25f});
  const TRect h = rulers_.GetHorzRulerRect();
  const TRect v = rulers_.GetVertRulerRect();
  // An odd thickness cannot be centred exactly, hence half a pixel of tolerance around 0.5 * 800 =
  // 400.
  EXPECT_LE(std::fabs(h.Top + t_ / 2.0 - 150), 0.5);
  EXPECT_LE(std::fabs(v.Left + t_ / 2.0 - 400), 0.5);
  EXPECT_EQ(h.Bottom - h.Top, t_);
  EXPECT_EQ(v.Top, -1);
  EXPECT_EQ(rulers_.GetCornerRect(), (TRect{v.Left, h.Top, v.Right, h.Bottom}));
  // At the far edges they stay inside.
  rulers_.SetRulerPos({1, 1});
  EXPECT_EQ(rulers_.GetHorzRulerRect().Bottom, 600);
  EXPECT_EQ(rulers_.GetVertRulerRect().Right, 800);
}

TEST_F(Rulers, HitTestFindsTheCornerAndTheGrips) {
  rulers_.SetRulerPos({0.5f, 0.5f});
  const TRect h = rulers_.GetHorzRulerRect();
  const TRect v = rulers_.GetVertRulerRect();
  const struct {
    int32_t X, Y;
    // 0x02 and 0x04 mark the horizontal and vertical strip, 0x20 the corner, 0x08 and 0x10 the
    // grips. A strip hit away from its grip sets its flag but starts no drag.
    uint32_t Flags;
    uint8_t Hit;
  } cases[] = {
      {(v.Left + v.Right) / 2, (h.Top + h.Bottom) / 2, 0x02 | 0x04 | 0x20, kRulerDragOrigin},
      {800 - 5, h.Top + 8, 0x02 | 0x08, kRulerDragHorz},
      {800 - 7 - 3, h.Top, 0x02 | 0x08, kRulerDragHorz},  // the grip grown by 3
      {800 - 7 - 4, h.Top + 8, 0x02, kRulerDragNone},
      {v.Left + 8, 600 - 1 - 5, 0x04 | 0x10, kRulerDragVert},
      {v.Left + 8, 300 + 60, 0x04, kRulerDragNone},
      {100, 100, 0, kRulerDragNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rulers_.HitTestFlags(At(c.X, c.Y)), c.Flags) << c.X << "," << c.Y;
    EXPECT_EQ(rulers_.HitTest(At(c.X, c.Y)), c.Hit) << c.X << "," << c.Y;
  }
}

TEST_F(Rulers, RulerDragStartsOnlyAfterTheThresholdAndClampsToTheView) {
  rulers_.SetRulerPos({0.5f, 0.5f});
  const TRect h = rulers_.GetHorzRulerRect();
  const int32_t x = 795;
  // The grip spans 793 to 798 along the strip and starts 3 below its top; grown by 3, it includes
  // this point.
  const int32_t y = h.Top + 2;
  ASSERT_TRUE(rulers_.BeginDrag(At(x, y), 0.2));
  EXPECT_EQ(rulers_.DragMode(), kRulerDragHorz);
  EXPECT_EQ(rulers_.DragStart(), (TPoint{x, y}));
  // Two pixels sideways stay within the threshold, so nothing moves; (2, 1) from the start passes
  // it.
  EXPECT_EQ(rulers_.DragTo(At(x + 2, y), 0.2), 0);
  EXPECT_FALSE(rulers_.DragMoved());
  EXPECT_EQ(rulers_.RulerPos().Y, 0.5f);
  // The ruler centres on the pointer.
  EXPECT_EQ(rulers_.DragTo(At(x + 2, y + 1), 0.2), kRulerHorzMoved);
  EXPECT_TRUE(rulers_.DragMoved());
  // The position is taken from the pointer, not from the distance moved, so the strip also loses
  // the offset at which it was grabbed.
  EXPECT_EQ(rulers_.RulerPos().Y, (y + 1) / 600.0f);
  EXPECT_LE(std::fabs(rulers_.GetHorzRulerRect().Top + t_ / 2.0 - (y + 1)), 0.5);
  EXPECT_EQ(rulers_.DragRulerPos(), (TPoint2D{0.5f, 0.5f}));
  // Once moving, small steps count, and the same place changes nothing.
  EXPECT_EQ(rulers_.DragTo(At(x, y), 0.2), kRulerHorzMoved);
  EXPECT_EQ(rulers_.DragTo(At(x, y), 0.2), 0);
  // 900 / 600 = 1.5 is held to 1. EndDrag applies its point first and then clears the mode, which
  // is why the DragTo below returns 0.
  EXPECT_EQ(rulers_.EndDrag(At(x, 900), 0.2), kRulerHorzMoved);
  EXPECT_EQ(rulers_.RulerPos().Y, 1.0f);
  EXPECT_EQ(rulers_.DragMode(), kRulerDragNone);
  EXPECT_EQ(rulers_.DragTo(At(x, 100), 0.2), 0);

  rulers_.SetRulerPos({0.5f, 0.5f});
  const TRect v = rulers_.GetVertRulerRect();
  ASSERT_TRUE(rulers_.BeginDrag(At(v.Left + 8, 594), 0.2));
  EXPECT_EQ(rulers_.DragMode(), kRulerDragVert);
  EXPECT_EQ(rulers_.DragTo(At(-50, 594), 0.2), kRulerVertMoved);
  // The pointer left of the view gives 0, and Y keeps 0.5 because this drag moves the vertical
  // ruler alone.
  EXPECT_EQ(rulers_.RulerPos(), (TPoint2D{0, 0.5f}));
}

TEST_F(Rulers, OriginDragAlongARulerMovesOnlyTheOtherCoordinate) {
  rulers_.SetRulerPos({0.5f, 0.5f});
  rulers_.Origin = {7, 9};
  const TRect h = rulers_.GetHorzRulerRect();
  const TRect v = rulers_.GetVertRulerRect();
  ASSERT_TRUE(rulers_.BeginDrag(At((v.Left + v.Right) / 2, (h.Top + h.Bottom) / 2), 0.2));
  EXPECT_EQ(rulers_.DragMode(), kRulerDragOrigin);
  EXPECT_EQ(rulers_.DragOrigin(), (TPoint2D{7, 9}));
  // Over the top ruler: only X.
  EXPECT_EQ(rulers_.DragTo(At(200, h.Top + 2), 0.2), kRulerOriginXChanged);
  EXPECT_EQ(rulers_.Origin, (TPoint2D{40, 9}));
  // Over the left ruler: only Y; X is back where the drag began.
  EXPECT_EQ(rulers_.DragTo(At(v.Left + 2, 450), 0.2), kRulerOriginYChanged);
  // Each move starts again from the origin saved by BeginDrag, not from the last result, so X
  // returns from 40 to 7 while Y becomes 450 / 5 = 90.
  EXPECT_EQ(rulers_.Origin, (TPoint2D{7, 90}));
  EXPECT_EQ(rulers_.EndDrag(At(200, 450), 0.2), kRulerOriginXChanged | kRulerOriginYChanged);
  EXPECT_EQ(rulers_.Origin, (TPoint2D{40, 90}));
  EXPECT_FALSE(rulers_.BeginDrag(At(100, 100), 0.2));
  EXPECT_EQ(rulers_.DragMode(), kRulerDragNone);
}

TEST_F(Rulers, HorizontalRulerCarriesTheCornerBoxWithTheOriginCross) {
  rulers_.SetRulerPos({0.25f, 0.5f});
  rulers_.Alpha = 150;
  const TRect c = rulers_.GetCornerRect();
  const TRect h = rulers_.GetHorzRulerRect();
  const auto b = rulers_.RenderHorzRuler();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Width(), 800);
  // Moves the corner from view pixels to bitmap pixels, whose zero is the strip's top left.
  const TRect r = {c.Left - h.Left, c.Top - h.Top, c.Right - h.Left, c.Bottom - h.Top};
  // The top byte is the alpha: 150 is 0x96.
  EXPECT_EQ(b->Pixel(r.Left + 1, r.Top + 1), 0x96DCDCDCu);
  EXPECT_EQ(b->Pixel(r.Left, r.Top + 5), kRulersBlack);
  EXPECT_EQ(b->Pixel(r.Right - 1, r.Top + 5), kRulersBlack);
  EXPECT_EQ(b->Pixel(r.Left + 5, r.Bottom - 1), kRulersBlack);
  EXPECT_EQ(b->Pixel(r.Right - 2, r.Top + 2), kShade);
  EXPECT_EQ(b->Pixel(r.Left + 2, r.Bottom - 2), kShade);
  const int32_t cx = (r.Left + r.Right) / 2;
  const int32_t cy = (r.Top + r.Bottom) / 2;
  EXPECT_EQ(b->Pixel(cx, cy), kShade);
  EXPECT_EQ(b->Pixel(cx + 4, cy), kShade);
  EXPECT_EQ(b->Pixel(cx, cy - 4), kShade);
  // Outwards from the centre the cross is shaded up to 4 pixels, black at 5 and 6, and over at 7.
  EXPECT_EQ(b->Pixel(cx + 5, cy), kRulersBlack);
  EXPECT_EQ(b->Pixel(cx - 6, cy), kRulersBlack);
  EXPECT_EQ(b->Pixel(cx, cy + 6), kRulersBlack);
  EXPECT_NE(b->Pixel(cx - 7, cy), kRulersBlack);
}

TEST_F(Rulers, VerticalRulerLeavesItsCornerPartTransparent) {
  rulers_.SetRulerPos({0.25f, 0.5f});
  const TRect h = rulers_.GetHorzRulerRect();
  const TRect v = rulers_.GetVertRulerRect();
  const auto b = rulers_.RenderVertRuler();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Width(), t_);
  ASSERT_EQ(b->Height(), 600);
  // The vertical strip starts at -1, so v.Top is subtracted to get bitmap rows. Zero pixels here
  // let the corner box of the horizontal ruler show through, and the rows just above and below are
  // drawn again.
  for (int32_t y = h.Top - v.Top; y < h.Bottom - v.Top; ++y) EXPECT_EQ(b->Pixel(2, y), 0u) << y;
  EXPECT_NE(b->Pixel(2, h.Top - v.Top - 1), 0u);
  EXPECT_NE(b->Pixel(2, h.Bottom - v.Top), 0u);
}

TEST_F(Rulers, NothingIsRenderedForATooNarrowView) {
  rulers_.SetPixelRect({0, 0, 1, 1});
  // A length of 1 leaves no room for a ruler, so both calls return null.
  EXPECT_EQ(rulers_.RenderHorzRuler(), nullptr);
  EXPECT_EQ(rulers_.RenderVertRuler(), nullptr);
}

}  // namespace
}  // namespace zn
