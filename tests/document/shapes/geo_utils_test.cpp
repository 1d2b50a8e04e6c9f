/*
 * Tests the helpers that rework curves and curve groups: collecting a list into one compound,
 * baking a curve's matrix into its points, welding a compound, and deriving a contour curve at a
 * distance. Small squares and polylines serve as input, because their bounds and contour counts
 * can be worked out by hand. Where null or empty input is tried, the result is null rather than an
 * empty object.
 */
#include "document/shapes/geo_utils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zn {
namespace {

// A closed square of side S at (X, Y), filled, with fill reference Color.
TGeoCurvePtr Square(float x, float y, float s, uint32_t color = 0x10FF0000) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  c->AddRect({x, y, x + s, y + s});
  c->EndUpdate();
  c->Color = color;
  return c;
}

// An open polyline through the points.
TGeoCurvePtr Polyline(std::initializer_list<TPoint2D> pts) {
  auto c = TGeoCurve::Create();
  c->BeginUpdate(0.0001f);
  for (const auto& p : pts) c->AddPoint(p);
  c->EndContour(false);
  c->EndUpdate();
  c->Closed = false;
  c->Filled = false;
  c->Color = 0x10000000;
  return c;
}

template <class... Curves>
TRef<TCompoundGeo> Compound(Curves&&... curves) {
  // Adds the curves in argument order; with no arguments the compound stays empty.
  auto geo = TCompoundGeo::Create();
  (geo->Add(std::forward<Curves>(curves)), ...);
  return geo;
}

TEST(GeoUtils, ListToCompoundTakesTheCurvesAndEmptiesTheList) {
  std::vector<TGeoCurvePtr> none;
  EXPECT_EQ(ListToCompoundGeo(none), nullptr);

  std::vector<TGeoCurvePtr> list;
  list.push_back(Square(0, 0, 10));
  list.push_back(Square(20, 0, 10));
  auto geo = ListToCompoundGeo(list);
  ASSERT_NE(geo, nullptr);
  EXPECT_EQ(geo->GetCount(), 2);
  EXPECT_TRUE(list.empty());
}

TEST(GeoUtils, BakeAppliesTheMatrixAndKeepsTheFlags) {
  EXPECT_EQ(BakeCurveTransform(nullptr), nullptr);
  auto c = Polyline({{0, 0}, {10, 0}, {10, 5}});
  TAffineMatrix m;
  m.DX = 100;
  m.DY = -50;
  m.M11 = 2;
  c->SetMatrix(m);
  auto baked = BakeCurveTransform(c.get());
  ASSERT_NE(baked, nullptr);
  EXPECT_FALSE(baked->Closed);
  EXPECT_FALSE(baked->Filled);
  EXPECT_EQ(baked->GetMatrix(), TAffineMatrix{});
  const TRect2D b = baked->GetBounds();
  // x runs from 0 * 2 + 100 to 10 * 2 + 100, y from 0 - 50 to 5 - 50.
  EXPECT_FLOAT_EQ(b.Left, 100);
  EXPECT_FLOAT_EQ(b.Right, 120);
  EXPECT_FLOAT_EQ(b.Top, -50);
  EXPECT_FLOAT_EQ(b.Bottom, -45);
}

TEST(GeoUtils, WeldNormalisesClosedCurvesAndMarksOpenOnesAsOutlines) {
  EXPECT_EQ(WeldCompoundGeo(nullptr), nullptr);
  EXPECT_EQ(WeldCompoundGeo(Compound().get()), nullptr);

  auto moved = Square(0, 0, 10, 0x10123456);
  TAffineMatrix shift;
  shift.DX = 5;
  moved->SetMatrix(shift);
  moved->Filled = false;
  auto geo = Compound(std::move(moved), Polyline({{0, 0}, {10, 10}, {20, 0}}));
  auto welded = WeldCompoundGeo(geo.get());
  ASSERT_NE(welded, nullptr);
  ASSERT_EQ(welded->GetCount(), 2);

  const TGeoCurve* area = welded->GetCurve(0);
  EXPECT_TRUE(area->Closed);
  // The input was set to unfilled; welding a closed curve turns it into a filled area all the
  // same.
  EXPECT_TRUE(area->Filled);
  EXPECT_FALSE(area->DoubledBack);
  EXPECT_EQ(area->Color, 0x10123456u);
  // The sign of an area depends on the direction of the contour, so just its size is compared.
  EXPECT_NEAR(std::fabs(area->GetArea()), 100, 1e-3);
  EXPECT_NEAR(area->GetBounds().Left, 5, 1e-3);

  const TGeoCurve* open = welded->GetCurve(1);
  // An open curve is reported as closed as well, so Filled and DoubledBack are what tell an
  // outline from an area.
  EXPECT_TRUE(open->Closed);
  EXPECT_FALSE(open->Filled);
  EXPECT_TRUE(open->DoubledBack);
  EXPECT_EQ(open->Color, 0x10000000u);
  EXPECT_EQ(open->GetContourCount(), 1);
}

TEST(GeoUtils, ContourAtDistanceZeroJoinsAllContoursUnwelded) {
  EXPECT_EQ(MakeContourCurve(nullptr, false, false, 0), nullptr);
  // Two overlapping squares: joined, not welded, so both contours stay.
  auto geo = Compound(Square(0, 0, 10), Square(5, 5, 10));
  // A negative zero and the smallest float above zero must take the same path as 0.
  for (float zero : {0.0f, -0.0f, std::nextafter(0.0f, 1.0f)}) {
    auto curve = MakeContourCurve(geo.get(), false, true, zero);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetContourCount(), 2);
    EXPECT_EQ(curve->Color, kContourCutFillRef);
    EXPECT_TRUE(curve->Closed);
  }
}

TEST(GeoUtils, ContourAtDistanceOffsetsAndWeldsTheGroup) {
  auto geo = Compound(Square(0, 0, 10), Square(5, 5, 10));
  struct Case {
    bool keepLoops, rounded;
  };
  for (const Case& k : {Case{false, false}, Case{false, true}, Case{true, false}}) {
    auto curve = MakeContourCurve(geo.get(), k.keepLoops, k.rounded, 2);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Color, kContourCutFillRef);
    // Unlike at distance 0, the result is not marked as closed. The squares have become one
    // contour, and their joint bounds of 0 to 15 grow by 2 on either side.
    EXPECT_FALSE(curve->Closed);
    EXPECT_EQ(curve->GetContourCount(), 1);
    const TRect2D b = curve->GetBounds();
    EXPECT_NEAR(b.Left, -2, 0.3);
    EXPECT_NEAR(b.Right, 17, 0.3);
  }
}

}  // namespace
}  // namespace zn
