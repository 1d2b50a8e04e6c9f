// Screen rulers rendered into bitmaps, checked by sampled pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing/rulers/ruler_obj.h"
#include "drawing/ruler_test_support.h"

namespace zn {
namespace {

constexpr TColor32 kBlack = 0xFF000000;
constexpr TColor32 kGrey = 0xFF7F7F7F;

using ruler_test::PlainLabel;
// The same text everywhere, so that only the face can differ.
void SameLabel(std::string& text, double) { text = "88"; }

void NegativeStep(double, double& step, int32_t& subdivisions) {
  step = -1;
  subdivisions = 10;
}

bool IsDark(TColor32 c) { return (c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60; }

int CountDark(const TBitmap32& b, const TRect& r) {
  int n = 0;
  for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, b.Height()); ++y)
    for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, b.Width()); ++x) n += IsDark(b.Pixel(x, y));
  return n;
}

class RenderedRuler : public ::testing::Test {
 protected:
  RenderedRuler() {
    ruler_.Length = 500;
    ruler_.LabelProc = TRulerLabelProc::Bind<&PlainLabel>();
  }
  TRulerObj ruler_;
};

TEST_F(RenderedRuler, HorizontalRulerIsAStripWithTicksOnItsLowerEdge) {
  const int32_t t = ruler_.GetThickness();
  ASSERT_GE(t, 16);  // room for the grip
  EXPECT_EQ(ruler_.GetBounds(), (TRect{0, 0, 500, t}));
  const auto b = ruler_.Render(-50, 50, 0);  // 5 pixels per unit
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Width(), 500);
  ASSERT_EQ(b->Height(), t);
  EXPECT_EQ(ruler_.Alpha, 180);
  EXPECT_EQ(ruler_.BackColor, 0xFFDCDCDCu);
  // Black rows along both edges.
  EXPECT_EQ(b->Pixel(123, 0), kBlack);
  EXPECT_EQ(b->Pixel(123, t - 1), kBlack);
  // A labelled tick is 6 pixels high, a half-way one 5, others 4.
  const int32_t base = t - 1;
  const struct {
    int32_t X, Height;
  } ticks[] = {{350, 6}, {150, 6}, {450, 6}, {300, 5}, {400, 5}, {310, 4}, {330, 4}};
  for (const auto& tick : ticks) {
    EXPECT_EQ(b->Pixel(tick.X, base - tick.Height + 1), kBlack) << tick.X;
    EXPECT_NE(b->Pixel(tick.X, base - tick.Height), kBlack) << tick.X;
  }
  // The origin at 250: grey beside its tick.
  EXPECT_EQ(b->Pixel(249, base - 5), kGrey);
  EXPECT_EQ(b->Pixel(251, base - 5), kGrey);
  EXPECT_EQ(b->Pixel(250, base - 5), kBlack);
}

TEST_F(RenderedRuler, BackgroundIsATranslucentGradientAndMarksAreOpaque) {
  ruler_.Length = 60;  // too short for any label between the ticks sampled
  const auto b = ruler_.Render(1, 3, 0);
  ASSERT_NE(b, nullptr);
  const int32_t h = b->Height();
  // Row r of h: 235 -> 215 down to the middle, then 198 -> 223.
  const auto grey = [h](int32_t r) {
    const double t = r * 2.0 / (h - 1);
    return static_cast<uint32_t>(std::nearbyint(t < 1 ? 235 - 20 * t : 198 + 25 * (t - 1)));
  };
  for (const int32_t r : {1, h / 2 - 1, h / 2 + 1, h - 2}) {
    const TColor32 c = b->Pixel(3, r);
    EXPECT_EQ(c >> 24, 0xB4u) << r;
    EXPECT_EQ(c & 0xFF, grey(r)) << r;
    EXPECT_EQ((c >> 8) & 0xFF, grey(r)) << r;
  }
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < b->Width(); ++x) {
      const TColor32 c = b->Pixel(x, y);
      ASSERT_TRUE(c >> 24 == 0xFF || c >> 24 == 0xB4) << x << "," << y;
    }
}

