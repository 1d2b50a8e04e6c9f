// Corners of the contour offset: join codes, the join shapes of every
// style, and the repairs that make consecutive offset pieces meet.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "curves/weld/curve_list.h"
#include "curves/weld_offset_test_support.h"
#include "foundation/assertion.h"
#include "support/pi.h"

namespace zn::weld {
namespace {

using zn::test::kPi;

using test::Curve;
using test::ExpectNear;
using test::Line;

TEST(WeldOffsetJoin, JoinCodesByTurnAndSide) {
  struct TCase {
    float Turn, Distance;
    int32_t Code;
  };
  const float angle = 0.4363323f;
  const TCase cases[] = {
      {0.005f, 100, kJoinSmooth},    // no real turn
      {0.3f, 100, kJoinSlight},      // outwards below 25 degrees
      {0.5f, 100, kJoinShaped},      //
      {0.5f, 1, kJoinSlight},        // turn x distance below the tolerance
      {-0.5f, 100, kJoinInward},     // the offset side lies inside the corner
      {-0.5f, -100, kJoinShaped},    // mirrored
      {0.5f, -100, kJoinInward},     //
      {-0.005f, -100, kJoinSmooth},  //
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TCurveList::JoinCode(c.Turn, c.Distance, 2, angle), c.Code) << c.Turn << " " << c.Distance;
}

// A right-angle corner at C = (100000, 100000): arriving along +X, leaving
// along +Y, offset by 1000 to the outside.
struct TRightCorner {
  TPoint2D C{100000, 100000};
  TPoint2D A{100000, 99000};
  TPoint2D B{101000, 100000};
  TPoint2D Te{1, 0};
  TPoint2D Tf{0, 1};

