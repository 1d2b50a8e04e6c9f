#include "geometry/conic/qr_spline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/conic/conic_proximity.h"
#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::CirclePt;
using test::kCos45;
using test::kPi;

TQRSpline QuarterCircle(float radius = 1) { return TQRSpline({radius, 0}, {radius, radius}, {0, radius}, kCos45); }

TEST(QRSpline, LowWeightOrControlOnAnEndMakesALine) {
  for (const TQRSpline& s : {TQRSpline({0, 0}, {3, 4}, {6, 0}, 0.005f), TQRSpline({0, 0}, {0, 0}, {6, 0}, 1),
                             TQRSpline({0, 0}, {6, 0}, {6, 0}, 1)}) {
    EXPECT_TRUE(s.IsLine);
    EXPECT_EQ(s.Weight, 0);
    EXPECT_EQ(s.CtrlPt, (TPoint2D{3, 0}));
    EXPECT_EQ(s.GetArea(), 0);
    EXPECT_EQ(s.CurvatureAt(0.5f), 0);
    EXPECT_EQ(s.PointAt(0.25f), (TPoint2D{1.5f, 0}));
    // The implicit form of weight 0: zero on the chord line.
    EXPECT_TRUE(s.IsPointNear({9, 0}, 0));
    EXPECT_FALSE(s.IsPointNear({3, 0.1f}, 0.0001));
  }
  const TQRSpline conic({0, 0}, {3, 4}, {6, 0}, 0.01f);
  EXPECT_FALSE(conic.IsLine);
  EXPECT_EQ(conic.Weight, 0.01f);
}

TEST(QRSpline, CloneKeepsGeometryButNotTheTag) {
  TQRSpline s = QuarterCircle();
  s.Tag = 7;
  const TQRSpline c = s.Clone();
  EXPECT_EQ(c.StartPt, s.StartPt);
  EXPECT_EQ(c.CtrlPt, s.CtrlPt);
  EXPECT_EQ(c.Weight, s.Weight);
  EXPECT_EQ(c.GetArea(), s.GetArea());
  EXPECT_EQ(c.Tag, 0);
}

TEST(QRSpline, TangentsAlongTheChordWhenTheControlHugsAnEnd) {
  const TQRSpline near({0, 0}, {0.001f, 0.0005f}, {1, 0}, 1);
  EXPECT_EQ(near.GetStartTangent(), (TPoint2D{1, 0}));
  EXPECT_EQ(near.GetEndTangent(), (TPoint2D{0.001f - 1, 0.0005f}));
  const TQRSpline s = QuarterCircle();
  EXPECT_EQ(s.GetStartTangent(), (TPoint2D{0, 1}));
  EXPECT_EQ(s.GetEndTangent(), (TPoint2D{1, 0}));
}

TEST(QRSpline, CurvatureOfACircleArcHasTheOppositeSign) {
  const TQRSpline s = QuarterCircle(4);
  for (float t : {0.0f, 0.5f, 0.9f}) {
    EXPECT_NEAR(s.CurvatureAt(t), -0.25, 1e-6) << t;
    EXPECT_NEAR(ConicCurvature(s.StartPt, s.CtrlPt, s.EndPt, t, s.Weight), 0.25f, 1e-6f);
  }
  // Nearly straight pieces report no curvature.
  EXPECT_EQ(TQRSpline({0, 0}, {50, 1e-5f}, {100, 0}, 1).CurvatureAt(0.5f), 0);
}

TEST(QRSpline, AreaTurnAndScaling) {
  TQRSpline s = QuarterCircle();
  EXPECT_NEAR(std::fabs(s.GetArea()), kPi / 4 - 0.5f, 2e-3f);
  EXPECT_NEAR(s.GetTurnAngle(), kPi / 2, 1e-6f);
  const float before = s.GetArea();
  s.Scale(2);
  EXPECT_FLOAT_EQ(s.GetArea(), 4 * before);
  EXPECT_EQ(s.EndPt, (TPoint2D{0, 2}));
  EXPECT_TRUE(s.IsPointNear(CirclePt(1, 2), 1e-6));
  // A parabola's area is two thirds of its control triangle.
  const TQRSpline p({0, 0}, {2, 3}, {4, 0}, 1);
  EXPECT_FLOAT_EQ(p.GetArea(), 2.0f / 3 * TriangleArea({0, 0}, {2, 3}, {4, 0}));
}

