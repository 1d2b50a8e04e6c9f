// Dimension geometry: points, frame, label text and placement, and the
// figure drawn for a dimension line.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "effects/dimension/dim_figure.h"
#include "effects/dimension/dim_label.h"
#include "effects/dimension/dim_obj.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// A horizontal dimension across the reference rectangle (0, 0, 100, 50),
// measuring its bottom corners, its line 30 above the top edge.
TRef<TDimData> HorizontalAcross100() {
  auto state = MakeRef<TDimData>();
  state->Params.SetInt(kDimKindSlot, dkHorizontal);
  return state;
}

TEST(DimensionGeometry, HorizontalDimensionPointsAndFrame) {
  const TRef<TDimData> state = HorizontalAcross100();
  TDimPoints p;
  ASSERT_TRUE(ComputeDimPoints(*state, {0, 0, 100, 50}, 10, p));
  // P0..P5: first extension end, line end, line start, second point,
  // second extension end, first point. The points lie below the line, so
  // the extension lines end Gap above it.
  const TDimPoints expected{TPoint2D{0, -40}, {100, -30}, {0, -30}, {100, 50}, {100, -40}, {0, 50}};
  EXPECT_EQ(p, expected);
  const TTriPoints frame = ComputeDimFrame(*state, {0, 0, 100, 50});
  EXPECT_EQ(frame, (TTriPoints{{0, -30}, {100, -30}, {0, 50}}));
  // A point above the line ends its extension line Gap below it.
  state->Params.SetFloat(kDimLineOffset, 80);
  ASSERT_TRUE(ComputeDimPoints(*state, {0, 0, 100, 50}, 10, p));
  EXPECT_EQ(p[0], (TPoint2D{0, 90}));
  EXPECT_FALSE(ComputeDimPoints(*state, {0, 0, 0, 50}, 10, p));
}

TEST(DimensionGeometry, VerticalAndFreeDimensions) {
  auto state = MakeRef<TDimData>();
  state->Params.SetInt(kDimKindSlot, dkVertical);
  state->Params.SetFloat(kDimFirstY, 0);
  TDimPoints p;
  ASSERT_TRUE(ComputeDimPoints(*state, {0, 0, 100, 50}, 10, p));
  // Line at x = -30 from y 0 to 50; second point (100, 50).
  EXPECT_EQ(p[2], (TPoint2D{-30, 0}));
  EXPECT_EQ(p[1], (TPoint2D{-30, 50}));
  EXPECT_EQ(p[3], (TPoint2D{100, 50}));
  EXPECT_EQ(p[4], (TPoint2D{-40, 50}));
  // A free dimension 100 long placed at (10, 20), measuring 40 below.
  auto free = MakeRef<TDimData>();
  free->Size.SetFloat(0, 100);
  free->Size.SetFloat(1, 40);
  free->SetFrame({10, 20, 1, 0, 0, 1});
  ASSERT_TRUE(ComputeDimPoints(*free, {}, 10, p));
  EXPECT_EQ(p[2], (TPoint2D{10, 20}));
  EXPECT_EQ(p[1], (TPoint2D{110, 20}));
  EXPECT_EQ(p[5], (TPoint2D{10, 60}));
  EXPECT_EQ(p[0], (TPoint2D{10, 10}));
}

TEST(DimensionGeometry, ZeroLengthDimensionKeepsAUsableFrame) {
  const TRef<TDimData> state = HorizontalAcross100();
  state->Params.SetFloat(kDimSecondX, 0);
  const TTriPoints frame = ComputeDimFrame(*state, {0, 0, 100, 50});
  EXPECT_EQ(frame.P1, (TPoint2D{1, -30}));  // the side falls back to 1
  // A free dimension of no length has no label; the object still draws
  // its lines and has no arrow shortening to divide by.
  auto dim = MakeRef<TznDimObj>();
  dim->State->Size.SetFloat(0, 0);
  TDimLabelLayout layout;
  EXPECT_FALSE(LayoutDimLabel({0, 0, 20, 10}, dim->GetFrame(false), -2, 10, layout));
  const TDimFigure figure = dim->BuildFigure(false, false);
  EXPECT_TRUE(figure.Fills.empty());
  EXPECT_EQ(figure.Lines.size(), 3u);
}

