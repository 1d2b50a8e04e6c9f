/*
 * Checks the arrow shape from its parameter block to its outline, and from mouse drags back to
 * parameters. MakeCurve turns a block into a curve that a probe measures; DragOnce plays a drag on
 * a handle and returns the parameters it led to. Node positions are stored as fractions of the
 * base size, 150 x 80 by default, with y measured from the centre line. The drag tests rely on
 * this when they turn points into slot values.
 */
#include "document/parametric/geo_arrow.h"

#include <gtest/gtest.h>

#include "document/parametric/shape_icons.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "shape_test_support.h"

namespace zn {
namespace {

using ArrowP = TGeoParamArrow;

// The outline starts in the middle of the tail, so it has eight points although the arrow has
// seven corners. The area is the shaft, 100 x 40 = 4000, plus the head triangle, 50 x 80 / 2 =
// 2000.
TEST(ArrowShape, DefaultOutline) {
  const TGeoCurvePtr curve = TGeoArrow::MakeCurve(TGeoParamArrow());
  const TOutlineProbe p = Probe(*curve);
  const std::vector<TPoint2D> expected = {{0, 40},   {0, 60}, {100, 60}, {100, 80},
                                          {150, 40}, {100, 0}, {100, 20}, {0, 20}};
  ASSERT_EQ(p.OnCurve.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(p.OnCurve[i].X, expected[i].X, 1e-4) << i;
    EXPECT_NEAR(p.OnCurve[i].Y, expected[i].Y, 1e-4) << i;
  }
  EXPECT_EQ(p.Contours, 1);
  EXPECT_NEAR(p.Area, 100 * 40 + 50 * 80 / 2, 1e-2);
}

// Each rounded corner adds one control point. The tip has its own radius and gives 1; the other
// six corners share the corner radius and give 6. The tail's middle point lies on a straight edge
// and is never rounded.
TEST(ArrowShape, RoundedCorners) {
  struct Case {
    const char* name;
    float r, tip;
    int32_t controls;
  };
  for (const Case& c : {Case{"tip only", 0, 5, 1}, Case{"corners only", 4, 0, 6}, Case{"both", 4, 5, 7}}) {
    SCOPED_TRACE(c.name);
    TGeoParamArrow block;
    block.SetFloat(ArrowP::kCornerRadius, c.r);
    block.SetFloat(ArrowP::kTipRadius, c.tip);
    const TGeoCurvePtr curve = TGeoArrow::MakeCurve(block);
    const TOutlineProbe p = Probe(*curve);
    EXPECT_EQ(p.Controls, c.controls);
    if (c.r == 0) {
      // Every other corner passes unchanged, the tip is the control point.
      EXPECT_EQ(p.OnCurve.size(), 9u);
      // Rounding replaces the tip by two points on the curve, so 8 - 1 + 2 = 9, and the old tip at
      // (150, 40) remains as the control point between them.
      for (const TCurvePt& pt : curve->GetPoints())
        if (pt.IsControl()) {
          EXPECT_EQ(pt.Pt(), (TPoint2D{150, 40}));
        }
    }
  }
}

// The mode is built from the window, so the window must be declared before it.
class ArrowDrag : public ::testing::Test {
 protected:
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
  TRef<TMatrixObj> view = TMatrixObj::Create();
  TRef<TGeoArrow> arrow = MakeRef<TGeoArrow>();
};

// The expected values are fractions: dragging A to y = 70 gives (70 - 40) / 80 = 0.375, and C
// moves from 0.5 to 0.625 so that the barbs still stand out by 0.25. Dragging B to 130 takes the
// head along, so D goes to 130 + 50 = 180. Nodes cannot pass each other: C stops at the x of B,
// and D at the x of C. Dragging the tail changes only the offset, checked in slots 6 and 7.
TEST_F(ArrowDrag, NodeDragsKeepTheArrowInShape) {
  struct Case {
    const char* name;
    TPoint2D from, to;
    std::vector<std::pair<int32_t, float>> slots;
  };
  const Case cases[] = {
      {"A thickens the shaft, barbs keep their depth",
       {0, 60},
       {0, 70},
       {{ArrowP::kNodeA + 1, 0.375f}, {ArrowP::kNodeB + 1, 0.375f}, {ArrowP::kNodeC + 1, 0.625f}}},
      {"A below the centre line mirrors", {0, 60}, {0, 10}, {{ArrowP::kNodeA + 1, 0.375f}}},
      {"B lengthens the shaft, the head keeps its length",
       {100, 60},
       {130, 60},
       {{ArrowP::kNodeB, 130.0f / 150}, {ArrowP::kNodeC, 130.0f / 150}, {ArrowP::kNodeD, 180.0f / 150}}},
      {"B behind the tail stops at length 0", {100, 60}, {-20, 60}, {{ArrowP::kNodeB, 0}, {ArrowP::kNodeD, 50.0f / 150}}},
      {"C stays behind B", {100, 80}, {120, 75}, {{ArrowP::kNodeC, 100.0f / 150}, {ArrowP::kNodeC + 1, 35.0f / 80}}},
      {"D stays before C", {150, 40}, {60, 40}, {{ArrowP::kNodeD, 100.0f / 150}}},
      {"tail moves the arrow", {0, 40}, {10, 30}, {{6, 10}, {7, -10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts at a node of the default outline, although all share one arrow. The drag
    // must hand its result back in Params and leave the arrow itself unchanged.
    const TDragOutcome d = DragOnce(*arrow, mode.get(), c.from, c.to);
    ASSERT_TRUE(d.Began);
    ASSERT_NE(d.Params, nullptr);
    for (const auto& [slot, value] : c.slots) EXPECT_NEAR(d.Params->GetFloat(slot), value, 1e-5) << slot;
  }
}

// Slot 1 is the base height. At 0, a y position cannot be expressed as a fraction of it, so the
// drag begins but reports no change and returns no parameters.
TEST_F(ArrowDrag, NoBaseSizeIgnoresNodeDrags) {
  auto flat = std::make_unique<TGeoParamArrow>();
  flat->SetFloat(1, 0);
  arrow->SetParams(std::move(flat));
  const TDragOutcome d = DragOnce(*arrow, mode.get(), {100, 0}, {130, 0});
  ASSERT_TRUE(d.Began);
  EXPECT_EQ(d.Result, 0);
  EXPECT_EQ(d.Params, nullptr);
}

// The drag runs from right to left, yet the bounds come out in order: 170 to 200 and 100 to 160.
// Creating changes size and position only, so the arrow keeps its proportions at 30 x 60.
TEST_F(ArrowDrag, CreationFillsTheDraggedRectangle) {
  const TDragOutcome d = DragOnce(*arrow, mode.get(), {200, 100}, {170, 160}, kShapeEditCreate);
  ASSERT_EQ(d.Result, kShapeEditNewObject | kShapeEditChanged);
  const TRect2D r = TGeoArrow::MakeCurve(static_cast<const TGeoParamArrow&>(*d.Params))->GetBounds();
  EXPECT_NEAR(r.Left, 170, 1e-3);
  EXPECT_NEAR(r.Right, 200, 1e-3);
  EXPECT_NEAR(r.Top, 100, 1e-3);
  EXPECT_NEAR(r.Bottom, 160, 1e-3);
  EXPECT_FLOAT_EQ(d.Params->GetFloat(ArrowP::kNodeB), 100.0f / 150);  // the nodes keep their fractions
}

// Walks one arrow through its handles, a typed property and a transform; the later steps build on
// the state the earlier ones leave.
TEST_F(ArrowDrag, FocusHintsPropertiesAndTransform) {
  const std::unique_ptr<TFocusInfo> tail = arrow->GetFocusInfo(1, 0, Mouse(0, 40, 0, 1), *view, kShapeTestUnits);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(tail->Kind, 1);
  EXPECT_EQ(tail->Hint, "");
  EXPECT_EQ(tail->Layer, nullptr);
  // The mouse is one unit off node C at (100, 80) in both directions and still finds it. Unlike
  // the tail, a node brings a hint and a layer.
  const std::unique_ptr<TFocusInfo> node = arrow->GetFocusInfo(1, 0, Mouse(101, 79, 0, 1), *view, kShapeTestUnits);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Hint, "Node C ");
  EXPECT_EQ(node->Kind, 3);
  EXPECT_NE(node->Layer, nullptr);
  EXPECT_EQ(arrow->GetFocusInfo(-2, 0, Mouse(101, 79, 0, 1), *view, kShapeTestUnits), nullptr);
  EXPECT_EQ(arrow->CreateHandleHint(1, {0, 0, 400, 300}, Mouse(0, 40, 0, 1), *view, kShapeTestUnits), nullptr);
  // The hint writes in the units handed in.
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  const std::string shown = inches.FormatPoint(100, 60, kFormatAddSuffix);
  // If both unit systems gave the same text, the next check could not tell which one the hint had
  // used.
  ASSERT_NE(shown, kShapeTestUnits.FormatPoint(100, 60, kFormatAddSuffix));
  EXPECT_EQ(arrow->GetHandleHint(2, inches), "Node B | " + shown + "  ");

  // The shaft length edit publishes what was typed; the tail stays.
  EXPECT_TRUE(arrow->HandlesProp(100171));
  // The shaft grows from 100 to 120 by moving its far end, so the x of node A must still be 0
  // afterwards.
  ASSERT_TRUE(arrow->ApplyProp(TDataFloat(100171, 120)));
  TDataList props;
  arrow->PublishProps(props, false);
  float shaft = 0;
  ASSERT_NE(props.Find(100171), nullptr);
  ASSERT_TRUE(props.Find(100171)->GetFloat(shaft));
  EXPECT_NEAR(shaft, 120, 1e-3);
  EXPECT_FLOAT_EQ(arrow->GetParams()->GetFloat(ArrowP::kNodeA), 0);

  auto rounded = std::make_unique<TGeoParamArrow>();
  rounded->SetFloat(ArrowP::kCornerRadius, 4);
  rounded->SetFloat(ArrowP::kTipRadius, 5);
  arrow->SetParams(std::move(rounded));
  const TRef<TMatrixObj> twice = TMatrixObj::Create();
  // Scaling by 2 doubles the base width from 150 to 300 and the corner radius from 4 to 8, but the
  // tip radius stays at 5.
  twice->Scale(2, 2);
  arrow->Transform(*twice, false);
  EXPECT_FLOAT_EQ(arrow->GetParams()->GetFloat(0), 300);
  EXPECT_FLOAT_EQ(arrow->GetParams()->GetFloat(ArrowP::kCornerRadius), 8);
  EXPECT_FLOAT_EQ(arrow->GetParams()->GetFloat(ArrowP::kTipRadius), 5);
  EXPECT_EQ(arrow->GetShapeKind(), 11);
  ShapeIcons().Arrow = 3;
  EXPECT_EQ(arrow->GetIconIndex(), 3);
  // The icon table is shared by the whole program, so it is put back for the tests that follow.
  ShapeIcons() = {};
}

}  // namespace
}  // namespace zn
