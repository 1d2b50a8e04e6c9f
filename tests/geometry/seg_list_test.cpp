/*
 * Exercises the chain of lines and conics that an outline offset works on, and the operations that
 * mend its joints. The list holds the segments in Items, while Prev and Next link them and First
 * and Last mark the open ends. The joint operations are static and take two neighbours in chain
 * order: a joint is classified by turn and offset, then bridged by a join, trimmed at a crossing
 * or closed by extending tangents, and short lines can be merged into the piece beside them. Apart
 * from BuildJoin, which returns new segments, they change the neighbours in place, so the tests
 * save points and tangents before each call.
 */
#include "geometry/outline/seg_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/assertion.h"
#include "geometry/segment/corner_joins.h"
#include "geometry/segment_test_helpers.h"

namespace zn {
namespace {

using test::ArcSegment;
using test::ExpectPointNear;
using test::kPi;

// Coordinates are grid units: segments are set up with tolerance 1.
TQRSegmentPtr Line(TPoint2D a, TPoint2D b) { return TQRSegment::CreateLine(a, b, 1); }

TEST(SegList, AppendChainsSegmentsAndRefusesTinyOnes) {
  TSegList list;
  list.Append(Line({0, 0}, {100, 0}));
  list.Append(Line({100, 0}, {100, 100}));
  // Kept in locals because CloseChain sets First and Last to null, after which the ring can only
  // be reached through its segments.
  TQRSegment* first = list.First;
  TQRSegment* last = list.Last;
  EXPECT_EQ(first->Next, last);
  EXPECT_EQ(last->Prev, first);
  EXPECT_EQ(first->Prev, nullptr);
  // Half a unit is below the segment's tolerance of 1, so it counts as tiny. The refusal comes
  // before anything is stored, as the size check shows.
  EXPECT_THROW(list.Append(Line({5, 5}, {5.5f, 5})), EAssertionFailed);
  EXPECT_EQ(list.Items.size(), 2u);

  list.CloseChain();
  EXPECT_EQ(list.First, nullptr);
  EXPECT_EQ(list.Last, nullptr);
  EXPECT_EQ(last->Next, first);
  EXPECT_EQ(first->Prev, last);
}

TEST(SegList, PurgeUnlinksAndFreesTinySegments) {
  TSegList list;
  for (float x : {0.0f, 100.0f, 200.0f, 300.0f}) list.Append(Line({x, 0}, {x + 100, 0}));
  // Taken before the purge, which shifts the indices: these two end up as items 0 and 1. The
  // pointers stay good because only the tiny segments are freed.
  TQRSegment* second = list.Items[1].get();
  TQRSegment* fourth = list.Items[3].get();
  // Collapses the head of the chain and one inner piece, so Purge has to move First as well as
  // link the second segment to the fourth.
  list.Items[0]->SetPoint({0, 0});
  list.Items[2]->SetPoint({200, 0});
  list.Purge();
  ASSERT_EQ(list.Items.size(), 2u);
  EXPECT_EQ(second->Next, fourth);
  EXPECT_EQ(fourth->Prev, second);
  EXPECT_EQ(second->Prev, nullptr);
  // The chain's ends stay valid for further appends.
  EXPECT_EQ(list.First, second);
  EXPECT_EQ(list.Last, fourth);
}

// Turn and distance of equal sign mean the outer side, where a gap opens; opposite signs mean the
// pieces overlap. An outer gap needs a join only if the turn reaches the minimum, here 25 degrees
// in radians, and the distance exceeds the tolerance. Hence 0.5 at distance 100 builds a join, but
// 0.3 at 100 or 0.5 at distance 1 is a small gap. Turns as small as 0.009 are straight either way.
TEST(SegList, JointsAreClassifiedByTurnSideAndSize) {
  constexpr float kMin = 0.43633232f;
  struct TCase {
    float Turn, Dist, Tol;
    int32_t Kind;
  } const cases[] = {
      {0.005f, 100, 1, kJointStraight},   {-0.009f, -100, 1, kJointStraight}, {0.5f, 100, 1, kJointBuildJoin},
      {-0.5f, -100, 1, kJointBuildJoin},  {0.5f, -100, 1, kJointOverlap},     {-2.0f, 100, 1, kJointOverlap},
      {0.3f, 100, 1, kJointSmallGap},     {0.5f, 1, 1, kJointSmallGap},        {kMin, 100, 1, kJointBuildJoin},
      {0.011f, 100, 1, kJointSmallGap},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TSegList::ClassifyJoint(c.Turn, c.Dist, c.Tol, kMin), c.Kind) << c.Turn << " " << c.Dist;
}

TEST(SegList, BuildJoinPicksTheBuilderByKind) {
  // A right-angle corner at (1000, 0): in along +x, out along +y, offset 100
  // to the outer side.
  const TPoint2D corner{1000, 0}, p1{1000, -100}, p2{1100, 0}, t1{1, 0}, t2{0, 1};
  const float turn = kPi / 2, dist = 100, tol = 4, limit = 2, roundLimit = 3;
  using TBuilder = std::function<TQRSegmentList()>;
  // Each expected join comes from calling the builder directly with the same arguments. The kinds
  // 0 and 9, which have no builder of their own, must fall back to the miter.
  struct TCase {
    uint8_t Kind;
    TBuilder Expected;
  } const cases[] = {
      {kJoinFacet, [&] { return MakeFacetJoin(p1, p2, t1, t2, turn, dist, 1); }},
      {kJoinRound, [&] { return MakeRoundJoin(corner, p1, p2, turn, ArcDirOfAngle(-kPi / 2), dist, 1); }},
      {kJoinClippedMiter, [&] { return MakeClippedMiterJoin(p1, p2, t1, t2, turn, dist, tol, limit, 1); }},
      {kJoinRounded, [&] { return MakeRoundedJoin(p1, p2, t1, t2, turn, dist, tol, limit, 1); }},
      {kJoinMiter, [&] { return MakeMiterJoin(p1, p2, t1, t2, turn, dist, tol, limit, roundLimit, 1); }},
      {0, [&] { return MakeMiterJoin(p1, p2, t1, t2, turn, dist, tol, limit, roundLimit, 1); }},
      {9, [&] { return MakeMiterJoin(p1, p2, t1, t2, turn, dist, tol, limit, roundLimit, 1); }},
  };
  for (const TCase& c : cases) {
    const TQRSegmentList join = TSegList::BuildJoin(corner, p1, p2, t1, t2, turn, dist, tol, limit, roundLimit, c.Kind);
    const TQRSegmentList expected = c.Expected();
    // Stops on a differing count, since the loop below indexes both lists.
    ASSERT_EQ(join.size(), expected.size()) << int(c.Kind);
    for (size_t i = 0; i < join.size(); ++i) EXPECT_TRUE(join[i]->SameGeometry(expected[i].get())) << int(c.Kind);
    // Every join runs from P1 to P2.
    ExpectPointNear(join.front()->StartPt, p1, 0.01f);
    ExpectPointNear(join.back()->EndPt, p2, 0.01f);
  }
}

TEST(SegList, TrimAtCrossingCutsBothPiecesAtTheirFirstCrossing) {
  TQRSegment s({0, 0}, {10000, 0}, 1), n({8000, -2000}, {8000, 5000}, 1);
  // Starting from -1 shows that trimming itself sets both markers to 0.
  s.Marker = n.Marker = -1;
  ASSERT_TRUE(TSegList::TrimAtCrossing(s, n));
  ExpectPointNear(s.EndPt, {8000, 0}, 0.5f);
  ExpectPointNear(n.StartPt, {8000, 0}, 0.5f);
  EXPECT_EQ(s.StartPt, (TPoint2D{0, 0}));
  EXPECT_EQ(n.EndPt, (TPoint2D{8000, 5000}));
  EXPECT_EQ(s.Marker, 0);
  EXPECT_EQ(n.Marker, 0);

  // A conic keeps its own curve up to the crossing.
  const TQRSegmentPtr arc = ArcSegment(-kPi / 2, 0, 10000, {0, 10000}, 1);
  // The arc runs from (0, 0) to (10000, 10000) around (0, 10000), so this line meets it near
  // (7000, 2859). The middle of the shortened arc must still lie 10000 from the centre.
  TQRSegment down({7000, -5000}, {7000, 20000}, 1);
  ASSERT_TRUE(TSegList::TrimAtCrossing(*arc, down));
  EXPECT_FALSE(arc->IsLine);
  EXPECT_NEAR(arc->EndPt.X, 7000, 1);
  EXPECT_NEAR(VecLength(VecSub(arc->PointAt(0.5f), {0, 10000})), 10000, 2);

  // Parallel lines never cross: the result is false and the end stays where it was.
  TQRSegment a({0, 0}, {1000, 0}, 1), b({0, 5000}, {1000, 5000}, 1);
  EXPECT_FALSE(TSegList::TrimAtCrossing(a, b));
  EXPECT_EQ(a.EndPt, (TPoint2D{1000, 0}));
}

TEST(SegList, APieceTrimmedToNothingHandsItsStartToItsNeighbour) {
  // The crossing at (0.5, 0) would leave s only half a unit long, which is tiny. The neighbour
  // therefore starts exactly at (0, 0) rather than at the crossing, and the chain keeps its
  // connection once s is purged.
  TQRSegment s({0, 0}, {3000, 0}, 1), n({0.5f, -2000}, {0.5f, 2000}, 1);
  ASSERT_TRUE(TSegList::TrimAtCrossing(s, n));
  EXPECT_TRUE(s.IsTiny);
  EXPECT_EQ(s.Marker, -1);
  EXPECT_EQ(n.StartPt, s.StartPt);
}

TEST(SegList, CloseGapExtendsBothTangentsToTheirMeetingPoint) {
  // The tangents y = 0 and x = 1100 meet at (1100, 0), so each line grows by 100 towards it and
  // keeps its far end.
  TQRSegment s({0, 0}, {1000, 0}, 1), n({1100, 100}, {1100, 1000}, 1);
  TSegList::CloseGap(s, n, 1);
  ExpectPointNear(s.EndPt, {1100, 0}, 0.01f);
  ExpectPointNear(n.StartPt, {1100, 0}, 0.01f);
  EXPECT_EQ(s.StartPt, (TPoint2D{0, 0}));
  EXPECT_EQ(n.EndPt, (TPoint2D{1100, 1000}));

  // A conic keeps its start tangent while it grows to the meeting point.
  const TQRSegmentPtr arc = ArcSegment(-kPi / 2, -kPi / 4, 10000, {0, 10000}, 1);
  const TPoint2D tangent = arc->GetEndTangent();
  const TPoint2D startTangent = arc->GetStartTangent();
  const TPoint2D x = VecAdd(arc->EndPt, VecSetLength(tangent, 500));
  // The tangent turned by a quarter. The next line starts 300 from x in this direction, so both
  // tangents meet exactly at x, 500 beyond the arc's end.
  const TPoint2D turned{-tangent.Y, tangent.X};
  TQRSegment after(VecAdd(x, VecSetLength(turned, 300)), VecAdd(x, VecSetLength(turned, 3000)), 1);
  TSegList::CloseGap(*arc, after, 1);
  ExpectPointNear(arc->EndPt, x, 1);
  ExpectPointNear(after.StartPt, x, 1);
  EXPECT_NEAR(VecAngleBetween(arc->GetStartTangent(), startTangent), 0, 1e-4f);

  // A bridging line just moves onto its neighbour.
  TQRSegment bridge({0, 0}, {500, 500}, 1), next({600, 0}, {900, 0}, 1);
  bridge.Marker = -1;
  TSegList::CloseGap(bridge, next, 1);
  EXPECT_EQ(bridge.EndPt, (TPoint2D{600, 0}));
  EXPECT_EQ(next.StartPt, (TPoint2D{600, 0}));
}

// Refitting a heavy conic by its area would bend it far off its course;
// closing the gap then only moves its end along the tangent.
TEST(SegList, CloseGapKeepsAHeavyConicOnItsCourse) {
  // A second copy from the same numbers, kept as the reference because CloseGap rewrites s.
  const TQRSegment before({7124470, 9081588}, {9995439, 5470060.5f}, {10536274, 10120643}, 1, 8.35612f);
  TQRSegment s({7124470, 9081588}, {9995439, 5470060.5f}, {10536274, 10120643}, 1, 8.35612f);
  const TPoint2D tangent = s.GetEndTangent();
  const TPoint2D x = VecAdd(s.EndPt, VecSetLength(tangent, 8000));
  const TPoint2D turned{-tangent.Y, tangent.X};
  TQRSegment after(VecAdd(x, VecSetLength(turned, 300)), VecAdd(x, VecSetLength(turned, 3000)), 1);
  constexpr float kTol = 10000;
  TSegList::CloseGap(s, after, kTol);
  ExpectPointNear(s.EndPt, x, 1);
  // Samples 21 points of the old curve, both ends included, and requires each to lie within the
  // tolerance of the new one.
  for (int i = 0; i <= 20; ++i) EXPECT_TRUE(s.IsPointNear(before.PointAt(i / 20.0f), kTol)) << i;
}

TEST(SegList, MergeLineAfterFoldsALineIntoTheConicBeforeIt) {
  // Line after line: one line.
  TQRSegment s({0, 0}, {1000, 0}, 1), l({1000, 0}, {1500, 0}, 1);
  // The merged line is stored in s; its end moves to the end of l.
  EXPECT_TRUE(TSegList::MergeLineAfter(s, l, 2));
  EXPECT_EQ(s.EndPt, (TPoint2D{1500, 0}));

  // A short line running on from an arc: one conic from the arc's start.
  const TQRSegmentPtr arc = ArcSegment(-kPi / 2, -kPi / 3, 100000, {0, 100000}, 1);
  const TPoint2D start = arc->StartPt;
  // Over 20 units a tangent leaves a circle of radius 100000 by only about 0.002, so one conic can
  // follow both pieces within the tolerance of 4.
  const TPoint2D lineEnd = VecAdd(arc->EndPt, VecSetLength(arc->GetEndTangent(), 20));
  TQRSegment onward(arc->EndPt, lineEnd, 1);
  EXPECT_TRUE(TSegList::MergeLineAfter(*arc, onward, 4));
  EXPECT_FALSE(arc->IsLine);
  EXPECT_EQ(arc->StartPt, start);
  ExpectPointNear(arc->EndPt, lineEnd, 0.01f);

  // Only a line can be folded in.
  const TQRSegmentPtr a = ArcSegment(-kPi / 2, -kPi / 3, 100000, {0, 100000}, 1);
  const TQRSegmentPtr b = ArcSegment(-kPi / 3, -kPi / 6, 100000, {0, 100000}, 1);
  // Refused although b continues a on the very same circle: the second piece has to be a line.
  EXPECT_FALSE(TSegList::MergeLineAfter(*a, *b, 4));

  // A line turning away sharply does not fit one conic; both stay and still
  // meet.
  const TQRSegmentPtr c = ArcSegment(-kPi / 2, -kPi / 3, 100000, {0, 100000}, 1);
  // The arc ends heading 30 degrees above +x while this line drops straight down, a turn of 120
  // degrees.
  const TPoint2D awayEnd = VecAdd(c->EndPt, {0, -20000});
  TQRSegment away(c->EndPt, awayEnd, 1);
  EXPECT_FALSE(TSegList::MergeLineAfter(*c, away, 4));
  // The shared joint may shift by up to a unit, but the line's far end must stay exact.
  ExpectPointNear(c->EndPt, away.StartPt, 1);
  EXPECT_EQ(away.EndPt, awayEnd);
}

// The mirror image of MergeLineAfter: the result is stored in the second piece, whose start moves
// back to the line's start while its end stays exact.
TEST(SegList, MergeLineBeforeFoldsALineIntoTheConicAfterIt) {
  TQRSegment l({-500, 0}, {0, 0}, 1), n({0, 0}, {1000, 0}, 1);
  EXPECT_TRUE(TSegList::MergeLineBefore(l, n, 2));
  EXPECT_EQ(n.StartPt, (TPoint2D{-500, 0}));

  const TQRSegmentPtr arc = ArcSegment(-kPi / 2, -kPi / 3, 100000, {0, 100000}, 1);
  const TPoint2D end = arc->EndPt;
  const TPoint2D lineStart = VecSub(arc->StartPt, VecSetLength(arc->GetStartTangent(), 20));
  TQRSegment before(lineStart, arc->StartPt, 1);
  EXPECT_TRUE(TSegList::MergeLineBefore(before, *arc, 4));
  EXPECT_FALSE(arc->IsLine);
  EXPECT_EQ(arc->EndPt, end);
  ExpectPointNear(arc->StartPt, lineStart, 0.01f);

  const TQRSegmentPtr c = ArcSegment(-kPi / 2, -kPi / 3, 100000, {0, 100000}, 1);
  // Comes straight down onto the arc's start, where the arc leaves along +x; no single conic
  // follows that right angle within 4 units.
  TQRSegment away(VecAdd(c->StartPt, {0, 20000}), c->StartPt, 1);
  EXPECT_FALSE(TSegList::MergeLineBefore(away, *c, 4));
  ExpectPointNear(away.EndPt, c->StartPt, 1);
}

}  // namespace
}  // namespace zn
