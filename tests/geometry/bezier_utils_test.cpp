#include "geometry/spline/bezier_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/general_utils.h"
#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::CircleArcCubic;
using test::Cubic;
using test::ExpectPointNear;
using test::kPi;

// ---- Construction -------------------------------------------------------------

TEST(BezierConstruction, CoefficientsAndPointsStayInStep) {
  TCubicBezier b = Cubic({1, 2}, {4, 6}, {7, -1}, {9, 3});
  EXPECT_EQ(b.AX, 9 - 1 + 3 * (4 - 7));
  EXPECT_EQ(b.BY, 3 * (2 + -1 - 2 * 6));
  TCubicBezier back = b;
  back.P0 = back.P1 = back.P2 = back.P3 = {};
  BezierCalcPoints(back);
  for (auto [p, q] : {std::pair{back.P0, b.P0}, {back.P1, b.P1}, {back.P2, b.P2}, {back.P3, b.P3}})
    ExpectPointNear(p, q, 1e-5f);
  ExpectPointNear(BezierPointAt(b, 0), b.P0, 0);
  ExpectPointNear(BezierPointAt(b, 1), b.P3, 1e-5f);
}

TEST(BezierConstruction, FromQuadraticReproducesTheQuadratic) {
  const TPoint2D p0{0, 0}, p1{2, 4}, p2{6, 0};
  TCubicBezier b;
  BezierFromQuadratic(p0, p1, p2, b);
  for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(BezierPointAt(b, t), QuadBezierPoint(p0, p1, p2, t)) << t;
  ExpectPointNear(BezierPointAt(b, 0.3f), QuadBezierPoint(p0, p1, p2, 0.3f), 1e-5f);
}

TEST(BezierConstruction, ThroughEvenlySpacedCollinearPointsIsStraight) {
  TCubicBezier b;
  BezierThroughPoints(b, 0, 0, 1, 2, 2, 4, 3, 6);
  ExpectPointNear(b.P1, {1, 2}, 1e-5f);
  ExpectPointNear(b.P2, {2, 4}, 1e-5f);
  ExpectPointNear(b.P3, {3, 6}, 1e-5f);
}

TEST(BezierConstruction, ThroughFourPointsHitsThemAtThirds) {
  TCubicBezier b;
  BezierThroughPoints(b, 0, 0, 1, 3, 4, 2, 5, -1);
  ExpectPointNear(BezierPointAt(b, 1.0f / 3), {1, 3}, 1e-5f);
  ExpectPointNear(BezierPointAt(b, 2.0f / 3), {4, 2}, 1e-5f);
}

TEST(BezierConstruction, HermiteEndsAndDerivatives) {
  TCubicBezier b;
  BezierFromHermite(b, 1, 1, 5, 2, 3, 0, 0, -6);
  ExpectPointNear(BezierPointAt(b, 0), {1, 1}, 1e-6f);
  ExpectPointNear(BezierPointAt(b, 1), {5, 2}, 1e-5f);
  ExpectPointNear(BezierDerivAt(b, 0), {3, 0}, 1e-5f);
  ExpectPointNear(BezierDerivAt(b, 1), {0, -6}, 1e-5f);
}

TEST(BezierConstruction, ThroughPointsAtGivenParameters) {
  const TCubicBezier source = Cubic({0, 0}, {1, 4}, {5, 5}, {6, 0});
  TCubicBezier b;
  BezierThroughPointsAt(source.P0, BezierPointAt(source, 0.3f), BezierPointAt(source, 0.8f), source.P3, 0.3f, 0.8f, b);
  ExpectPointNear(b.P1, source.P1, 1e-4f);
  ExpectPointNear(b.P2, source.P2, 1e-4f);
  // Equal parameters leave no solution: the failure value of the safe division.
  BezierThroughPointsAt(source.P0, {1, 1}, {2, 2}, source.P3, 0.5f, 0.5f, b);
  EXPECT_EQ(b.P1.X, kSafeDivideFailure);
  EXPECT_EQ(b.P2.Y, kSafeDivideFailure);
}

// ---- Evaluation ---------------------------------------------------------------

