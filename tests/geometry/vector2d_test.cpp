/*
 * Pins down the conventions of the plane geometry functions with small inputs whose answers can be
 * worked out by hand: rounding, signs of sides and distances, inclusive borders, and the answers
 * for degenerate input. Most functions are independent of one another. The running nearest scans
 * are different, because they keep the best result so far in the caller's variables, so the order
 * of those calls matters. The polygon tests also check functions against each other, by splitting
 * a closed path and adding up the parts.
 */
#include "geometry/vector2d.h"
#include "support/pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace zn {
namespace {

using std::numbers::pi;
using zn::test::kPi;

TEST(Conversion, RoundingAndRectangleForms) {
  // Halves go to the lower whole number: 2.5 becomes 2 and -2.5 becomes -3. That is neither
  // rounding away from zero nor rounding to even, and the rectangle form below does the same with
  // 0.5 and 1.5.
  EXPECT_EQ(RoundPoint2D({2.5f, -2.5f}), (TPoint{2, -3}));
  EXPECT_EQ(Rect2DToRect({0.5f, 1.5f, 2.6f, -0.4f}), (TRect{0, 1, 3, 0}));
  EXPECT_EQ(RectFromPts({3, -1}, {1, 2}), (TRect2D{1, -1, 3, 2}));
  const TRect2D r{1, 2, 4, 8};
  // The TGPRectF form holds width and height in place of the far corner, so right 4 and bottom 8
  // become 3 and 6.
  EXPECT_EQ(Rect2DToGPRect(r), (TGPRectF{1, 2, 3, 6}));
  EXPECT_EQ(GPRectToRect2D(Rect2DToGPRect(r)), r);
  EXPECT_EQ(RectToRect2D({-1, 2, 3, 4}), (TRect2D{-1, 2, 3, 4}));
}

TEST(Vectors, DegenerateInputsStaySafe) {
  // A zero vector has no direction to stretch, so it comes back as zero instead of dividing by its
  // length.
  EXPECT_EQ(VecSetLength({0, 0}, 5), (TPoint2D{0, 0}));
  EXPECT_EQ(VecSetLength({3, 4}, 10), (TPoint2D{6, 8}));
  EXPECT_EQ(VecCosAngle({0, 0}, {1, 0}), 0.0f);
  EXPECT_EQ(PtOffsetSide({1, 1}, {0, 0}, 3), (TPoint2D{1, 1}));
  // The offset goes to the right of the direction, towards negative Y for +X, and the direction's
  // length of 2 has no influence on it.
  EXPECT_EQ(PtOffsetSide({0, 0}, {2, 0}, 3), (TPoint2D{0, -3}));
  EXPECT_EQ(VecCross({1, 2}, {3, 4}), -2.0f);
  EXPECT_EQ(VecMix({0, 0}, {4, 8}, 0.25f), VecLerp({0, 0}, {4, 8}, 0.25f));
  EXPECT_FLOAT_EQ(VecAngleBetween({1, 0}, {0, 1}), kPi / 2);
}

TEST(Angles, DifferenceAndNearestEquivalent) {
  // The result is the first angle minus the second, brought to the short way round: 0.2 - 2 pi
  // becomes 0.2. Swapping the arguments flips the sign.
  EXPECT_NEAR(AngleDiff(0.1f, 2 * kPi - 0.1f), 0.2f, 1e-6f);
  EXPECT_NEAR(AngleDiff(2 * kPi - 0.1f, 0.1f), -0.2f, 1e-6f);
  float a = 3 * kPi / 2;
  // The angle is changed in place by a full turn: 3 pi / 2 becomes -pi / 2, which lies nearer to
  // 0.
  MakeAngleNear(0, a);
  EXPECT_NEAR(a, -kPi / 2, 1e-6f);
}

TEST(Angles, SameDirectionWithinDegrees) {
  auto dir = [](double deg) {
    return TPoint2D{static_cast<float>(std::cos(deg * pi / 180)), static_cast<float>(std::sin(deg * pi / 180))};
  };
  EXPECT_TRUE(VecSameDirectionDeg(dir(0), dir(4), 5));
  EXPECT_FALSE(VecSameDirectionDeg(dir(0), dir(6), 5));
  EXPECT_FALSE(VecSameDirectionDeg(dir(0), dir(180), 5));
  // Opposite directions count as parallel here, whereas the same-direction test above refuses
  // them.
  EXPECT_TRUE(VecAlmostParallel(dir(0), dir(180), 0.99f));
  EXPECT_FALSE(VecAlmostParallel(dir(0), dir(90), 0.5f));
}

TEST(Rectangles, AlgebraAndTolerances) {
  const TRect2D a{0, 0, 10, 10};
  const TRect2D far{20, 20, 30, 30};
  // Rectangles that don't meet give an invalid rectangle, so the result must be tested with
  // RectIsValid before use. Zero width is also invalid, as {1, 0, 1, 5} shows.
  EXPECT_FALSE(RectIsValid(RectIntersect(a, far)));
  EXPECT_EQ(RectIntersect(a, {5, -5, 15, 5}), (TRect2D{5, 0, 10, 5}));
  EXPECT_EQ(RectUnion(a, far), (TRect2D{0, 0, 30, 30}));
  EXPECT_FALSE(RectIsValid({1, 0, 1, 5}));
  // The border belongs to the rectangle, and the last argument widens it on the outside.
  EXPECT_TRUE(PtInRect2D({10, 0}, a, 0));
  EXPECT_FALSE(PtInRect2D({10.5f, 0}, a, 0));
  EXPECT_TRUE(PtInRect2D({10.5f, 0}, a, 0.5f));
  EXPECT_TRUE(RectsOverlap({10, 10, 0, 0}, {5, 5, 6, 6}, 0));  // reversed corners
  EXPECT_TRUE(RectsOverlap(a, {10, 0, 12, 1}, 0));             // touching
  EXPECT_FALSE(RectsOverlap(a, {11, 0, 12, 1}, 0.5f));
  // The gap between the rectangles is exactly 1, so a tolerance of 1 closes it and 0.5 doesn't.
  EXPECT_TRUE(RectsOverlap(a, {11, 0, 12, 1}, 1));
  // Here the last argument is an inner margin that the first rectangle must keep from the second.
  // It keeps exactly 1, so 1.5 fails.
  EXPECT_TRUE(RectWithin({1, 1, 9, 9}, a, 1));
  EXPECT_FALSE(RectWithin({1, 1, 9, 9}, a, 1.5f));
  EXPECT_EQ(RectNormalize({5, 6, 1, 2}), (TRect2D{1, 2, 5, 6}));
  EXPECT_EQ(RectIncludePt(a, {-1, 12}), (TRect2D{-1, 0, 10, 12}));
  EXPECT_EQ(RectDiagonal({0, 0, 3, 4}), 5.0f);
  EXPECT_TRUE(RectIsZero({}));
  EXPECT_TRUE(IsIntRectEmpty({0, 0, 0, 5}));
  EXPECT_TRUE(SameRect(a, {0.25f, 0, 10, 9.75f}, 0.25f));
  EXPECT_FALSE(SameRect(a, {0.25f, 0, 10, 9.75f}, 0.125f));
}

TEST(Lines, DegenerateLinesHaveFixedAnswers) {
  const TPoint2D a{1, 1}, p{4, 5};
  // With both ends equal there is no direction to project on, and a fixed huge parameter is
  // returned. The distances fall back to the distance from A: P is (3, 4) away, giving 25 squared
  // and 5 plain.
  EXPECT_EQ(LineProjectParam(a, a, p), 2147483648.0f);
  EXPECT_EQ(LineDistSqr(a, a, p), 25.0f);
  EXPECT_EQ(LineSignedDist(a, a, p), 5.0f);
  // Unlike the distance functions, this one refuses a line without direction, even for the point
  // itself and a tolerance of 100.
  EXPECT_FALSE(PtNearLine(a, a, a, 100));
  EXPECT_EQ(NearestPtOnSegment(a, a, p), a);
}

TEST(Lines, DistancesProjectionsAndSides) {
  const TPoint2D a{0, 0}, b{10, 0};
  // The value is a cross product, 10 * 2 - 0 * 5 = 20, so it scales with the length of the line
  // and isn't a distance.
  EXPECT_EQ(LineSide(a, b, {5, 2}), 20.0f);
  EXPECT_TRUE(PtOnLeft(a, b, {5, 2}));
  // The sign is opposite to that of LineSide: a point on the right has a positive distance.
  EXPECT_EQ(LineSignedDist(a, b, {5, -2}), 2.0f);
  EXPECT_EQ(LineDistSqr(a, b, {5, -2}), 4.0f);
  // The parameter isn't clamped and 1.5 lies beyond B, while the nearest-point functions below
  // stop at the ends.
  EXPECT_EQ(LineProjectParam(a, b, {15, 3}), 1.5f);
  EXPECT_EQ(NearestPtOnSegment(a, b, {15, 3}), b);
  EXPECT_EQ(NearestPtOnSegment(a, b, {-5, 3}), a);
  EXPECT_EQ(SegmentDist(a, b, {13, 4}), 5.0f);
  // The line is taken as endless, so X = 50 still counts as near although B is at 10.
  EXPECT_TRUE(PtNearLine(a, b, {50, 0.5f}, 1));
  // Left turn needs both legs, right turn either.
  EXPECT_TRUE(PtLeftOfCorner(a, b, {10, 10}, {5, 1}));
  EXPECT_FALSE(PtLeftOfCorner(a, b, {10, 10}, {11, 1}));
  EXPECT_TRUE(PtLeftOfCorner(a, b, {10, -10}, {11, 1}));
}

TEST(Lines, RunningNearestScans) {
  // Best holds a squared distance. It is lowered by successful calls and carried into the next, so
  // the expectations below depend on the call order.
  float best = 100, t = -1, nx = 0, ny = 0;
  EXPECT_TRUE(UpdateNearestPtOnSegment({0, 0}, {10, 0}, {4, 3}, best, t, nx, ny));
  EXPECT_EQ(best, 9.0f);
  EXPECT_FLOAT_EQ(t, 0.4f);
  EXPECT_FALSE(UpdateNearestPtOnSegment({0, 6}, {10, 6}, {4, 3}, best, t, nx, ny));  // a tie is no improvement
  EXPECT_FALSE(UpdateNearestPtOnSegment({20, 0}, {30, 0}, {4, 3}, best, t, nx, ny));  // box rejection
  EXPECT_TRUE(UpdateNearestPtOnSegment({4, 4}, {4, 4}, {4, 3}, best, t, nx, ny));    // point segment
  EXPECT_EQ(best, 1.0f);
  // A segment of no length reports parameter 0, overwriting the 0.4 from before.
  EXPECT_EQ(t, 0.0f);

  float bestD = 100, x = 0, y = 0;
  EXPECT_TRUE(UpdateNearestOnSegment(bestD, x, y, 0, 0, 10, 0, 4, 3));
  EXPECT_EQ(bestD, 9.0f);
  EXPECT_EQ(x, 4.0f);
  EXPECT_TRUE(UpdateNearestOnSegment(bestD, x, y, 2, 2, 2, 2, 2, 3));  // point segment
  EXPECT_EQ(bestD, 1.0f);
  EXPECT_FALSE(UpdateNearestOnSegment(bestD, x, y, 0, 10, 10, 10, 4, 3));

  float perp = 100;
  EXPECT_TRUE(UpdatePerpDistSqr({0, 0}, {10, 0}, {5, 2}, perp));
  // The squared cross product 20 * 20 = 400 is divided by the squared length plus 0.001. The
  // result differs from 4 by about 4e-5, more than the tolerance allows, so the added term is part
  // of what is tested.
  EXPECT_NEAR(perp, 400.0 / 100.001, 1e-5);
  // The point lies on the line at distance 0 and would win, but its projection falls outside the
  // segment.
  EXPECT_FALSE(UpdatePerpDistSqr({0, 0}, {10, 0}, {12, 0}, perp));  // projects beyond B
}

TEST(Intersections, ParallelAndEndpointCases) {
  double t = 0, u = 0;
  EXPECT_FALSE(SegmentsIntersectParams({0, 0}, {1, 0}, {0, 1}, {1, 1}, t, u));
  // Parallel segments set both parameters to -1, which can't be mistaken for a hit between 0 and
  // 1.
  EXPECT_EQ(t, -1.0);
  EXPECT_EQ(u, -1.0);
  EXPECT_TRUE(SegmentsIntersectParams({0, 0}, {1, 0}, {1, -1}, {1, 1}, t, u));
  EXPECT_EQ(t, 1.0);
  EXPECT_EQ(u, 0.5);
  EXPECT_TRUE(LinesIntersectParamsD({0, 0}, {1, 0}, {3, -1}, {3, 1}, t, u));
  EXPECT_EQ(t, 3.0);

  float ft = 7, fu = 7;
  EXPECT_FALSE(LinesIntersectParams({0, 0}, {1, 0}, {0, 1}, {1, 1}, ft, fu));
  // Unlike the segment form above, this one leaves the outputs untouched when the lines are
  // parallel.
  EXPECT_EQ(ft, 7.0f);
  TPoint2D pt;
  EXPECT_TRUE(SegmentsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}, pt));
  EXPECT_EQ(pt, (TPoint2D{1, 1}));
  // The endless lines would cross at (1.5, 1.5), but that is beyond the end of both segments.
  EXPECT_FALSE(SegmentsIntersect({0, 0}, {1, 1}, {3, 0}, {2, 1}, pt));

  float x, y;
  // A point is written even though the result is false, so callers must use the return value to
  // learn whether the lines really cross.
  EXPECT_FALSE(LineIntersectXY(x, y, 0, 0, 1, 0, 2, 4, 3, 4));
  EXPECT_EQ(x, 1.0f);  // midpoint of the two first points
  EXPECT_EQ(y, 2.0f);
  EXPECT_TRUE(LineIntersectXY(x, y, 0, 0, 2, 2, 0, 2, 2, 0));
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1.0f);
}

