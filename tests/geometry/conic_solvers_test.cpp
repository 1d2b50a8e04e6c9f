#include "geometry/conic/conic_solvers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/conic/conic_utils.h"
#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::kCos45;
using test::kPi;

// An elliptic arc whose radius of curvature grows from its start to its middle.
const TPoint2D kE0{0, 0}, kE1{4, 3}, kE2{10, 0};
constexpr float kEw = 0.5f;

TEST(QRCurvatureSolver, ParamForAttainedRadius) {
  TQRCurvatureSolver solver;
  const float expected = 0.3f;
  const double radius = ConicRadius(kE0, kE1, kE2, expected, kEw);
  EXPECT_NEAR(solver.FindParamForRadius(kE0, kE1, kE2, kEw, 0.5f, 0.05f, radius), expected, 1e-4f);
  EXPECT_EQ(solver.MinWeight, kEw);
  EXPECT_NEAR(solver.CalcRadiusError(expected), 0, 1e-3);
  // An end of the range that hits the radius exactly is returned as is.
  const double atStart = ConicRadius(kE0, kE1, kE2, 0.1f, kEw);
  EXPECT_EQ(solver.FindParamForRadius(kE0, kE1, kE2, kEw, 0.1f, 0.4f, atStart), 0.1f);
}

TEST(QRCurvatureSolver, UnattainedRadiusGivesMinusOne) {
  TQRCurvatureSolver solver;
  EXPECT_EQ(solver.FindParamForRadius(kE0, kE1, kE2, kEw, 0, 1, 1e6), -1);
  EXPECT_EQ(solver.FindParamForRadius(kE0, kE1, kE2, kEw, 0, 1, 0), -1);
  // A circle has one radius everywhere: no other radius is bracketed.
  EXPECT_EQ(solver.FindParamForRadius({1, 0}, {1, 1}, {0, 1}, kCos45, 0, 1, 2), -1);
}

TEST(QRCurvatureSolver, SplitOfASymmetricChainIsInTheMiddle) {
  // The legs of a symmetric polygon: the split on the middle leg balances.
  TQRCurvatureSolver solver;
  const float s = solver.FindSplit({0, 0}, {2, 3}, {6, 3}, {8, 0}, 0.5f);
  EXPECT_NEAR(s, 0.5f, 2e-3f);
  EXPECT_LT(solver.CalcCurvatureMismatch(s), solver.CalcCurvatureMismatch(0.3));
  // A lopsided chain moves the split towards the tighter corner.
  const float t = solver.FindSplit({0, 0}, {2, 3}, {6, 3}, {7, 2}, 0.5f);
  EXPECT_GT(t, 0.5f);
  EXPECT_LT(solver.CalcCurvatureMismatch(t), solver.CalcCurvatureMismatch(0.5));
}

TEST(QRCurvatureSolver, SplitPairOfASymmetricChainMirrors) {
  TQRCurvatureSolver solver;
  float s1, s2;
  solver.FindSplitPair({0, 0}, {1, 3}, {5, 5}, {9, 3}, {10, 0}, s1, s2, 0.5f);
  EXPECT_GT(s1, 0.05f);
  EXPECT_LT(s1, 0.95f);
  EXPECT_NEAR(s1, 1 - s2, 0.01f);
}

TEST(QRLengthObj, ParamAtLengthOfAQuarterCircle) {
  TQRLengthObj obj({2, 0}, {2, 2}, {0, 2}, kCos45);
  EXPECT_NEAR(obj.TotalLength, kPi, 1e-5f);
  EXPECT_NEAR(obj.ParamAtLength(kPi / 2, 0, 1, 1e-6f), 0.5f, 1e-5f);
  EXPECT_EQ(obj.Target, kPi / 2);
  const float t = obj.ParamAtLength(1, 0, 1, 1e-6f);
  EXPECT_NEAR(ConicLength(obj.P0, obj.P1, obj.P2, 0, t, obj.Weight), 1, 1e-5f);
  EXPECT_NEAR(obj.CalcLengthError(t), 0, 1e-5);
  EXPECT_EQ(obj.ParamAtLength(-1, 0, 1, 1e-6f), -1);
  EXPECT_EQ(obj.ParamAtLength(kPi - 1e-7f, 0, 1, 1e-6f), 1);
  // A range that does not hold the length.
  EXPECT_EQ(obj.ParamAtLength(1, 0.6f, 1, 1e-6f), -1);
}

}  // namespace
}  // namespace zn
