/*
 * Strokes polylines along two routes and checks that they agree. The first test feeds random and
 * grid polylines to MakeOutline and again, segment by segment, to OutlineSegments, and wants
 * identical points from both. The second drives TPolylineOutline by hand, Load first and Stroke
 * after it, and checks which contours and offsets each step accepts.
 */
#include "geometry/outline/polyline_outline.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "geometry/curve/geo_curve.h"
#include "geometry/geo_curve_test_helpers.h"
#include "geometry/outline/geo_pen_maker.h"

namespace zn {
namespace {

using test::CurveOfPolyline;

TPenParams RoundPen(float halfWidth) {
  TPenParams pen;
  InitPenParams(pen);
  pen.HalfWidth = halfWidth;
  pen.Join = kJoinRound;
  return pen;
}

// The outline the welder builds for the same contour and pen.
TGeoCurvePtr WelderOutline(const TGeoContour& c, const TPenParams& pen, float tol) {
  TGeoPenMaker maker;
  maker.Pen = pen;
  maker.Tolerance = tol;
  const TRect2D hull = c.GetHullBounds();
  // The grid rectangle is the hull grown by its longer side, so a hull of 100 by 40 grows by 100
  // and a flat one still gains height. The second test hands Load the same margin.
  maker.GridRect = RectInflate(hull, std::max(RectWidth(hull), RectHeight(hull)));
  TGeoCurvePtr result = TGeoCurve::Create();
  result->BeginUpdate(tol);
  maker.OutlineSegments(c.GetSegmentList(), *result);
  result->EndUpdate();
  return result;
}

// Random polylines of Count points: floating point in a square of side
// Box, or (Grid) integer points of a Box by Box grid, where points repeat,
// segments run back over each other and corners touch.
std::vector<std::vector<TPoint2D>> RandomPolylines(int seed, int lines, int count, float box, bool grid) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> coord(0, box);
  // Both bounds are inclusive: a Box of 4 gives the cells 0 to 4, 25 points in all, so ten draws
  // repeat some of them often.
  std::uniform_int_distribution<int> cell(0, static_cast<int>(box));
  std::vector<std::vector<TPoint2D>> result(static_cast<size_t>(lines));
  for (std::vector<TPoint2D>& pts : result)
    for (int k = 0; k < count; ++k)
      pts.push_back(grid ? TPoint2D{static_cast<float>(cell(rng)), static_cast<float>(cell(rng))}
                         : TPoint2D{coord(rng), coord(rng)});
  return result;
}

TEST(PolylineOutline, GivesTheWelderOutlinePointForPoint) {
  struct TCase {
    const char* Name;
    bool Grid;
    float Box;
    int Points;
    float HalfWidth;
    float Tol;
  };
  // Tolerances run from far below the half width (2.5 / 400 = 0.00625) to ten times above it (1
  // against 0.1).
  const TCase cases[] = {
      {"random, as the benchmark", false, 100, 20, 2.5f, 2.5f / 400},
      {"random, thin", false, 100, 12, 0.05f, 0.0001f},
      {"random, wide", false, 100, 8, 30, 0.0001f},
      {"random, two points", false, 100, 2, 2.5f, 0.0001f},
      {"random, tolerance above the width", false, 100, 6, 0.1f, 1},
      {"grid, repeats and reversals", true, 4, 10, 0.5f, 0.0001f},
      {"grid, wide", true, 4, 6, 3, 0.0001f},
      {"grid, thin", true, 6, 10, 0.01f, 0.0001f},
  };
  for (const TCase& tc : cases) {
    int seed = 0;
    for (const std::vector<TPoint2D>& pts : RandomPolylines(7, 60, tc.Points, tc.Box, tc.Grid)) {
      // The counter only numbers the polylines for the failure message; the random seed is 7 in
      // each case.
      SCOPED_TRACE(testing::Message() << tc.Name << ", polyline " << seed++);
      const TGeoCurvePtr curve = CurveOfPolyline(pts);
      if (curve->GetContourCount() == 0) continue;
      const TGeoContour& c = *curve->GetContour(0);
      const TPenParams pen = RoundPen(tc.HalfWidth);
      TGeoPenMaker maker;
      const TGeoCurvePtr ours = maker.MakeOutline(c, pen, tc.Tol);
      // Points that all fall together have no stroke.
      if (!ours) continue;
      const TGeoCurvePtr welded = WelderOutline(c, pen, tc.Tol);
      EXPECT_EQ(maker.GetFailureCount(), 0);
      // The points must be equal exactly, with no tolerance, so both routes have to do their
      // rounding alike. A mismatch ends the whole test.
      ASSERT_EQ(ours->GetPoints(), welded->GetPoints());
      // The join arcs' lengths, handed in as made, agree with a measure of
      // the committed points.
      const TGeoCurvePtr measured = ours->MakeWorldCopy();
      for (int32_t i = 0; i < ours->GetContourCount(); ++i) {
        const float length = measured->GetContour(i)->GetLength();
        // The allowance is relative: an outline of length 200 may differ by 0.002.
        EXPECT_NEAR(ours->GetContour(i)->GetLength(), length, 1e-5f * length);
      }
    }
  }
}

TEST(PolylineOutline, TakesPlainPolylinesAndLeavesTheRestToTheWelder) {
  const TGeoCurvePtr zigzag = CurveOfPolyline({{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}});
  auto conic = TGeoCurve::Create();
  conic->Closed = false;
  conic->BeginUpdate(0.0001f);
  conic->AddConic({0, 0}, {10, 10}, {20, 0}, 0.7f);
  conic->AddPoint({30, 0});
  conic->EndUpdate();
  // Corners turning back on themselves: inner pieces that do not cross get
  // a bridge.
  const TGeoCurvePtr hairpin = CurveOfPolyline({{0, 0}, {20, 0}, {40, 0}, {0, 0.5f}, {20, 1}});
  const TSegWelder welder = [] {
    TSegWelder w;
    w.JoinKind = kJoinRound;
    return w;
  }();
  // Loads is the expected result of Load and Strokes that of Stroke; Strokes is not read when
  // Loads is false.
  struct TCase {
    const char* Name;
    const TGeoCurve* Curve;
    float HalfWidth;
    bool Loads;
    bool Strokes;
  };
  const TCase cases[] = {
      {"zigzag", zigzag.get(), 1, true, true},
      {"conic", conic.get(), 1, false, false},
      {"hairpin", hairpin.get(), 2, true, true},
      {"offset below the tolerance", zigzag.get(), 0, true, false},
  };
  for (const TCase& tc : cases) {
    SCOPED_TRACE(tc.Name);
    const TGeoContour& c = *tc.Curve->GetContour(0);
    const TRect2D hull = c.GetHullBounds();
    TPolylineOutline outline;
    ASSERT_EQ(outline.Load(c, RectInflate(hull, std::max(RectWidth(hull), RectHeight(hull)))), tc.Loads);
    if (!tc.Loads) continue;
    // Stroke takes its offset in the scaled units Load has set up, so the scale can be asked for
    // only after loading. A half width of 0 stays 0 at any scale, below the 128 passed beside it.
    const float scale = outline.GetScale();
    EXPECT_EQ(outline.Stroke(tc.HalfWidth * scale, 128, welder), tc.Strokes);
  }
}

}  // namespace
}  // namespace zn
