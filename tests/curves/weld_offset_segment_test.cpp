// Offsetting single weld segments: parallel copies, cusps, the refinement
// of curve offsets and the shapes the corner joins are made of.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "curves/weld/q_segment.h"
#include "curves/weld_offset_test_support.h"
#include "support/pi.h"

namespace zn::weld {
namespace {

using zn::test::kPi;

using test::Curve;
using test::ExpectNear;
using test::Line;

// Distance from P to the piece, by dense sampling.
double DistanceTo(const TQSegment& s, const TPoint2D& p) {
  double best = 1e30;
  for (int i = 0; i <= 4000; ++i) best = std::min<double>(best, VecLength(VecFromTo(s.PointAt(i / 4000.0f), p)));
  return best;
}

TEST(WeldOffsetSegment, CopiesMoveToTheRightOfTheDirectionOfTravel) {
  auto line = Line({0, 0}, {1000, 0})->OffsetCopy(1, 10);
  ExpectNear(line->StartPt, {0, -10}, 0);
  ExpectNear(line->EndPt, {1000, -10}, 0);
  EXPECT_TRUE(line->IsLine);

  // Ends along the normals of the legs, control at the offset corner.
  const float d = 100, s = d / std::sqrt(2.0f);
  auto curve = Curve({0, 0}, {1000, 1000}, {2000, 0})->OffsetCopy(1, d);
  ASSERT_FALSE(curve->IsLine);
  ExpectNear(curve->StartPt, {s, -s}, 1e-3f);
  ExpectNear(curve->CtrlPt, {1000, 1000 - d * std::sqrt(2.0f)}, 1e-2f);
  ExpectNear(curve->EndPt, {2000 - s, -s}, 1e-3f);
  ExpectNear(Curve({0, 0}, {1000, 1000}, {2000, 0})->OffsetPoint(0.5f, d), {1000, 500 - d}, 1e-3f);
}

TEST(WeldOffsetSegment, CuspsWhereTheCurvatureRadiusDropsBelowTheDistance) {
  // The arch's curvature radius is smallest, 250, at its top; its concave
  // side lies to the right of the direction of travel.
  auto arch = Curve({0, 0}, {500, 1000}, {1000, 0});
  float t1, t2;
  EXPECT_FALSE(arch->CuspParams(t1, t2, 200));
  EXPECT_FALSE(arch->CuspParams(t1, t2, -300));
  ASSERT_TRUE(arch->CuspParams(t1, t2, 300));
  EXPECT_NEAR(t1, 0.5f - 0.0899f, 1e-3f);
  EXPECT_NEAR(t2, 0.5f + 0.0899f, 1e-3f);
  ASSERT_TRUE(arch->CuspParams(t1, t2, 1e6f));
  EXPECT_LT(t1, 0);
  EXPECT_GT(t2, 1);
  EXPECT_FALSE(Line({0, 0}, {1000, 0})->CuspParams(t1, t2, 300));

  // The pieces bridge the cusp interval with a straight piece.
  arch->CuspParams(t1, t2, 300);
  const auto pieces = arch->OffsetPieces(1, 300);
  int bridges = 0;
  for (const auto& p : pieces) {
    if (p->Tag != kOffsetBridge) continue;
    ++bridges;
    EXPECT_TRUE(p->IsLine);
    ExpectNear(p->StartPt, arch->OffsetPoint(t1, 300), 0.5f);
    ExpectNear(p->EndPt, arch->OffsetPoint(t2, 300), 0.5f);
  }
  EXPECT_EQ(bridges, 1);
  EXPECT_EQ(pieces.front()->Tag, kOffsetSourcePiece);
  EXPECT_EQ(pieces.back()->Tag, kOffsetSourcePiece);

  // Beyond every curvature radius the whole piece is one bridge.
  const auto all = arch->OffsetPieces(1, 1e6f);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.front()->Tag, kOffsetBridge);
}

TEST(WeldOffsetSegment, PiecesFollowTheTrueOffsetWithinTheTolerance) {
  // Slack: how far pieces may stray from the true offset and from each
  // other. Around a tip too sharp to split (radius 10 here) the offset is a
  // circular arc whose pieces the work-square construction may straighten
  // (up to 64 units of sag).
  struct TCase {
    TPoint2D P0, P1, P2;
    float Dist, Tol, Slack;
  };
  const TCase cases[] = {
      {{0, 0}, {50000, 100000}, {100000, 0}, 5000, 2, 3},    // concave side, no
                                                             // cusp
      {{0, 0}, {50000, 100000}, {100000, 0}, -20000, 5, 6},  // convex side, far
      {{0, 0}, {100000, 0}, {100000, 100000}, 4000, 1, 2},   // quarter-like bend
      {{0, 0}, {100000, 100000}, {0, 2000}, 3000, 2, 64},    // turning back around
                                                             // a sharp tip
  };
  for (const TCase& c : cases) {
    auto source = Curve(c.P0, c.P1, c.P2);
    const auto pieces = source->OffsetPieces(c.Tol, c.Dist);
    ASSERT_FALSE(pieces.empty());
    ExpectNear(pieces.front()->StartPt, source->OffsetPoint(0, c.Dist), 1);
    ExpectNear(pieces.back()->EndPt, source->OffsetPoint(1, c.Dist), 1);
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i]->Tag, kOffsetSourcePiece);
      if (i > 0) {
        ExpectNear(pieces[i]->StartPt, pieces[i - 1]->EndPt, c.Slack);
      }
      for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
        EXPECT_NEAR(DistanceTo(*source, pieces[i]->PointAt(t)), std::fabs(c.Dist), c.Slack)
            << "piece " << i << " t " << t << " dist " << c.Dist;
    }
  }
  // A line has one exact piece.
  const auto line = Line({0, 0}, {0, 1000})->OffsetPieces(1, 10);
  ASSERT_EQ(line.size(), 1u);
  ExpectNear(line.front()->StartPt, {10, 0}, 0);
}

