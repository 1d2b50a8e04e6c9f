// The cap servers as outlines reach them: a line's dash pattern and end caps
// come from the catalogues when the fill style strokes it.
#include <gtest/gtest.h>

#include "geometry/fill/fill_style.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_line.h"
#include "resources/end_cap_server.h"

namespace zn {
namespace {

TGeoCurvePtr Line(float length) {
  TGeoCurvePtr line = TGeoCurve::Create();
  line->Closed = false;
  line->BeginUpdate(0.0001f);
  line->AddPoint({0, 0});
  line->AddPoint({length, 0});
  line->EndUpdate();
  return line;
}

void GiveLine(TFillStyle& style, int32_t lineStyle, float width) {
  style.SetInt(kLineStyleSlot, lineStyle);
  style.SetFloat(kLineWidthSlot, width);
}

// The outline's contours and the dash lengths of a line of that style.
int32_t OutlineContours(const TGeoCurve& line, int32_t lineStyle, float width) {
  TFillStyle style;
  GiveLine(style, lineStyle, width);
  return style.MakeOutlineCurve(&line)->GetContourCount();
}

std::vector<float> DashArray(int32_t lineStyle) {
  TFillStyle style;
  GiveLine(style, lineStyle, 2);
  return style.GetDashArray();
}

TEST(CapOutlines, DashPatternsStrokeThroughThePenMaker) {
  auto dashes = MakeRef<TGlobalDashCapServer>();
  const TGeoCurvePtr line = Line(200);
  EXPECT_EQ(OutlineContours(*line, 1, 2), 1);
  // 10 and 10 half widths of 1: ten dashes on 200.
  EXPECT_EQ(DashArray(10), (std::vector<float>{5, 5}));
  EXPECT_EQ(OutlineContours(*line, 10, 2), 10);
  EXPECT_EQ(DashArray(14), (std::vector<float>{2, 2, 4, 2}));
  EXPECT_TRUE(DashArray(99).empty());
  EXPECT_EQ(OutlineContours(*line, 99, 2), 1);
}

TEST(CapOutlines, OpenLinesEndInTheCataloguesCaps) {
  auto caps = MakeRef<TGlobalEndCapServer>();
  const std::vector<std::string> lines = {kBuiltInCapLine};
  caps->LoadCaps(&lines);
  const TGeoCurvePtr line = Line(100);
  TFillStyle style;
  GiveLine(style, 1, 2);
  const TRect2D plain = style.MakeOutlineCurve(line.get())->GetBounds();
  style.SetStartCap(1);
  style.SetEndCap(1);
  const TGeoCurvePtr capped = style.MakeOutlineCurve(line.get());
  ASSERT_EQ(capped->GetContourCount(), 3);
  const TRect2D bounds = capped->GetBounds();
  EXPECT_LT(bounds.Left, plain.Left - 1);
  EXPECT_GT(bounds.Right, plain.Right + 1);
  EXPECT_LT(bounds.Top, plain.Top - 1);
  // The no-cap item leaves the line as it was.
  style.SetStartCap(0);
  style.SetEndCap(0);
  EXPECT_EQ(style.MakeOutlineCurve(line.get())->GetContourCount(), 1);
}

}  // namespace
}  // namespace zn
