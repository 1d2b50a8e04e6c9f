#include "geometry/conic/conic_utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::CircleArcCubic;
using test::CirclePt;
using test::ExpectPointNear;
using test::kCos45;
using test::kPi;

// The quarter of the unit circle from (1, 0) to (0, 1).
const TPoint2D kQ0{1, 0}, kQ1{1, 1}, kQ2{0, 1};

void ExpectOnUnitCircle(const TPoint2D& p, float tol) { EXPECT_NEAR(VecLength(p), 1, tol) << p.X << ", " << p.Y; }

// ---- Evaluation -------------------------------------------------------------------

TEST(ConicEvaluation, QuarterCircleLiesOnTheCircle) {
  EXPECT_EQ(ConicPoint(kQ0, kQ1, kQ2, 0, kCos45), kQ0);
  EXPECT_EQ(ConicPoint(kQ0, kQ1, kQ2, 1, kCos45), kQ2);
  for (float t = 0.1f; t < 1; t += 0.1f) ExpectOnUnitCircle(ConicPoint(kQ0, kQ1, kQ2, t, kCos45), 1e-6f);
  ExpectPointNear(ConicPoint(kQ0, kQ1, kQ2, 0.5f, kCos45), CirclePt(kPi / 4), 1e-6f);
  EXPECT_EQ(ConicMidPoint(kQ0, kQ1, kQ2, kCos45), ConicPoint(kQ0, kQ1, kQ2, 0.5f, kCos45));
  // Weight 1 is the quadratic Bezier.
  EXPECT_EQ(ConicPoint(kQ0, kQ1, kQ2, 0.25f, 1), QuadBezierPoint(kQ0, kQ1, kQ2, 0.25f));
}

TEST(ConicEvaluation, DerivativesMatchDifferences) {
  const TPoint2D p0{0, 0}, p1{3, 5}, p2{7, 1};
  for (float w : {0.4f, 1.0f, 2.5f}) {
    for (float t : {0.1f, 0.5f, 0.85f}) {
      const float h = 1e-3f;
      const TPoint2D a = ConicPoint(p0, p1, p2, t - h, w), b = ConicPoint(p0, p1, p2, t + h, w);
      ExpectPointNear(ConicDeriv(p0, p1, p2, t, w), VecScale(VecSub(b, a), 1 / (2 * h)), 2e-2f, "first");
      const TPoint2D da = ConicDeriv(p0, p1, p2, t - h, w), db = ConicDeriv(p0, p1, p2, t + h, w);
      ExpectPointNear(ConicDeriv2(p0, p1, p2, t, w), VecScale(VecSub(db, da), 1 / (2 * h)), 5e-2f, "second");
    }
  }
}

TEST(ConicEvaluation, CurvatureAndRadiusOfACircle) {
  for (float t : {0.0f, 0.3f, 1.0f}) {
    EXPECT_NEAR(ConicCurvature(kQ0, kQ1, kQ2, t, kCos45), 1, 1e-5f);
    EXPECT_NEAR(ConicRadius(kQ0, kQ1, kQ2, t, kCos45), 1, 1e-5f);
    EXPECT_NEAR(ConicCurvature(kQ2, kQ1, kQ0, t, kCos45), -1, 1e-5f);  // clockwise
  }
  // A straight conic: no curvature, and no finite radius (0 stands for it).
  EXPECT_EQ(ConicCurvature({0, 0}, {1, 0}, {2, 0}, 0.5f, 1), 0);
  EXPECT_EQ(ConicRadius({0, 0}, {1, 0}, {2, 0}, 0.5f, 1), 0);
  EXPECT_EQ(ConicCurvature({1, 1}, {1, 1}, {1, 1}, 0.5f, 1), 0);
}

// ---- Splitting --------------------------------------------------------------------