TEST(WeldOffsetSegment, TipsNearTheTopOfTheWorkSquareStayWithinTheOffset) {
  // Singles lie a unit apart here, so the halves of the smallest pieces
  // round back to the whole and their directions are coarse: splitting must
  // end, and the arcs around such pieces may fall short of the true offset
  // (the ring's untangling drops what lies inside) but never go beyond it.
  auto source = Curve({8408713, 4768066}, {8484153, 5065328}, {8394616, 4775834});
  const float dist = 14439.2f;
  const auto pieces = source->OffsetPieces(0.992f, dist);
  ASSERT_FALSE(pieces.empty());
  ExpectNear(pieces.front()->StartPt, source->OffsetPoint(0, dist), 1);
  ExpectNear(pieces.back()->EndPt, source->OffsetPoint(1, dist), 1);
  for (size_t i = 0; i < pieces.size(); ++i)
    for (float t : {0.f, 0.5f, 1.f}) EXPECT_LE(DistanceTo(*source, pieces[i]->PointAt(t)), dist + 4) << "piece " << i;
}

TEST(WeldOffsetSegment, BalanceAndVertexParameters) {
  EXPECT_FLOAT_EQ(Curve({0, 0}, {3000, 0}, {3000, 1000})->BalanceParam(), 0.75f);
  EXPECT_FLOAT_EQ(Curve({0, 0}, {100000, 0}, {100000, 1000})->BalanceParam(), 0.99f);
  EXPECT_FLOAT_EQ(Curve({0, 0}, {1000, 0}, {1000, 100000})->BalanceParam(), 0.01f);
  EXPECT_FLOAT_EQ(Line({0, 0}, {1000, 0})->BalanceParam(), 0.5f);
  EXPECT_FLOAT_EQ(Curve({0, 0}, {500, 1000}, {1000, 0})->ExtremeParam(), 0.5f);
  EXPECT_EQ(Curve({0, 0}, {1000, 0}, {3000, 100})->ExtremeParam(), -1);
  EXPECT_EQ(Line({0, 0}, {1000, 0})->ExtremeParam(), -1);
}

TEST(WeldOffsetSegment, SplitAtGivesTheExactHalves) {
  auto curve = Curve({0, 0}, {4000, 8000}, {10000, 0});
  TQSegmentPtr a, b;
  curve->SplitAt(0.3f, a, b);
  ExpectNear(a->EndPt, curve->PointAt(0.3f), 1e-2f);
  ExpectNear(b->StartPt, a->EndPt, 0);
  ExpectNear(a->PointAt(0.5f), curve->PointAt(0.15f), 1e-2f);
  ExpectNear(b->PointAt(0.5f), curve->PointAt(0.65f), 1e-2f);
  Line({0, 0}, {1000, 0})->SplitAt(0.25f, a, b);
  EXPECT_TRUE(a->IsLine && b->IsLine);
  ExpectNear(a->EndPt, {250, 0}, 0);
}

TEST(WeldOffsetSegment, MiterExtensionAndControlDistance) {
  struct TCase {
    float K, R, Turn, Want;
  };
  const float cap = 10 * (3 - std::cos(85 * kPi / 180)) / std::sin(85 * kPi / 180);
  const TCase cases[] = {
      {2, 10, kPi / 2, 10},                                                  // exact miter
      {2, -10, -kPi / 2, 10},                                                // mirrored
      {2, 10, 170 * kPi / 180, cap},                                         // capped near (K + 1) R
      {2, 10, 1e-11f, 0},                                                    // no turn
      {2, 10, 2 * std::acos(1 / 3.0f), 10 * std::tan(std::acos(1 / 3.0f))},  // where the two meet
  };
  for (const TCase& c : cases) EXPECT_NEAR(TQSegment::MiterExtension(c.K, c.R, c.Turn), c.Want, 1e-3f) << c.Turn;
  EXPECT_NEAR(TQSegment::ControlDist(10, kPi / 2), 10 * std::tan(kPi / 8), 1e-4f);
  EXPECT_NEAR(TQSegment::ControlDist(-10, -kPi / 2), 10 * std::tan(kPi / 8), 1e-4f);
  EXPECT_NEAR(TQSegment::ControlDist(10, -kPi), -10, 1e-4f);
  EXPECT_EQ(TQSegment::ControlDist(10, 0.02f), 0);
}

