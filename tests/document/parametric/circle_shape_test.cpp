/*
 * Checks the circle shape, whose one parameter block describes full circles, pies, open arcs,
 * rings and ring segments. Outline tests build curves straight from blocks of radius 1 and compare
 * conic weights, control points and areas with exact values. The fixture sets a circle of radius
 * 100 and runs picking, handle drags, creation drags, overlay drawing and transforms on it. As
 * with other shapes, a drag changes a working copy, and the caller gets that copy back when the
 * edit ends.
 */
#include "document/parametric/geo_circle.h"

#include <gtest/gtest.h>

#include <numbers>

#include "document/parametric/shape_icons.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/text/work_space.h"
#include "shape_test_support.h"
#include "support/pi.h"

namespace zn {
namespace {

using CircleP = TGeoParamCircle;
using zn::test::kPiD;
constexpr float kDeg = static_cast<float>(kPiD / 180);

// Angles are in radians. Equal start and end mean a full turn, not an empty one. The radii are
// left at the block's default of 1, so expected areas are plain multiples of pi.
TGeoParamCircle CircleBlock(float start, float end, float border = 0, bool closed = true) {
  TGeoParamCircle p;
  p.SetFloat(CircleP::kStartAngle, start);
  p.SetFloat(CircleP::kEndAngle, end);
  p.SetFloat(CircleP::kInnerBorder, border);
  p.SetBool(CircleP::kClosed, closed);
  return p;
}

TEST(CircleShape, OutlineOfEachFigure) {
  struct Case {
    const char* name;
    TGeoParamCircle block;
    int32_t contours, controls;
    // A conic that spans an angle a of a circle has the weight cos(a / 2), so the weight also
    // shows how large each piece is.
    float weight;  // of every conic
    float area;
    bool filled;
  };
  // The sine and cosine of 45 degrees are equal, so this is the weight of a quarter-turn conic,
  // about 0.7071.
  const float quarter = static_cast<float>(std::sin(kPiD / 4));
  // 359 degrees split into three conics of 119.667, hence the cosine of 59.833. 179.9 degrees take
  // two of 89.95, hence 44.975. Border 0.3 leaves an inner radius of 0.7, and so the area pi * (1
  // - 0.49). A ring segment is one contour that joins outer and inner arc, with two conics on
  // each.
  const Case cases[] = {
      {"full circle", CircleBlock(0, 0), 1, 4, quarter, static_cast<float>(kPiD), true},
      {"quarter pie", CircleBlock(0, static_cast<float>(kPiD / 2)), 1, 1, quarter, static_cast<float>(kPiD / 4), true},
      {"quarter arc", CircleBlock(0, static_cast<float>(kPiD / 2), 0, false), 1, 1, quarter, 0, false},
      {"359 degrees", CircleBlock(0, 359 * kDeg), 1, 3, static_cast<float>(std::cos(59.833 * kPiD / 180)),
       static_cast<float>(kPiD * 359 / 360), true},
      {"ring 0.3", CircleBlock(0, 0, 0.3f), 2, 8, quarter, static_cast<float>(kPiD * (1 - 0.49)), true},
      {"border 1 is solid", CircleBlock(0, 0, 1), 1, 4, quarter, static_cast<float>(kPiD), true},
      {"tiny closed span is whole", CircleBlock(0, 0.0005f), 1, 4, quarter, static_cast<float>(kPiD), true},
      {"ring segment", CircleBlock(0, static_cast<float>(kPiD), 0.5f), 1, 4, quarter, static_cast<float>(kPiD * 0.75 / 2),
       true},
      // Just short of half a turn one conic would flatten onto its chord.
      {"almost half a turn", CircleBlock(0, 179.9f * kDeg), 1, 2, static_cast<float>(std::cos(44.975 * kPiD / 180)),
       static_cast<float>(kPiD / 2 * 179.9 / 180), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TGeoCurvePtr curve = TGeoCircle::MakeCurve(c.block);
    ASSERT_NE(curve, nullptr);
    const TOutlineProbe p = Probe(*curve);
    EXPECT_EQ(p.Contours, c.contours);
    EXPECT_EQ(p.Controls, c.controls);
    for (float w : p.Weights) EXPECT_NEAR(w, c.weight, 2e-3);
    // An open arc encloses nothing, so its area is not compared.
    if (c.filled) {
      EXPECT_NEAR(p.Area, c.area, 2e-3);
    }
    EXPECT_EQ(curve->Filled, c.filled);
    EXPECT_EQ(curve->Closed, c.filled);
  }
}

TEST(CircleShape, ConicsOfTheFullCircleAndThePie) {
  const TGeoCurvePtr circle = TGeoCircle::MakeCurve(TGeoParamCircle());
  for (const TCurvePt& pt : circle->GetPoints()) {
    const float radius = std::hypot(pt.X, pt.Y);
    // The control point of a quarter-turn conic lies where the end tangents meet, at a distance of
    // 1 / cos(45 degrees) = sqrt(2). The other points lie on the unit circle itself.
    EXPECT_NEAR(radius, pt.IsControl() ? std::numbers::sqrt2_v<float> : 1.0f, 1e-5);
  }
  EXPECT_TRUE(circle->GetContour(0)->IsClosed());
  // A pie slice starts at the centre.
  const TGeoCurvePtr pie = TGeoCircle::MakeCurve(CircleBlock(0, static_cast<float>(kPiD / 2)));
  EXPECT_EQ(pie->GetPoints()[0].Pt(), (TPoint2D{0, 0}));
  // The inner edge of a ring has radius 1 - border and runs the other way.
  const TGeoCurvePtr ring = TGeoCircle::MakeCurve(CircleBlock(0, 0, 0.3f));
  for (int32_t i = ring->GetContour(1)->FirstIndex; i <= ring->GetContour(1)->LastIndex; ++i) {
    const TCurvePt& pt = ring->GetPoints()[static_cast<size_t>(i)];
    if (!pt.IsControl()) {
      EXPECT_NEAR(std::hypot(pt.X, pt.Y), 0.7f, 1e-5);
    }
  }
  EXPECT_LT(ContourArea(*ring, 0) * ContourArea(*ring, 1), 0);
  // An open arc of a tiny span is still built.
  const TGeoCurvePtr arc = TGeoCircle::MakeCurve(CircleBlock(0, 0.0005f, 0, false));
  // The same span of 0.0005 counts as a whole circle when the figure is closed. An open arc must
  // keep it as it is, with a single conic.
  EXPECT_FALSE(arc->Filled);
  EXPECT_EQ(Probe(*arc).Controls, 1);
}

TEST(CircleShape, IconFollowsTheFigure) {
  // This table is shared state. Distinct numbers show which entry was chosen, and the reset at the
  // end keeps them from leaking into other tests.
  ShapeIcons() = {.Circle = 1, .Ring = 2, .Pie = 3, .Arc = 4};
  const TRef<TGeoCircle> circle = MakeRef<TGeoCircle>();
  EXPECT_EQ(circle->GetIconIndex(), 1);
  circle->SetParams(std::make_unique<TGeoParamCircle>(CircleBlock(0, 0, 0.4f)));
  EXPECT_EQ(circle->GetIconIndex(), 2);
  // An end angle of 1 radian leaves a gap in the turn. The closed flag then decides between pie
  // and arc.
  circle->SetParams(std::make_unique<TGeoParamCircle>(CircleBlock(0, 1)));
  EXPECT_EQ(circle->GetIconIndex(), 3);
  circle->SetParams(std::make_unique<TGeoParamCircle>(CircleBlock(0, 1, 0, false)));
  EXPECT_EQ(circle->GetIconIndex(), 4);
  EXPECT_EQ(circle->GetShapeKind(), 20);
  ShapeIcons() = {};
}

// A circle of radius 100 around the origin, dragged at one pixel per unit.
class CircleDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    Set(0, 0);
  }
  // Slots 2 and 3 are the two radii. A new block is set on every call, so nothing remains from an
  // earlier setting.
  void Set(float start, float end, float border = 0) {
    auto p = std::make_unique<TGeoParamCircle>(CircleBlock(start, end, border));
    p->SetFloat(2, 100);
    p->SetFloat(3, 100);
    circle->SetParams(std::move(p));
  }
  std::string Caption(float x, float y, int32_t mode = 1) {
    const std::unique_ptr<TFocusInfo> f = circle->GetFocusInfo(mode, 0, Mouse(x, y, 0, 1), *view, kShapeTestUnits);
    return f ? f->Hint : "-";
  }
  // The mode is constructed from this window, so the declaration order of these two members
  // matters.
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
  TRef<TMatrixObj> view = TMatrixObj::Create();
  TRef<TGeoCircle> circle = MakeRef<TGeoCircle>();
};

TEST_F(CircleDrag, HandlesSitOnThePlacedFigure) {
  // A quarter ring of radii 100 x 50 around (10, 20): the middle of the
  // arc is at 45 degrees.
  auto p = std::make_unique<TGeoParamCircle>(CircleBlock(0, static_cast<float>(kPiD / 2), 0.25f));
  p->SetFloat(2, 100);
  p->SetFloat(3, 50);
  p->SetFloat(4, 10);
  p->SetFloat(5, 20);
  circle->SetParams(std::move(p));
  const float c = static_cast<float>(std::numbers::sqrt2 / 2);
  // By index: 0 the start of the arc, 1 the centre, 2 the radius at mid-arc, 3 the inner border, 4
  // the start angle and 5 the end angle. The inner point uses 1 - 0.25 of both radii, 75 and 37.5.
  // For handle 2 this gives about (80.71, 55.36).
  const TPoint2D expected[] = {{110, 20}, {10, 20}, {10 + 100 * c, 20 + 50 * c}, {10 + 75 * c, 20 + 37.5f * c},
                               {110, 20}, {10, 70}};
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(circle->GetHandlePoint(i).X, expected[i].X, 1e-3) << i;
    EXPECT_NEAR(circle->GetHandlePoint(i).Y, expected[i].Y, 1e-3) << i;
  }
  EXPECT_EQ(circle->GetHandlePoint(6).X, 2147483648.0f);
  // A full figure puts the radius handle opposite the start.
  Set(0, 0);
  // The middle of a full turn from 0 is 180 degrees, which is (-100, 0) here.
  EXPECT_NEAR(circle->GetHandlePoint(2).X, -100, 1e-3);
  EXPECT_EQ(circle->GetCenter(), (TPoint2D{0, 0}));
}