TEST(ConicSplitting, HalvesOfAQuarterCircle) {
  TPoint2D a[3], b[3], c[3], d[3];
  float wa, wb, wc, wd;
  ConicSplitHalf(kQ0, kQ1, kQ2, kCos45, a[0], a[1], a[2], b[0], b[1], b[2], wa, wb);
  ConicSplit(kQ0, kQ1, kQ2, 0.5f, kCos45, c[0], c[1], c[2], d[0], d[1], d[2], wc, wd);
  const float half = std::sqrt((kCos45 + 1) / 2);
  EXPECT_NEAR(half, 0.9238795f, 1e-6f);
  for (float w : {wa, wb, wc, wd}) EXPECT_NEAR(w, half, 1e-6f);
  for (int i = 0; i < 3; ++i) {
    ExpectPointNear(a[i], c[i], 1e-6f);
    ExpectPointNear(b[i], d[i], 1e-6f);
  }
  // Each half is an eighth of the circle: weight cos 22.5 degrees, points on it.
  EXPECT_NEAR(wa, std::cos(kPi / 8), 1e-6f);
  ExpectOnUnitCircle(ConicPoint(a[0], a[1], a[2], 0.3f, wa), 1e-6f);
  ExpectOnUnitCircle(ConicPoint(b[0], b[1], b[2], 0.7f, wb), 1e-6f);
}

TEST(ConicSplitting, SplitAtTheEndsCollapsesOnePart) {
  TPoint2D a[3], b[3];
  float wa, wb;
  ConicSplit(kQ0, kQ1, kQ2, 0, kCos45, a[0], a[1], a[2], b[0], b[1], b[2], wa, wb);
  EXPECT_TRUE(a[0] == kQ0 && a[1] == kQ0 && a[2] == kQ0);
  EXPECT_EQ(wa, 0);
  EXPECT_TRUE(b[0] == kQ0 && b[1] == kQ1 && b[2] == kQ2);
  EXPECT_EQ(wb, kCos45);
  ConicSplit(kQ0, kQ1, kQ2, 1, kCos45, a[0], a[1], a[2], b[0], b[1], b[2], wa, wb);
  EXPECT_TRUE(a[0] == kQ0 && a[1] == kQ1 && a[2] == kQ2);
  EXPECT_TRUE(b[0] == kQ2 && b[1] == kQ2 && b[2] == kQ2);
  EXPECT_EQ(wb, 0);
}

TEST(ConicSplitting, UnevenSplitAndSubSegmentStayOnTheCircle) {
  TPoint2D a[3], b[3];
  float wa, wb;
  ConicSplit(kQ0, kQ1, kQ2, 0.3f, kCos45, a[0], a[1], a[2], b[0], b[1], b[2], wa, wb);
  ExpectPointNear(a[2], ConicPoint(kQ0, kQ1, kQ2, 0.3f, kCos45), 0);
  EXPECT_EQ(a[2], b[0]);
  for (float t : {0.2f, 0.6f}) {
    ExpectOnUnitCircle(ConicPoint(a[0], a[1], a[2], t, wa), 1e-6f);
    ExpectOnUnitCircle(ConicPoint(b[0], b[1], b[2], t, wb), 1e-6f);
  }
  // A circular sub-arc from angle u to v has weight cos((v - u) / 2).
  TPoint2D s, c, e;
  float ws;
  ConicSubSegment(kQ0, kQ1, kQ2, 0.2f, 0.7f, kCos45, s, c, e, ws);
  ExpectPointNear(s, ConicPoint(kQ0, kQ1, kQ2, 0.2f, kCos45), 1e-6f);
  ExpectPointNear(e, ConicPoint(kQ0, kQ1, kQ2, 0.7f, kCos45), 1e-6f);
  const float u = std::atan2(s.Y, s.X), v = std::atan2(e.Y, e.X);
  EXPECT_NEAR(ws, std::cos((v - u) / 2), 1e-5f);
  ExpectOnUnitCircle(ConicPoint(s, c, e, 0.4f, ws), 1e-5f);
  // The open-ended forms use the exact split.
  ConicSubSegment(kQ0, kQ1, kQ2, 0.3f, 1, kCos45, s, c, e, ws);
  ExpectPointNear(s, b[0], 1e-6f);
  ExpectPointNear(c, b[1], 1e-6f);
  EXPECT_NEAR(ws, wb, 1e-6f);
  // Parallel end tangents (a straight conic) give a line: midpoint, weight 0.
  ConicSubSegment({0, 0}, {2, 0}, {4, 0}, 0.25f, 0.75f, 1, s, c, e, ws);
  EXPECT_EQ(ws, 0);
  ExpectPointNear(c, VecLerp(s, e, 0.5f), 1e-6f);
}