TEST(WeldOffsetSegment, ArcPiecesFollowTheCircleWithAtMostThirtyTwoPieces) {
  struct TCase {
    float R, Start, Sweep, Tol;
    size_t MinPieces, MaxPieces;
  };
  const TCase cases[] = {
      {10000, -kPi / 2, kPi / 2, 25, 3, 3},          // quarter
      {-10000, kPi / 2, -kPi / 2, 25, 3, 3},         // negative radius and sweep
      {100, 0, 170 * kPi / 180, 100, 2, 2},          // wide sweeps start at two
      {1000000, 0, 170 * kPi / 180, 1e-6f, 32, 32},  // never more than 32
  };
  const TPoint2D c{500000, 500000};
  for (const TCase& k : cases) {
    const auto pieces = TQSegment::ArcPieces(c, k.R, k.Start, k.Sweep, k.Tol);
    ASSERT_GE(pieces.size(), k.MinPieces);
    ASSERT_LE(pieces.size(), k.MaxPieces);
    const float r = std::fabs(k.R);
    ExpectNear(pieces.front()->StartPt, {c.X + k.R * std::cos(k.Start), c.Y + k.R * std::sin(k.Start)}, 0.1f);
    const float end = k.Start + k.Sweep;
    ExpectNear(pieces.back()->EndPt, {c.X + k.R * std::cos(end), c.Y + k.R * std::sin(end)}, 0.1f);
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(pieces[i]->StartPt, pieces[i - 1]->EndPt);
      }
      EXPECT_NEAR(VecLength(VecFromTo(c, pieces[i]->PointAt(0.5f))), r, std::max(k.Tol, 1.0f));
    }
  }
  EXPECT_TRUE(TQSegment::ArcPieces(c, 100, 0, 1e-11f, 1).empty());
}

// Offsets of contours meeting at a corner put arcs around it over one
// another; their inner pieces must be the same pieces, not near copies.
TEST(WeldOffsetSegment, OverlappingArcsOfOneCircleShareTheirInnerPieces) {
  struct TCase {
    float R, StartA, SweepA, StartB, SweepB;
  };
  const TCase cases[] = {
      {20000, 0.1f, 2.5f, 0.7f, 2.2f},     // overlapping the same way
      {20000, 2.9f, -2.6f, 0.4f, 1.9f},    // one turning the other way
      {-20000, -1.0f, 3.0f, -0.2f, 1.5f},  // negative radius, one arc inside the other
  };
  const TPoint2D c{500000, 500000};
  for (const TCase& k : cases) {
    const auto a = TQSegment::ArcPieces(c, k.R, k.StartA, k.SweepA, 40, true);
    const auto b = TQSegment::ArcPieces(c, k.R, k.StartB, k.SweepB, 40, true);
    size_t shared = 0;
    for (size_t i = 1; i + 1 < b.size(); ++i)
      for (const auto& p : a) {
        const bool same = p->CtrlPt == b[i]->CtrlPt && ((p->StartPt == b[i]->StartPt && p->EndPt == b[i]->EndPt) ||
                                                        (p->StartPt == b[i]->EndPt && p->EndPt == b[i]->StartPt));
        shared += same ? 1 : 0;
      }
    EXPECT_GE(shared, 2u) << k.StartB;
  }
}

TEST(WeldOffsetSegment, FitControlKeepsTheShapeWhenAnEndMoves) {
  const TPoint2D s{0, 0}, ctl{5000, 10000}, e{10000, 0};
  // Not moved: the control stays.
  ExpectNear(TQSegment::FitControl(s, ctl, e, e), ctl, 1e-2f);
  // Stretched along the end tangent: the control moves out along the
  // start leg and the piece still runs near the old middle.
  const TPoint2D t{10500, -1000};
  const TPoint2D fitted = TQSegment::FitControl(s, ctl, t, e);
  EXPECT_NEAR(VecCross(VecFromTo(s, ctl), VecFromTo(s, fitted)), 0, 1e-3f * VecLength(ctl) * VecLength(fitted));
  EXPECT_GT(VecLength(fitted), VecLength(ctl));
  auto stretched = TQSegment::CreateCurve(s, 1, fitted, t);
  EXPECT_LT(DistanceTo(*stretched, {5000, 5000}), 300);
  // A control on the start gives nothing to fit.
  ExpectNear(TQSegment::FitControl(s, s, t, e), s, 0);
}

}  // namespace
}  // namespace zn::weld
