// Positions, hit tests, nearest points, crossings, ranges and segment lists
// of geometric curves.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curve/geo_curve.h"
#include "geometry/geo_curve_test_helpers.h"

namespace zn {
namespace {

using test::CurveOfCircle;
using test::CurveOfPolyline;
using test::CurveOfRect;
using test::ExpectPointNear;
using test::kCos45;

// The expected codes separate four outcomes: 0 for a point far from the curve, 1 for one near it
// but not inside, 2 for one in a filled interior and 3 for one within the radius of the outline.
// The outline wins over the interior: with radius 1, (0, 5.5) on the square's left edge gives 3,
// while (5, 5) gives 2.
TEST(GeoCurveHitTest, ReportsOutsideNearInsideAndOutline) {
  auto square = CurveOfRect({0, 0, 10, 10});
  auto open = CurveOfPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  auto unfilled = CurveOfRect({0, 0, 10, 10});
  unfilled->Filled = false;
  struct {
    const char* Name;
    const TGeoCurve* Curve;
    TPoint2D Pt;
    float Radius;
    int32_t Expected;
  } const cases[] = {
      {"far outside", square.get(), {30, 5}, 1, 0},
      {"inside filled closed", square.get(), {5, 5}, 0, 2},
      {"inside with radius", square.get(), {5, 5}, 1, 2},
      {"on the outline", square.get(), {10, 5}, 1, 3},
      {"on the closing line", square.get(), {0, 5.5f}, 1, 3},
      {"on the outline without radius", square.get(), {10.5f, 5}, 0, 1},
      {"just outside", square.get(), {10.5f, 5}, 0.1f, 1},
      {"inside open contour", open.get(), {5, 5}, 0, 1},
      {"inside unfilled", unfilled.get(), {5, 5}, 0, 1},
  };
  for (const auto& k : cases) EXPECT_EQ(k.Curve->HitTest(k.Pt, 1, k.Radius), k.Expected) << k.Name;
}

TEST(GeoCurveHitTest, HolesAreOutsideAndCirclesAreInside) {
  auto c = CurveOfRect({0, 0, 100, 100});
  c->BeginUpdate(0.0001f);
  c->AddCircle({50, 50}, 20);
  c->EndUpdate();
  EXPECT_EQ(c->HitTest({50, 50}, 1, 0), 1);  // inside the hole
  EXPECT_EQ(c->HitTest({10, 50}, 1, 0), 2);
  EXPECT_EQ(c->HitTest({50, 30.2f}, 1, 0.5f), 3);
  auto circle = CurveOfCircle({0, 0}, 10);
  // The quarter conics join on the axes, so the axis points line up with those joints. (7, 7) is
  // 9.9 from the centre: beyond the straight chord between two joints, since 7 + 7 > 10, yet
  // inside the arc, so a test against chords would fail here.
  for (TPoint2D p : {TPoint2D{0, 0}, TPoint2D{7, 7}, TPoint2D{-9.5f, 0}, TPoint2D{0, 9.9f}, TPoint2D{0, -9.9f}})
    EXPECT_EQ(circle->HitTest(p, 0.01f, 0), 2) << p.X << "," << p.Y;
  EXPECT_EQ(circle->HitTest({7.2f, 7.2f}, 0.01f, 0), 1);
}

// A position is the index of the point that keys a segment plus the fraction run along that
// segment. In an open contour point 0 keys nothing, so the first line is keyed by 1. Length 20 is
// 10 into the second line's 20, which gives 2.5.
TEST(GeoCurvePosition, ParamAndLengthFollowTheKeyRule) {
  auto c = CurveOfPolyline({{0, 0}, {10, 0}, {10, 20}});
  const TGeoContour& contour = *c->GetContour(0);
  EXPECT_FLOAT_EQ(contour.GetLength(), 30);
  EXPECT_FLOAT_EQ(contour.GetParamAtLength(5), 1.5f);
  EXPECT_FLOAT_EQ(contour.GetParamAtLength(20), 2.5f);
  EXPECT_FLOAT_EQ(contour.GetParamAtLength(0), 1);
  // The true fraction is 0.999995, but it is capped at 0.999, so the position stays below the next
  // whole number, which would name another key.
  EXPECT_FLOAT_EQ(contour.GetParamAtLength(29.9999f), 2.999f);
  EXPECT_FLOAT_EQ(contour.GetParamAtLength(45), 2.999f);  // beyond: last key + 0.999
  EXPECT_FLOAT_EQ(contour.GetLengthAt(1.5f), 5);
  EXPECT_FLOAT_EQ(contour.GetLengthAt(2.25f), 15);
  EXPECT_FLOAT_EQ(contour.GetLengthAt(9), 30);

  // In a closed contour the closing line, keyed by the first point, comes first.
  auto square = CurveOfRect({0, 0, 10, 10});
  const TGeoContour& sq = *square->GetContour(0);
  EXPECT_FLOAT_EQ(sq.GetParamAtLength(5), 0.5f);
  EXPECT_FLOAT_EQ(sq.GetParamAtLength(15), 1.5f);
  EXPECT_FLOAT_EQ(sq.GetLengthAt(1.5f), 15);

  auto circle = CurveOfCircle({0, 0}, 10);
  const TGeoContour& ci = *circle->GetContour(0);
  // The circle is stored as points 0 to 7, its four conics keyed by the control points 1, 3, 5 and
  // 7, and the last conic ends at point 0. The largest position is therefore 7.999, and the middle
  // of the first quarter is 1.5.
  EXPECT_FLOAT_EQ(ci.GetParamAtLength(1000), 7.999f);
  const float quarter = ci.GetLength() / 4;
  EXPECT_NEAR(ci.GetParamAtLength(quarter / 2), 1.5f, 1e-3f);
  EXPECT_NEAR(ci.GetLengthAt(ci.GetParamAtLength(2.5f * quarter)), 2.5f * quarter, 1e-3f);
}

TEST(GeoCurvePosition, PointAtTheEndOfAConicIsItsEndPoint) {
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(0.0001f);
  c->AddPoint({0, 0});
  c->AddPoint({10, 0});
  c->AddControlPoint({20, 0}, kCos45);
  c->AddPoint({20, 10});
  c->EndUpdate();
  const TGeoContour& contour = *c->GetContour(0);
  TPoint2D p, t;
  contour.GetPointAt(1.5f, p, t);
  EXPECT_EQ(p, (TPoint2D{5, 0}));
  // The tangent is not a unit vector: on a line it is the whole step from start to end, here (10,
  // 0) - (0, 0).
  EXPECT_EQ(t, (TPoint2D{10, 0}));
  // The last point ends the conic and keys nothing: the end stays on the
  // contour instead of jumping to the origin.
  for (float at : {3.0f, 3.5f, 40.0f}) {
    contour.GetPointAt(at, p, t);
    ExpectPointNear(p, {20, 10}, 1e-5f);
    EXPECT_NEAR(t.X, 0, 1e-5f);
    EXPECT_GT(t.Y, 0);
  }
  EXPECT_NEAR(contour.GetCurvatureAt(3), 0.1f, 1e-3f);  // radius 10
  EXPECT_EQ(contour.GetCurvatureAt(1.5f), 0);
  contour.GetPointAt(-2, p, t);  // before the start: the first point keys nothing
  EXPECT_EQ(p, (TPoint2D{}));
}

TEST(GeoCurveSearch, NearestPointOverAllContours) {
  auto c = CurveOfRect({0, 0, 10, 10});
  c->BeginUpdate(0.0001f);
  c->AddCircle({30, 5}, 5);
  c->EndUpdate();
  float param, best = 100, nx, ny;
  // The value passed as best is a limit on input and the squared distance on output: (30, 12) is 2
  // away from (30, 10), reported as 4. The position counts points over the whole curve, so the
  // circle's points follow the rectangle's four.
  ASSERT_TRUE(c->FindNearest({30, 12}, param, best, nx, ny));
  EXPECT_NEAR(nx, 30, 1e-3f);
  EXPECT_NEAR(ny, 10, 1e-3f);
  EXPECT_NEAR(best, 4, 1e-3f);
  EXPECT_NEAR(param, 7.9999f, 1e-4f);  // the end of the conic keyed by point 7

  best = 100;
  ASSERT_TRUE(c->FindNearest({-1, 4}, param, best, nx, ny));
  EXPECT_FLOAT_EQ(param, 0.6f);  // the closing line from (0, 10) to (0, 0)
  EXPECT_FLOAT_EQ(best, 1);

  // Nothing lies within the limit, so the search fails, sets the position to -1 and leaves the
  // limit as it was.
  best = 0.5f;
  EXPECT_FALSE(c->FindNearest({50, 50}, param, best, nx, ny));
  EXPECT_EQ(param, -1);
  EXPECT_EQ(best, 0.5f);
}

TEST(GeoCurveSearch, LineCrossingNearestToTheLineStart) {
  auto c = CurveOfRect({0, 0, 10, 10});
  const TGeoContour& contour = *c->GetContour(0);
  // The crossing nearest to the first argument is taken, so swapping the ends changes the answer:
  // the edge at y = 0 is keyed by point 1, the edge at y = 10 by point 3.
  EXPECT_FLOAT_EQ(contour.FindLineCrossing({5, -5}, {5, 20}), 1.5f);
  EXPECT_FLOAT_EQ(contour.FindLineCrossing({5, 20}, {5, -5}), 3.5f);
  // No crossing: the nearest point to A.
  EXPECT_FLOAT_EQ(contour.FindLineCrossing({12, 4}, {20, 4}), 2.4f);
  // The start of a closed path is where a vertical line through the middle
  // first meets it from above.
  EXPECT_FLOAT_EQ(contour.GetStartParam(nullptr), 1.5f);
  auto open = CurveOfPolyline({{0, 0}, {10, 0}});
  EXPECT_FLOAT_EQ(open->GetContour(0)->GetStartParam(nullptr), 1);
}

TEST(GeoCurveSearch, RangesAtALevel) {
  auto c = CurveOfCircle({0, 0}, 10);
  c->BeginUpdate(0.0001f);
  c->AddRect({20, -2, 30, 2});
  c->EndUpdate();
  float lo, hi;
  // The range spans both contours and does not show the gap between the circle's right side at 10
  // and the rectangle's left side at 20.
  ASSERT_TRUE(c->GetXRangeAtY(0, lo, hi));
  EXPECT_NEAR(lo, -10, 1e-3f);
  EXPECT_NEAR(hi, 30, 1e-3f);
  ASSERT_TRUE(c->GetYRangeAtX(6, lo, hi));
  EXPECT_NEAR(lo, -8, 1e-3f);
  EXPECT_NEAR(hi, 8, 1e-3f);
  EXPECT_FALSE(c->GetXRangeAtY(50, lo, hi));
}

TEST(GeoCurveSegments, ListsLeaveOutAnEmptyClosingLine) {
  auto c = CurveOfRect({0, 0, 10, 10});
  const TGeoContour& contour = *c->GetContour(0);
  const TQRSegmentList segments = contour.GetSegmentList();
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(segments.back()->StartPt, (TPoint2D{0, 10}));  // the closing line comes last
  EXPECT_EQ(segments.back()->EndPt, (TPoint2D{0, 0}));
  EXPECT_EQ(contour.GetSplineList().size(), 4u);
  EXPECT_EQ(contour.GetFirstSegmentIndex(), 0);
  EXPECT_EQ(contour.GetLastSegmentIndex(), 3);

  // Points stored on top of each other through the raw point array.
  TGeoCurveHeader h;
  TCurvePtArray pts;
  CurveOfPolyline({{0, 0}, {10, 0}, {0, 0}})->SaveHeader(h, pts);
  // The contour's last point equals its first, so a closing line would run from (0, 0) to (0, 0).
  // Both lists hold just the two lines that have a length.
  h.Closed = 1;
  auto doubled = TGeoCurve::CreateFromHeader(h, pts);
  EXPECT_EQ(doubled->GetContour(0)->GetSegmentList().size(), 2u);
  EXPECT_EQ(doubled->GetContour(0)->GetLocalSplineList().size(), 2u);
}

TEST(GeoCurveSegments, ConicsComeOutAsConicSegmentsInWorldCoordinates) {
  const TAffineMatrix m = test::Translation(100, 0);
  auto c = CurveOfCircle({0, 0}, 10, &m);
  const TGeoContour& contour = *c->GetContour(0);
  const TQRSegmentList world = contour.GetSegmentList();
  ASSERT_EQ(world.size(), 4u);
  EXPECT_FALSE(world[0]->IsLine);
  EXPECT_EQ(world[0]->StartPt, (TPoint2D{100, -10}));
  EXPECT_EQ(contour.GetSegment(1)->CtrlPt, (TPoint2D{110, -10}));
  EXPECT_EQ(contour.GetLocalSegment(1)->CtrlPt, (TPoint2D{10, -10}));
  EXPECT_EQ(contour.GetSegment(2), nullptr);  // ends a conic, keys nothing
  const TQRSplineList local = contour.GetLocalSplineList();
  EXPECT_EQ(local[3].EndPt, (TPoint2D{0, -10}));
  EXPECT_NEAR(local[3].Weight, kCos45, 1e-4f);
}

// A conic's derivative at its start is 2w(C - P0), and likewise at its end, so weight 0 leaves no
// direction at either one. The curve then covers nothing but its chord, which a line describes
// just as well.
TEST(GeoCurveSegments, ConicWithoutSpeedAtAnEndBecomesALineSegment) {
  auto c = TGeoCurve::Create();
  c->Closed = false;
  c->BeginUpdate(0.0001f);
  c->AddPoint({0, 0});
  c->AddControlPoint({5, 5}, 0);  // stored weight 0: no speed at either end
  c->AddPoint({10, 0});
  c->EndUpdate();
  const TQRSegmentList segments = c->GetContour(0)->GetSegmentList();
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_TRUE(segments[0]->IsLine);
}

}  // namespace
}  // namespace zn