  std::vector<TQSegmentPtr> Join(uint8_t style, float turn = kPi / 2) const {
    return TCurveList::MakeJoin(C, A, B, Te, Tf, turn, 1000, 5, style, 2, 3);
  }
};

// The pieces run from A to B, each starting where the previous one ended.
void ExpectChain(const std::vector<TQSegmentPtr>& pieces, const TPoint2D& a, const TPoint2D& b, float endTol) {
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front()->StartPt, a);
  ExpectNear(pieces.back()->EndPt, b, endTol);
  for (size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->StartPt, pieces[i - 1]->EndPt);
  for (const auto& p : pieces) EXPECT_FALSE(p->Degenerate);
}

TEST(WeldOffsetJoin, EveryStyleClosesARightAngle) {
  const TRightCorner k;
  const float leg = 1000 * std::tan(kPi / 8);  // control distance of a quarter turn
  struct TCase {
    uint8_t Style;
    std::vector<TPoint2D> Ends;  // end points of the pieces
    std::vector<bool> Lines;
  };
  const TCase cases[] = {
      {1, {{101000, 99000}, {101000, 100000}}, {true, true}},  // sharp miter
      {0, {{101000, 99000}, {101000, 100000}}, {true, true}},
      {4, {{101000, 99000}, {101000, 100000}}, {true, true}},
      {2, {{100000 + leg, 99000}, {101000, 100000 - leg}, {101000, 100000}}, {true, true, true}},
      {5, {{100000 + leg, 99000}, {101000, 100000 - leg}, {101000, 100000}}, {true, false, true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Style));
    const auto pieces = k.Join(c.Style);
    ExpectChain(pieces, k.A, k.B, 0.01f);
    ASSERT_EQ(pieces.size(), c.Ends.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
      ExpectNear(pieces[i]->EndPt, c.Ends[i], 0.01f);
      EXPECT_EQ(pieces[i]->IsLine, c.Lines[i]);
    }
  }
  // Style 5 rounds the tip with the miter corner as control point.
  ExpectNear(k.Join(5)[1]->CtrlPt, {101000, 99000}, 0.01f);
  // Round: a quarter arc around C.
  const auto round = k.Join(3);
  ExpectChain(round, k.A, k.B, 0.1f);
  for (const auto& p : round) EXPECT_NEAR(VecLength(VecFromTo(k.C, p->PointAt(0.5f))), 1000, 5);
}

// Round joins at one corner, arriving from different directions, all end
// exactly at the offset end of the piece that leaves it (and start exactly
// at that of the arriving piece), ends rounded to whole units as in the
// work square: an edge that several contours share then gets the same
// offset piece in each, not near copies a unit apart.
TEST(WeldOffsetJoin, RoundJoinsEndExactlyAtTheirNeighboursEnds) {
  constexpr float kReach = 100000;  // an offset distance of work-square size
  const TPoint2D c{1000000, 1000000};
  const TPoint2D tf{0, 1};
  const TPoint2D b{c.X + kReach, c.Y};
  for (const float arriving : {0.0f, 0.5f, -0.7f, 1.2f, -1.45f}) {
    SCOPED_TRACE(arriving);
    const TPoint2D te{std::cos(arriving), std::sin(arriving)};
    const TPoint2D a{std::round(c.X + kReach * te.Y), std::round(c.Y - kReach * te.X)};
    const auto arc = TCurveList::MakeJoin(c, a, b, te, tf, kPi / 2 - arriving, kReach, kReach / 400, 3, 2, 3);
    ExpectChain(arc, a, b, 0);
    EXPECT_EQ(arc.back()->EndPt, b);
    for (const auto& p : arc) {
      EXPECT_FALSE(p->IsLine);
      EXPECT_NEAR(VecLength(VecFromTo(c, p->PointAt(0.5f))), kReach, kReach / 400);
    }
  }
}

TEST(WeldOffsetJoin, SharpCornersGetCappedJoins) {
  // A corner turning by 170 degrees: arriving along +X, leaving back
  // towards -X and slightly up.
  const float turn = 170 * kPi / 180;
  const TPoint2D c{100000, 100000};
  const TPoint2D te{1, 0}, tf{std::cos(turn), std::sin(turn)};
  const TPoint2D a{100000, 99000};
  const TPoint2D b{c.X + 1000 * tf.Y, c.Y - 1000 * tf.X};
  // The default style: legs G, H at the miter limit, a rounded tip.
  const auto sharp = TCurveList::MakeJoin(c, a, b, te, tf, turn, 1000, 5, 1, 2, 3);
  ExpectChain(sharp, a, b, 0.1f);
  ASSERT_EQ(sharp.size(), 4u);
  EXPECT_TRUE(sharp[0]->IsLine && sharp[3]->IsLine);
  EXPECT_FALSE(sharp[1]->IsLine || sharp[2]->IsLine);
  const float reach = TQSegment::MiterExtension(3, 1000, turn);
  for (const auto& p : sharp) EXPECT_LE(VecLength(VecFromTo(c, p->EndPt)), reach + 1000);
  // Miter cut at the limit: three lines.
  EXPECT_EQ(TCurveList::MakeJoin(c, a, b, te, tf, turn, 1000, 5, 4, 2, 3).size(), 3u);
  // Round: at least two arc pieces, never more than 32.
  EXPECT_GE(TCurveList::MakeJoin(c, a, b, te, tf, turn, 1000, 5, 3, 2, 3).size(), 2u);
  EXPECT_EQ(TCurveList::MakeJoin(c, a, b, te, tf, turn, 1000, 1e-9f, 3, 2, 3).size(), 32u);
  // Tangents of no length are refused.
  EXPECT_THROW(TCurveList::MakeJoin(c, a, b, {0, 0}, tf, turn, 1000, 5, 1, 2, 3), EAssertionFailed);
}

TEST(WeldOffsetJoin, ExtendToMeetAtTheTangentCrossing) {
  // Lines: P runs along y = 0, N's line crosses it at x = 10000.
  auto p = Line({0, 0}, {9000, 0});
  auto n = Line({11000, 1000}, {20000, 10000});
  TCurveList::ExtendToMeet(p.get(), n.get());
  EXPECT_EQ(p->EndPt, (TPoint2D{10000, 0}));
  EXPECT_EQ(n->StartPt, p->EndPt);
  EXPECT_TRUE(p->IsLine && n->IsLine);
  // Parallel lines meet halfway.
  p = Line({0, 0}, {9000, 0});
  n = Line({9000, 100}, {20000, 100});
  TCurveList::ExtendToMeet(p.get(), n.get());
  EXPECT_EQ(p->EndPt, (TPoint2D{9000, 50}));
  EXPECT_EQ(n->StartPt, p->EndPt);
  // A bridge only reaches over to the other piece.
  p = Line({0, 0}, {9000, 0});
  p->Tag = kOffsetBridge;
  n = Line({11000, 1000}, {20000, 10000});
  TCurveList::ExtendToMeet(p.get(), n.get());
  EXPECT_EQ(p->EndPt, (TPoint2D{11000, 1000}));
  EXPECT_EQ(n->StartPt, (TPoint2D{11000, 1000}));
  // A curve keeps its start and start direction and is stretched to X.
  p = Curve({0, 0}, {5000, 5000}, {10000, 5000});
  n = Line({11000, 6000}, {11000, 20000});
  TCurveList::ExtendToMeet(p.get(), n.get());
  EXPECT_FALSE(p->IsLine);
  EXPECT_EQ(p->EndPt, (TPoint2D{11000, 5000}));
  EXPECT_EQ(n->StartPt, p->EndPt);
  EXPECT_NEAR(VecCross(p->StartTangent(), {1, 1}), 0, 1e-3f * VecLength(p->StartTangent()));
}

TEST(WeldOffsetJoin, TrimCrossingCutsBothPiecesBackToTheirCrossing) {
  auto p = Line({0, 0}, {10000, 0});
  auto n = Line({9000, -1000}, {9000, 10000});
  p->Tag = kOffsetJoinPiece;
  ASSERT_TRUE(TCurveList::TrimCrossing(p.get(), n.get()));
  ExpectNear(p->EndPt, {9000, 0}, 1e-3f);
  EXPECT_EQ(n->StartPt, p->EndPt);
  EXPECT_EQ(p->Tag, kOffsetSourcePiece);
  // A curve keeps the shape of its part before the crossing.
  auto curve = Curve({0, 0}, {5000, 10000}, {10000, 0});
  const auto original = Curve({0, 0}, {5000, 10000}, {10000, 0});
  n = Line({7000, 10000}, {7000, -1000});
  ASSERT_TRUE(TCurveList::TrimCrossing(curve.get(), n.get()));
  EXPECT_NEAR(curve->EndPt.X, 7000, 0.5f);
  const float a = original->NearestParam(curve->EndPt, 16);
  ExpectNear(curve->PointAt(0.5f), original->PointAt(a / 2), 1);
  // With a line before a curve the parameters are still taken along P.
  // P crosses the arch twice; the first crossing along P counts.
  p = Line({10000, 2500}, {0, 2500});
  n = Curve({9000, 0}, {5000, 10000}, {1000, 0});
  const auto arch = Curve({9000, 0}, {5000, 10000}, {1000, 0});
  ASSERT_TRUE(TCurveList::TrimCrossing(p.get(), n.get()));
  EXPECT_NEAR(p->EndPt.Y, 2500, 0.5f);
  EXPECT_NEAR(p->EndPt.X, 5000 + 4000 * std::sqrt(0.5f), 2);
  EXPECT_EQ(n->StartPt, p->EndPt);
  EXPECT_EQ(n->EndPt, (TPoint2D{1000, 0}));
  const float b = arch->NearestParam(n->StartPt, 16);
  ExpectNear(n->PointAt(0.5f), arch->PointAt((1 + b) / 2), 1);
  // Pieces that do not cross stay as they are.
  p = Line({0, 0}, {10000, 0});
  n = Line({11000, -1000}, {11000, 10000});
  EXPECT_FALSE(TCurveList::TrimCrossing(p.get(), n.get()));
  EXPECT_EQ(p->EndPt, (TPoint2D{10000, 0}));
  // A piece cut back to nothing becomes a bridge and its neighbour takes
  // over its start.
  p = Line({0, 0}, {10000, 0});
  n = Line({0.5f, -5000}, {0.5f, 5000});
  ASSERT_TRUE(TCurveList::TrimCrossing(p.get(), n.get()));
  EXPECT_TRUE(p->Degenerate);
  EXPECT_EQ(p->Tag, kOffsetBridge);
  EXPECT_EQ(n->StartPt, (TPoint2D{0, 0}));
}

TEST(WeldOffsetJoin, ShortJoinLinesAreTakenIntoTheirNeighbours) {
  // Lines simply run on.
  auto p = Line({0, 0}, {1000, 0});
  auto n = Line({1000, 0}, {9000, 0});
  EXPECT_TRUE(TCurveList::AbsorbBackward(p.get(), n.get(), 10, 0.5f));
  EXPECT_EQ(n->StartPt, (TPoint2D{0, 0}));
  p = Line({0, 0}, {9000, 0});
  n = Line({9000, 0}, {10000, 0});
  EXPECT_TRUE(TCurveList::AbsorbForward(p.get(), n.get(), 10, 0.5f));
  EXPECT_EQ(p->EndPt, (TPoint2D{10000, 0}));
  // Lines that do not continue each other (the straightened pieces of a
  // small round join) stay apart.
  p = Line({0, 0}, {1000, 100});
  n = Line({1000, 100}, {9000, 0});
  EXPECT_FALSE(TCurveList::AbsorbBackward(p.get(), n.get(), 10, 0.5f));
  EXPECT_FALSE(TCurveList::AbsorbForward(n.get(), Line({9000, 0}, {9500, 100}).get(), 10, 0.5f));
  EXPECT_EQ(n->StartPt, (TPoint2D{1000, 100}));
  EXPECT_EQ(n->EndPt, (TPoint2D{9000, 0}));
  // The short line continues the curve's start tangent: the stretched curve
  // passes its old start within 12 units.
  auto curve = Curve({0, 0}, {50000, 0}, {100000, 50000});
  p = Line({-2000, 0}, {0, 0});
  EXPECT_FALSE(TCurveList::AbsorbBackward(p.get(), curve.get(), 10, 0.5f));
  EXPECT_EQ(curve->StartPt, (TPoint2D{0, 0}));
  EXPECT_TRUE(TCurveList::AbsorbBackward(p.get(), curve.get(), 20, 0.5f));
  EXPECT_EQ(curve->StartPt, (TPoint2D{-2000, 0}));
  EXPECT_FALSE(curve->IsLine);
  // The mirror at a curve's end.
  curve = Curve({0, 0}, {50000, 0}, {100000, 50000});
  n = Line({100000, 50000}, {101000, 51000});
  EXPECT_TRUE(TCurveList::AbsorbForward(curve.get(), n.get(), 10, 0.5f));
  EXPECT_EQ(curve->EndPt, (TPoint2D{101000, 51000}));
  // Refused: a curve in place of the line, a line too long for the ratio,
  // a line that leaves the curve's direction.
  curve = Curve({0, 0}, {50000, 0}, {100000, 50000});
  EXPECT_FALSE(TCurveList::AbsorbBackward(Curve({-2000, 0}, {-1000, 500}, {0, 0}).get(), curve.get(), 10, 0.5f));
  EXPECT_FALSE(TCurveList::AbsorbBackward(Line({-100000, 0}, {0, 0}).get(), curve.get(), 1000, 0.5f));
  EXPECT_FALSE(TCurveList::AbsorbBackward(Line({-2000, -2000}, {0, 0}).get(), curve.get(), 20, 0.5f));
  EXPECT_EQ(curve->StartPt, (TPoint2D{0, 0}));
}

}  // namespace
}  // namespace zn::weld