TEST(DimensionGeometry, LabelTextInMillimetresAndInches) {
  TWorkSpace space;
  const TRef<TDimData> state = HorizontalAcross100();
  const TTriPoints frame{{0, 0}, {100, 0}, {0, 50}};
  EXPECT_EQ(DimDrawnText(space, *state, frame), "100 mm");
  // Millimetres round halves to even.
  EXPECT_EQ(DimDrawnText(space, *state, {{0, 0}, {12.5f, 0}, {0, 50}}), "12 mm");
  EXPECT_EQ(DimDrawnText(space, *state, {{0, 0}, {13.5f, 0}, {0, 50}}), "14 mm");
  state->Params.SetFloat(kDimShownValue, 7);
  EXPECT_EQ(DimDrawnText(space, *state, frame), "7 mm");
  state->Params.SetFloat(kDimShownValue, 0);
  space.SetUnitType(kUnitInches);
  EXPECT_EQ(DimDrawnText(space, *state, frame), space.FormatLength(kFormatAddSuffix, 100));
  EXPECT_NE(DimDrawnText(space, *state, frame).find("3.9"), std::string::npos);
  state->SetText("Width");
  EXPECT_EQ(DimDrawnText(space, *state, frame), "Width");
}

TEST(DimensionGeometry, LabelLiesUprightBesideTheLine) {
  struct Case {
    TTriPoints Frame;
    std::array<TPoint2D, 4> Corners;  // where the text's own corners land
  };
  // A text 20 wide and 10 high along a line 100 long, two heights away
  // from the measured side.
  const Case cases[] = {
      {{{0, 0}, {100, 0}, {0, 50}}, {TPoint2D{40, -20}, {60, -20}, {60, -10}, {40, -10}}},
      // Right to left: mirrored so that it still reads left to right.
      {{{100, 0}, {0, 0}, {100, 50}}, {TPoint2D{40, -20}, {60, -20}, {60, -10}, {40, -10}}},
      // Downward line measuring leftward: half-turned, read bottom to top.
      {{{0, 0}, {0, 100}, {-50, 0}}, {TPoint2D{10, 60}, {10, 40}, {20, 40}, {20, 60}}},
  };
  for (const Case& c : cases) {
    TDimLabelLayout layout;
    ASSERT_TRUE(LayoutDimLabel({0, 0, 20, 10}, c.Frame, -2, 10, layout));
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(layout.Corners[i].X, c.Corners[i].X, 1e-3) << i;
      EXPECT_NEAR(layout.Corners[i].Y, c.Corners[i].Y, 1e-3) << i;
    }
    EXPECT_EQ(layout.Fraction, 0);  // beside the line, which stays whole
  }
  // Laid on the line (factor 0) the label splits it.
  TDimLabelLayout onLine;
  ASSERT_TRUE(LayoutDimLabel({0, 0, 20, 10}, {{0, 0}, {100, 0}, {0, 50}}, -0.5f, 10, onLine));
  EXPECT_FLOAT_EQ(onLine.Fraction, 0.4f);
}

TEST(DimensionGeometry, PreviewArrowheadsAndShortenedLine) {
  auto dim = MakeRef<TznDimObj>();
  dim->PreviewMode = true;
  dim->State->Size.SetFloat(0, 100);
  dim->State->Size.SetFloat(1, 50);
  const TDimFigure figure = dim->BuildFigure(false, false);
  // Arrowheads of width 2: 8 long, 5 to each side; the label sits beside.
  std::vector<QPolygonF> triangles;
  for (const TDimFill& fill : figure.Fills)
    if (fill.Path.elementCount() == 4) triangles.push_back(fill.Path.toFillPolygon());
  ASSERT_GE(triangles.size(), 2u);
  EXPECT_EQ(triangles[0][0], QPointF(92, -5));
  EXPECT_EQ(triangles[0][1], QPointF(100, 0));
  EXPECT_EQ(triangles[0][2], QPointF(92, 5));
  EXPECT_EQ(triangles[1][1], QPointF(0, 0));
  ASSERT_FALSE(figure.Lines.empty());
  EXPECT_NEAR(figure.Lines[0].A.X, 8, 1e-4);
  EXPECT_NEAR(figure.Lines[0].B.X, 92, 1e-4);
}

TEST(DimensionGeometry, DrawnOnAGridTheLinesCoverTheirPixels) {
  // A free dimension 20 long at (4, 10) measuring 10 down, drawn 1:1.
  auto dim = MakeRef<TznDimObj>();
  dim->State->Size.SetFloat(0, 20);
  dim->State->Size.SetFloat(1, 10);
  dim->State->SetFrame({4, 10, 1, 0, 0, 1});
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintDimFigure(painter, dim->BuildFigure(false, false), nullptr);
  painter.end();
  // The extension lines (width 2) run from the measured points up to
  // Gap above the line: x = 4 and x = 24 from y = 20 to y = 0.
  for (int y : {2, 10, 18}) {
    EXPECT_EQ(qAlpha(image.pixel(4, y)), 255) << y;
    EXPECT_EQ(qAlpha(image.pixel(24, y)), 255) << y;
  }
  EXPECT_EQ(qAlpha(image.pixel(14, 20)), 0);
}

}  // namespace
}  // namespace zn