TEST_F(CircleDrag, HandlesArePickedNearestFirstHigherIndexOnTies) {
  // A quarter turn keeps start, end and middle handle apart, so that a wrong pick shows in the
  // caption.
  Set(0, static_cast<float>(kPiD / 2));
  const float diag = static_cast<float>(100 / std::numbers::sqrt2);
  EXPECT_EQ(Caption(0, 0), "Center ");
  EXPECT_EQ(Caption(103, 4), "Start Angle ");  // handle 0 lies there too, never picked
  EXPECT_EQ(Caption(2, 105), "End Angle ");
  // With border 0 the inner radius equals the outer one, so handles 2 and 3 share a point and the
  // higher index wins.
  EXPECT_EQ(Caption(diag, diag), "Inner Border ");  // covers the radius handle
  EXPECT_EQ(Caption(diag + 13, diag), "-");
  EXPECT_EQ(Caption(0, 0, -2), "-");
  // Border 0.5 moves the inner handle to half the radius, which uncovers the radius handle. Drags
  // of the radius need this too.
  Set(0, static_cast<float>(kPiD / 2), 0.5f);
  EXPECT_EQ(Caption(diag, diag), "Radius ");
}

TEST_F(CircleDrag, HandleDragsWriteTheWorkingCopy) {
  const float diag = static_cast<float>(100 / std::numbers::sqrt2);
  struct Case {
    const char* name;
    float start, end, border;
    TPoint2D from, to;
    TShiftState keys;
    int32_t slot;
    float value;
  };
  // The end angle dragged to (100, 2) lies at about 1.15 degrees, within 2 of the start, and takes
  // the start's value 0. Likewise (3, 100) is about 88.3 degrees and jumps to the end at 90. With
  // ctrl both angles turn by -90, so the end goes from 90 to 0. A border handle at (3, 3) would
  // give about 0.96, but so close to the centre the border drops to 0.
  const Case cases[] = {
      {"radius doubles", 0, static_cast<float>(kPiD / 2), 0.5f, {diag, diag}, {2 * diag, 2 * diag}, 0, 2, 200},
      {"inner border to a half", 0, static_cast<float>(kPiD / 2), 0, {diag, diag}, {diag / 2, diag / 2}, 0,
       CircleP::kInnerBorder, 0.5f},
      {"inner border near the centre is none", 0, static_cast<float>(kPiD / 2), 0.5f, {diag / 2, diag / 2}, {3, 3}, 0,
       CircleP::kInnerBorder, 0},
      {"centre moves", 0, static_cast<float>(kPiD / 2), 0, {0, 0}, {30, -20}, 0, 4, 30},
      {"start angle", 0, static_cast<float>(kPiD / 2), 0, {100, 0}, {0, -100}, 0, CircleP::kStartAngle,
       static_cast<float>(-kPiD / 2)},
      {"end angle within 2 degrees past the start closes", 0, static_cast<float>(kPiD / 2), 0, {0, 100}, {100, 2}, 0,
       CircleP::kEndAngle, 0},
      {"ctrl turns the whole arc", 0, static_cast<float>(kPiD / 2), 0, {100, 0}, {0, -100}, ShiftBit(ssCtrl),
       CircleP::kEndAngle, 0},
      {"start onto the end closes", 0, static_cast<float>(kPiD / 2), 0, {100, 0}, {3, 100}, 0, CircleP::kStartAngle,
       static_cast<float>(kPiD / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(c.start, c.end, c.border);
    const TDragOutcome d = DragOnce(*circle, mode.get(), c.from, c.to, 0, c.keys);
    ASSERT_TRUE(d.Began);
    ASSERT_EQ(d.Result, kShapeEditChanged);
    EXPECT_NEAR(d.Params->GetFloat(c.slot), c.value, 1e-3);
    // The committed block stays as it was set.
    const float committed = CircleBlock(c.start, c.end, c.border).GetFloat(c.slot) * (c.slot == 2 ? 100 : 1);
    EXPECT_FLOAT_EQ(circle->GetParams()->GetFloat(c.slot), committed);
  }
}

TEST_F(CircleDrag, CreationDragForms) {
  struct Case {
    const char* name;
    TPoint2D to;
    TShiftState keys;
    TPoint2D centre, radii;
    bool repo;
  };
  // All drags start at (10, 10). The plain form takes the distance to the pointer, sqrt(30^2 +
  // 20^2) = 36.0555, as its radius. Ctrl spans a box instead and uses the longer side, 30, both
  // ways unless shift frees the sides. A box without height leaves the radii at 1, so the centre
  // (9, 9) puts the far side at the start point.
  const Case cases[] = {
      {"circle around the start", {40, 30}, 0, {10, 10}, {36.0555f, 36.0555f}, true},
      {"ellipse with shift", {40, 30}, ShiftBit(ssShift), {10, 10}, {30, 20}, true},
      {"corner to corner", {40, 30}, ShiftBit(ssCtrl), {25, 25}, {15, 15}, false},
      {"corner to corner, free sides", {40, 30}, ShiftBit(ssCtrl) | ShiftBit(ssShift), {25, 20}, {15, 10}, false},
      {"corner form without height keeps the radii", {40, 10}, ShiftBit(ssCtrl) | ShiftBit(ssShift), {9, 9},
       {1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRef<TGeoCircle> fresh = MakeRef<TGeoCircle>();
    // The keys are set on the press as well as on the move, so that the whole drag runs in one
    // form.
    TMouseData down = Mouse(10, 10, 0, 1);
    down.Shift = c.keys;
    ASSERT_TRUE(fresh->BeginEdit(mode.get(), kShapeEditCreate, down, kShapeTestUnits));
    TMouseData move = Mouse(c.to.X, c.to.Y, 10, 1);
    move.Shift = c.keys;
    fresh->TrackEdit(move);
    // The window is shared by all cases. The ctrl cases expect no such layer, so the end of the
    // preceding drag must have taken it down.
    EXPECT_EQ(window->Layers.count(kShapeRepoLayer), c.repo ? 1u : 0u);
    std::unique_ptr<TGeoParamObj> out;
    ASSERT_EQ(fresh->EndEdit(move, out), kShapeEditNewObject | kShapeEditChanged);
    const auto& p = static_cast<const TPlacedParamObj&>(*out);
    EXPECT_NEAR(p.GetOrigin().X, c.centre.X, 1e-3);
    EXPECT_NEAR(p.GetOrigin().Y, c.centre.Y, 1e-3);
    EXPECT_NEAR(p.GetFloat(2), c.radii.X, 1e-3);
    EXPECT_NEAR(p.GetFloat(3), c.radii.Y, 1e-3);
  }
}

TEST_F(CircleDrag, OverlayMarksOnlyTheHandlesThatCount) {
  // Pen mode not: a mark drawn twice on one point would vanish, so a full
  // circle marks neither its end angle on the start nor its inner border
  // on the radius handle.
  const auto darkAround = [&](float border, TPoint2D at) {
    auto p = std::make_unique<TGeoParamCircle>(CircleBlock(0, 0, border));
    p->SetFloat(2, 100);
    p->SetFloat(3, 100);
    p->SetFloat(4, 150);
    p->SetFloat(5, 150);
    circle->SetParams(std::move(p));
    // Drops any outline from the previous call, so that the overlay is built from the block just
    // set.
    circle->FreeGeometry();
    std::unique_ptr<TLayerObject> overlay;
    struct TSink {
      std::unique_ptr<TLayerObject>* out;
      // Takes ownership of the layer, which would otherwise be destroyed when the callback
      // returns.
      void Take(int32_t, std::unique_ptr<TLayerObject> layer) { *out = std::move(layer); }
    } sink{&overlay};
    circle->GetOverlayLayer(3, TEditLayerCallback::Bind<&TSink::Take>(&sink), *view);
    TBitmap32 shown(300, 300);
    shown.Clear(0xFFFFFFFF);
    overlay->PaintTo(shown, shown.BoundsRect());
    int32_t dark = 0;
    for (int32_t y = static_cast<int32_t>(at.Y) - 3; y <= static_cast<int32_t>(at.Y) + 3; ++y)
      for (int32_t x = static_cast<int32_t>(at.X) - 3; x <= static_cast<int32_t>(at.X) + 3; ++x)
        dark += (shown.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return dark;
  };
  // The outline alone also darkens pixels. This count is the baseline, and a drawn mark has to
  // exceed it by more than 4.
  const int32_t outlineOnly = darkAround(0, {150, 50});  // no handle there, only the outline
  EXPECT_GT(darkAround(0, {50, 150}), outlineOnly + 4);   // radius handle, opposite the start
  EXPECT_GT(darkAround(0, {250, 150}), outlineOnly + 4);  // start angle
  EXPECT_GT(darkAround(0.5f, {100, 150}), outlineOnly + 4);  // inner border
  // This point lies inside the circle, away from outline and marks, so not one pixel may change.
  EXPECT_LE(darkAround(0, {100, 150}), 0);  // no inner border, no mark
}

TEST_F(CircleDrag, HintsAndTransform) {
  Set(0, static_cast<float>(kPiD / 2), 0.3f);
  EXPECT_EQ(circle->GetHandleHint(3, kShapeTestUnits), "Inner Border | 30.00 %  ");
  // rfind with position 0 can match at the very beginning only, which makes this a test for the
  // prefix. The rest of the text depends on number formatting.
  EXPECT_EQ(circle->GetHandleHint(5, kShapeTestUnits).rfind("Ending Angle | 90", 0), 0u);
  EXPECT_EQ(circle->GetHandleHint(1, kShapeTestUnits).rfind("Center Point | ", 0), 0u);
  EXPECT_EQ(circle->GetHandleHint(0, kShapeTestUnits), "");
  // The pointer is on the centre, whose hint has text, so a layer is expected.
  EXPECT_NE(circle->CreateHandleHint(1, {0, 0, 400, 300}, Mouse(0, 0, 0, 1), *view, kShapeTestUnits), nullptr);

  circle->EnsureGeometry();
  const TRef<TMatrixObj> twice = TMatrixObj::Create();
  twice->Scale(2, 2);
  // Without the plain flag the factor goes into the radii, from 100 to 200, and the built outline
  // is dropped.
  circle->Transform(*twice, false);
  EXPECT_FALSE(circle->HasGeometry());
  EXPECT_FLOAT_EQ(circle->GetParams()->GetFloat(2), 200);
  EXPECT_FLOAT_EQ(circle->GetParams()->GetFloat(3), 200);
}

}  // namespace
}  // namespace zn