TEST(QRSpline, TransformMovesPointsAndRefreshesTheImplicitForm) {
  TQRSpline s = QuarterCircle();
  const float area = s.GetArea();
  auto m = TMatrixObj::CreateFromElements({0, -1, 1, 0, 10, 20});  // quarter turn, then a shift
  s.Transform(*m);
  EXPECT_EQ(s.StartPt, (TPoint2D{10, 19}));
  EXPECT_TRUE(s.IsPointNear(VecAdd({10, 20}, VecRotate(CirclePt(0.7f), -kPi / 2)), 1e-8));
  EXPECT_NEAR(s.GetArea(), area, 1e-6f);
  EXPECT_FLOAT_EQ(s.GetTurnAngle(), kPi / 2);
}

TEST(QRSpline, LengthsOfArcAndLine) {
  const TQRSpline arc = QuarterCircle(2);
  EXPECT_NEAR(arc.GetLength(0, 1), kPi, 1e-5f);
  EXPECT_NEAR(arc.LengthTo(0.5f), kPi / 2, 1e-4f);
  const TQRSpline line({0, 0}, {0, 0}, {3, 4}, 0);
  EXPECT_FLOAT_EQ(line.GetLength(0.2f, 0.6f), 2);
  EXPECT_FLOAT_EQ(line.LengthTo(0.5f), 2.5f);
}

TEST(QRSpline, ParamAtLength) {
  const TQRSpline line({0, 0}, {0, 0}, {3, 4}, 0);
  EXPECT_EQ(line.ParamAtLength(2.5f, 1e-6f), 0.5f);
  EXPECT_EQ(line.ParamAtLength(5, 1e-6f), 1);
  const TQRSpline arc = QuarterCircle(2);
  EXPECT_EQ(arc.ParamAtLength(0, 1e-6f), 0);
  EXPECT_EQ(arc.ParamAtLength(10, 1e-6f), 1);
  const float t = arc.ParamAtLength(1, 1e-5f);
  EXPECT_NEAR(arc.GetLength(0, t), 1, 1e-5f);
  EXPECT_NEAR(arc.ParamAtLength(kPi / 2, 1e-5f), 0.5f, 1e-5f);
  EXPECT_EQ(TQRSpline({1, 1}, {1, 1}, {1, 1}, 0).ParamAtLength(0, 1e-6f), 1);  // zero length
}

// A large weight crowds the speed towards the ends, and a conic whose end
// returns to its start stops dead where it doubles back: unguarded Newton
// steps fly past an end there.
TEST(QRSpline, ParamAtLengthOnConicsOfVeryUnevenSpeed) {
  const TQRSpline pieces[] = {TQRSpline({0, 0}, {10, 0}, {10, 10}, 6.36f),
                              TQRSpline({-62.67f, 71.87f}, {-78.63f, 72.82f}, {-62.67f, 71.87f}, 6.36f)};
  for (const TQRSpline& s : pieces)
    for (float len : {0.5f, 4.0f, 6.0f, 12.0f}) {
      const float t = s.ParamAtLength(len, 1e-3f);
      EXPECT_GT(t, 0) << len;
      EXPECT_NEAR(s.GetLength(0, t), len, 1e-3f) << len;
    }
}

TEST(QRSpline, SplitAtLength) {
  std::optional<TQRSpline> first, second;
  const TQRSpline arc = QuarterCircle(2);
  EXPECT_NEAR(arc.SplitAtLength(first, second, 4, 1e-5f), 4 - kPi, 1e-5f);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(second.has_value());
  EXPECT_EQ(first->CtrlPt, arc.CtrlPt);

  EXPECT_EQ(arc.SplitAtLength(first, second, 1, 1e-5f), 0);
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(first->GetLength(0, 1), 1, 1e-4f);
  EXPECT_NEAR(second->GetLength(0, 1), kPi - 1, 1e-4f);
  EXPECT_EQ(first->EndPt, second->StartPt);
  EXPECT_TRUE(arc.IsPointNear(first->PointAt(0.5f), 1e-8));

  const TQRSpline line({0, 0}, {0, 0}, {4, 0}, 0);
  line.SplitAtLength(first, second, 1, 1e-5f);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->IsLine && second->IsLine);
  EXPECT_EQ(first->EndPt, (TPoint2D{1, 0}));
  EXPECT_EQ(second->CtrlPt, (TPoint2D{2.5f, 0}));
}

