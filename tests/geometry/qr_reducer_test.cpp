#include "geometry/conic/qr_reducer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::CircleArcConic;
using test::CircleArcCubic;
using test::Cubic;
using test::kPi;

constexpr float kReducerDegree = kPi / 180;

// Pieces for the circle arcs of Count steps of StepDeg degrees from angle 0.
TQRSplineList CirclePieces(int32_t count, float stepDeg, float radius) {
  TQRSplineList list;
  for (int32_t i = 0; i < count; ++i) {
    const test::TArcConic arc = CircleArcConic(i * stepDeg * kReducerDegree, (i + 1) * stepDeg * kReducerDegree, radius);
    list.emplace_back(arc.P0, arc.P1, arc.P2, arc.W);
  }
  return list;
}

// Every piece starts where the previous one ended.
void ExpectChained(const TQRSplineList& list, const TPoint2D& start, const TPoint2D& end, float tol) {
  ASSERT_FALSE(list.empty());
  EXPECT_NEAR(list.front().StartPt.X, start.X, tol);
  EXPECT_NEAR(list.front().StartPt.Y, start.Y, tol);
  for (size_t i = 1; i < list.size(); ++i) {
    EXPECT_NEAR(list[i].StartPt.X, list[i - 1].EndPt.X, tol) << i;
    EXPECT_NEAR(list[i].StartPt.Y, list[i - 1].EndPt.Y, tol) << i;
  }
  EXPECT_NEAR(list.back().EndPt.X, end.X, tol);
  EXPECT_NEAR(list.back().EndPt.Y, end.Y, tol);
}

// Largest distance of sampled piece points from the circle around the origin.
float CircleDeviation(const TQRSplineList& list, float radius) {
  float worst = 0;
  for (const TQRSpline& s : list)
    for (float t = 0; t <= 1; t += 0.05f) worst = std::fmax(worst, std::fabs(VecLength(s.PointAt(t)) - radius));
  return worst;
}

// ---- Cubic to conics ------------------------------------------------------------------

TEST(QRReducerCubic, RaisedQuadraticBecomesOneParabola) {
  TCubicBezier b;
  BezierFromQuadratic({0, 0}, {3, 6}, {8, 1}, b);
  TQRSplineList list;
  TQRReducer().AddCubicBezier(b, list, 0.001f, 0.01f);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Weight, 1);
  EXPECT_NEAR(list[0].CtrlPt.X, 3, 1e-5f);
  EXPECT_NEAR(list[0].CtrlPt.Y, 6, 1e-5f);
}

TEST(QRReducerCubic, StraightAndTinyCubics) {
  TQRReducer r;
  TQRSplineList list;
  // Inner points at the thirds: a parabola with its control at the chord midpoint.
  r.AddCubicBezier(Cubic({0, 0}, {1, 2}, {2, 4}, {3, 6}), list, 0.001f, 0.01f);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Weight, 1);
  EXPECT_FALSE(list[0].IsLine);
  EXPECT_NEAR(list[0].CtrlPt.X, 1.5f, 1e-6f);
  EXPECT_NEAR(list[0].CtrlPt.Y, 3, 1e-6f);
  // Inner points elsewhere on the chord: one line.
  list.clear();
  r.AddCubicBezier(Cubic({0, 0}, {0.5f, 0}, {1, 0}, {10, 0}), list, 0.001f, 0.01f);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].IsLine);
  EXPECT_EQ(list[0].EndPt, (TPoint2D{10, 0}));
  // Smaller than the tolerance (and not a raised quadratic within it): nothing.
  list.clear();
  r.AddCubicBezier(Cubic({0, 0}, {0.09f, 0}, {0, 0.09f}, {0.09f, 0.09f}), list, 0.1f, 0.01f);
  EXPECT_TRUE(list.empty());
}

// Largest distance of sampled piece points from the cubic (a dense polyline).
float CubicDeviation(const TQRSplineList& list, const TCubicBezier& b) {
  TPoint2DArray poly;
  for (int32_t i = 0; i <= 4000; ++i) poly.push_back(BezierPointAt(b, i / 4000.0f));
  float worst = 0;
  for (const TQRSpline& s : list)
    for (float t = 0; t <= 1; t += 0.05f) {
      float best = 1e30f;
      for (size_t i = 1; i < poly.size(); ++i)
        best = std::fmin(best, SegmentDistSqr(poly[i - 1], poly[i], s.PointAt(t)));
      worst = std::fmax(worst, std::sqrt(best));
    }
  return worst;
}

