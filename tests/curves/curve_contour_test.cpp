// Contours: pieces from the records, segments with their tags, bounds,
// areas, lengths, the centroid and the geometric curve made from them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "curve_test_support.h"
#include "curves/base_curve.h"
#include "geometry/curve/geo_curve.h"
#include "support/pi.h"

namespace zn {
namespace {

using test::CurveOf;
using test::ExpectPtNear;
using test::Round;
using test::Sharp;
using test::Start;

using zn::test::kPi;

// The table walks position indexes: an even index 2i is the corner piece at node i, an odd 2i + 1
// the straight piece after it. Node 1's slider 0.5 on a side of length 10 puts its arc start at 10
// - 0.5 * 10 = 5, so piece 1 ends at (5,0) and piece 2 runs on from there to (10,5).
TEST(CurveContour, PiecesFollowSlidersAndWeights) {
  // Open: sharp (0,0); rounded corner at (10,0) with sliders 0.5; sharp
  // (10,10) whose straight piece to a node 5e-5 away does not exist.
  auto curve =
      CurveOf({Start(Sharp(0, 0), false), Round(10, 0, 0.5f, 0.5f, 0.7f), Sharp(10, 10), Sharp(10, 10.00005f)});
  const TBaseContour& c = *curve->GetContour(0);
  struct {
    int32_t PosIndex;
    bool Exists;
    TPoint2D Start, End;
    bool IsLine;
  } const cases[] = {
      {0, false, {}, {}, true},           {1, true, {0, 0}, {5, 0}, true}, {2, true, {5, 0}, {10, 5}, false},
      {3, true, {10, 5}, {10, 10}, true}, {4, false, {}, {}, true},        {5, false, {}, {}, true},
      {7, false, {}, {}, true},  // no next node after an open end
  };
  for (const auto& k : cases) {
    // The parity of the index picks the getter and the halved index names the node, so 7 asks for
    // the straight piece after node 3, the last one.
    const auto s =
        k.PosIndex % 2 ? c.GetStraightSpline(k.PosIndex / 2, false) : c.GetCornerSpline(k.PosIndex / 2, false);
    const auto seg =
        k.PosIndex % 2 ? c.GetStraightSegment(k.PosIndex / 2, false) : c.GetCornerSegment(k.PosIndex / 2, false);
    // The spline and the segment form must agree on whether a piece exists. These are ASSERTs
    // because the checks below dereference both results.
    ASSERT_EQ(s.has_value(), k.Exists) << k.PosIndex;
    ASSERT_EQ(seg != nullptr, k.Exists) << k.PosIndex;
    if (!k.Exists) continue;
    EXPECT_EQ(s->Tag, k.PosIndex);
    EXPECT_EQ(s->IsLine, k.IsLine) << k.PosIndex;
    ExpectPtNear(s->StartPt, k.Start);
    ExpectPtNear(s->EndPt, k.End);
    EXPECT_EQ(seg->IsLine, k.IsLine) << k.PosIndex;
    EXPECT_EQ(seg->PosTag, k.PosIndex);
  }
  // Pieces 1, 2 and 3 remain; sharp corners and the too short straight piece leave no empty
  // entries in the list.
  EXPECT_EQ(c.GetSplineList(false).size(), 3u);
  // 5 + arc + 5, and nothing for the piece that does not exist.
  EXPECT_NEAR(c.GetLength(), 10 + c.GetCornerSpline(1, false)->GetLength(0, 1), 0.01f);
}

// Each triple is the piece's position index, then the tags of its start and end. A node i at an
// end gives 2i, so node 2 gives 4. The chamfer starts at a slider point instead of at a node,
// which shows as -2. Pieces 1 and 5 are absent because the conic takes up both sides next to node
// 0, and piece 4 because node 2 is sharp.
TEST(CurveContour, SegmentTagsNameTheNodesAtTheirEnds) {
  // Closed: a conic control point (sliders 1), a half-rounded node and a
  // sharp one.
  auto curve = CurveOf({Start(Round(0, 0, 1, 1, 1), true), Round(10, 0, 0.3f, 0, 0), Sharp(10, 10)});
  TQRSegment* chain = curve->GetContour(0)->GetSegmentChain(false);
  std::vector<std::array<int32_t, 3>> tags;
  // The tags are copied out here, as the segments are gone after FreeChain; the closed test has to
  // come before that call too.
  for (TQRSegment* s : TQRSegment::ChainToList(chain)) tags.push_back({s->PosTag, s->StartTag, s->EndTag});
  EXPECT_TRUE(TQRSegment::IsClosedChain(chain));
  TQRSegment::FreeChain(chain);
  const std::vector<std::array<int32_t, 3>> expected = {
      {0, 4, 2},   // the conic runs from node 2 to node 1
      {2, -2, 2},  // node 1's chamfer from its slider point to itself
      {3, 2, 4},
  };
  EXPECT_EQ(tags, expected);
}

// An axis without extent gets 0.1 added at both ends, so that 5 becomes 4.9 to 5.1. Both contours
// of the first curve lie on the same point, so their union still has no size.
TEST(CurveContour, BoundsOfALonePointAreWidenedToATenthOnEachSide) {
  auto curve = CurveOf({Start(Sharp(5, 5), false), Start(Sharp(5, 5), false)});
  EXPECT_EQ(curve->GetBounds(), (TRect2D{4.9f, 4.9f, 5.1f, 5.1f}));
  // A level line is flat in Y alone: X keeps its exact 0 to 10 while Y is widened.
  auto line = CurveOf({Start(Sharp(0, 5), false), Sharp(10, 5)});
  EXPECT_EQ(line->GetLocalBounds(), (TRect2D{0, 4.9f, 10, 5.1f}));
  EXPECT_EQ(line->GetContour(0)->GetLocalBounds(), (TRect2D{0, 5, 10, 5}));  // contours are not widened
}

// The matrix lists the offset first and then the four factors, so this one doubles both axes.
// Lengths grow by 2 (40 to 80) and areas by 2 * 2 (100 to 400), while the local measures ignore
// the matrix. The centroid is in world units: local (5,5) becomes (10,10).
TEST(CurveContour, MeasuresOfASquareAndACircle) {
  const TAffineMatrix scale{0, 0, 2, 0, 0, 2};
  auto square = CurveOf(test::Square(0, 0, 10), &scale);
  const TBaseContour& s = *square->GetContour(0);
  EXPECT_FLOAT_EQ(s.GetLocalArea(), 100);
  EXPECT_FLOAT_EQ(s.GetArea(), 400);
  EXPECT_FLOAT_EQ(s.GetLocalLength(), 40);
  EXPECT_FLOAT_EQ(s.GetLength(), 80);
  EXPECT_EQ(s.GetCentroid(), (TPoint2D{10, 10}));
  EXPECT_EQ(s.GetBounds(), (TRect2D{0, 0, 20, 20}));

  auto circle = CurveOf(test::Circle(0, 0, 10));
  const TBaseContour& c = *circle->GetContour(0);
  EXPECT_NEAR(c.GetArea(), kPi * 100, 0.05f);
  EXPECT_NEAR(c.GetLength(), 2 * kPi * 10, 0.01f);
  const TRect2D b = circle->GetBounds();
  EXPECT_NEAR(b.Left, -10, 1e-4f);
  EXPECT_NEAR(b.Bottom, 10, 1e-4f);
  // Control bounds come from the node points, here the corners of the square around the circle, so
  // they can be compared exactly, unlike the bounds of the arcs above.
  EXPECT_EQ(circle->GetControlBounds(), (TRect2D{-10, -10, 10, 10}));
  const TRect2D moved = circle->GetTransformedBounds({100, 0, 1, 0, 0, 1}, true);
  EXPECT_NEAR(moved.Left, 90, 1e-4f);
  EXPECT_NEAR(moved.Right, 110, 1e-4f);
}

// The matrix has determinant 1 * 2 - 0.5 * 0 = 2, so the circle's world area is about 628. Area,
// length and bounds are compared within tolerances, which leaves room for a different form of the
// arcs.
TEST(CurveContour, GeometricCurveHasTheSameShape) {
  const TAffineMatrix m{3, 4, 1, 0.5f, 0, 2};
  auto curve = CurveOf(
      test::Concat({test::Circle(0, 0, 10), {Start(Sharp(20, 0), false), Round(30, 0, 0.5f, 0.5f, 1), Sharp(30, 10)}}),
      &m);
  curve->Color = 9;
  // The curve's own flag is cleared to show that it is carried over apart from the contours'
  // flags: contour 0 stays closed although the curve is not.
  curve->Closed = false;
  TGeoCurvePtr geo = curve->CreateGeoCurve();
  ASSERT_EQ(geo->GetContourCount(), 2);
  EXPECT_TRUE(geo->GetContour(0)->Closed);
  EXPECT_FALSE(geo->GetContour(1)->Closed);
  EXPECT_FALSE(geo->Closed);
  EXPECT_EQ(geo->Color, 9u);
  EXPECT_EQ(geo->GetMatrix(), m);
  EXPECT_NEAR(geo->GetContour(0)->GetArea(), curve->GetContour(0)->GetArea(), 0.5f);
  EXPECT_NEAR(geo->GetContour(1)->GetLength(), curve->GetContour(1)->GetLength(), 0.05f);
  const TRect2D a = geo->GetBounds(), b = curve->GetBounds();
  EXPECT_NEAR(a.Left, b.Left, 0.01f);
  EXPECT_NEAR(a.Bottom, b.Bottom, 0.01f);
}

}  // namespace
}  // namespace zn