// A heavy conic whose ends (nearly) meet runs out along one line and comes
// back; its middle parts have nearly parallel end tangents, yet they must
// still reach exactly as far as the conic does.
TEST(ConicSplitting, SubSegmentsOfAConicThatDoublesBackReachItsTip) {
  const TPoint2D p0{-980.599365f, -438.601257f}, p1{-679.55127f, -830.828003f}, p2{-980.599548f, -438.601257f};
  constexpr float kW = 10;
  const TPoint2D tip = ConicPoint(p0, p1, p2, 0.5f, kW);
  const struct {
    float T0, T1;
  } ranges[] = {{1.0f / 3, 2.0f / 3}, {0.2f, 0.9f}, {0.45f, 0.55f}, {0.1f, 0.5f}};
  auto reachOf = [&](const TPoint2D& p) { return VecLength(VecSub(p, p0)); };
  for (const auto& r : ranges) {
    TPoint2D s, c, e;
    float ws;
    ConicSubSegment(p0, p1, p2, r.T0, r.T1, kW, s, c, e, ws);
    float reach = 0;
    for (int i = 0; i <= 1000; ++i) reach = std::max(reach, reachOf(ConicPoint(s, c, e, i / 1000.0f, ws)));
    EXPECT_NEAR(reach, reachOf(tip), 0.01f) << r.T0 << " " << r.T1;
  }
}

TEST(ConicSplitting, SplitParamBalancesTheLegs) {
  EXPECT_FLOAT_EQ(ConicSplitParam(kQ0, kQ1, kQ2, kCos45), 0.5f);
  EXPECT_FLOAT_EQ(ConicSplitParam({0, 0}, {100, 0}, {100, 0.0001f}, 1), 0.97f);
  EXPECT_FLOAT_EQ(ConicSplitParam({5, 5}, {5, 5}, {5, 5}, 1), 0.5f);
}

// ---- Cubics -------------------------------------------------------------------------

TEST(ConicCubics, QuarterCircleToCubicAndBack) {
  TCubicBezier b;
  ConicToCubic(kQ0, kQ1, kQ2, kCos45, b);
  const float k = 4 * kCos45 / (3 * (kCos45 + 1));
  ExpectPointNear(b.P1, {1, k}, 1e-6f);
  ExpectPointNear(b.P2, {k, 1}, 1e-6f);
  ExpectOnUnitCircle(BezierPointAt(b, 0.5f), 1e-3f);
  TPoint2D s, c, e;
  float w;
  ASSERT_TRUE(ConicFromCubic(b, s, c, e, w));
  EXPECT_TRUE(s == kQ0 && e == kQ2);
  ExpectPointNear(c, kQ1, 1e-5f);
  EXPECT_NEAR(w, kCos45, 0.01f);
  EXPECT_LT(ConicCubicDeviation(s, c, e, w, b), 1e-5f);
  // A clearly wrong weight deviates; weights below 0.1 are not estimated.
  EXPECT_GT(ConicCubicDeviation(s, c, e, 1.5f, b), 1e-3f);
  EXPECT_EQ(ConicCubicDeviation(s, c, e, 0.05f, b), 0);
  // A raised parabola has an area ratio of 2/3: weight about 1.
  BezierFromQuadratic({0, 0}, {2, 3}, {4, 0}, b);
  ASSERT_TRUE(ConicFromCubic(b, s, c, e, w));
  EXPECT_NEAR(w, 1, 0.01f);
  // End tangents pointing apart never meet.
  EXPECT_FALSE(ConicFromCubic(test::Cubic({0, 0}, {-1, 1}, {3, 1}, {2, 0}), s, c, e, w));
}