TEST(BezierEvaluation, TangentsFallBackWhenAControlPointSitsOnAnEnd) {
  const TCubicBezier b = Cubic({0, 0}, {0, 0}, {3, 1}, {4, 4});
  EXPECT_EQ(BezierStartTangent(b), (TPoint2D{3, 1}));
  EXPECT_EQ(BezierEndTangent(b), (TPoint2D{1, 3}));
  const TCubicBezier c = Cubic({0, 0}, {1, 0}, {4, 4}, {4, 4});
  EXPECT_EQ(BezierEndTangent(c), (TPoint2D{3, 4}));
}

TEST(BezierEvaluation, EndTangentsMeetAtTheCorner) {
  TPoint2D c;
  ASSERT_TRUE(BezierTangentsMeet(CircleArcCubic(0, kPi / 2), c));
  ExpectPointNear(c, {1, 1}, 1e-5f);
  // Tangents that point away from each other never meet.
  EXPECT_FALSE(BezierTangentsMeet(Cubic({0, 0}, {-1, 1}, {3, 1}, {2, 0}), c));
}

TEST(BezierEvaluation, CurvatureOfAParabola) {
  // y = x^2 for x in [0, 1]: curvature 2 / (1 + 4x^2)^1.5, negative when
  // run backwards.
  TCubicBezier b;
  BezierFromQuadratic({0, 0}, {0.5f, 0}, {1, 1}, b);
  for (float t : {0.0f, 0.5f, 1.0f})
    EXPECT_NEAR(BezierCurvatureAt(b, t), 2 / std::pow(1 + 4 * t * t, 1.5f), 1e-5f) << t;
  BezierFromQuadratic({1, 1}, {0.5f, 0}, {0, 0}, b);
  EXPECT_NEAR(BezierCurvatureAt(b, 1), -2, 1e-5f);
}

TEST(BezierEvaluation, ExtentHullAndSmallness) {
  EXPECT_FALSE(BezierHasExtent(Cubic({2, 2}, {2, 2}, {2, 2}, {2, 2})));
  const TCubicBezier b = Cubic({0, 1}, {3, -2}, {1, 5}, {2, 2});
  EXPECT_TRUE(BezierHasExtent(b));
  EXPECT_EQ(BezierHullBounds(b), (TRect2D{0, -2, 3, 5}));
  EXPECT_TRUE(BezierIsSmall(b, 7.5f));
  EXPECT_FALSE(BezierIsSmall(b, 7));
}

TEST(BezierEvaluation, LengthOfLineAndArc) {
  EXPECT_NEAR(BezierLength(Cubic({0, 0}, {1, 1}, {2, 2}, {3, 3}), 0, 1), 3 * std::sqrt(2.0f), 1e-5f);
  const TCubicBezier arc = CircleArcCubic(0, kPi / 2, 10);
  EXPECT_NEAR(BezierLength(arc, 0, 1), 5 * kPi, 0.01f);
  EXPECT_NEAR(BezierLength(arc, 0, 0.5f), 2.5f * kPi, 0.01f);
}

TEST(BezierEvaluation, ParabolaLengthThroughThreePoints) {
  const TPoint2D p0{0, 0}, m{2, 2}, p2{4, 0};
  // The same parabola as a cubic: control point 2M - (P0 + P2) / 2.
  TCubicBezier b;
  BezierFromQuadratic(p0, {2, 4}, p2, b);
  EXPECT_NEAR(ParabolaLengthThrough(p0, m, p2), BezierLength(b, 0, 1), 1e-4f);
  EXPECT_FLOAT_EQ(ParabolaLengthThrough(p0, {2, 0}, p2), 4);  // straight
  // A parabola that doubles back on itself breaks the closed form (the
  // logarithm of 0): the polyline length comes back.
  EXPECT_FLOAT_EQ(ParabolaLengthThrough({0, 0}, {2, 0}, {0, 0}), 4);
}

// ---- Roots, inflections and turning ---------------------------------------------