TEST(QRSpline, NearestParam) {
  const TQRSpline arc = QuarterCircle();
  float d;
  EXPECT_NEAR(arc.NearestParam(CirclePt(kPi / 4, 3), d), 0.5f, 1e-5f);
  EXPECT_NEAR(d, 4, 1e-5f);
  EXPECT_EQ(arc.NearestParam({2, -1}, d), 0);  // beyond the start
  EXPECT_FLOAT_EQ(d, 2);
  EXPECT_EQ(arc.NearestParam({-1, 3}, d), 1);
  // A nearly parabolic piece (weight within 0.001 of 1) is treated as one.
  const TQRSpline p({0, 0}, {1, 2}, {2, 0}, 1.0005f);
  EXPECT_NEAR(p.NearestParam({1, 5}, d), 0.5f, 1e-4f);
  const TQRSpline line({0, 0}, {0, 0}, {4, 0}, 0);
  EXPECT_FLOAT_EQ(line.NearestParam({1, 3}, d), 0.25f);
  EXPECT_FLOAT_EQ(d, 9);
  EXPECT_EQ(line.NearestParam({-2, 0}, d), 0);
}

// A conic reaching 1e29 units out: rounding in its stationary-point quartic
// makes the root counts collect more roots than a quartic has.
TEST(QRSpline, NearestParamOfABadlyScaledConicKeepsTheRootsFound) {
  const TQRSpline far({-3e29f, 7e29f}, {-145.322266f, 5.18423462f}, {-165.318558f, 0.60897541f}, 1.88235295f);
  float d = -1;
  float t = -1;
  EXPECT_NO_THROW(t = far.NearestParam({-31.4045944f, 27.4644241f}, d));
  EXPECT_GE(t, 0);
  EXPECT_LE(t, 1);
  EXPECT_GE(d, 0);
}

TEST(QRSpline, ClassifyPoint) {
  const TQRSpline arc = QuarterCircle(10);
  struct Case {
    TPoint2D p;
    int32_t bits;
  };
  const Case cases[] = {
      {CirclePt(0.6f, 10.05f), kConicPointNear | kConicPointHullSide},
      {CirclePt(0.6f, 9.5f), kConicPointInside | kConicPointHullSide},  // between arc and chord
      {CirclePt(0.6f, 10.5f), kConicPointHullSide},                     // outside, in the apex band
      {{9, 9}, kConicPointHullSide},                                    // beyond the apex band
      {{2, 2}, kConicPointInside},                                      // behind the chord
      {{20, 0.05f}, kConicPointHullSide},                               // on the circle, off the arc's span
  };
  for (const Case& k : cases) EXPECT_EQ(arc.ClassifyPoint(k.p, 0.1f), k.bits) << k.p.X << ", " << k.p.Y;
  const TQRSpline line({0, 0}, {0, 0}, {10, 0}, 0);
  EXPECT_EQ(line.ClassifyPoint({5, 0.05f}, 0.1f), kConicPointNear | kConicPointHullSide);
  EXPECT_EQ(line.ClassifyPoint({5, -1}, 0.1f), 0);
}

TEST(QRSpline, RayCrossingsOfAnArch) {
  // End points below the level of the test points, apex above.
  const TQRSpline arch({-2, 0}, {0, 4}, {2, 0}, kCos45);
  struct Case {
    TPoint2D p;
    int32_t dir;
    int32_t crossings;
  };
  const Case cases[] = {
      {{0, 1}, 1, 1},    {{0, 1}, 0, 1},     // inside: one crossing either way
      {{-5, 1}, 1, 2},   {{-5, 1}, 0, 0},    // left of the arch
      {{0, 3}, 1, 0},    {{0, 3}, 0, 0},     // above the apex
      {{0, -1}, 1, 0},                       // below the ends
      {{1, 0.2f}, 2, 0}, {{1, 0.2f}, 3, 1},  // inside, rays along y
      {{1, -3}, 3, 1},   {{3, -3}, 3, 0},    // below, looking up
  };
  for (const Case& k : cases)
    EXPECT_EQ(arch.CountRayCrossings(k.p, k.dir, 0.01f), k.crossings) << k.p.X << ", " << k.p.Y << " dir " << k.dir;
  // A line with its ends on opposite sides of the ray: one crossing.
  const TQRSpline line({0, -1}, {0, 0}, {1, 1}, 0);
  EXPECT_EQ(line.CountRayCrossings({-1, 0}, 1, 0.01f), 1);
  EXPECT_EQ(line.CountRayCrossings({-1, 0}, 0, 0.01f), 0);
}

TEST(QRSpline, HullBounds) { EXPECT_EQ(QuarterCircle(3).GetHullBounds(), (TRect2D{0, 0, 3, 3})); }

}  // namespace
}  // namespace zn