TEST(ConicCubics, MergePairRestoresTheQuarterCircle) {
  TPoint2D a[3], b[3], c;
  float wa, wb, w;
  ConicSplitHalf(kQ0, kQ1, kQ2, kCos45, a[0], a[1], a[2], b[0], b[1], b[2], wa, wb);
  ASSERT_TRUE(ConicMergePair(a[0], a[1], a[2], b[1], b[2], wa, wb, c, w));
  ExpectPointNear(c, kQ1, 1e-5f);
  EXPECT_NEAR(w, kCos45, 0.01f);
  // Halves of a 160-degree arc: the inward end tangents are less than 30
  // degrees from parallel, too far round for one conic.
  const test::TArcConic arc = test::CircleArcConic(0, 160 * kPi / 180);
  ConicSplitHalf(arc.P0, arc.P1, arc.P2, arc.W, a[0], a[1], a[2], b[0], b[1], b[2], wa, wb);
  EXPECT_FALSE(ConicMergePair(a[0], a[1], a[2], b[1], b[2], wa, wb, c, w));
}

// ---- Areas and weights ------------------------------------------------------------------

TEST(ConicAreas, ParabolaAreaIsTwoThirdsOfTheTriangle) {
  const TPoint2D p0{1, 2}, p1{4, 7}, p2{8, 3};
  EXPECT_NEAR(ConicArea(p0, p1, p2, 1), 2.0f / 3 * TriangleArea(p0, p1, p2) + EdgeArea(p0, p2), 1e-5f);
  // The quarter circle's segment between arc and chord: pi/4 - 1/2.
  EXPECT_NEAR(ConicArea(kQ0, kQ1, kQ2, kCos45) + EdgeArea(kQ2, kQ0), kPi / 4 - 0.5f, 2e-3f);
}

TEST(ConicAreas, WeightTablesAtTheirLimits) {
  EXPECT_EQ(AreaFactor(0), 0);
  EXPECT_FLOAT_EQ(AreaFactor(7), 0.956769645f);
  EXPECT_FLOAT_EQ(AreaFactor(100), 0.956769645f);
  EXPECT_EQ(AreaToWeight(1, 1e-21), 0);
  EXPECT_FLOAT_EQ(AreaToWeight(0.99, 1), 6);
  // The two tables invert each other.
  for (float w : {0.3f, 0.7f, 1.0f, 2.0f, 4.5f}) EXPECT_NEAR(AreaToWeight(AreaFactor(w), 1), w, 0.01f * w) << w;
  EXPECT_NEAR(AreaFactor(1), 2.0f / 3, 1e-3f);
}

TEST(ConicAreas, WeightFromShoulderAndThroughPoint) {
  const TPoint2D arcMid = CirclePt(kPi / 4);
  EXPECT_NEAR(WeightFromShoulder(kQ0, kQ1, kQ2, arcMid), kCos45, 1e-5f);
  EXPECT_EQ(WeightFromShoulder(kQ0, {0.5f, 0.5f}, kQ2, arcMid), 0);  // control on the chord
  EXPECT_EQ(WeightFromShoulder(kQ0, kQ1, kQ2, {1, 1}), 0);           // shoulder at the corner

  EXPECT_NEAR(ConicWeightThrough(kQ0, kQ1, kQ2, arcMid), kCos45, 1e-6f);
  EXPECT_NEAR(ConicWeightThrough(kQ0, kQ1, kQ2, {0.75f, 0.25f}), 0, 1e-7f);  // on the chord
  EXPECT_EQ(ConicWeightThrough(kQ0, kQ1, kQ2, {1.5f, -0.5f}), -1);           // chord line, beyond
  EXPECT_EQ(ConicWeightThrough({0, 0}, {1, 0}, {2, 0}, {1, 1}), -1);         // flat triangle
}

// ---- Lengths and bounds -------------------------------------------------------------------

