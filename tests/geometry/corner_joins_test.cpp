/*
 * Exercises the builders that fill the gap between two offset segments at a corner: circular arcs,
 * facets, clipped miters and rounded or mitred joins. The arc and extension cases check numbers
 * directly, while the join cases share one right-angled corner, TCorner. Each join made from it
 * goes through ExpectJoins, which demands the exact end points and no gaps between pieces. Kinds
 * then reduces a list to its line or curve pattern, so a join's structure can be compared without
 * its coordinates.
 */
#include "geometry/segment/corner_joins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/assertion.h"
#include "geometry/segment_test_helpers.h"
#include "support/pi.h"

namespace zn {
namespace {

using test::ExpectContinuous;
using test::ExpectPointNear;

using zn::test::kPiD;

TEST(CornerJoins, ArcSegmentsSpanAtMost135DegreesEach) {
  struct TCase {
    double Sweep;
    // The piece count steps up when the sweep reaches a multiple of 135 degrees: exactly 135
    // already takes two pieces and a hair less takes one, while 360 / 135 = 2.67 takes three. A
    // negative sweep counts by its size, and a sweep of nearly zero gives an empty list.
    size_t Pieces;
  } const cases[] = {{3 * kPiD / 4, 2}, {3 * kPiD / 4 - 0.001, 1}, {2 * kPiD, 3}, {-kPiD, 2}, {0.1, 1}, {1e-11, 0}};
  const TPoint2D centre{10, 20};
  for (const TCase& c : cases) {
    const TQRSegmentList arcs = MakeArcSegments(centre, c.Sweep, 0.5, 50, 0);
    ASSERT_EQ(arcs.size(), c.Pieces) << c.Sweep;
    // The list for 1e-11 is empty, so front() and back() must not be reached.
    if (arcs.empty()) continue;
    ExpectContinuous(arcs, 0);
    ExpectPointNear(arcs.front()->StartPt, test::CirclePt(0.5f, 50, centre), 1e-4f);
    ExpectPointNear(arcs.back()->EndPt, test::CirclePt(static_cast<float>(0.5 + c.Sweep), 50, centre), 1e-4f);
    for (const TQRSegmentPtr& a : arcs) {
      // A conic lies on a circle when its weight is the cosine of half its sweep. The cosine is
      // even, so clockwise sweeps need no separate case.
      EXPECT_NEAR(a->Weight, std::cos(c.Sweep / c.Pieces / 2), 1e-5) << c.Sweep;
      for (float t : {0.25f, 0.5f}) EXPECT_NEAR(VecLength(VecSub(a->PointAt(t), centre)), 50, 1e-3f) << c.Sweep;
    }
  }
  // A full circle: three pieces of 120 degrees.
  for (const TQRSegmentPtr& a : MakeArcSegments({}, 2 * kPiD, 0, 10, 0)) EXPECT_NEAR(a->Weight, 0.5f, 1e-6f);
  // The round join is the arc around the corner.
  EXPECT_EQ(MakeRoundJoin(centre, {15, 20}, {10, 25}, kPiD / 2, ArcDirOfAngle(0), 5, 0).size(), 1u);
}

TEST(CornerJoins, FacetAndMiterExtensions) {
  struct TCase {
    float Turn, Dist, Facet;
  } const facets[] = {
      {static_cast<float>(kPiD), 5, 5},
      {static_cast<float>(-kPiD), 5, -5},
      {static_cast<float>(kPiD), -5, 5},
      {0.01f, 5, 0},
      {static_cast<float>(kPiD / 2), 4, 4 * std::tan(static_cast<float>(kPiD / 8))},
  };
  for (const TCase& c : facets) EXPECT_NEAR(FacetExtension(c.Turn, c.Dist), c.Facet, 1e-5f) << c.Turn;

  const float right = static_cast<float>(kPiD / 2), c45 = std::cos(static_cast<float>(kPiD / 4));
  EXPECT_EQ(MiterExtension(1e-11f, 5, 1), 0);
  // The full extension is Dist * tan(Turn / 2), here 4 * tan 45 = 4.
  EXPECT_NEAR(MiterExtension(right, 4, 10), 4, 1e-5f);                         // the full miter
  // With the limit 0.2 the cut lies short of the miter point: 4 * (1.2 - 0.7071) / 0.7071 is about
  // 2.79 instead of 4.
  EXPECT_NEAR(MiterExtension(right, 4, 0.2f), 4 * (1.2f - c45) / c45, 1e-5f);  // clipped
}

// A left turn of 90 degrees at the origin, offset 5 to the outer (right) side:
// the incoming piece ends at (0, -5) heading along +x, the outgoing one starts
// at (5, 0) heading along +y.
struct TCorner {
  TPoint2D P1{0, -5}, P2{5, 0}, T1{1, 0}, T2{0, 1};
  double Turn = kPiD / 2, Dist = 5, MergeDist = 1;
};

std::vector<bool> Kinds(const TQRSegmentList& list) {
  std::vector<bool> lines;
  for (const TQRSegmentPtr& s : list) lines.push_back(s->IsLine);
  return lines;
}

void ExpectJoins(const TQRSegmentList& list, const TCorner& c) {
  ASSERT_FALSE(list.empty());
  ExpectPointNear(list.front()->StartPt, c.P1, 0);
  // A tolerance of 0 means the given points must be carried through unchanged, not recomputed from
  // the directions.
  ExpectPointNear(list.back()->EndPt, c.P2, 0);
  ExpectContinuous(list, 0);
}

TEST(CornerJoins, FacetCutsTheCornerAtTheOffsetDistance) {
  const TCorner c;
  const TQRSegmentList list = MakeFacetJoin(c.P1, c.P2, c.T1, c.T2, c.Turn, c.Dist, 0);
  ASSERT_EQ(list.size(), 3u);
  ExpectJoins(list, c);
  // The facet uses up 5 * tan 22.5 = 2.07 of each side, so it runs from (2.07, -5) to (5, -2.07).
  const float x = 5 * std::tan(static_cast<float>(kPiD / 8));
  ExpectPointNear(list[1]->StartPt, {x, -5}, 1e-5f);
  ExpectPointNear(list[1]->EndPt, {5, -x}, 1e-5f);
  // The squared distance 25 shows that the facet's line touches the circle of radius 5 around the
  // corner.
  EXPECT_NEAR(LineDistSqr(list[1]->StartPt, list[1]->EndPt, {0, 0}), 25, 1e-3f);
}

TEST(CornerJoins, MitersMergeOrClip) {
  const TCorner c;
  // A generous limit reaches the full miter point, where G1 and G2 meet.
  TQRSegmentList list = MakeClippedMiterJoin(c.P1, c.P2, c.T1, c.T2, c.Turn, c.Dist, c.MergeDist, 10, 0);
  ASSERT_EQ(list.size(), 2u);
  ExpectJoins(list, c);
  ExpectPointNear(list[0]->EndPt, {5, -5}, 1e-5f);
  list = MakeClippedMiterJoin(c.P1, c.P2, c.T1, c.T2, c.Turn, c.Dist, c.MergeDist, 0.2, 0);
  ASSERT_EQ(list.size(), 3u);
  ExpectJoins(list, c);
  EXPECT_LT(std::sqrt(PtDistSqr(list[1]->StartPt, {0, 0})), 1.2f * 5 * std::sqrt(2.0f));
}

TEST(CornerJoins, RoundedAndMiterJoinsRoundTheirCutsWithParabolas) {
  const TCorner c;
  struct TCase {
    const char* Label;
    TQRSegmentList List;
    std::vector<bool> Lines;
  };
  // In the patterns true is a line and false a curve. Tight limits leave a flat cut between the
  // two lines, and rounding replaces it by one parabola or by two that meet.
  TCase cases[] = {
      {"rounded, one parabola",
       MakeRoundedJoin(c.P1, c.P2, c.T1, c.T2, c.Turn, c.Dist, c.MergeDist, 10, 0),
       {true, false, true}},
      {"rounded, two parabolas",
       MakeRoundedJoin(c.P1, c.P2, c.T1, c.T2, c.Turn, c.Dist, c.MergeDist, 0.1, 0),
       {true, false, false, true}},
      {"miter, merged", MakeMiterJoin(c.P1, c.P2, c.T1, c.T2, c.Turn, c.Dist, c.MergeDist, 10, 10, 0), {true, true}},
      {"miter, one parabola",
       MakeMiterJoin(c.P1, c.P2, c.T1, c.T2, c.Turn, c.Dist, c.MergeDist, 0.1, 5, 0),
       {true, false, true}},
      {"miter, two parabolas",
       MakeMiterJoin(c.P1, c.P2, c.T1, c.T2, c.Turn, c.Dist, c.MergeDist, 0.1, 0.2, 0),
       {true, false, false, true}},
  };
  for (TCase& k : cases) {
    EXPECT_EQ(Kinds(k.List), k.Lines) << k.Label;
    ExpectJoins(k.List, c);
    for (const TQRSegmentPtr& s : k.List)
      if (!s->IsLine) {
        // Weight 1 makes a rational quadratic an ordinary parabola.
        EXPECT_EQ(s->Weight, 1) << k.Label;
      }
  }
}

TEST(CornerJoins, ZeroDirectionsFail) {
  const TCorner c;
  // A zero direction has no heading to extend along, so it is rejected at either end of the join.
  EXPECT_THROW(MakeFacetJoin(c.P1, c.P2, {0, 0}, c.T2, c.Turn, c.Dist, 0), EAssertionFailed);
  EXPECT_THROW(MakeMiterJoin(c.P1, c.P2, c.T1, {0, 0}, c.Turn, c.Dist, 1, 1, 1, 0), EAssertionFailed);
}

}  // namespace
}  // namespace zn