TEST(QRReducerCubic, ArcsFitWithinTheFittingTolerance) {
  for (float turn : {1.0f, 2.5f, 4.5f}) {
    const TCubicBezier b = CircleArcCubic(0, turn, 100);
    TQRSplineList list;
    TQRReducer().AddCubicBezier(b, list, 0.001f, 0.05f);
    ExpectChained(list, b.P0, b.P3, 1e-3f);
    EXPECT_LT(CubicDeviation(list, b), 0.1f) << turn;
    for (const TQRSpline& s : list) EXPECT_LT(std::fabs(s.GetTurnAngle()), 2.0f) << turn;
  }
  // The cubic of a quarter circle is within 0.03 of its circle, and so are
  // its conics.
  TQRSplineList list;
  TQRReducer().AddCubicBezier(CircleArcCubic(0, kPi / 2, 100), list, 0.001f, 0.05f);
  EXPECT_LT(CircleDeviation(list, 100), 0.06f);
}

TEST(QRReducerCubic, SCurveIsSplitAtItsInflection) {
  const TCubicBezier s = Cubic({0, 0}, {10, 20}, {20, -20}, {30, 0});
  TQRSplineList list;
  TQRReducer().AddCubicBezier(s, list, 0.001f, 0.01f);
  ExpectChained(list, s.P0, s.P3, 1e-3f);
  const TPoint2D inflection = BezierPointAt(s, 0.5f);
  bool jointAtInflection = false;
  for (const TQRSpline& p : list) {
    jointAtInflection |= SamePoint(p.EndPt, inflection, 1e-4f);
    // No piece bends both ways: its hull lies on one side of the inflection.
    EXPECT_FALSE(p.StartPt.X < inflection.X - 1e-3f && p.EndPt.X > inflection.X + 1e-3f);
  }
  EXPECT_TRUE(jointAtInflection);
}

TEST(QRReducerCubic, FittingBudgetBoundsTheWorkOnWildInput) {
  // A tight loop with an absurdly small fitting tolerance.
  const TCubicBezier loop = Cubic({0, 0}, {300, 200}, {-200, 200}, {100, 0});
  TQRSplineList list;
  TQRReducer().AddCubicBezier(loop, list, 1e-6f, 1e-9f);
  ExpectChained(list, loop.P0, loop.P3, 1e-2f);
  EXPECT_LE(list.size(), 45u);
}

// ---- Run merging ------------------------------------------------------------------------

