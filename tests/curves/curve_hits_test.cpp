// Hit codes and positions, handle and position searches, the inside test
// and node descriptions.
#include <gtest/gtest.h>

#include <cmath>

#include "curve_test_support.h"
#include "curves/base_curve.h"
#include "curves/curve_node.h"

namespace zn {
namespace {

using test::CurveOf;
using test::ExpectPtNear;
using test::Round;
using test::Sharp;
using test::Start;

// An open run: sharp (0,0), node 1 at (10,0) rounded with sliders 0.4 and
// 0.6, node 2 at (10,10) rounded with sliders 0.4 and 0.5 (its arc meets
// node 1's: 0.6 + 0.4 = 1), sharp (20,10).
std::unique_ptr<TBaseCurve> OpenRun() {
  return CurveOf({Start(Sharp(0, 0), false), Round(10, 0, 0.4f, 0.6f, 1), Round(10, 10, 0.4f, 0.5f, 1), Sharp(20, 10)});
}

TEST(CurveHits, PositionsAtHandlesBecomeHitCodes) {
  auto curve = OpenRun();
  struct {
    float Position;
    THitPair Expected;
  } const cases[] = {
      {2.0005f, {9, -1}},   // node 1's arc start
      {2.5f, {12, -1}},     // its arc middle
      {3.0005f, {11, -1}},  // its arc end, where node 2's arc starts
      {5.0005f, {18, -1}},  // node 2's arc end, a straight piece follows
      {5.9995f, {19, -1}},  // the end of that straight piece
      {2.7f, {-1, 2.7f}},   // no handle
      {-1, {-1, -1}},
  };
  for (const auto& c : cases) EXPECT_EQ(curve->PositionToHitCode({-1, c.Position}), c.Expected) << c.Position;
}

TEST(CurveHits, HitCodesBecomePositionsAndKinds) {
  auto curve = OpenRun();
  struct {
    THitPair Hit;
    THitPair Position;
    int32_t Kind;
  } const cases[] = {
      {{8, -1}, {8, -1}, kHitNodePoint},  // a node point stays
      {{9, -1}, {-1, 2}, kHitArcStart},
      {{10, -1}, {-1, 2 + kPieceEndParam}, kHitArcEnd},
      {{11, -1}, {-1, 2 + kPieceEndParam}, kHitSharedArcEnd},
      {{12, -1}, {-1, 2.5f}, kHitArcMiddle},
      {{-1, 4.5f}, {-1, 4.5f}, kHitCornerPiece},
      {{-1, 5.5f}, {-1, 5.5f}, kHitStraightPiece},
      {{-1, -1}, {-1, -1}, kHitKindNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(curve->HitCodeToPosition(c.Hit), c.Position) << c.Hit.Code;
    EXPECT_EQ(curve->GetHitKind(c.Hit), c.Kind) << c.Hit.Code;
  }
}

TEST(CurveHits, FindHandleAtPrefersNodesThenSlidersThenArcMiddles) {
  auto curve = OpenRun();
  // Node 1's arc start is (6, 0); the sharp node (0, 0) wins at (3.5, 0)
  // though the slider point is nearer.
  EXPECT_EQ(curve->FindHandleAt({3.5f, 0}, false, 4), 0);
  EXPECT_EQ(curve->FindHandleAt({5.5f, 0}, false, 4), 8 + kHandleArcStart);
  // The meeting arcs of nodes 1 and 2 give one handle, 8i + 3 of node 1.
  EXPECT_EQ(curve->FindHandleAt({10, 6.2f}, false, 1), 8 + kHandleSharedEnd);
  // Node 2's arc end at (15, 10) is not shared.
  EXPECT_EQ(curve->FindHandleAt({15, 10.5f}, false, 1), 16 + kHandleArcEnd);
  // Arc middles last.
  TPoint2D mid;
  ASSERT_TRUE(curve->GetHandlePoint(8 + kHandleArcMiddle, mid, true));
  EXPECT_EQ(curve->FindHandleAt(mid, false, 0.5f), 8 + kHandleArcMiddle);
  // Node points only: the rounded node's own point.
  EXPECT_EQ(curve->FindHandleAt({10, 1}, true, 2), 8);
  // (10, 0) is no sharp node, and no slider point is near: its arc middle.
  EXPECT_EQ(curve->FindHandleAt({10, 1}, false, 2), 8 + kHandleArcMiddle);
  curve->RestrictHits = true;
  curve->HitContour = 1;
  EXPECT_EQ(curve->FindHandleAt({10, 1}, true, 2), -1);
  EXPECT_EQ(curve->FindHandleAt({50, 50}, false, 2), -1);
}

TEST(CurveHits, HandlePointsAndMissingNeighbours) {
  auto curve = OpenRun();
  TPoint2D p;
  EXPECT_FALSE(curve->GetHandlePoint(0 + kHandleArcStart, p, false));  // no node before the first
  EXPECT_TRUE(curve->GetHitCodePoint(0 + kHandleArcStart, p));
  EXPECT_EQ(p, (TPoint2D{0, 0}));
  EXPECT_TRUE(curve->GetHandlePoint(16 + kHandleArcEnd, p, false));
  EXPECT_EQ(p, (TPoint2D{15, 10}));
  EXPECT_FALSE(curve->GetHitCodePoint(-1, p));
  EXPECT_FALSE(curve->GetNodePoint(4, false, p));
}

TEST(CurveHits, FindNearestHandleAndOpenEnds) {
  auto curve = OpenRun();
  EXPECT_EQ(curve->FindNearestHandle({6, 1}, 3), 8 + kHandleArcStart);
  EXPECT_EQ(curve->FindNearestHandle({1, 0}, 3), 0);  // the sharp end has no sliders
  EXPECT_EQ(curve->FindNearestOpenEnd(-1, {19, 10}, 2), 3);
  EXPECT_EQ(curve->FindNearestOpenEnd(3, {19, 10}, 2), -1);
  EXPECT_EQ(curve->FindNearestOpenEnd(-1, {1, 1}, 2), 0);
}

TEST(CurveHits, PositionSearches) {
  auto curve = OpenRun();
  EXPECT_NEAR(curve->FindPositionAt({3, 0.5f}, true, 1), 1.5f, 1e-3f);  // straight piece after node 0
  EXPECT_NEAR(curve->FindPositionAt({17.5f, 9}, false, 2), 5.5f, 1e-3f);
  EXPECT_EQ(curve->FindPositionAt({30, 30}, false, 1), -1);
  EXPECT_NEAR(curve->FindPositionOnOpenContours({3, 0.5f}, 1), 1.5f, 1e-3f);
  EXPECT_EQ(curve->FindHit({3, 0.5f}, false, 1), (THitPair{-1, curve->FindPositionAt({3, 0.5f}, true, 1)}));
  EXPECT_EQ(curve->FindHitPosition({0.2f, 0}, false, 1), (THitPair{-1, 1}));
  EXPECT_EQ(curve->FindHitPosition({0.2f, 0}, true, 1), (THitPair{0, -1}));
  EXPECT_EQ(curve->FindHitPosition({5.8f, 0}, false, 1), (THitPair{-1, 2}));
}

TEST(CurveHits, SnapPositionRoundsToPieceEnds) {
  auto curve = OpenRun();
  struct {
    float Position;
    float Snapped;
  } const cases[] = {
      {2.1f, 2}, {2.6f, 2.5f}, {2.8f, 2 + kPieceEndParam}, {3.2f, 3}, {5.8f, 4 + 1 + kPieceEndParam},
  };
  for (const auto& c : cases) {
    float p = c.Position;
    EXPECT_TRUE(curve->SnapPosition(p, 5)) << c.Position;
    EXPECT_FLOAT_EQ(p, c.Snapped) << c.Position;
  }
  float far = 1.5f;
  EXPECT_FALSE(curve->SnapPosition(far, 0.1f));
  EXPECT_EQ(far, 1.5f);
  float negative = -1;
  EXPECT_FALSE(curve->SnapPosition(negative, 5));
}

TEST(CurveHits, HitTestOfARing) {
  auto ring = CurveOf(test::Concat({test::Square(0, 0, 100), test::Square(25, 25, 50)}));
  struct {
    TPoint2D Pt;
    float Tolerance;
    int32_t Closed;
    int32_t Open;
  } const cases[] = {
      {{50, 50}, 0, 1, 1},                          // in the hole
      {{10, 50}, 0, 2, 1},                          // in the band
      {{0, 50}, 2, 3, 3},                           // on the outline
      {{90, 90}, 0, 2, 1},    {{-5, 50}, 0, 0, 0},  // outside the grown bounds
      {{-0.5f, 50}, 0, 1, 1},
  };
  for (const auto& c : cases) {
    ring->Closed = true;
    EXPECT_EQ(ring->HitTest(c.Pt, c.Tolerance, 1), c.Closed) << c.Pt.X << "," << c.Pt.Y;
    ring->Closed = false;
    EXPECT_EQ(ring->HitTest(c.Pt, c.Tolerance, 1), c.Open) << c.Pt.X << "," << c.Pt.Y;
  }
}

TEST(CurveHits, OpenContourOfAClosedCurveCountsItsClosingLine) {
  // An open "U"; the fill closes it across the top, and so does the test.
  auto u = CurveOf({Start(Sharp(0, 0), false), Sharp(0, 10), Sharp(10, 10), Sharp(10, 0)});
  EXPECT_EQ(u->HitTest({5, 5}, 0, 1), 2);
  EXPECT_EQ(u->HitTest({5, 1}, 0, 1), 2);
  EXPECT_EQ(u->GetContour(0)->HitTest({5, 5}, 0, 1), 2);
}

TEST(CurveHits, PointTangentAndCurvature) {
  auto circle = CurveOf(test::Circle(0, 0, 10));
  TPoint2D pt, tangent;
  double curvature;
  ASSERT_TRUE(circle->GetPointAndTangentAt(pt, tangent, true, curvature, 2.5f));
  EXPECT_NEAR(std::hypot(pt.X, pt.Y), 10, 1e-3f);
  EXPECT_NEAR(std::fabs(curvature), 0.1, 1e-3);
  EXPECT_NEAR(pt.X * tangent.X + pt.Y * tangent.Y, 0, 1e-2f);  // the tangent is perpendicular to the radius
  ExpectPtNear(circle->GetContour(0)->GetTangentAt(true, 2.5f), tangent);
  EXPECT_FALSE(circle->GetPointAndTangentAt(pt, tangent, true, curvature, 3.5f));  // no straight piece there
  ASSERT_TRUE(circle->GetPointAt(true, 3.5f, pt));
  EXPECT_EQ(pt, (TPoint2D{10, -10}));  // the node point stands in
  EXPECT_FALSE(circle->GetPointAt(true, 20, pt));
}

TEST(CurveHits, NodeDescriptions) {
  const TAffineMatrix shift{100, 0, 1, 0, 0, 1};
  auto curve = CurveOf(
      {Start(Sharp(0, 0), false), Round(10, 0, 0.4f, 0.6f, 1), Round(10, 10, 0.4f, 0.5f, 1), Sharp(20, 10)}, &shift);
  TNodeInfo info;
  curve->GetNodeInfoAt(1, info);
  EXPECT_EQ(info.Index, 1);
  EXPECT_EQ(info.PrevIndex, 0);
  EXPECT_EQ(info.NextIndex, 2);
  EXPECT_EQ(info.ContourIndex, 0);
  EXPECT_TRUE(info.HasSliders);
  EXPECT_FALSE(info.JoinPrev);
  EXPECT_TRUE(info.JoinNext);
  EXPECT_EQ(info.Point, (TPoint2D{110, 0}));
  EXPECT_EQ(info.NextSlider1, 0.4f);
  curve->GetNodeInfoAt(3, info);
  EXPECT_EQ(info.NextIndex, -1);
  EXPECT_FALSE(info.HasSliders);
  curve->GetNodeInfoAt(9, info);
  EXPECT_EQ(info.Index, -1);
  EXPECT_EQ(info.ContourIndex, 0);

  TCurveNode* chain = test::ChainOf(*curve, 1, 2);
  curve->GetNodeInfo(chain, info);
  EXPECT_EQ(info.PrevIndex, -1);
  EXPECT_EQ(info.NextIndex, 2);
  EXPECT_FALSE(info.HasSliders);  // no node before it in the chain
  EXPECT_EQ(info.Point, (TPoint2D{10, 0}));
  TCurveNode::FreeChain(chain);
  curve->GetNodeInfo(nullptr, info);
  EXPECT_EQ(info.ContourIndex, -1);
}

}  // namespace
}  // namespace zn