TEST(ConicLengths, QuarterCircleAndLine) {
  EXPECT_NEAR(ConicLength(kQ0, kQ1, kQ2, 0, 1, kCos45), kPi / 2, 1e-5f);
  EXPECT_NEAR(ConicLength(kQ0, kQ1, kQ2, 0, 0.5f, kCos45), kPi / 4, 1e-5f);
  EXPECT_NEAR(ConicLengthTo(kQ0, kQ1, kQ2, 1, kCos45), kPi / 2, 1e-3f);
  EXPECT_NEAR(ConicLength({0, 0}, {1, 1}, {2, 2}, 0, 1, 1), 2 * std::sqrt(2.0f), 1e-5f);
}

TEST(ConicBoundsTest, ExtremesInsideTheArc) {
  EXPECT_EQ(ConicBounds(kQ0, kQ1, kQ2, kCos45), (TRect2D{0, 0, 1, 1}));
  EXPECT_EQ(ConicExtremeParamX(kQ0, kQ1, kQ2, kCos45), -1);
  // A quarter circle of radius sqrt 2 around (0, -1): apex at (0, sqrt 2 - 1).
  const TPoint2D a0{-1, 0}, a1{0, 1}, a2{1, 0};
  EXPECT_FLOAT_EQ(ConicExtremeParamY(a0, a1, a2, kCos45), 0.5f);
  const TRect2D r = ConicBounds(a0, a1, a2, kCos45);
  EXPECT_FLOAT_EQ(r.Left, -1);
  EXPECT_FLOAT_EQ(r.Right, 1);
  EXPECT_NEAR(r.Bottom, std::sqrt(2.0f) - 1, 1e-6f);
  EXPECT_EQ(r.Top, 0);
  // A control point on the chord between the ends: the ends' bounds.
  EXPECT_EQ(ConicBounds({0, 0}, {1, 1}, {3, 3}, 0.8f), (TRect2D{0, 0, 3, 3}));
  EXPECT_EQ(ConicHullBounds(a0, a1, a2), (TRect2D{-1, 0, 1, 1}));
}

TEST(ConicBoundsTest, ParamOfTangentDirection) {
  EXPECT_NEAR(ConicParamOfDirection(kQ0, kQ1, kQ2, {-1, 1}, kCos45), 0.5f, 1e-6f);
  EXPECT_NEAR(ConicParamOfDirection(kQ0, kQ1, kQ2, {0, 1}, kCos45), 0, 1e-6f);
  EXPECT_EQ(ConicParamOfDirection(kQ0, kQ1, kQ2, {1, 1}, kCos45), -1);
}

// ---- Implicit equation ----------------------------------------------------------------------

TEST(ConicImplicitTest, QuarterCircleAndChord) {
  double a, b, c, d, e;
  ConicImplicitCoeffs(kQ0, kQ1, kQ2, kCos45, a, b, c, d, e);
  // -(x^2 + 2x + y^2), x and y measured from (1, 0).
  EXPECT_NEAR(a, -1, 1e-6);
  EXPECT_NEAR(b, 0, 1e-6);
  EXPECT_NEAR(c, -1, 1e-6);
  EXPECT_NEAR(d, -2, 1e-6);
  EXPECT_NEAR(e, 0, 1e-6);
  const TConicImplicit q = ConicImplicit(kQ0, kQ1, kQ2, kCos45);
  EXPECT_GT(q.ValueAt(-1, 0), 0);  // the centre is inside
  EXPECT_LT(q.ValueAt(1, 1), 0);
  EXPECT_TRUE(q.IsNear(-0.3, 0.71, 0.01 * 0.01));
  EXPECT_FALSE(q.IsNear(-0.3, 0.8, 0.01 * 0.01));
  // Weight 0: -(cross(P2 - P0, (x, y)))^2, zero on the chord line.
  const TConicImplicit line = ConicImplicit(kQ0, kQ1, kQ2, 0);
  EXPECT_EQ(line.ValueAt(-2, 2), 0);
  EXPECT_DOUBLE_EQ(line.ValueAt(0, 1), -1);
}

}  // namespace
}  // namespace zn
