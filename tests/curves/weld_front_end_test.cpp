// The welder's front end on curves and groups in drawing coordinates: weld,
// normalisation, punch-out, overlap removal, untangling and offsets, the
// work box and the results' fill references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "curves/weld/geo_welder.h"
#include "foundation/data/shared_obj.h"

namespace zn::weld {
namespace {

// One curve of the given rectangles (counter-clockwise) and polygons.
TGeoCurvePtr Shape(std::vector<TRect2D> rects, std::vector<std::vector<TPoint2D>> polygons = {}, uint32_t color = 0,
                   const TAffineMatrix* matrix = nullptr) {
  auto c = TGeoCurve::Create(matrix);
  c->Color = color;
  c->BeginUpdate(0.0001f);
  for (const TRect2D& r : rects) c->AddRect(r);
  for (const auto& polygon : polygons) {
    for (const TPoint2D& p : polygon) c->AddPoint(p);
    c->EndContour(true);
  }
  c->EndUpdate();
  return c;
}

// A clockwise rectangle: a hole inside a counter-clockwise one.
std::vector<TPoint2D> Hole(const TRect2D& r) {
  return {{r.Left, r.Top}, {r.Left, r.Bottom}, {r.Right, r.Bottom}, {r.Right, r.Top}};
}

const std::vector<TPoint2D> kFigureEight{{0, 0}, {10, 10}, {10, 0}, {0, 10}};

template <class... Curves>
TRef<TCompoundGeo> Group(Curves... curves) {
  TRef<TCompoundGeo> group = TCompoundGeo::Create();
  (group->Add(std::move(curves)), ...);
  return group;
}

// Areas are exact up to the rounding of the points to the work square: a
// few millionths of the size of the work box.
constexpr float kFrontEndAreaTol = 1e-5f;

void ExpectArea(float actual, float expected) { EXPECT_NEAR(actual, expected, kFrontEndAreaTol * std::max(expected, 1.0f)); }

void ExpectResult(const TGeoCurve* c, int32_t contours, float area, uint32_t color) {
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetContourCount(), contours);
  ExpectArea(c->GetArea(), area);
  EXPECT_EQ(c->Color, color);
  EXPECT_EQ(c->GetMatrix(), TAffineMatrix{});
  EXPECT_TRUE(c->Closed);
  EXPECT_TRUE(c->Filled);
}

TEST(WeldFrontEnd, WeldGroupJoinsOverlapsKeepsApartAndKeepsHoles) {
  struct TCase {
    const char* Name;
    std::vector<TRect2D> First, Second;
    int32_t Contours;
    float Area;
  };
  const TCase cases[] = {
      {"overlapping", {{0, 0, 10, 10}}, {{5, 5, 15, 15}}, 1, 175},
      {"disjoint", {{0, 0, 10, 10}}, {{20, 0, 30, 10}}, 2, 200},
      {"inside", {{0, 0, 30, 30}}, {{10, 10, 20, 20}}, 1, 900},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGeoWelder welder;
    const auto group = Group(Shape(c.First, {}, 0x1000007), Shape(c.Second, {}, 0x1000009));
    ExpectResult(welder.WeldGroup(group.get(), 0).get(), c.Contours, c.Area, 0x1000007);
  }
  // A ring member keeps its hole; a member's own overlaps are resolved.
  TGeoWelder welder;
  const auto ring = Group(Shape({{0, 0, 30, 30}}, {Hole({10, 10, 20, 20})}, 5), Shape({{40, 0, 50, 10}}));
  ExpectResult(welder.WeldGroup(ring.get(), 0).get(), 3, 900, 5);
}

TEST(WeldFrontEnd, ResultsLieInDrawingCoordinates) {
  const TAffineMatrix shift{1000, -500, 1, 0, 0, 1};
  TGeoWelder welder;
  const auto curve = Shape({{0, 0, 10, 10}, {5, 5, 15, 15}}, {}, 3, &shift);
  const TGeoCurvePtr welded = welder.WeldCurve(curve.get());
  ExpectResult(welded.get(), 1, 175, 3);
  const TRect2D bounds = welded->GetBounds();
  EXPECT_NEAR(bounds.Left, 1000, 1e-3);
  EXPECT_NEAR(bounds.Top, -500, 1e-3);
  EXPECT_NEAR(bounds.Right, 1015, 1e-3);
  EXPECT_NEAR(bounds.Bottom, -485, 1e-3);
}

TEST(WeldFrontEnd, NormalizeCurveSplitsAFigureEightIntoPositiveLoops) {
  TGeoWelder welder;
  const TGeoCurvePtr loops = welder.NormalizeCurve(Shape({}, {kFigureEight}, 4).get());
  ExpectResult(loops.get(), 2, 50, 4);
  for (int32_t i = 0; i < 2; ++i) ExpectArea(loops->GetContour(i)->GetArea(), 25);
  // A clockwise ring comes out counter-clockwise.
  ExpectResult(welder.NormalizeCurve(Shape({}, {Hole({0, 0, 10, 10})}).get()).get(), 1, 100, 0);
}

TEST(WeldFrontEnd, CombineWithGroupPunchesOutOrJoins) {
  TGeoWelder welder;
  const auto cutter = Shape({{0, 0, 100, 100}});
  auto inside = Shape({{10, 10, 20, 20}}, {}, 11);
  inside->FillStyle = MakeRef<TSharedObj>(nullptr, false);
  const TRef<ISharedObj> style = inside->FillStyle;
  const auto group = Group(std::move(inside), Shape({{200, 0, 300, 50}}, {}, 12), Shape({{50, 0, 150, 100}}, {}, 13));

  const TRef<TCompoundGeo> punched = welder.CombineWithGroup(cutter.get(), group.get(), true);
  ASSERT_EQ(punched->GetCount(), 3);
  EXPECT_EQ(punched->GetCurve(0)->GetContourCount(), 0);  // wholly inside the cutter: empty
  EXPECT_EQ(punched->GetCurve(0)->Color, 11u);
  EXPECT_EQ(punched->GetCurve(0)->FillStyle, style);
  ExpectResult(punched->GetCurve(1), 1, 5000, 12);  // wholly outside: unchanged
  const TRect2D outside = punched->GetCurve(1)->GetBounds();
  for (const auto& [got, want] :
       {std::pair{outside.Left, 200}, {outside.Top, 0}, {outside.Right, 300}, {outside.Bottom, 50}})
    EXPECT_NEAR(got, want, 1e-3);
  ExpectResult(punched->GetCurve(2), 1, 5000, 13);

  const TRef<TCompoundGeo> joined = welder.CombineWithGroup(cutter.get(), group.get(), false);
  ASSERT_EQ(joined->GetCount(), 3);
  ExpectResult(joined->GetCurve(0), 1, 10000, 11);
  ExpectResult(joined->GetCurve(1), 2, 15000, 12);
  ExpectResult(joined->GetCurve(2), 1, 15000, 13);
}

TEST(WeldFrontEnd, PiecesBelowOneWorkUnitDropOutOfTheCutter) {
  // One corner of the cutter holds a step that rounds to nothing in the
  // work square.
  auto cutter = TGeoCurve::Create();
  cutter->BeginUpdate(0);
  for (const TPoint2D& p :
       std::vector<TPoint2D>{{0, 0}, {100, 0}, {std::nextafter(100.0f, 200.0f), 0}, {100, 100}, {0, 100}})
    cutter->AddPoint(p);
  cutter->EndContour(true);
  cutter->EndUpdate();
  ASSERT_EQ(cutter->GetPointCount(), 5);
  TGeoWelder welder;
  const TRef<TCompoundGeo> punched =
      welder.CombineWithGroup(cutter.get(), Group(Shape({{50, 0, 150, 100}})).get(), true);
  ASSERT_EQ(punched->GetCount(), 1);
  ExpectResult(punched->GetCurve(0), 1, 5000, 0);
}

TEST(WeldFrontEnd, RemoveOverlapsCutsEveryMemberByTheLaterOnes) {
  TGeoWelder welder;
  const auto group = Group(Shape({{0, 0, 10, 10}}, {}, 1), Shape({{5, 0, 15, 10}}, {}, 2),
                           Shape({{12, 0, 20, 10}}, {}, 3), Shape({{30, 0, 31, 1}}, {}, 4));
  const TRef<TCompoundGeo> parts = welder.RemoveOverlaps(group.get());
  ASSERT_EQ(parts->GetCount(), 4);
  ExpectResult(parts->GetCurve(0), 1, 50, 1);
  ExpectResult(parts->GetCurve(1), 1, 70, 2);
  ExpectResult(parts->GetCurve(2), 1, 80, 3);
  ExpectResult(parts->GetCurve(3), 1, 1, 4);
}

TEST(WeldFrontEnd, UntanglingKeepsContoursApartOrWeldsThem) {
  TGeoWelder welder;
  const auto twoSquares = Shape({{0, 0, 10, 10}, {5, 5, 15, 15}}, {}, 8);
  const TGeoCurvePtr apart = welder.UntangleCurve(twoSquares.get());
  ASSERT_NE(apart, nullptr);
  EXPECT_EQ(apart->GetContourCount(), 2);
  ExpectArea(apart->GetArea(), 200);
  EXPECT_EQ(apart->Color, 8u);
  const TGeoCurvePtr welded = welder.UntangleAndWeld(twoSquares.get());
  ASSERT_NE(welded, nullptr);
  EXPECT_EQ(welded->GetContourCount(), 1);
  ExpectArea(welded->GetArea(), 175);
  EXPECT_EQ(welded->Color, 8u);
  // The loops of a figure eight: the one turning positively is the outline.
  const TGeoCurvePtr loops = welder.UntangleCurve(Shape({}, {kFigureEight}).get());
  ASSERT_NE(loops, nullptr);
  EXPECT_EQ(loops->GetContourCount(), 1);
  ExpectArea(loops->GetArea(), 25);
}

TEST(WeldFrontEnd, ConicWeightsComeBackAsPlainQuadratics) {
  auto circle = TGeoCurve::Create();
  circle->BeginUpdate(0.0001f);
  circle->AddCircle({0, 0}, 10);
  circle->EndUpdate();
  TGeoWelder welder;
  const TGeoCurvePtr welded = welder.WeldCurve(circle.get());
  ASSERT_NE(welded, nullptr);
  int32_t controls = 0;
  for (const TCurvePt& p : welded->GetPoints()) {
    if (!p.IsControl()) continue;
    ++controls;
    EXPECT_NEAR(p.GetWeight(), 1, 1e-4);  // the weight code's step
  }
  EXPECT_EQ(controls, 4);
  // Four parabolic quarters through the circle's points and control points.
  EXPECT_NEAR(welded->GetArea(), 4 * (50 + 2.0f / 3 * 50), 1e-2);
}

TEST(WeldFrontEnd, LongShallowArcsStayCurved) {
  // The arc's middle runs within 0.12 degrees of its chord, yet lies a whole
  // unit (thousands of work units) off it.
  auto slab = TGeoCurve::Create();
  slab->BeginUpdate(0.0001f);
  slab->AddPoint({0, -100});
  slab->AddPoint({1000, -100});
  slab->AddConic({1000, 0}, {500, 2}, {0, 0}, 1);
  slab->EndContour(true);
  slab->EndUpdate();
  TGeoWelder welder;
  const TGeoCurvePtr welded = welder.WeldCurve(slab.get());
  ASSERT_NE(welded, nullptr);
  EXPECT_NEAR(welded->GetArea(), 100000 + 2.0 / 3 * 1000, 1);
}

TEST(WeldFrontEnd, APieceTooSmallToKeepLeavesItsRingClosed) {
  // A step below the drawing tolerance is left out, yet in a box this small
  // its ends lie hundreds of work units apart.
  constexpr float s = 0.001f;
  constexpr float e = 3e-8f;
  struct TCase {
    const char* Name;
    std::vector<TPoint2D> Points, Plain;
    bool Curved;  // a curve from the last point back to (0, s)
  };
  const TCase cases[] = {
      {"inside a side", {{0, 0}, {s, 0}, {s + e, 0}, {s, s}, {0, s}}, {{0, 0}, {s, 0}, {s, s}, {0, s}}, false},
      {"first", {{0, 0}, {e, 0}, {s, 0}, {s, s}, {0, s}}, {{0, 0}, {s, 0}, {s, s}, {0, s}}, false},
      {"closing the ring", {{0, 0}, {s, 0}, {s, s}, {0, s}, {0, e}}, {{0, 0}, {s, 0}, {s, s}, {0, s}}, false},
      {"before a curve", {{0, 0}, {s, 0}, {s, e}}, {{0, 0}, {s, 0}}, true},
      {"first, with a curve", {{0, e}, {0, 0}, {s, 0}}, {{0, 0}, {s, 0}}, true},
  };
  auto make = [&](const std::vector<TPoint2D>& points, bool curved) {
    auto c = TGeoCurve::Create();
    c->BeginUpdate(0);
    for (const TPoint2D& p : points) c->AddPoint(p);
    if (curved) c->AddConic(points.back(), {s, s}, {0, s}, 1);
    c->EndContour(true);
    c->EndUpdate();
    return c;
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto stepped = make(c.Points, c.Curved);
    const auto plain = make(c.Plain, c.Curved);
    TGeoWelder welder;
    const TGeoCurvePtr expected = welder.WeldCurve(plain.get());
    ASSERT_NE(expected, nullptr);
    // The weld input, the reader of pieces and that of a group's lone rings.
    const TGeoCurvePtr welded = welder.WeldCurve(stepped.get());
    const TGeoCurvePtr member = welder.WeldGroup(Group(make(c.Points, c.Curved)).get(), 0);
    for (const TGeoCurve* w : {welded.get(), member.get()}) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->GetContourCount(), 1);
      EXPECT_NEAR(w->GetArea(), expected->GetArea(), 1e-4 * expected->GetArea());
    }
  }
}

