/*
 * Checks the box shape on two levels. The first tests pass parameter blocks to the curve makers
 * and measure the outline by contour count, control points, signed area and bounds. The fixture
 * then drives a whole shape object through picking, handle drags, creation drags, transforms and
 * property queries against a fake window and mode. Edits work on a copy: a drag returns its result
 * as a separate block, while the shape keeps the block it was given. Expected numbers follow from
 * a 100 x 50 box, mostly with corner radius 10.
 */
#include "document/parametric/geo_box.h"

#include <gtest/gtest.h>

#include <numbers>

#include "document/parametric/shape_icons.h"
#include "document/parametric/shape_maker.h"
#include "foundation/data/data.h"
#include "foundation/text/work_space.h"
#include "shape_test_support.h"
#include "support/pi.h"

namespace zn {
namespace {

using BoxP = TGeoParamBox;
using zn::test::kPi;

// Slots 0 and 1 are the base width and height. The defaults give square corners and no frame, so a
// case names just what it varies. Style 0 rounds the corners, 1 cuts them concave and 2 chamfers
// them.
TGeoParamBox Block(float w, float h, float r = 0, int32_t style = 0, float border = 0) {
  TGeoParamBox p;
  p.SetFloat(0, w);
  p.SetFloat(1, h);
  p.SetFloat(BoxP::kCornerRadius, r);
  p.SetInt(BoxP::kCornerStyle, style);
  p.SetFloat(BoxP::kInnerBorder, border);
  return p;
}

TEST(BoxShape, OutlineOfEachCornerStyle) {
  struct Case {
    const char* name;
    TGeoParamBox block;
    int32_t contours, controls;
    float area;  // 0: not checked
  };
  // Areas are worked out by hand. Rounding loses (4 - pi) * r^2 over four corners, a concave cut
  // loses pi * r^2 and a chamfer loses four triangles of r^2 / 2. The band is the border share of
  // half the height: 0.5 on 100 x 50 gives 12.5 per side and a hole of 75 x 25. On 20 x 100 the
  // same share gives 25, more than half the width of 10, so no hole is made.
  const Case cases[] = {
      {"plain", Block(100, 50), 1, 0, 5000},
      {"round", Block(100, 50, 10), 1, 4, 5000 - (4 - kPi) * 100},
      {"concave without radius is plain", Block(100, 50, 0, 1), 1, 0, 5000},
      {"radius cut to half the short edge", Block(100, 50, 40), 1, 4, 5000 - (4 - kPi) * 625},
      {"concave", Block(100, 50, 10, 1), 1, 4, 5000 - kPi * 100},
      {"chamfer", Block(100, 50, 10, 2), 1, 0, 5000 - 4 * 50},
      {"swallowing corner circles fall back to round", Block(100, 50, 60, 1), 1, 4, 5000 - (4 - kPi) * 625},
      {"frame", Block(100, 50, 0, 0, 0.5f), 2, 0, 5000 - 75 * 25},
      {"round frame", Block(100, 50, 20, 0, 0.4f), 2, 8, 0},
      {"border 1 is none", Block(100, 50, 0, 0, 1), 1, 0, 5000},
      {"band as wide as half the box is none", Block(20, 100, 0, 0, 0.5f), 1, 0, 2000},
      {"concave frame", Block(100, 50, 10, 1, 0.2f), 2, 8, 0},
      {"chamfered frame", Block(100, 50, 10, 2, 0.2f), 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TGeoCurvePtr curve = TGeoBox::MakeCurve(c.block);
    ASSERT_NE(curve, nullptr);
    const TOutlineProbe p = Probe(*curve);
    EXPECT_EQ(p.Contours, c.contours);
    EXPECT_EQ(p.Controls, c.controls);
    if (c.area > 0) {
      EXPECT_NEAR(p.Area, c.area, 0.05f);
    }
    // Signed areas of opposite sign give a negative product, whichever way the outer contour runs.
    if (c.contours == 2) {
      EXPECT_LT(ContourArea(*curve, 0) * ContourArea(*curve, 1), 0) << "the inner contour runs the other way";
    }
    // The local outline starts at x = 0 and spans the full width, whatever the corner style or
    // frame.
    const TRect2D r = curve->GetLocalBounds();
    EXPECT_NEAR(r.Left, 0, 1e-3);
    EXPECT_NEAR(r.Right, c.block.GetFloat(0), 1e-3);
  }
}

TEST(BoxShape, ConcaveFrameKeepsItsBandWidth) {
  // The inner concave corners share the outer arcs' centres, so the band is
  // as wide at the corners as along the edges.
  const TGeoCurvePtr curve = TGeoBox::MakeCurve(Block(100, 50, 10, 1, 0.2f));
  const TGeoContour& inner = *curve->GetContour(1);
  // Control points are skipped because they lie off the curve.
  for (int32_t i = inner.FirstIndex; i <= inner.LastIndex; ++i) {
    const TCurvePt& pt = curve->GetPoints()[static_cast<size_t>(i)];
    if (pt.IsControl()) continue;
    // Taking the smaller of x and 100 - x, and likewise for y, folds the four corners onto one.
    // The band is 0.2 * 25 = 5, so an inner point lies either 10 + 5 = 15 from a corner or 5 from
    // an edge.
    const float toCorner = std::hypot(std::min(pt.X, 100 - pt.X), std::min(pt.Y, 50 - pt.Y));
    const float toEdge = std::min(std::min(pt.X, 100 - pt.X), std::min(pt.Y, 50 - pt.Y));
    EXPECT_TRUE(std::fabs(toCorner - 15) < 1e-3 || std::fabs(toEdge - 5) < 1e-3) << pt.X << ", " << pt.Y;
  }
}

TEST(BoxShape, CornerBoxRefusesWhatItCannotBuild) {
  struct Case {
    float hw, hh, inset, radius;
    bool built;
  };
  // Sizes here are half sizes. An inset of 25 uses up the whole half height and an inset of 50
  // goes past it, so no inner box remains and the result is null.
  const Case cases[] = {
      {50, 25, 0, 10, true}, {50, 25, 50, 10, false}, {50, 25, 25, 10, false},
      {50, 25, 0, 56, false},  // sqrt(50^2 + 25^2) = 55.9: the corner circles meet
      {-50, -25, 0, -10, true},  // sizes and radius count by magnitude
  };
  for (const Case& c : cases)
    EXPECT_EQ(TGeoShapeMaker::MakeCornerBox(false, false, c.hw, c.hh, c.inset, c.radius) != nullptr, c.built)
        << c.hw << " " << c.inset << " " << c.radius;
  // The first flag selects straight cuts, as the area below shows: 5000 less four triangles of 50.
  // The second flag sets the running direction, which changes the sign of the area but not its
  // size.
  const TGeoCurvePtr kept = TGeoShapeMaker::MakeCornerBox(true, true, 50, 25, 0, 10);
  const TGeoCurvePtr reversed = TGeoShapeMaker::MakeCornerBox(true, false, 50, 25, 0, 10);
  EXPECT_NEAR(ContourArea(*kept, 0), -ContourArea(*reversed, 0), 1e-3);
  EXPECT_NEAR(std::fabs(ContourArea(*kept, 0)), 5000 - 4 * 50, 1e-2);
}

class BoxDrag : public ::testing::Test {
 protected:
  // Radius 10 puts the corner handle at (100, 10). Border 0.4 of the half height 25 puts the
  // border handle at (50, 10). The drags below start from these points.
  void SetUp() override {
    box->SetParams(std::make_unique<TGeoParamBox>(Block(100, 50, 10, 0, 0.4f)));
  }
  // Returns "-" when no handle is picked, so a miss can be told from a handle whose caption is
  // empty.
  std::string Caption(float x, float y, int32_t modeID) {
    const std::unique_ptr<TFocusInfo> f = box->GetFocusInfo(modeID, 0, Mouse(x, y, 0, 1), *view, kShapeTestUnits);
    return f ? f->Hint : "-";
  }
  const TGeoParamBox& Params() const { return static_cast<const TGeoParamBox&>(*box->GetParams()); }
  // Must stay declared before the mode, since members are initialised in declaration order and the
  // mode is built from this window.
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
  TRef<TMatrixObj> view = TMatrixObj::Create();
  TRef<TGeoBox> box = MakeRef<TGeoBox>();
};

TEST_F(BoxDrag, CentreHandleOnlyInNodeEditing) {
  EXPECT_EQ(Caption(50, 25, 3), "Center ");
  EXPECT_EQ(Caption(50, 25, 1), "-");
  // The pointer may miss by a little: (51, 11) still picks the handle at (50, 10), and (98, 10)
  // the one at (100, 10).
  EXPECT_EQ(Caption(51, 11, 1), "Inner Border ");  // (50, 10)
  EXPECT_EQ(Caption(98, 10, 1), "Corner Radius ");
  EXPECT_EQ(Caption(98, 10, -4), "-");
  EXPECT_EQ(Caption(50, 0, 3), "-");  // handle 0 only marks the box
  EXPECT_EQ(box->GetHandlePoint(0), (TPoint2D{50, 0}));
  const TGeoParamBox other = Block(10, 10, 0, 0, 1);
  // A block passed in replaces the shape's own for this query. Border 1 on a 10 x 10 box reaches
  // the half height, which gives (5, 5).
  EXPECT_EQ(box->GetHandlePoint(2, &other), (TPoint2D{5, 5}));
  // An index without a handle yields a point at 2^31 on both axes, far away from the figure.
  EXPECT_EQ(box->GetHandlePoint(4), (TPoint2D{2147483648.0f, 2147483648.0f}));
  const std::unique_ptr<TFocusInfo> f = box->GetFocusInfo(1, 0, Mouse(100, 10, 0, 1), *view, kShapeTestUnits);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Kind, 4);
  EXPECT_NE(f->Layer, nullptr);
}

TEST_F(BoxDrag, HandleDragsKeepTheirLimits) {
  struct Case {
    const char* name;
    TPoint2D from, to;
    int32_t slot;
    float value;
  };
  // The border is the pointer's depth divided by the half height of 25: y = 20 gives 0.8, while y
  // = 40 would give 1.6 and is held at 1. The radius follows y directly, between 0 and 25.
  const Case cases[] = {
      {"corner radius", {100, 10}, {100, 20}, BoxP::kCornerRadius, 20},
      {"corner radius at most half the height", {100, 10}, {100, 40}, BoxP::kCornerRadius, 25},
      {"corner radius at least 0", {100, 10}, {100, -10}, BoxP::kCornerRadius, 0},
      {"inner border", {50, 10}, {50, 20}, BoxP::kInnerBorder, 0.8f},
      {"inner border at most 1", {50, 10}, {50, 40}, BoxP::kInnerBorder, 1},
      {"inner border at least 0", {50, 10}, {50, -15}, BoxP::kInnerBorder, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDragOutcome d = DragOnce(*box, mode.get(), c.from, c.to);
    ASSERT_TRUE(d.Began);
    ASSERT_NE(d.Params, nullptr);
    EXPECT_NEAR(d.Params->GetFloat(c.slot), c.value, 1e-5);
  }
  // The centre handle can be picked in mode 3 but not in mode 1, so the mode has to change before
  // this drag. Slots 6 and 7 hold the position and take the offset (10, 20).
  mode->ModeID = 3;
  const TDragOutcome moved = DragOnce(*box, mode.get(), {50, 25}, {60, 45});
  ASSERT_NE(moved.Params, nullptr);
  EXPECT_FLOAT_EQ(moved.Params->GetFloat(6), 10);
  EXPECT_FLOAT_EQ(moved.Params->GetFloat(7), 20);
  EXPECT_FLOAT_EQ(Params().GetFloat(6), 0);  // the committed block stays
}

TEST_F(BoxDrag, FeedbackShowsTheDraggedMeasure) {
  // The corner radius and the band width are written outside the first
  // edge (y = 0), beyond the box's outline and handle marks.
  struct Case {
    TPoint2D from, to;
    bool measured;
  };
  // Dragging to y = -5 holds the radius at 0, which leaves no length to write, so the layer stays
  // close to the box.
  for (const Case& c : {Case{{100, 10}, {100, 20}, true}, Case{{50, 10}, {50, 20}, true},
                        Case{{100, 10}, {100, -5}, false}}) {
    ASSERT_TRUE(box->BeginEdit(mode.get(), 0, Mouse(c.from.X, c.from.Y, 0, 1), kShapeTestUnits));
    box->TrackEdit(Mouse(c.to.X, c.to.Y, 10, 1));
    ASSERT_TRUE(window->Layers.count(kShapeFeedbackLayer));
    EXPECT_EQ(window->Layers.at(kShapeFeedbackLayer)->Bounds.Top < -20, c.measured) << c.from.X << " " << c.to.Y;
    // The result is dropped and not set on the box, so the next case starts from the same handles.
    std::unique_ptr<TGeoParamObj> out;
    box->EndEdit(Mouse(c.to.X, c.to.Y, 20, 1), out);
  }
}

TEST_F(BoxDrag, CreationDragTowardsTheUpperLeftMirrors) {
  struct Case {
    TPoint2D to;
    TShiftState keys;
    float w, h;
  };
  // From (100, 100) to (40, 70) gives 60 x 30. Shift makes a square with the shorter side, 30. A
  // width of 0.5 is raised to the minimum of 1.
  for (const Case& c : {Case{{40, 70}, 0, 60, 30}, Case{{40, 70}, ShiftBit(ssShift), 30, 30},
                        Case{{100.5f, 140}, 0, 1, 40}}) {
    const TDragOutcome d = DragOnce(*box, mode.get(), {100, 100}, c.to, kShapeEditCreate, c.keys);
    ASSERT_EQ(d.Result, kShapeEditNewObject | kShapeEditChanged);
    const auto& p = static_cast<const TGeoParamBox&>(*d.Params);
    EXPECT_FLOAT_EQ(p.GetFloat(0), c.w);
    EXPECT_FLOAT_EQ(p.GetFloat(1), c.h);
    // The start point stays fixed as a corner: a drag to the left ends at x = 100 on its right
    // side, and one upwards has its top at 100 - h.
    const TRect2D r = TGeoBox::MakeCurve(p)->GetBounds();
    EXPECT_NEAR(r.Right, c.to.X < 100 ? 100 : 100 + c.w, 1e-3);
    EXPECT_NEAR(r.Top, c.to.Y < 100 ? 100 - c.h : 100, 1e-3);
  }
}

TEST_F(BoxDrag, TransformMovesSizeIntoTheBase) {
  const TRef<TMatrixObj> twice = TMatrixObj::Create();
  twice->Scale(2, 2);
  struct Case {
    bool plain, scaleCorners;
    float w, r, scale;
  };
  // With the plain flag the factor 2 goes to slot 4 and the base stays 100 wide. Without it the
  // base width doubles, and the radius doubles too if corners scale. The placed box is 200 wide in
  // all three cases.
  for (const Case& c : {Case{false, true, 200, 20, 1}, Case{false, false, 200, 10, 1}, Case{true, true, 100, 10, 2}}) {
    TGeoParamBox p = Block(100, 50, 10);
    p.SetBool(BoxP::kScaleCorners, c.scaleCorners);
    box->SetParams(std::make_unique<TGeoParamBox>(p));
    box->EnsureGeometry();
    box->Transform(*twice, c.plain);
    // Geometry built before the transform no longer fits and must be gone, or the bounds checked
    // below would be those of the old outline.
    EXPECT_FALSE(box->HasGeometry());
    EXPECT_FLOAT_EQ(Params().GetFloat(0), c.w);
    EXPECT_FLOAT_EQ(Params().GetFloat(BoxP::kCornerRadius), c.r);
    EXPECT_NEAR(Params().GetFloat(4), c.scale, 1e-6);
    box->EnsureGeometry();
    EXPECT_NEAR(box->GetBounds(nullptr).Right, 200, 1e-3);
  }
}

TEST_F(BoxDrag, PropertiesHintsAndIcon) {
  const std::unique_ptr<TData> radius = box->GetPropData(10145);
  float v = 0;
  ASSERT_NE(radius, nullptr);
  ASSERT_TRUE(radius->GetFloat(v));
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_EQ(box->GetPropData(10146), nullptr);
  EXPECT_EQ(box->GetHandleHint(2, kShapeTestUnits), "Inner Border | 40.00 %  ");
  EXPECT_EQ(box->GetHandleHint(3, kShapeTestUnits),
            "Corner Radius | " + kShapeTestUnits.FormatLength(kFormatAddSuffix, 10) + "  ");
  const TWorkSpace millimetres;
  EXPECT_EQ(box->GetHandleHint(3, millimetres),
            "Corner Radius | " + millimetres.FormatLength(kFormatAddSuffix, 10) + "  ");
  EXPECT_EQ(box->GetShapeKind(), 10);
  // The icon table is shared by the whole process, so it is put back to its defaults after the
  // check to keep other tests independent.
  ShapeIcons().Box = 7;
  EXPECT_EQ(box->GetIconIndex(), 7);
  ShapeIcons() = {};
  box->SetParams(std::make_unique<TGeoParamBox>(Block(100, 50)));
  // Slot 6 shifts the box by 5 in x. The middle would be (55, 25), so the expected (5, 0) tells
  // the two apart.
  TGeoParamBox moved = Block(100, 50);
  moved.SetFloat(6, 5);
  box->SetParams(std::make_unique<TGeoParamBox>(moved));
  EXPECT_EQ(box->GetCenter(), (TPoint2D{5, 0}));  // the origin, not the middle
}

}  // namespace
}  // namespace zn