TEST(BezierRoots, QuadRootsInRangeSingleCases) {
  struct Case {
    float c2, c1, c0, margin;
    int32_t count;
    float t1, t2;
  };
  const Case cases[] = {
      {1, -1, 0.1875f, 0, 2, 0.25f, 0.75f},  // (t - 1/4)(t - 3/4)
      {1, -0.7f, 0.06f, 0.2f, 1, 0.6f, -1},  // roots 0.1 and 0.6: the first lies in the margin
      {1, -1, 0.1875f, 0.3f, 0, -1, -1},     // both roots in the margins
      {1, 0, 1, 0, 0, -1, -1},               // no real roots
      {0, 2, -1, 0, 1, 0.5f, -1},            // linear
      {0, 2, -3, 0, 0, -1, -1},              // linear, root beyond 1
      {0, 0, 1, 0, 0, -1, -1},               // constant
      {1, -1.5f, 0, 0.1f, 0, -1, -1},        // roots 0 and 1.5: neither kept
  };
  for (const Case& k : cases) {
    float t1, t2;
    EXPECT_EQ(QuadRootsInRangeSingle(t1, t2, k.c2, k.c1, k.c0, k.margin), k.count) << k.c2 << " " << k.c1;
    if (k.count >= 1) {
      EXPECT_FLOAT_EQ(t1, k.t1);
    }
    if (k.count == 2) {
      EXPECT_FLOAT_EQ(t2, k.t2);
    }
  }
}

TEST(BezierRoots, InflectionsOfSAndCShapes) {
  float t1, t2;
  const TCubicBezier s = Cubic({0, 0}, {1, 2}, {2, -2}, {3, 0});
  ASSERT_EQ(BezierInflections(s, t1, t2), 1);
  EXPECT_NEAR(t1, 0.5f, 1e-6f);
  EXPECT_EQ(BezierInflections(CircleArcCubic(0, 2), t1, t2), 0);
}

TEST(BezierRoots, ChordParallelAndTurnFractionOfASymmetricArc) {
  const TCubicBezier arc = CircleArcCubic(0, 2);
  double t1, t2;
  ASSERT_TRUE(BezierChordParallelParams(arc, t1, t2));
  EXPECT_NEAR(t1, 0.5, 1e-5);
  // A quarter of the turn remaining: the tangent points at 3/4 of the way.
  const float t = BezierParamAtTurnFraction(arc, 0.25f);
  const TPoint2D d = BezierDerivAt(arc, t);
  const TPoint2D g0 = BezierDerivAt(arc, 0.001f), g1 = BezierDerivAt(arc, 0.999f);
  const float expected = std::atan2(g0.Y, g0.X) + 0.75f * VecAngleBetween(g0, g1);
  EXPECT_NEAR(std::atan2(d.Y, d.X), expected, 1e-4f);
  // A straight cubic has no turn to share out.
  EXPECT_EQ(BezierParamAtTurnFraction(Cubic({0, 0}, {1, 0}, {2, 0}, {3, 0}), 0.5f), 0.5f);
}

TEST(BezierTurning, TurnAngleFollowsTheHullBeyondPi) {
  EXPECT_NEAR(BezierTurnAngle(CircleArcCubic(0, 1.5f), 0, 1), 1.5f, 1e-5f);
  EXPECT_NEAR(BezierTurnAngle(CircleArcCubic(0, 4.5f), 0, 1), 4.5f, 1e-5f);
  EXPECT_NEAR(BezierTurnAngle(CircleArcCubic(4.5f, 0), 0, 1), -4.5f, 1e-5f);
  EXPECT_NEAR(BezierTotalTurn(CircleArcCubic(0, 4.5f), false), 4.5f, 1e-5f);
  // Split at the inflection, the S curve's two halves both count.
  const TCubicBezier s = Cubic({0, 0}, {1, 2}, {2, -2}, {3, 0});
  EXPECT_NEAR(BezierTotalTurn(s, false), 0, 1e-6f);
  EXPECT_GT(BezierTotalTurn(s, true), 2.0f);
}

TEST(BezierTurning, SplitByTurnGivesOnePiecePer196Radians) {
  struct Case {
    float turn;
    int32_t pieces;
  };
  for (const Case& k : {Case{1.9f, 1}, Case{2.0f, 2}, Case{3.9f, 2}, Case{4.0f, 3}, Case{5.5f, 3}}) {
    const TCubicBezier b = CircleArcCubic(0, k.turn, 5);
    TCubicBezier piece[3];
    ASSERT_EQ(BezierSplitByTurn(b, piece[0], piece[1], piece[2]), k.pieces) << k.turn;
    // The pieces chain from start to end; two halves of the symmetric arc
    // are split where the tangent is parallel to the chord.
    EXPECT_EQ(piece[0].P0, b.P0);
    for (int32_t i = 1; i < k.pieces; ++i) EXPECT_EQ(piece[i].P0, piece[i - 1].P3);
    if (k.pieces == 2) {
      EXPECT_NEAR(BezierTurnAngle(piece[0], 0, 1), k.turn / 2, 1e-4f);
    }
    ExpectPointNear(piece[k.pieces - 1].P3, b.P3, 1e-5f);
  }
}

