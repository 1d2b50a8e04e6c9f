// The curve as path figures.
#include <gtest/gtest.h>

#include <cmath>

#include "curve_test_support.h"
#include "curves/base_curve.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/geo_curve_test_helpers.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

using test::CurveOf;
using test::Round;
using test::Sharp;
using test::Start;
using test::TPathOp;
using test::TPathRecorder;

// The square gives a move and four lines, the fourth returning to the start at (100,0) even when
// no Close follows. The curve's Closed flag adds the sixth operation. All points carry the shift
// of 100 from the matrix passed in.
TEST(CurvePaths, FiguresOfSquaresAreClosedWhenTheCurveIs) {
  auto curve = CurveOf(test::Concat({test::Square(0, 0, 10), {Start(Sharp(50, 50), false)}}));
  for (const bool closed : {true, false}) {
    curve->Closed = closed;
    TPathRecorder path;
    const TRef<IMatrix> shift = AffineToIMatrix({100, 0, 1, 0, 0, 1});
    curve->GetPath(path, true, shift.get(), 0.25f);
    // The lone node makes no figure.
    ASSERT_EQ(path.Ops.size(), closed ? 6u : 5u);
    EXPECT_EQ(path.Ops[0].Kind, TPathOp::Move);
    EXPECT_EQ(path.Ops[0].P, (TPoint2D{100, 0}));
    EXPECT_EQ(path.Count(TPathOp::Line), 4);
    EXPECT_EQ(path.Ops[4].P, (TPoint2D{100, 0}));
    EXPECT_EQ(path.Count(TPathOp::Close), closed ? 1 : 0);
  }
}

// Each cubic is evaluated at three inner points, whose distance from the centre must be near the
// radius of 100. The allowed error is the root of the flatness plus 0.01: 0.51 for 0.25 and about
// 0.04 for 0.001.
TEST(CurvePaths, ArcsBecomeCubicsWithinTheFlatness) {
  auto circle = CurveOf(test::Circle(0, 0, 100));
  for (const float flatness : {0.25f, 0.001f}) {
    TPathRecorder path;
    circle->GetPath(path, false, nullptr, flatness);
    ASSERT_GE(path.Count(TPathOp::Cubic), 4);
    EXPECT_EQ(path.Count(TPathOp::Line), 0);
    TPoint2D from = path.Ops[0].P;
    for (const TPathOp& op : path.Ops) {
      if (op.Kind != TPathOp::Cubic) continue;
      for (const float t : {0.25f, 0.5f, 0.75f}) {
        const float s = 1 - t;
        const float x = s * s * s * from.X + 3 * s * s * t * op.C1.X + 3 * s * t * t * op.C2.X + t * t * t * op.P.X;
        const float y = s * s * s * from.Y + 3 * s * s * t * op.C1.Y + 3 * s * t * t * op.C2.Y + t * t * t * op.P.Y;
        EXPECT_NEAR(std::hypot(x, y), 100, std::sqrt(flatness) + 0.01f) << flatness;
      }
      // A cubic operation stores its two control points and its end, so the start has to be
      // carried over from the operation before it.
      from = op.P;
    }
  }
}

// With the curve's Closed flag off, the open contour is skipped and allClosed reports it; with the
// flag on, both contours give closed figures.
TEST(CurvePaths, FillPathLeavesOpenContoursOut) {
  auto curve =
      CurveOf(test::Concat({test::Square(0, 0, 10), {Start(Sharp(20, 0), false), Sharp(30, 0), Sharp(30, 10)}}));
  curve->Closed = false;
  TPathRecorder path;
  bool allClosed = true;
  curve->GetFillPath(path, allClosed, false, nullptr, 0.25f);
  EXPECT_FALSE(allClosed);
  EXPECT_EQ(path.Count(TPathOp::Move), 1);
  EXPECT_EQ(path.Count(TPathOp::Close), 1);

  curve->Closed = true;
  TPathRecorder all;
  // allClosed enters as false from the call above, so this also shows that the method sets it to
  // true itself.
  curve->GetFillPath(all, allClosed, false, nullptr, 0.25f);
  EXPECT_TRUE(allClosed);
  EXPECT_EQ(all.Count(TPathOp::Move), 2);
  EXPECT_EQ(all.Count(TPathOp::Close), 2);
}

// The rectangle lies far from the arc, which is then drawn as two lines through its node instead
// of as cubics. The empty point at the end of the expected list is the unset point of the Close
// operation.
TEST(CurvePaths, ArcsOutsideTheRectangleBecomeTheirControlPolygon) {
  // Node 1's arc runs (5,0) .. (10,0) .. (10,5).
  auto curve = CurveOf({Start(Sharp(0, 0), false), Round(10, 0, 0.5f, 0.5f, 1), Sharp(10, 10)});
  TPathRecorder outside;
  curve->GetPathInRect(outside, {100, 100, 200, 200}, false, nullptr, true, 0.25f);
  std::vector<TPoint2D> points;
  for (const TPathOp& op : outside.Ops) points.push_back(op.P);
  EXPECT_EQ(points, (std::vector<TPoint2D>{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {}}));  // then Close
  EXPECT_EQ(outside.Count(TPathOp::Cubic), 0);

  TPathRecorder inside;
  // The rectangle now covers the arc, but the fourth argument's filter looks at the contour, which
  // is open, so nothing is drawn. The recorder stays empty and can be used again for the call
  // without the filter.
  curve->GetPathInRect(inside, {0, 0, 20, 20}, true, nullptr, true, 0.25f);
  EXPECT_TRUE(inside.Ops.empty());  // closed contours only
  curve->GetPathInRect(inside, {0, 0, 20, 20}, false, nullptr, true, 0.25f);
  EXPECT_GE(inside.Count(TPathOp::Cubic), 1);
}

}  // namespace
}  // namespace zn