TEST(WeldFrontEnd, InputWithoutClosedContoursGivesNothing) {
  auto open = TGeoCurve::Create();
  open->Closed = false;
  open->BeginUpdate(0.0001f);
  for (const auto& polyline : {std::vector<TPoint2D>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                               std::vector<TPoint2D>{{20, 0}, {30, 0}, {30, 10}}}) {
    for (const TPoint2D& p : polyline) open->AddPoint(p);
    open->EndContour(false);
  }
  open->EndUpdate();
  for (int32_t i = 0; i < open->GetContourCount(); ++i) ASSERT_FALSE(open->GetContour(i)->IsClosed());
  TGeoWelder welder;
  EXPECT_EQ(welder.NormalizeCurve(open.get()), nullptr);
  EXPECT_EQ(welder.WeldCurve(open.get()), nullptr);
  EXPECT_EQ(welder.UntangleCurve(open.get()), nullptr);
  EXPECT_EQ(welder.UntangleAndWeld(open.get()), nullptr);
  EXPECT_EQ(welder.OffsetCurve(open.get(), 1, 1, 0.01f), nullptr);
  EXPECT_EQ(welder.WeldGroup(Group(Shape({}, {{{0, 0}, {5, 5}}})).get(), 0), nullptr);  // a spike only

  EXPECT_EQ(welder.NormalizeCurve(nullptr), nullptr);
  EXPECT_EQ(welder.WeldGroup(nullptr, 0), nullptr);
  const auto empty = TCompoundGeo::Create();
  EXPECT_EQ(welder.WeldGroup(empty.get(), 0), nullptr);
  EXPECT_EQ(welder.CombineWithGroup(Shape({{0, 0, 1, 1}}).get(), empty.get(), true)->GetCount(), 0);
  EXPECT_EQ(welder.RemoveOverlaps(empty.get())->GetCount(), 0);
  EXPECT_EQ(welder.RemoveOverlaps(nullptr), nullptr);
  EXPECT_EQ(welder.OffsetCurve(nullptr, 1, 1, 0.01f), nullptr);
  EXPECT_EQ(welder.OffsetGroup(nullptr, 1, 1, 0.01f), nullptr);
  EXPECT_EQ(welder.OffsetGroup(empty.get(), 1, 1, 0.01f), nullptr);
}