TEST(QRReducerMerge, QuarterCirclesStayFour) {
  const TQRSplineList quarters = CirclePieces(4, 90, 50);
  TQRReducer r;
  const TQRSplineList out = r.Reduce(quarters, 0.1f);
  EXPECT_EQ(r.Tolerance, 0.1f);
  EXPECT_FLOAT_EQ(r.TolSqr, 0.01f);
  ASSERT_EQ(out.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(out[i].CtrlPt, quarters[i].CtrlPt);
}

TEST(QRReducerMerge, ThirtyDegreeArcsMergeAndStayOnTheCircle) {
  const TQRSplineList arcs = CirclePieces(12, 30, 50);
  const TQRSplineList out = TQRReducer().Reduce(arcs, 0.1f);
  EXPECT_LT(out.size(), arcs.size());
  ExpectChained(out, arcs.front().StartPt, arcs.back().EndPt, 1e-4f);
  EXPECT_LT(CircleDeviation(out, 50), 0.1f);
  for (const TQRSpline& s : out) EXPECT_LE(std::fabs(s.GetTurnAngle()), 2.0071287f);
  // The input is left alone.
  EXPECT_EQ(arcs.size(), 12u);
}

TEST(QRReducerMerge, SharpJointsAndTurnReversalsEndRuns) {
  TQRReducer r;
  r.Reduce({}, 0.1f);
  // Two 20-degree arcs meeting at a 40-degree bend.
  const test::TArcConic a = CircleArcConic(0, 20 * kReducerDegree, 50);
  const TPoint2D bend = VecRotate(VecSub(a.P2, a.P1), 40 * kReducerDegree);
  TQRSplineList list;
  list.emplace_back(a.P0, a.P1, a.P2, a.W);
  list.emplace_back(a.P2, VecAdd(a.P2, bend), VecAdd(a.P2, VecRotate(VecScale(bend, 2), 10 * kReducerDegree)), 0.99f);
  EXPECT_EQ(r.FindRunEnd(list, 0), 0);
  EXPECT_EQ(r.FindRunEnd(list, 1), 1);
  EXPECT_EQ(r.FindRunEnd(list, 2), -1);
  EXPECT_EQ(r.Reduce(list, 0.1f).size(), 2u);
  // An S: two arcs turning opposite ways, smoothly joined.
  const TPoint2D mirrorEnd = VecSub(VecScale(a.P2, 2), a.P1);
  TQRSplineList s;
  s.emplace_back(a.P0, a.P1, a.P2, a.W);
  s.emplace_back(a.P2, mirrorEnd, VecAdd(mirrorEnd, VecRotate(VecSub(mirrorEnd, a.P2), -20 * kReducerDegree)), 0.98f);
  EXPECT_EQ(r.FindRunEnd(s, 0), 0);
  // ... unless the second piece is flat.
  s[1] = TQRSpline(a.P2, mirrorEnd, VecAdd(mirrorEnd, VecSub(mirrorEnd, a.P2)), 1);
  EXPECT_EQ(r.FindRunEnd(s, 0), 1);
}

TEST(QRReducerMerge, TurnSumsAndShares) {
  const TQRSplineList arcs = CirclePieces(6, 30, 10);
  TQRReducer r;
  EXPECT_NEAR(r.TotalTurn(arcs, 0, 5), kPi, 1e-4f);
  EXPECT_EQ(r.TotalTurn(arcs, 3, 2), 0);
  EXPECT_EQ(r.IndexAtTurn(arcs, 0, 5, 65 * kReducerDegree), 1);
  EXPECT_EQ(r.IndexAtTurn(arcs, 2, 5, 10 * kReducerDegree), 2);  // at least First
  EXPECT_EQ(r.IndexAtTurn(arcs, 0, 5, 10), 5);
  EXPECT_TRUE(TQRReducer::IsFlat(TQRSpline({0, 0}, {5, 0.05f}, {10, 0}, 1), 0.1f));
  EXPECT_FALSE(TQRReducer::IsFlat(arcs[0], 0.1f));
}

TEST(QRReducerMerge, MergeRangeAndTryMerge) {
  const TQRSplineList arcs = CirclePieces(3, 30, 50);
  TQRReducer r;
  r.Reduce({}, 0.1f);
  TQRSplineList dest;
  ASSERT_TRUE(r.TryMerge(arcs, dest, 0, 2));
  ASSERT_EQ(dest.size(), 1u);
  EXPECT_NEAR(dest[0].Weight, std::cos(45 * kReducerDegree), 0.01f);
  dest.clear();
  EXPECT_EQ(r.MergeRange(arcs, dest, 0, 2), -1);  // merged to the end of the list
  EXPECT_EQ(r.MergeRange(arcs, dest, 1, 1), -1);  // a single piece is copied
  EXPECT_EQ(dest.size(), 2u);
  // With a tolerance far below the weight table's precision nothing merges.
  r.Reduce({}, 1e-5f);
  dest.clear();
  EXPECT_FALSE(r.TryMerge(arcs, dest, 0, 2));
  EXPECT_EQ(r.MergeRange(arcs, dest, 0, 2), 1);
  EXPECT_EQ(dest.size(), 1u);
}

TEST(QRReducerMerge, MergeWeightsBoundTheMergedConic) {
  // Three 30-degree arcs of a circle merge into one conic of weight
  // cos 45; bounds round that weight keep it, bounds beside it move it to
  // the nearer bound (still within the tolerance, or the merge is refused)
  // and bounds that leave no weight refuse the merge.
  const TQRSplineList arcs = CirclePieces(3, 30, 10);
  const float circular = std::cos(45 * kReducerDegree);
  struct TCase {
    const char* Name;
    float Lowest, Highest;
    bool Merges;
    float Weight;
  };
  const TCase cases[] = {
      {"unbounded", 0, std::numeric_limits<float>::infinity(), true, circular},
      {"around", 0.5f, 1.0f, true, circular},
      {"above", 0.71f, 2.0f, true, 0.71f * 1.02f},
      {"below", 0.2f, 0.70f, true, 0.70f / 1.02f},
      {"too far off", 1.0f, 3.0f, false, 0},
      {"empty", 0.8f, 0.6f, false, 0},
      {"closed by the margin", 0.7f, 0.71f, false, 0},
  };
  for (const TCase& c : cases) {
    TQRReducer r;
    r.Reduce({}, 0.1f);
    int32_t asked = 0;
    r.MergeWeights = [&](const TQRSpline& merged, const TQRSplineList&, int32_t first, int32_t last) {
      ++asked;
      EXPECT_EQ(first, 0);
      EXPECT_EQ(last, 2);
      EXPECT_NEAR(merged.Weight, circular, 0.01f);
      return TQRReducer::TWeightBounds{c.Lowest, c.Highest};
    };
    TQRSplineList dest;
    ASSERT_EQ(r.TryMerge(arcs, dest, 0, 2), c.Merges) << c.Name;
    EXPECT_EQ(asked, 1) << c.Name;
    if (!c.Merges) continue;
    ASSERT_EQ(dest.size(), 1u);
    EXPECT_NEAR(dest[0].Weight, c.Weight, 0.01f) << c.Name;
    EXPECT_EQ(dest[0].StartPt, arcs.front().StartPt);
    EXPECT_EQ(dest[0].EndPt, arcs.back().EndPt);
  }
}

// ---- Monotone pieces ------------------------------------------------------------------------

TEST(QRReducerMonotone, SplitAtExtremesCutsConicsAtTheirExtremes) {
  // A 160-degree arc centred on the y axis has its apex (y extreme) inside.
  const test::TArcConic arc = CircleArcConic(10 * kReducerDegree, 170 * kReducerDegree, 20);
  TQRSplineList list;
  list.emplace_back(arc.P0, arc.P1, arc.P2, arc.W);
  list.emplace_back(TQRSpline(arc.P2, arc.P2, {-30, 0}, 0));
  TQRReducer r;
  const TQRSplineList cut = r.SplitAtExtremes(list);
  ASSERT_EQ(cut.size(), 3u);
  ExpectChained(cut, arc.P0, {-30, 0}, 1e-4f);
  EXPECT_NEAR(cut[0].EndPt.X, 0, 1e-4f);
  EXPECT_NEAR(cut[0].EndPt.Y, 20, 1e-4f);
  EXPECT_TRUE(cut[2].IsLine);
  EXPECT_LT(CircleDeviation({cut[0], cut[1]}, 20), 1e-4f);
  // Without an extreme inside, a gentle conic stays whole and a sharp one is
  // cut in two.
  const test::TArcConic gentle = CircleArcConic(10 * kReducerDegree, 50 * kReducerDegree, 20);
  const test::TArcConic sharp = CircleArcConic(0, 85 * kReducerDegree, 20);
  EXPECT_EQ(r.SplitAtExtremes({TQRSpline(gentle.P0, gentle.P1, gentle.P2, gentle.W)}).size(), 1u);
  EXPECT_EQ(r.SplitAtExtremes({TQRSpline(sharp.P0, sharp.P1, sharp.P2, sharp.W)}).size(), 2u);
}

TEST(QRReducerMonotone, ReducedPiecesAreMonotone) {
  const TQRSplineList arcs = CirclePieces(12, 30, 50);
  TQRReducer r;
  const TQRSplineList out = r.ReduceMonotone(arcs, 0.1f);
  EXPECT_EQ(r.Tolerance, 0.1f);
  ExpectChained(out, arcs.front().StartPt, arcs.back().EndPt, 1e-3f);
  EXPECT_LT(CircleDeviation(out, 50), 0.1f);
  for (const TQRSpline& s : out) {
    EXPECT_EQ(ConicExtremeParamX(s.StartPt, s.CtrlPt, s.EndPt, s.Weight), -1);
    EXPECT_EQ(ConicExtremeParamY(s.StartPt, s.CtrlPt, s.EndPt, s.Weight), -1);
  }
  // The four quadrants need at least four pieces, and merging gets there.
  EXPECT_GE(out.size(), 4u);
  EXPECT_LT(out.size(), 12u);
  EXPECT_EQ(r.FindMonotoneRunEnd(arcs, 0), 2);
}

}  // namespace
}  // namespace zn