TEST(Intersections, Rays) {
  TPoint2D pt{};
  EXPECT_TRUE(RaysIntersect({0, 0}, {1, 0}, {10, 0}, {0, 1}, pt));  // first ray along the chord
  // The plain crossing of the two lines would be (10, 0). When a ray runs along the chord between
  // the starting points, the middle of the chord is returned instead.
  EXPECT_EQ(pt, (TPoint2D{5, 0}));
  EXPECT_TRUE(RaysIntersect({0, 0}, {1, 1}, {10, 0}, {-1, 1}, pt));
  EXPECT_EQ(pt, (TPoint2D{5, 5}));
  pt = {9, 9};
  // The lines do cross, at (5, -5), but behind both starting points. The preset (9, 9) shows that
  // neither failure writes a point.
  EXPECT_FALSE(RaysIntersect({0, 0}, {-1, 1}, {10, 0}, {1, 1}, pt));  // diverging
  EXPECT_FALSE(RaysIntersect({0, 0}, {0, 1}, {10, 0}, {0, 1}, pt));   // parallel
  EXPECT_EQ(pt, (TPoint2D{9, 9}));
}

TEST(Clipping, CohenSutherland) {
  const TRect2D r{0, 0, 10, 10};
  TPoint2D p1{2, 3}, p2{8, 9};
  EXPECT_TRUE(ClipSegmentToRect(r, p1, p2));
  EXPECT_EQ(p1, (TPoint2D{2, 3}));
  EXPECT_EQ(p2, (TPoint2D{8, 9}));
  p1 = {-5, 1};
  p2 = {-1, 9};
  // Both ends lie left of the rectangle, so no part of the segment can be inside.
  EXPECT_FALSE(ClipSegmentToRect(r, p1, p2));
  p1 = {-5, 5};
  p2 = {15, 5};
  // Both ends are outside on opposite sides, and each is moved to the border in place.
  EXPECT_TRUE(ClipSegmentToRect(r, p1, p2));
  EXPECT_EQ(p1, (TPoint2D{0, 5}));
  EXPECT_EQ(p2, (TPoint2D{10, 5}));
  p1 = {5, -5};
  p2 = {5, 20};
  EXPECT_TRUE(ClipSegmentToRect(r, p1, p2));
  EXPECT_EQ(p1, (TPoint2D{5, 0}));
  EXPECT_EQ(p2, (TPoint2D{5, 10}));
}