TEST(WeldFrontEnd, AContourWithAPointThatIsNotFiniteIsLeftOut) {
  // NaN hides from the curve's bounds, so the box fits the square alone.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const TGeoCurvePtr curve = Shape({{0, 0, 10, 10}}, {{{20, 0}, {nan, nan}, {30, 10}, {20, 10}}});
  ASSERT_EQ(curve->GetContourCount(), 2);
  TGeoWelder welder;
  ExpectResult(welder.NormalizeCurve(curve.get()).get(), 1, 100, 0);
  ExpectResult(welder.WeldCurve(curve.get()).get(), 1, 100, 0);
  // A member whose only contour is left out adds nothing to an outline.
  const TGeoCurvePtr alone = welder.OffsetGroup(Group(Shape({{0, 0, 10, 10}})).get(), 1, 1, 0.001f);
  ASSERT_TRUE(alone);
  const TGeoCurvePtr outline =
      welder.OffsetGroup(Group(Shape({{0, 0, 10, 10}}), Shape({}, {{{2, 2}, {nan, 3}, {4, 4}}})).get(), 1, 1, 0.001f);
  ExpectResult(outline.get(), 1, alone->GetArea(), 0);
}

TEST(WeldFrontEnd, InputWhosePointsCoincideGivesNothingAndLeavesTheBoxUnfitted) {
  auto dot = TGeoCurve::Create();
  dot->BeginUpdate(0);
  for (int k = 0; k < 3; ++k) dot->AddSmoothPoint({7, 7});
  dot->EndContour(true);
  dot->EndUpdate();
  ASSERT_EQ(dot->GetHullBounds(), (TRect2D{7, 7, 7, 7}));
  TGeoWelder welder;
  EXPECT_EQ(welder.NormalizeCurve(dot.get()), nullptr);
  EXPECT_EQ(welder.WeldCurve(dot.get()), nullptr);
  EXPECT_EQ(welder.UntangleCurve(dot.get()), nullptr);
  EXPECT_EQ(welder.WeldGroup(Group(dot->Clone()).get(), 0), nullptr);
  EXPECT_EQ(welder.OffsetCurve(dot.get(), 1, -1, 0.01f), nullptr);
  EXPECT_EQ(welder.OffsetGroup(Group(dot->Clone()).get(), 1, -1, 0.01f), nullptr);
  EXPECT_EQ(welder.Scale, 1.0);
  // Grown by an outward distance the box has a size, yet nothing closed
  // remains to offset.
  EXPECT_EQ(welder.OffsetCurve(dot.get(), 1, 1, 0.01f), nullptr);
  EXPECT_EQ(welder.OffsetGroup(Group(dot->Clone()).get(), 1, 1, 0.01f), nullptr);
  // The next curve still gets a box of its own.
  ExpectResult(welder.WeldCurve(Shape({{0, 0, 10, 10}}).get()).get(), 1, 100, 0);
  EXPECT_GT(welder.Scale, 1.0);
}