TEST(BezierTurning, SplitByTurnKeepsACurveWithAPointThatIsNotANumberWhole) {
  // Its turn is not a number, which must not become a piece count.
  for (const TPoint2D far : {TPoint2D{NAN, 1}, TPoint2D{1, NAN}}) {
    const TCubicBezier b = Cubic({0, 0}, far, {2, 2}, {3, 0});
    TCubicBezier piece[3];
    EXPECT_EQ(BezierSplitByTurn(b, piece[0], piece[1], piece[2]), 1) << far.X << " " << far.Y;
    EXPECT_EQ(piece[0].P3, b.P3);
  }
}

TEST(BezierTurning, SplitAtInflectionsSkipsSplitsTooNearAnEnd) {
  TCubicBezier piece[3];
  const TCubicBezier s = Cubic({0, 0}, {1, 2}, {2, -2}, {3, 0});
  ASSERT_EQ(BezierSplitAtInflections(s, piece[0], piece[1], piece[2], 0.01f), 2);
  ExpectPointNear(piece[0].P3, BezierPointAt(s, 0.5f), 1e-6f);
  float t1, t2;
  EXPECT_EQ(BezierInflections(piece[0], t1, t2), 0);
  EXPECT_EQ(BezierInflections(piece[1], t1, t2), 0);
  // An inflection at t = 0.05, only about 0.45 from the start: a split there
  // is worth it for tolerance 0.1, not for tolerance 1.
  const TCubicBezier nearStart = Cubic({0, 0}, {3, 0}, {6, 0.1f}, {9, -1.7f});
  ASSERT_EQ(BezierInflections(nearStart, t1, t2), 1);
  ASSERT_LT(t1, 0.2f);
  EXPECT_EQ(BezierSplitAtInflections(nearStart, piece[0], piece[1], piece[2], 0.1f), 2);
  EXPECT_EQ(BezierSplitAtInflections(nearStart, piece[0], piece[1], piece[2], 1), 1);
  // Two inflections: three pieces meeting at them.
  const TCubicBezier twice = Cubic({0, 0}, {-3, -3}, {-1, 0}, {4, 0});
  ASSERT_EQ(BezierInflections(twice, t1, t2), 2);
  ASSERT_EQ(BezierSplitAtInflections(twice, piece[0], piece[1], piece[2], 0.01f), 3);
  ExpectPointNear(piece[0].P3, BezierPointAt(twice, t1), 1e-5f);
  ExpectPointNear(piece[1].P3, BezierPointAt(twice, t2), 1e-5f);
  EXPECT_EQ(piece[2].P3, twice.P3);
  // Smaller than the tolerance: nothing.
  EXPECT_EQ(BezierSplitAtInflections(s, piece[0], piece[1], piece[2], 10), 0);
}

// ---- Tridiagonal systems ----------------------------------------------------------

TEST(Tridiagonal, SolvesTwoRightHandSides) {
  // Rows: 2x0 + x1, x0 + 3x1 + x2, x1 + 2x2; solutions (1, 2, 3) and (-1, 0, 4).
  const std::vector<double> sub{0, 1, 1}, diag{2, 3, 2}, super{1, 1, 0};
  const std::vector<double> r1{4, 10, 8}, r2{-2, 3, 8};
  std::vector<double> x1(3), x2(3);
  ASSERT_TRUE(SolveTridiagonal2(sub, diag, super, r1, r2, x1, x2));
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(x1[k], (std::vector<double>{1, 2, 3})[k], 1e-12);
    EXPECT_NEAR(x2[k], (std::vector<double>{-1, 0, 4})[k], 1e-12);
  }
  EXPECT_FALSE(SolveTridiagonal2({}, {}, {}, {}, {}, {}, {}));
  const std::vector<double> zeroPivot{0, 3, 2};
  EXPECT_FALSE(SolveTridiagonal2(sub, zeroPivot, super, r1, r2, x1, x2));
  const std::vector<double> singular{1, 1, 2};  // the second pivot vanishes
  EXPECT_FALSE(SolveTridiagonal2(sub, singular, super, r1, r2, x1, x2));
}

}  // namespace
}  // namespace zn