TEST_F(RenderedRuler, GripDotsSitAtTheFarEnd) {
  const auto b = ruler_.Render(0, 100, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ruler_.GetGripRect(), (TRect{493, 3, 498, 16}));
  // Each dot: black, grey at its right and below, white at its lower right.
  for (const TPoint dot : {TPoint{493, 3}, TPoint{496, 6}, TPoint{493, 9}, TPoint{496, 12}, TPoint{493, 15}}) {
    EXPECT_EQ(b->Pixel(dot.X, dot.Y), kBlack);
    EXPECT_EQ(b->Pixel(dot.X + 1, dot.Y), kGrey);
    EXPECT_EQ(b->Pixel(dot.X, dot.Y + 1), kGrey);
    EXPECT_EQ(b->Pixel(dot.X + 1, dot.Y + 1), 0xFFFFFFFFu);
  }
}

TEST_F(RenderedRuler, OriginLabelIsBold) {
  ruler_.LabelProc = TRulerLabelProc::Bind<&SameLabel>();
  const auto b = ruler_.Render(-50, 50, 0);
  ASSERT_NE(b, nullptr);
  // Labels start a digit before their tick, in the rows above the ticks.
  const int32_t rows = b->Height() - 7;
  const int originInk = CountDark(*b, {245 - 8, 1, 250 + 12, rows});
  const int plainInk = CountDark(*b, {345 - 8, 1, 350 + 12, rows});
  EXPECT_GT(plainInk, 10);
  EXPECT_GT(originInk, plainInk * 11 / 10);
}

TEST_F(RenderedRuler, VerticalRulerIsTurnedWithTicksAtItsRightAndValuesGrowingDown) {
  ruler_.Vertical = true;
  ruler_.UnitText = "mm";
  const int32_t t = ruler_.GetThickness();
  EXPECT_EQ(ruler_.GetBounds(), (TRect{0, 0, t, 500}));
  EXPECT_EQ(ruler_.GetGripRect(), (TRect{3, 493, 16, 498}));
  const auto b = ruler_.Render(0, 100, 0);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Width(), t);
  ASSERT_EQ(b->Height(), 500);
  EXPECT_EQ(b->Pixel(t - 1, 77), kBlack);  // the former lower edge
  EXPECT_EQ(b->Pixel(0, 77), kBlack);
  // Value 20 at 100 pixels down the strip: a 6 pixel tick from the right.
  EXPECT_EQ(b->Pixel(t - 6, 99), kBlack);
  EXPECT_NE(b->Pixel(t - 7, 99), kBlack);
  EXPECT_EQ(b->Pixel(t - 4, 109), kBlack);
  EXPECT_NE(b->Pixel(t - 5, 109), kBlack);
  // Grip dots and the unit text at the bottom end.
  EXPECT_EQ(b->Pixel(3, 497), kBlack);
  EXPECT_GT(CountDark(*b, {1, 500 - 9 - 20, t - 7, 500 - 9}), 5);
}

TEST_F(RenderedRuler, OutOfRangeSpansShowOnlyTheirText) {
  ruler_.TooSmallText = "Minimum Size Exceeded...";
  const auto b = ruler_.Render(10, 10, 0);
  ASSERT_NE(b, nullptr);
  const int32_t t = b->Height();
  EXPECT_GT(CountDark(*b, {150, 4, 350, t - 1}), 30);
  EXPECT_EQ(CountDark(*b, {1, 1, 100, t - 1}), 0);  // no ticks, no labels
}

TEST_F(RenderedRuler, NothingIsRenderedForShortRulersOrWithoutAStep) {
  ruler_.Length = 1;
  EXPECT_EQ(ruler_.Render(0, 100, 0), nullptr);
  ruler_.Length = 500;
  ruler_.StepProc = TRulerStepProc::Bind<&NegativeStep>();
  EXPECT_EQ(ruler_.Render(0, 100, 0), nullptr);
}

}  // namespace
}  // namespace zn