TEST(WeldFrontEnd, TheWorkBoxIsReusedInsideAndRefittedOutside) {
  TGeoWelder welder;
  ExpectResult(welder.WeldCurve(Shape({{0, 0, 10, 10}}).get()).get(), 1, 100, 0);
  const TRect2D box = welder.WorkBox;
  EXPECT_EQ(box, (TRect2D{-20, -20, 30, 30}));
  ExpectResult(welder.WeldCurve(Shape({{2, 2, 6, 5}}).get()).get(), 1, 12, 0);
  EXPECT_EQ(welder.WorkBox, box);
  // Far outside the first box: welded in a box of its own.
  const auto far = Shape({{1e6f, 1e6f, 1e6f + 10, 1e6f + 10}, {1e6f + 5, 1e6f + 5, 1e6f + 15, 1e6f + 15}});
  const TGeoCurvePtr welded = welder.WeldCurve(far.get());
  ASSERT_NE(welded, nullptr);
  EXPECT_EQ(welded->GetContourCount(), 1);
  EXPECT_NEAR(welded->GetArea(), 175, 0.5f);  // singles near 1e6 hold 1/16
  EXPECT_NE(welder.WorkBox, box);
  EXPECT_TRUE(RectWithin(far->GetHullBounds(), welder.WorkBox, 0));
}

