/*
 * Follows an interpolating cubic B-spline from its points to editable curve spans. Knots are
 * spaced from the points, control points are solved from points, knots and end tangents, and each
 * knot span is then turned into a Bezier. The segment tests run the same path through a linked
 * list of nodes: edits change the list, Refit rebuilds the spans held by the nodes, and hit tests
 * read those spans. Spans are therefore only current after a Refit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "geometry/spline/bspline_basis.h"
#include "geometry/spline/bspline_segment.h"
#include "geometry/curve_test_helpers.h"

namespace zn {
namespace {

using test::ExpectPointNear;

// ---- Knots and basis -------------------------------------------------------

TEST(BSplineKnots, ChordSpacingWithTension) {
  // Each interior knot is the running sum of chord lengths raised to the tension, divided by the
  // total. Chords 1, 3 and 4 give 1/8 and 4/8; with tension 0.5, chords 1 and 9 count as 1 and 3
  // and give 1/4. Four equal knots at either end clamp the curve, so n points need n + 6 knots.
  struct Case {
    const char* name;
    TPoint2DArray pts;
    float tension;
    std::vector<double> knots;
  } cases[] = {
      {"all points equal", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, 0.45f, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
      {"plain chords", {{0, 0}, {1, 0}, {1, 3}, {5, 3}}, 1, {0, 0, 0, 0, 0.125, 0.5, 1, 1, 1, 1}},
      {"square roots", {{0, 0}, {1, 0}, {1, 9}}, 0.5f, {0, 0, 0, 0, 0.25, 1, 1, 1, 1}},
      {"two points", {{0, 0}, {5, 5}}, 0.45f, {0, 0, 0, 0, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    TKnotArray knots;
    KnotsFromChords(c.pts, knots, c.tension);
    ASSERT_EQ(knots.size(), c.knots.size()) << c.name;
    for (size_t i = 0; i < knots.size(); ++i) EXPECT_NEAR(knots[i], c.knots[i], 1e-6) << c.name << " " << i;
  }
}

TEST(BSplineKnots, ArcLengthSpacingWeighsTheEndSegmentsTwice) {
  // Evenly spaced points on a line: end segments count 2 d + 0.1, the middle
  // one its length along the cubic through its neighbours (d).
  TKnotArray knots;
  KnotsFromPoints({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, knots, 1);
  ASSERT_EQ(knots.size(), 10u);
  const double total = 20.1 + 10 + 20.1;
  EXPECT_NEAR(knots[4], 20.1 / total, 1e-4);
  EXPECT_NEAR(knots[5], 30.1 / total, 1e-4);
  EXPECT_EQ(knots[6], 1);
}

TEST(BSplineBasis, PartitionOfUnityAndSpanFormAgree) {
  TKnotArray knots;
  KnotsFromChords({{0, 0}, {1, 0}, {3, 1}, {4, 4}, {4, 6}, {7, 6}}, knots, 0.7f);
  // A cubic has order 4, and there are that many fewer basis functions than knots: 12 knots for
  // these 6 points give 8.
  const int32_t controls = static_cast<int32_t>(knots.size()) - 4;
  for (float x = 0; x < 1; x += 0.01f) {
    float sum = 0;
    for (int32_t i = 0; i < controls; ++i) sum += BSplineBasis(i, 4, knots, x);
    EXPECT_NEAR(sum, 1, 1e-5f) << x;
  }
  EXPECT_NEAR(BSplineBasis(controls - 1, 4, knots, 1), 1, 1e-4f);  // the end is pulled inside
  // The closed form on each knot span gives the same four values.
  for (int32_t span = 3; span + 1 < static_cast<int32_t>(knots.size()) - 3; ++span) {
    // A position at 0.37 of the span keeps x off the knots and off the middle, where mirrored
    // values could hide a wrong order. Only the functions span - 3 to span are nonzero there,
    // hence the index below.
    const float x = static_cast<float>(knots[span] + 0.37 * (knots[span + 1] - knots[span]));
    float n[4];
    CubicSpanBasis(span, x, knots, n[0], n[1], n[2], n[3]);
    for (int32_t j = 0; j < 4; ++j) EXPECT_NEAR(n[j], BSplineBasis(span - 3 + j, 4, knots, x), 1e-5f) << span;
  }
}

TEST(BSplineSpans, InterpolateThePointsAndFollowTheTangents) {
  const TPoint2DArray pts{{0, 0}, {10, 5}, {20, -5}, {30, 0}, {35, 10}};
  TKnotArray knots;
  KnotsFromChords(pts, knots, 0.45f);
  TPoint2DArray ctrl;
  ASSERT_TRUE(SolveControlPoints(pts, knots, {30, 0}, {0, 30}, ctrl));
  // The two extra control points carry the end tangents: (0, 0) + (30, 0) / 3 = (10, 0) and (35,
  // 10) - (0, 30) / 3 = (35, 0).
  ASSERT_EQ(ctrl.size(), pts.size() + 2);
  ExpectPointNear(ctrl[1], {10, 0}, 1e-5f, "start tangent / 3");
  ExpectPointNear(ctrl[5], {35, 0}, 1e-5f, "end tangent / 3");
  for (int32_t span = 0; span + 1 < static_cast<int32_t>(pts.size()); ++span) {
    TCubicBezier b;
    ASSERT_TRUE(SpanToBezier(ctrl, knots, span, b));
    ExpectPointNear(b.P0, pts[span], 1e-3f, "span start");
    ExpectPointNear(b.P3, pts[span + 1], 1e-3f, "span end");
  }
  TCubicBezier b;
  EXPECT_FALSE(SpanToBezier(ctrl, knots, -1, b));
  // Five points have spans 0 to 3, so 4 is the first index past the end.
  EXPECT_FALSE(SpanToBezier(ctrl, knots, 4, b));
  EXPECT_FALSE(SpanToBezier(ctrl, {}, 0, b));
  EXPECT_FALSE(SolveControlPoints({{1, 1}}, knots, {}, {}, ctrl));
  // Eight knots fit two points, whereas five points need eleven.
  EXPECT_FALSE(SolveControlPoints(pts, {0, 0, 0, 0, 1, 1, 1, 1}, {}, {}, ctrl));  // knots too short
}

// ---- Segment -----------------------------------------------------------------

TBSSegment& Build(TBSSegment& seg, const TPoint2DArray& pts, const std::vector<bool>& corners = {}) {
  for (size_t i = 0; i < pts.size(); ++i) seg.AddNode(pts[i], i < corners.size() && corners[i]);
  return seg;
}

// The pointers are borrowed from the segment and dangle once their node is freed.
std::vector<TBSNode*> Nodes(const TBSSegment& seg) {
  std::vector<TBSNode*> out;
  for (TBSNode* n = seg.Head; n; n = n->Next) out.push_back(n);
  return out;
}

TEST(BSSegment, TwoFreeNodesGiveOneStraightSpan) {
  TBSSegment seg;
  Build(seg, {{0, 0}, {30, 40}});
  seg.Refit();
  // A span is held by the node at its start, so the tail has none.
  ASSERT_NE(seg.Head->Bezier, nullptr);
  EXPECT_EQ(seg.Tail->Bezier, nullptr);
  const TCubicBezier& b = *seg.Head->Bezier;
  // A cubic whose four control points all lie on one line is straight, so no points along the
  // curve need checking.
  for (const TPoint2D& p : {b.P0, b.P1, b.P2, b.P3}) EXPECT_NEAR(LineDistSqr({0, 0}, {30, 40}, p), 0, 1e-6f);
  ExpectPointNear(b.P0, {0, 0}, 1e-4f);
  ExpectPointNear(b.P3, {30, 40}, 1e-4f);
}

TEST(BSSegment, CornerSplitsTheCurveIntoIndependentRuns) {
  const TPoint2DArray pts{{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}};
  for (bool chordKnots : {false, true}) {
    TBSSegment seg;
    seg.ChordKnots = chordKnots;
    Build(seg, pts, {false, false, true, false, false});
    seg.Refit();
    const std::vector<TBSNode*> nodes = Nodes(seg);
    for (int i = 0; i < 4; ++i) {
      ASSERT_NE(nodes[i]->Bezier, nullptr) << i;
      ExpectPointNear(nodes[i]->Bezier->P0, pts[i], 1e-3f);
      ExpectPointNear(nodes[i]->Bezier->P3, pts[i + 1], 1e-3f);
    }
    // The runs meet at the corner with free (zero) tangents.
    ExpectPointNear(nodes[1]->Bezier->P2, pts[2], 1e-3f, "arrives at the corner");
    // The derivative at a span end is three times the gap to the neighbouring control point. A
    // zero tangent therefore puts that control point on the corner itself.
    ExpectPointNear(nodes[2]->Bezier->P1, pts[2], 1e-3f, "leaves the corner");

    // Moving a node of the second run leaves the first run's spans alone.
    const TCubicBezier before = *nodes[0]->Bezier;
    nodes[4]->Pt = {40, 50};
    seg.Refit();
    // The first run ends at the corner, so its input is unchanged and its control points must
    // match exactly.
    EXPECT_EQ(nodes[0]->Bezier->P1, before.P1);
    EXPECT_EQ(nodes[0]->Bezier->P2, before.P2);
  }
}

TEST(BSSegment, EndTangentsApplyOnlyAtTheEndsOfTheCurve) {
  TBSSegment seg;
  Build(seg, {{0, 0}, {10, 0}, {20, 0}}, {false, true, false});
  seg.StartTangent = {0, 9};
  seg.EndTangent = {0, 9};
  seg.Refit();
  const std::vector<TBSNode*> nodes = Nodes(seg);
  // A third of the tangent (0, 9) is added to the start point, which gives (0, 3).
  ExpectPointNear(nodes[0]->Bezier->P1, {0, 3}, 1e-2f, "start tangent");
  ExpectPointNear(nodes[0]->Bezier->P2, {10, 0}, 1e-3f, "corner end is free");
  ExpectPointNear(nodes[1]->Bezier->P1, {10, 0}, 1e-3f, "corner start is free");
  EXPECT_NEAR(nodes[1]->Bezier->P2.X, 20, 1e-2f);
  EXPECT_LT(nodes[1]->Bezier->P2.Y, -1);  // arrives upwards: the control point lies below
}

TEST(BSSegment, RepeatedPointNeedsArcLengthKnots) {
  // Chord knots coincide at a repeated point, which makes the run's system
  // singular: it gets no spans. The estimated arc lengths never coincide.
  for (bool chordKnots : {true, false}) {
    TBSSegment seg;
    Build(seg, {{0, 0}, {10, 0}, {10, 0}, {20, 5}});
    // The knot mode takes effect in Refit, so it may be set after the nodes are added.
    seg.ChordKnots = chordKnots;
    seg.Refit();
    const std::vector<TBSNode*> nodes = Nodes(seg);
    // There is no corner, so all nodes form one run and a singular system costs every span, not
    // just the one at the repeated point.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nodes[i]->Bezier != nullptr, !chordKnots) << chordKnots << i;
  }
}

TEST(BSSegment, ListEditsKeepHeadAndTail) {
  TBSSegment seg;
  TBSNode* a = seg.AddNode({0, 0}, false);
  TBSNode* c = seg.AddNode({2, 0}, true);
  // A node that no Refit has reached yet has index -1.
  EXPECT_EQ(a->Index, -1);
  TBSNode* b = seg.InsertNodeAfter(std::make_unique<TBSNode>(TPoint2D{1, 0}, false), a);
  // Inserting after the last node has to move Tail as well.
  TBSNode* d = seg.InsertNodeAfter(std::make_unique<TBSNode>(TPoint2D{3, 0}, false), c);
  EXPECT_EQ(Nodes(seg), (std::vector<TBSNode*>{a, b, c, d}));
  EXPECT_EQ(seg.Tail, d);
  EXPECT_EQ(d->Prev, c);

  auto spare = std::make_unique<TBSNode>(TPoint2D{9, 9}, false);
  // std::move alone transfers nothing. The node changes hands only when the list accepts it, so a
  // null position must leave the caller's pointer filled.
  EXPECT_EQ(seg.InsertNodeAfter(std::move(spare), nullptr), nullptr);
  EXPECT_NE(spare, nullptr);  // still the caller's

  EXPECT_EQ(seg.GetNextCorner(a), c);
  EXPECT_EQ(seg.GetNextCorner(c), d);  // no corner follows: the last node
  EXPECT_EQ(seg.GetNextCorner(d), nullptr);

  // Ownership returns to the caller. Holding the result keeps the node alive, which is why its
  // links can still be read below.
  std::unique_ptr<TBSNode> removed = seg.RemoveNode(a);
  EXPECT_EQ(removed.get(), a);
  EXPECT_EQ(a->Next, nullptr);
  EXPECT_EQ(seg.Head, b);
  EXPECT_EQ(b->Prev, nullptr);
  seg.RemoveNode(d);  // dropped: freed
  EXPECT_EQ(seg.Tail, c);
  EXPECT_EQ(seg.RemoveNode(nullptr), nullptr);
  seg.Clear();
  EXPECT_EQ(seg.Head, nullptr);
  EXPECT_EQ(seg.Tail, nullptr);
}

TEST(BSSegment, RefitOfALoneNodeDropsItsOldSpan) {
  TBSSegment seg;
  Build(seg, {{0, 0}, {10, 0}});
  seg.Refit();
  ASSERT_NE(seg.Head->Bezier, nullptr);
  // The discarded result frees the tail, and the head is left holding a span to a point that no
  // longer exists until the next Refit.
  seg.RemoveNode(seg.Tail);
  seg.Refit();
  EXPECT_EQ(seg.Head->Bezier, nullptr);
  TBSNode* node;
  float t;
  EXPECT_FALSE(seg.HitTest({5, 0}, node, 5, t));
}

TEST(BSSegment, HitTestFindsTheNearestSpanStrictlyWithinTheDistance) {
  TBSSegment seg;
  Build(seg, {{0, 0}, {100, 0}, {100, 8}}, {false, true, false});
  seg.Refit();
  const std::vector<TBSNode*> nodes = Nodes(seg);
  struct Case {
    const char* name;
    TPoint2D p;
    TBSNode* node;
    float distance;
  } cases[] = {
      {"exactly 5 away", {50, 5}, nullptr, 0},
      {"4 away", {50, 4}, nodes[0], 4},
      {"nearer the second span", {97, 4}, nodes[1], 3},
      {"far away", {50, 50}, nullptr, 0},
  };
  for (const Case& c : cases) {
    // Starting from a real node shows that a miss sets the output to null.
    TBSNode* node = nodes[2];
    float t = -1;
    const bool hit = seg.HitTest(c.p, node, 5, t);
    EXPECT_EQ(hit, c.node != nullptr) << c.name;
    EXPECT_EQ(node, c.node) << c.name;
    if (hit) {
      // The distance goes in as the limit and comes back as the distance found. At (97, 4) the
      // first span is 4 away and the second 3, so the second wins.
      float distance = 5;
      float t2;
      ASSERT_TRUE(seg.HitNodeSpan(node, c.p, distance, t2)) << c.name;
      EXPECT_EQ(t2, t) << c.name;
      EXPECT_NEAR(distance, c.distance, 0.05f) << c.name;
    }
  }
  float distance = 5, t;
  EXPECT_FALSE(seg.HitNodeSpan(nodes[2], {100, 8}, distance, t));  // the tail has no span
  EXPECT_FALSE(seg.HitNodeSpan(nullptr, {0, 0}, distance, t));
}

TEST(BSSegment, FindNearestNodeBelowTheLimit) {
  TBSSegment seg;
  Build(seg, {{0, 0}, {10, 0}, {10, 0}, {20, 0}});
  const std::vector<TBSNode*> nodes = Nodes(seg);
  // The limit is strict, so with 0 even a node exactly at the point is not found.
  EXPECT_EQ(seg.FindNearestNode({0, 0}, 0), nullptr);
  // Nodes 1 and 2 share a position, both 1 away; a later node must be strictly nearer to replace
  // an earlier one.
  EXPECT_EQ(seg.FindNearestNode({9, 0}, 2), nodes[1]);  // first of the equal ones
  EXPECT_EQ(seg.FindNearestNode({9, 0}, 1), nullptr);   // exactly at the limit
  EXPECT_EQ(seg.FindNearestNode({19, 1}, 100), nodes[3]);
}

}  // namespace
}  // namespace zn
