// The gradient maker's model: sampling a line across a small synthetic
// picture and reducing the samples to a gradient with limited nodes.
#include <gtest/gtest.h>

#include "controls/gradient/grad_maker_model.h"

namespace zn {
namespace {

// A picture W wide and 4 high whose column x has Colour(x).
template <class F>
TBitmap32 Columns(int32_t w, F colour) {
  TBitmap32 b(w, 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < w; ++x) b.SetPixel(x, y, colour(x));
  return b;
}

TGradMakerModel HorizontalLine(TBitmap32 picture) {
  TGradMakerModel m;
  m.SetPastedPicture(picture);
  EXPECT_EQ(m.LineState, 0);
  EXPECT_TRUE(m.Samples.empty());
  m.P0 = {0, 1};
  m.P1 = {static_cast<float>(picture.Width() - 1), 1};
  m.LineState = 2;
  m.SampleLine();
  return m;
}

TEST(GradientMakerModel, SamplesTheColoursAlongTheLine) {
  // Red on the left half, blue on the right half, 20 pixels wide.
  TGradMakerModel m = HorizontalLine(Columns(20, [](int32_t x) { return x < 10 ? 0xFFFF0000u : 0xFF0000FFu; }));
  ASSERT_EQ(m.Samples.size(), 19u);  // the rounded line is 19 pixels long
  EXPECT_EQ(m.Samples.front(), 0xFFFF0000u);
  EXPECT_EQ(m.Samples[9], 0xFFFF0000u);
  EXPECT_EQ(m.Samples[10], 0xFF0000FFu);
  EXPECT_EQ(m.Nodes, (std::vector<int32_t>{0, 18}));

  // The step needs nodes on both sides of it; the ends keep their colours.
  TRef<TGradRange> g = m.MakeGradient(6);
  ASSERT_TRUE(g);
  EXPECT_GE(g->GetStopCount(), 3);
  EXPECT_LE(g->GetStopCount(), 8);
  EXPECT_EQ(g->GetFirstColor(), 0xFFFF0000u);
  EXPECT_EQ(g->GetLastColor(), 0xFF0000FFu);
  EXPECT_FLOAT_EQ(g->GetStop(g->GetStopCount() - 1)->Position, 1.0f);
  EXPECT_EQ(g->GetColorAt(0.25f), 0xFFFF0000u);
  EXPECT_EQ(g->GetColorAt(0.75f), 0xFF0000FFu);
}

TEST(GradientMakerModel, NodeLimitAndFlatColours) {
  // A black to white ramp with a bump every few pixels needs many nodes.
  auto bumpy = [](int32_t x) {
    const uint32_t v = static_cast<uint32_t>((x * 4 + (x % 3) * 60) & 0xFF);
    return 0xFF000000u | v << 16 | v << 8 | v;
  };
  TGradMakerModel m = HorizontalLine(Columns(60, bumpy));
  for (auto [limit, most] : {std::pair{0, 2}, {6, 8}, {20, 22}}) {
    TRef<TGradRange> g = m.MakeGradient(limit);
    ASSERT_TRUE(g);
    EXPECT_LE(g->GetStopCount(), most) << limit;
    EXPECT_EQ(g->GetStopCount() == most, true) << limit;
  }
  // One flat colour: no sample has an error, two nodes.
  TGradMakerModel flat = HorizontalLine(Columns(30, [](int32_t) { return 0xFF336699u; }));
  EXPECT_EQ(flat.MakeGradient(20)->GetStopCount(), 2);
  // A line inside one pixel gives nothing.
  flat.P1 = {1, 1};
  flat.SampleLine();
  EXPECT_TRUE(flat.Samples.empty());
  EXPECT_FALSE(flat.MakeGradient(6));
}

TEST(GradientMakerModel, LoadedPictureGetsAVerticalLineThroughTheMiddle) {
  TBitmap32 b(9, 30);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 9; ++x) b.SetPixel(x, y, y < 15 ? 0xFFFFFFFFu : 0xFF000000u);
  TGradMakerModel m;
  m.SetLoadedPicture(b);
  EXPECT_FLOAT_EQ(m.P0.X, 4);
  EXPECT_FLOAT_EQ(m.P0.Y, 29);
  EXPECT_FLOAT_EQ(m.P1.Y, 0);
  ASSERT_EQ(m.Samples.size(), 29u);
  EXPECT_EQ(m.Samples.front(), 0xFF000000u);  // from the bottom row up
  EXPECT_EQ(m.Samples.back(), 0xFFFFFFFFu);
}

TEST(GradientMakerModel, LineHitTestAndAlignment) {
  const TPoint2D e0{0, 0}, e1{100, 0};
  // Beyond an end grabs the end, beside it the whole line.
  EXPECT_EQ(HitLine({-3, 2}, e0, e1, true), glStart);
  EXPECT_EQ(HitLine({102, 2}, e0, e1, true), glEnd);
  EXPECT_EQ(HitLine({3, 3}, e0, e1, true), glWhole);
  EXPECT_EQ(HitLine({50, 4}, e0, e1, true), glWhole);
  EXPECT_EQ(HitLine({50, 30}, e0, e1, true), glNone);
  EXPECT_EQ(HitLine({50, 4}, e0, e1, false), glNone);
  const TPoint2D a = AlignedEnd({40, 7}, {0, 0});
  EXPECT_FLOAT_EQ(a.Y, 0);
  const TPoint2D b = AlignedEnd({3, 50}, {0, 0});
  EXPECT_FLOAT_EQ(b.X, 0);
}

}  // namespace
}  // namespace zn