TEST(WeldFrontEnd, OffsetCurveGrowsOutlinesAndShrinksHoles) {
  struct TCase {
    const char* Name;
    uint8_t Style;
    float Distance;
    int32_t Contours;
    float Area;
    TRect2D Bounds;
  };
  const float pi = std::numbers::pi_v<float>;
  const TCase cases[] = {
      {"sharp", 1, 10, 1, 120 * 120, {-10, -10, 110, 110}},
      {"round", 3, 10, 1, 120 * 120 - (4 - pi) * 10 * 10, {-10, -10, 110, 110}},
      {"inwards", 3, -10, 1, 80 * 80, {10, 10, 90, 90}},
      // Each corner loses the triangle beyond the line between the legs.
      {"three lines", 2, 10, 1, 120 * 120 - 2 * std::pow(10 - 10 * std::tan(pi / 8), 2.0f), {-10, -10, 110, 110}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGeoWelder welder;
    const TGeoCurvePtr offset =
        welder.OffsetCurve(Shape({{0, 0, 100, 100}}, {}, 0x1000005).get(), c.Style, c.Distance, 0.001f);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->GetContourCount(), c.Contours);
    EXPECT_NEAR(offset->GetArea(), c.Area, 0.5f);
    EXPECT_TRUE(SameRect(offset->GetBounds(), c.Bounds, 0.01f));
    EXPECT_EQ(offset->Color, 0x1000005u);
    EXPECT_EQ(offset->GetMatrix(), TAffineMatrix{});
  }
  // A ring: the outline grows, its hole shrinks and stays a hole; every
  // contour is offset on its own.
  TGeoWelder welder;
  const auto ring = Shape({{0, 0, 100, 100}}, {Hole({30, 30, 70, 70})});
  ExpectResult(welder.OffsetCurve(ring.get(), 1, 5, 0.001f).get(), 2, 110 * 110 - 30 * 30, 0);
  const auto apart = Shape({{0, 0, 10, 10}, {12, 0, 22, 10}});
  ExpectResult(welder.OffsetCurve(apart.get(), 1, 2, 0.001f).get(), 2, 2 * 14 * 14, 0);
  // Holes that close up leave the outline alone.
  ExpectResult(welder.OffsetCurve(ring.get(), 1, 25, 0.001f).get(), 1, 150 * 150, 0);
  // An accuracy coarser than the distance builds nothing.
  EXPECT_EQ(welder.OffsetCurve(ring.get(), 1, 5, 6), nullptr);
}

