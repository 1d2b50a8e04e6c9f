/*
 * Checks the spiral from its raw curve up to mouse editing. The curve tests count conics and
 * measure on-curve points in the unit space of the block, where the outer radius is 1. The drag
 * tests share a fixture that scales the spiral to radius 100, so block fractions read as
 * hundredths of the pointer's coordinates. A drag returns its result in a separate parameter block
 * and leaves the spiral as it was, which lets many cases run on one object.
 */
#include "document/parametric/geo_spiral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "document/parametric/shape_drags.h"
#include "document/parametric/shape_maker.h"
#include "foundation/text/work_space.h"
#include "shape_test_support.h"

namespace zn {
namespace {

using SpiralP = TGeoParamSpiral;

float Radius(const TPoint2D& p) { return std::hypot(p.X, p.Y); }

// Sets only the turns and the spiral type; inner radius and band width keep their defaults.
TGeoParamSpiral SpiralBlock(int32_t turns, bool logarithmic = false) {
  TGeoParamSpiral p;
  p.SetInt(SpiralP::kTurns, turns);
  p.SetBool(SpiralP::kLogarithmic, logarithmic);
  return p;
}

TEST(SpiralShape, DefaultBandWindsFromTheInnerRadiusToTheUnitCircle) {
  const TGeoCurvePtr curve = TGeoSpiral::MakeCurve(TGeoParamSpiral());
  ASSERT_NE(curve, nullptr);
  const TOutlineProbe p = Probe(*curve);
  EXPECT_EQ(p.Contours, 1);
  EXPECT_TRUE(curve->GetContour(0)->IsClosed());
  // The default block has 4 turns, and each turn is made of 4 quarter-turn conics.
  EXPECT_EQ(p.Controls, 2 * 16);  // 16 conics along each edge
  // The inner edge starts at radius 0.01 and ends on the unit circle; the
  // band's far edge comes back 0.05 to its side.
  EXPECT_NEAR(Radius(p.OnCurve.front()), 0.01f, 1e-6);
  EXPECT_NEAR(std::sqrt(PtDistSqr(p.OnCurve.front(), p.OnCurve.back())), 0.05f, 1e-5);
  // On-curve points run outwards along the first edge and then back along the second, so the last
  // point of the first half is the outer end of the first edge.
  const size_t half = p.OnCurve.size() / 2;
  EXPECT_NEAR(Radius(p.OnCurve[half - 1]), 1, 1e-4);
  float smallest = 2;
  for (const TPoint2D& pt : p.OnCurve) smallest = std::min(smallest, Radius(pt));
  EXPECT_NEAR(smallest, 0.01f, 1e-4);
  for (float w : p.Weights) EXPECT_GT(w, 0);
}

// Building has its own limit of 999 turns, wider than the 99 a property edit allows, so a stored
// count above 99 is still drawn. Counts below 1 build one turn, which is 2 * 4 * 1 = 8 controls.
TEST(SpiralShape, StoredTurnsAreKeptInRange) {
  const struct {
    int32_t stored, built;
  } cases[] = {{4, 4}, {1000, 999}, {0, 1}, {-7, 1}, {99, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const TGeoCurvePtr curve = TGeoSpiral::MakeCurve(SpiralBlock(c.stored));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(Probe(*curve).Controls, 2 * 4 * c.built);
  }
}

TEST(SpiralShape, MakersFollowTheirSpirals) {
  // The radius gained per radian: 0.9 spread over two full turns. Each quarter turn adds 0.1125,
  // so the eighth ends at radius 1.
  const double q = (1 - 0.1) / (2 * std::numbers::pi * 2);
  const TGeoCurvePtr even = TGeoShapeMaker::MakeSpiral(2, 0.1f, 1, 0);
  ASSERT_NE(even, nullptr);
  // A single spiral is an open line; only the band joined from two edges is closed.
  EXPECT_FALSE(even->Closed);
  int32_t k = 0;
  for (const TPoint2D& pt : Probe(*even).OnCurve) {
    // Quarter turn k lies at r = q k pi/2 + inner.
    EXPECT_NEAR(Radius(pt), q * k * std::numbers::pi / 2 + 0.1, 1e-4) << k;
    ++k;
  }
  // The logarithmic spiral keeps the count of conics, each of weight
  // sin(pi/4), and grows by the same factor every quarter turn.
  const TGeoCurvePtr log = TGeoShapeMaker::MakeLogSpiral(2, 0.1f, 1, 0);
  const TOutlineProbe lp = Probe(*log);
  EXPECT_EQ(lp.Controls, Probe(*even).Controls);
  for (float w : lp.Weights) EXPECT_NEAR(w, std::sin(std::numbers::pi / 4), 2e-3);
  // The radius grows tenfold, from 0.1 to 1, over 8 quarter turns, so each one multiplies it by
  // the eighth root of 10, about 1.33.
  EXPECT_NEAR(Radius(lp.OnCurve[1]) / Radius(lp.OnCurve[0]), std::pow(10.0, 1.0 / 8), 1e-3);
  // An inner radius below a thousandth of the outer is raised to it.
  EXPECT_NEAR(Radius(Probe(*TGeoShapeMaker::MakeSpiral(1, 0, 2, 0)).OnCurve.front()), 0.002f, 1e-6);
  // The offset copy lies outside the spiral.
  const TGeoCurvePtr moved = TGeoShapeMaker::MakeSpiral(2, 0.1f, 1, 0.05f);
  EXPECT_NEAR(Radius(Probe(*moved).OnCurve.back()), 1.05f, 1e-3);
  // No spiral without turns or size.
  EXPECT_EQ(TGeoShapeMaker::MakeSpiral(0, 0.1f, 1, 0), nullptr);
  EXPECT_EQ(TGeoShapeMaker::MakeLogSpiral(3, 0.1f, 0, 0), nullptr);
}

TEST(SpiralShape, LogarithmicBandHasTheSameConics) {
  const TGeoCurvePtr curve = TGeoSpiral::MakeCurve(SpiralBlock(4, true));
  const TOutlineProbe p = Probe(*curve);
  EXPECT_EQ(p.Controls, 2 * 16);
  // sin(pi/4), about 0.707, is also the weight of a conic that draws an exact quarter circle.
  for (float w : p.Weights) EXPECT_NEAR(w, std::sin(std::numbers::pi / 4), 2e-3);
}

// A spiral of radius 100 around the origin, dragged at one pixel per unit.
class SpiralDrag : public ::testing::Test {
 protected:
  // With radius 100 the handles lie at (0, 0) for the centre, (100, 0) for the radius, (20, 0) for
  // the inner radius and (-90, 0) for the band, 10 inside the opposite edge. The press points in
  // the tests below depend on these numbers.
  void SetUp() override {
    auto p = std::make_unique<TGeoParamSpiral>();
    p->SetFloat(2, 100);
    p->SetFloat(3, 100);
    p->SetFloat(SpiralP::kInnerRadius, 0.2f);
    p->SetFloat(SpiralP::kBandWidth, 0.1f);
    spiral->SetParams(std::move(p));
    mode->ModeID = 1;
  }
  // Returns "-" when nothing is found under the pointer, so a miss can be compared as text and no
  // null pointer is read.
  std::string Caption(float x, float y, int32_t modeID) {
    const std::unique_ptr<TFocusInfo> f = spiral->GetFocusInfo(modeID, 0, Mouse(x, y, 0, 1), *view, kShapeTestUnits);
    return f ? f->Hint : "-";
  }
  // Members are initialised in the order they are declared, and the mode takes the window's
  // pointer, so the window has to stay first.
  TRef<TFakeWindow> window = MakeRef<TFakeWindow>();
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(window.get());
  TRef<TMatrixObj> view = TMatrixObj::Create();
  TRef<TGeoSpiral> spiral = MakeRef<TGeoSpiral>();
};

TEST_F(SpiralDrag, HandlesAndTheBandAreFound) {
  EXPECT_EQ(Caption(0, 0, 1), "Center ");
  // The press is slightly off the handle at (100, 0), so this also covers the catching distance.
  EXPECT_EQ(Caption(101, 2, 1), "Radius ");
  EXPECT_EQ(Caption(20, 3, 1), "Inner Border ");
  EXPECT_EQ(Caption(-90, 0, 1), "Border ");
  EXPECT_EQ(Caption(0, 0, -2), "-");
  // A point on the outline away from every handle: the band in node
  // editing only.
  spiral->EnsureGeometry();
  const TGeoCurve& curve = *spiral->GetGeometry()->GetCurve();
  const TPoint2D onBand = curve.GetWorldPoint(curve.GetPointCount() / 4);
  EXPECT_EQ(Caption(onBand.X, onBand.Y, 1), "-");
  EXPECT_EQ(Caption(onBand.X, onBand.Y, 3), "Border ");
}

TEST_F(SpiralDrag, HandleDragsWriteTheWorkingCopy) {
  struct Case {
    const char* name;
    TPoint2D from, to;
    TShiftState keys;
    int32_t slot;
    float value;
  };
  // Drag distances turn into fractions of the radius 100. Pulling the band handle from -90 to -110
  // adds 0.2 to 0.1; pulling it to -150 would give 0.7, past a half, and falls back to 0.001. With
  // Shift the inner end stays 20 units wide, which is 0.1 of the new radius 200. The point (3,
  // 100) lies at about 88 degrees and snaps to 90.
  const Case cases[] = {
      {"inner radius follows", {20, 0}, {50, 0}, 0, SpiralP::kInnerRadius, 0.5f},
      {"inner radius past 95 percent resets", {20, 0}, {97, 0}, 0, SpiralP::kInnerRadius, 0.001f},
      {"band grows by the drag", {-90, 0}, {-110, 0}, 0, SpiralP::kBandWidth, 0.3f},
      {"band past a half resets", {-90, 0}, {-150, 0}, 0, SpiralP::kBandWidth, 0.001f},
      {"band never below a thousandth", {-90, 0}, {-70, 0}, 0, SpiralP::kBandWidth, 0.001f},
      {"radius doubles", {100, 0}, {200, 0}, 0, 2, 200},
      {"radius keeps the inner fraction", {100, 0}, {200, 0}, 0, SpiralP::kInnerRadius, 0.2f},
      {"shift keeps the inner end's size", {100, 0}, {200, 0}, ShiftBit(ssShift), SpiralP::kInnerRadius, 0.1f},
      {"radius turns the spiral, snapped", {100, 0}, {3, 100}, 0, 0, static_cast<float>(std::numbers::pi / 2)},
      {"centre moves", {0, 0}, {30, -20}, 0, 4, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDragOutcome d = DragOnce(*spiral, mode.get(), c.from, c.to, 0, c.keys);
    ASSERT_TRUE(d.Began);
    // Stops the case before Params is dereferenced if the drag changed nothing.
    ASSERT_EQ(d.Result, kShapeEditChanged);
    EXPECT_NEAR(d.Params->GetFloat(c.slot), c.value, 1e-3);
  }
}

TEST_F(SpiralDrag, CreationDragPlacesAroundTheStart) {
  struct Case {
    const char* name;
    TPoint2D to;
    TShiftState keys;
    TPoint2D centre, radii;
    float angle;
  };
  // (40, 10) points outside every snapping window.
  const float diagonal = std::hypot(40.0f, 10.0f), toward = std::atan2(10.0f, 40.0f);
  // The pointer moves by (40, 10) in the first four cases. Alone, that distance is the radius,
  // about 41.2, around the start point. Ctrl fits the spiral into a square of the shorter side 10,
  // giving centre (15, 15) and radii 5; Ctrl with Shift fills the rectangle from (10, 10) to (50,
  // 20). In the last case (40, 41) is about 45.7 degrees, so the angle snaps to 45 while the
  // radius keeps the true distance.
  const Case cases[] = {
      {"circle towards the pointer", {50, 20}, 0, {10, 10}, {diagonal, diagonal}, toward},
      {"shift: free radii, no turn", {50, 20}, ShiftBit(ssShift), {10, 10}, {40, 10}, 0},
      {"ctrl: square in the dragged corner", {50, 20}, ShiftBit(ssCtrl), {15, 15}, {5, 5}, toward},
      {"ctrl and shift: the dragged rectangle", {50, 20}, ShiftBit(ssCtrl) | ShiftBit(ssShift), {30, 15}, {20, 5}, 0},
      {"ctrl backwards stays under the pointer", {-30, -20}, ShiftBit(ssCtrl) | ShiftBit(ssShift), {-10, -5},
       {20, 15}, 0},
      {"an eighth turn snaps", {50, 51}, 0, {10, 10}, {std::hypot(40.0f, 41.0f), std::hypot(40.0f, 41.0f)},
       static_cast<float>(std::numbers::pi / 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRef<TGeoSpiral> fresh = MakeRef<TGeoSpiral>();
    const TDragOutcome d = DragOnce(*fresh, mode.get(), {10, 10}, c.to, kShapeEditCreate, c.keys);
    ASSERT_EQ(d.Result, kShapeEditNewObject | kShapeEditChanged);
    const auto& p = static_cast<const TPlacedParamObj&>(*d.Params);
    EXPECT_NEAR(p.GetOrigin().X, c.centre.X, 1e-3);
    EXPECT_NEAR(p.GetOrigin().Y, c.centre.Y, 1e-3);
    EXPECT_NEAR(p.GetFloat(2), c.radii.X, 1e-3);
    EXPECT_NEAR(p.GetFloat(3), c.radii.Y, 1e-3);
    EXPECT_NEAR(p.GetFloat(0), c.angle, 1e-4);
  }
}

TEST_F(SpiralDrag, HintsAndTransform) {
  EXPECT_EQ(spiral->GetHandleHint(3, kShapeTestUnits), "Inner Border | 20.00 %  ");
  EXPECT_EQ(spiral->GetHandleHint(4, kShapeTestUnits), "Border | 10.00 %  ");
  // Only the start is compared, as rfind with position 0 matches nowhere else; the length after it
  // depends on the units.
  EXPECT_EQ(spiral->GetHandleHint(2, kShapeTestUnits).rfind("Radius | ", 0), 0u);
  EXPECT_EQ(spiral->GetHandleHint(0, kShapeTestUnits), "");
  // Geometry is built first so that its absence after Transform shows the old outline was dropped.
  // It has to be ensured again before the next use.
  spiral->EnsureGeometry();
  const TRef<TMatrixObj> twice = TMatrixObj::Create();
  twice->Scale(2, 3);
  spiral->Transform(*twice, false);
  EXPECT_FALSE(spiral->HasGeometry());
  EXPECT_FLOAT_EQ(spiral->GetParams()->GetFloat(2), 200);
  EXPECT_FLOAT_EQ(spiral->GetParams()->GetFloat(3), 300);
}

}  // namespace
}  // namespace zn