TEST(Miter, StraightAndNearlyReversedCorners) {
  // A straight corner has no crossing of shifted legs, so the point is simply moved sideways.
  // Positive distances go to the left here, the opposite of PtOffsetSide.
  EXPECT_EQ(MiterPoint({0, 0}, {5, 0}, {10, 0}, 2), (TPoint2D{5, 2}));
  const TPoint2D square = MiterPoint({0, 0}, {10, 0}, {10, 10}, 1);
  EXPECT_NEAR(square.X, 9, 1e-5);
  EXPECT_NEAR(square.Y, 1, 1e-5);
  // A turn of almost 180 degrees is treated as 0.9 pi: the shift along the
  // leg is tan(0.45 pi) times the distance, not unbounded.
  const TPoint2D sharp = MiterPoint({0, 0}, {10, 0}, {0, 0.001f}, 1);
  // tan(0.45 pi) is about 6.314, which puts X near 3.686.
  EXPECT_NEAR(sharp.X, 10 - std::tan(0.45 * pi), 1e-3);
  EXPECT_NEAR(sharp.Y, 1, 1e-5);
}

TEST(Polygons, QuadrantsAndWinding) {
  // Each half-axis belongs to the quadrant that starts there counter-clockwise, and the centre
  // itself belongs to quadrant 0. Ties thus have one answer, which the counts further down need in
  // order to add up.
  EXPECT_EQ(PtQuadrant({0, 0}, 0, 0), 0);
  EXPECT_EQ(PtQuadrant({1, 0}, 0, 0), 0);
  EXPECT_EQ(PtQuadrant({0, 1}, 0, 0), 1);
  EXPECT_EQ(PtQuadrant({-1, 0}, 0, 0), 2);
  EXPECT_EQ(PtQuadrant({0, -1}, 0, 0), 3);
  // Two points enclose nothing, even though (5, 5) lies on the edge between them.
  EXPECT_FALSE(PtInPolygon({{0, 0}, {10, 10}}, 5, 5));
  const TPoint2DArray ccw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const TPoint2DArray cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  EXPECT_TRUE(PtInPolygon(ccw, 5, 5));
  EXPECT_TRUE(PtInPolygon(cw, 5, 5));
  EXPECT_FALSE(PtInPolygon(ccw, 15, 5));
  // A diagonal step across the quadrants around the point.
  EXPECT_TRUE(PtInPolygon({{-1, -1}, {1, 1}, {-1, 1}}, -0.5f, 0.5f));
  EXPECT_FALSE(PtInPolygon({{-1, -1}, {1, 1}, {-1, 1}}, 0.5f, -0.5f));
  // Quarter turns: four per counter-clockwise turn around the point.
  EXPECT_EQ(PolygonQuarterTurns(ccw, 5, 5), 4);
  EXPECT_EQ(PolygonQuarterTurns(cw, 5, 5), -4);
  EXPECT_EQ(PolygonQuarterTurns(ccw, 15, 5), 0);
  const TPoint2DArray twice{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // Going round twice counts twice, so the result tells how often a path winds and not merely
  // whether it does.
  EXPECT_EQ(PolygonQuarterTurns(twice, 5, 5), 8);
}

// Open paths and passages across the half-line right of the point give the
// polygon's count piece by piece, also for vertices and edges that lie
// exactly on the point's axes (small whole-number grids make such ties).
TEST(Polygons, PathCountsAddUpToThePolygonCount) {
  // The constant seed repeats the same cases on each run.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coord(-3, 3);
  for (int trial = 0; trial < 2000; ++trial) {
    TPoint2DArray pts(static_cast<size_t>(3 + trial % 6));
    for (TPoint2D& p : pts) p = {static_cast<float>(coord(rng)), static_cast<float>(coord(rng))};
    const float x = static_cast<float>(coord(rng)), y = static_cast<float>(coord(rng));
    const int32_t count = PolygonQuarterTurns(pts, x, y);
    const size_t cut = pts.size() / 2;
    // Both halves contain the vertex at the cut, and the second also returns to the first vertex.
    // With five points they are 0, 1, 2 and 2, 3, 4, 0, so no edge is lost or counted twice.
    TPoint2DArray first(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(cut) + 1);
    TPoint2DArray second(pts.begin() + static_cast<std::ptrdiff_t>(cut), pts.end());
    second.push_back(pts.front());
    EXPECT_EQ(PolylineQuarterTurns(first, x, y) + PolylineQuarterTurns(second, x, y), count);
    int32_t passages = 0;
    for (size_t k = 0; k < pts.size(); ++k) passages += RightRayPassages(pts[k], pts[(k + 1) % pts.size()], x, y);
    // One passage across the half-line to the right stands for a full turn, hence four quarter
    // turns.
    EXPECT_EQ(4 * passages, count);
  }
  EXPECT_EQ(RightRayPassages({5, -1}, {5, 1}, 0, 0), 1);
  EXPECT_EQ(RightRayPassages({5, 1}, {5, -1}, 0, 0), -1);
  EXPECT_EQ(RightRayPassages({-5, -1}, {-5, 1}, 0, 0), 0);  // left of the point
  EXPECT_EQ(PolylineQuarterTurns(TPoint2DArray{{1, 0}}, 0, 0), 0);
}

TEST(Polygons, AreasAndTriangles) {
  const TPoint2DArray sq{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  float area = 0;
  // The edge areas are signed and their sum is the enclosed area, positive for this
  // counter-clockwise square.
  for (size_t i = 0; i < sq.size(); ++i) area += EdgeArea(sq[i], sq[(i + 1) % sq.size()]);
  EXPECT_EQ(area, 100.0f);
  // A parabola edge over the chord (0,0)-(2,0) with control point (1,2)
  // encloses 4/3 with the chord.
  EXPECT_NEAR(QuadEdgeArea({0, 0}, {1, -2}, {2, 0}) + EdgeArea({2, 0}, {0, 0}), 4.0 / 3, 1e-6);
  EXPECT_EQ(TriangleArea({0, 0}, {4, 0}, {0, 3}), 6.0f);
  EXPECT_TRUE(PtInTriangle({0, 0}, {4, 0}, {0, 4}, {1, 1}));
  EXPECT_TRUE(PtInTriangle({0, 0}, {4, 0}, {0, 4}, {2, 2}));  // on the border
  EXPECT_FALSE(PtInTriangle({0, 0}, {4, 0}, {0, 4}, {3, 3}));
}

TEST(Polygons, CornerAngles) {
  // Triangle S, O, T with the angle at T = (0,0) between the rays to O and S.
  const TPoint2D s{10, 0}, o{10, 10}, t{0, 0};
  // The angle isn't limited by the side S-O: (20, 5) is outside the triangle but between the two
  // rays.
  EXPECT_TRUE(PtInCornerAngle(s, o, t, {20, 5}));
  EXPECT_TRUE(PtInCornerAngle(s, o, t, {5, 5}));  // on line O-T
  EXPECT_FALSE(PtInCornerAngle(s, o, t, {5, 8}));
  EXPECT_FALSE(PtInCornerAngle(s, o, t, {5, -1}));
  EXPECT_TRUE(PtInCornerAngle(o, s, t, {20, 5}));  // either orientation
  // A second control triangle reaching into the angle, and one lying behind.
  EXPECT_TRUE(TriangleInCornerAngle(s, o, t, {6, 3}, {12, 4}));
  EXPECT_FALSE(TriangleInCornerAngle(s, o, t, {-5, -1}, {-8, -3}));
  EXPECT_FALSE(TriangleInCornerAngle(s, o, t, {3, 8}, {2, 9}));
}

TEST(QuadBezier, PointsTangentsAndSplit) {
  const TPoint2D p0{0, 0}, p1{1, 2}, p2{2, 0};
  EXPECT_EQ(QuadBezierPoint(p0, p1, p2, 0.5f), (TPoint2D{1, 1}));
  // The arguments are interleaved: the parameter stands between the X and Y of the control point.
  EXPECT_EQ(QuadBezierPointRef(p0.X, p0.Y, p1.X, 0.5f, p1.Y, p2.X, p2.Y), (TPoint2D{1, 1}));
  // The tangent isn't normalised. At the start it is twice the first leg, 2 * (1, 2) = (2, 4).
  EXPECT_EQ(QuadBezierTangent(p0, p1, p2, 0), (TPoint2D{2, 4}));
  EXPECT_EQ(QuadBezierTangent(p0, p1, p2, 1), (TPoint2D{2, -4}));
  TPoint2D a0, a1, a2, b0, b1, b2;
  QuadBezierSplit(p0, p1, p2, 0.5f, a0, a1, a2, b0, b1, b2);
  EXPECT_EQ(a2, b0);
  EXPECT_EQ(a2, QuadBezierPoint(p0, p1, p2, 0.5f));
  // Each half runs from 0 to 1 by itself, so the middle of the first half is 0.25 on the whole
  // curve.
  EXPECT_EQ(QuadBezierPoint(a0, a1, a2, 0.5f), QuadBezierPoint(p0, p1, p2, 0.25f));
  EXPECT_EQ(QuadBezierPoint(b0, b1, b2, 0.5f), QuadBezierPoint(p0, p1, p2, 0.75f));
}

}  // namespace
}  // namespace zn