TEST(WeldFrontEnd, OffsetsOfOutlinesTracedForwardAndBackGoRoundBothTips) {
  auto stroke = TGeoCurve::Create();
  stroke->BeginUpdate(0.0001f);
  stroke->AddPoint({0, 0});
  stroke->AddPoint({100, 0});
  stroke->EndContour(true);
  stroke->EndUpdate();
  TGeoWelder welder;
  // Of no area, it counts as a hole unless marked as traced forward and back.
  EXPECT_EQ(welder.OffsetCurve(stroke.get(), 3, 5, 0.001f), nullptr);
  stroke->DoubledBack = true;
  const TGeoCurvePtr band = welder.OffsetCurve(stroke.get(), 3, 5, 0.001f);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->GetContourCount(), 1);
  EXPECT_NEAR(band->GetArea(), 100 * 10 + std::numbers::pi_v<float> * 5 * 5, 0.2f);
  EXPECT_TRUE(SameRect(band->GetBounds(), {-5, -5, 105, 5}, 0.01f));
}

TEST(WeldFrontEnd, OffsetGroupOutlinesTheWholeGroup) {
  TGeoWelder welder;
  const auto group = Group(Shape({{0, 0, 10, 10}}, {}, 0x1000003), Shape({{12, 0, 22, 10}}, {}, 0x1000004));
  // The members' outlines overlap and weld into one.
  ExpectResult(welder.OffsetGroup(group.get(), 1, 2, 0.001f).get(), 1, 26 * 14, 0x1000003);
  EXPECT_EQ(welder.WorkBox, (TRect2D{-2 - 40, -2 - 40, 24 + 40, 12 + 40}));
  // Below the tolerance: the plain union, in a box fitted afresh.
  ExpectResult(welder.OffsetGroup(group.get(), 1, -0.01f, 0.1f).get(), 2, 200, 0x1000003);
  EXPECT_EQ(welder.WorkBox, (TRect2D{-32, -32, 54, 42}));
  // Inwards the members shrink apart.
  ExpectResult(welder.OffsetGroup(group.get(), 3, -2, 0.001f).get(), 2, 2 * 6 * 6, 0x1000003);
  // A member whose offset vanishes leaves the others and the colour.
  const auto mixed = Group(Shape({{0, 0, 2, 2}}, {}, 0x1000003), Shape({{12, 0, 22, 10}}, {}, 0x1000004));
  ExpectResult(welder.OffsetGroup(mixed.get(), 1, -2, 0.001f).get(), 1, 6 * 6, 0x1000003);
}

}  // namespace
}  // namespace zn::weld
