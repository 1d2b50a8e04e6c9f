/*
 * Applies the node editor's drag functions to short node chains, without a curve, view or mouse,
 * and compares points, sliders and weights with worked values. A drag starts from each node's
 * Backup and takes the whole offset since the press, so one chain can serve several independent
 * drags in a row. Slider1 and Slider2 are fractions of the edge from a node to its previous and
 * next neighbour; they mark the ends of the arc that rounds the corner, and Weight sets how far
 * that arc bulges towards it.
 */
#include "editing/nodes/node_drag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/conic/conic_utils.h"
#include "node_chain_fixture.h"

namespace zn {
namespace {

using node_test::TTestChain;

// The offset is the total move since the press, not the step since the last call. Scale is 1 in
// all these tests.
TNodeDragInput Input(float dx, float dy, TShiftState shift = ShiftBit(ssLeft), bool arrow = false) {
  TNodeDragInput in;
  in.Offset = {dx, dy};
  in.Scale = 1;
  in.Shift = shift;
  in.ArrowGrab = arrow;
  return in;
}

void ExpectPt(const TPoint2D& p, float x, float y, float tol = 1e-3f) {
  EXPECT_NEAR(p.X, x, tol);
  EXPECT_NEAR(p.Y, y, tol);
}

// Rebuilds the rounded corner as a conic from the Slider1 point over the node to the Slider2
// point. Both neighbours must exist, so in an open chain this works for inner nodes. With sliders
// of 0.5 at (100, 0) between (0, 0) and (100, 100), the arc runs from (50, 0) to (100, 50).
TPoint2D ArcPoint(const TCurveNode& n, float h) {
  const TPoint2D s1 = VecLerp(n.Pt(), n.Prev->Pt(), n.Slider1);
  const TPoint2D s2 = VecLerp(n.Pt(), n.Next->Pt(), n.Slider2);
  return ConicPoint(s1, n.Pt(), s2, h, n.Weight);
}

// One NaN or infinity in any node fails the whole chain, which catches divisions by a zero edge
// length even when they end up in a neighbour.
bool Finite(TCurveNode& n) {
  for (TCurveNode* node : n.ToList())
    for (float v : {node->X, node->Y, node->Weight, node->Slider1, node->Slider2})
      if (!std::isfinite(v)) return false;
  return true;
}

// The result is the correction to add, not the snapped value: 3 with target 0 gives -3. Up to the
// hard distance of 4.5 the pull is complete, and from the soft distance of 16 on it is 0.
TEST(MagneticSnapTest, PullsWithinSoftFadesToHard) {
  struct Case {
    float Value, Expected;
  } cases[] = {{3, -3}, {-3, 3}, {0, 0}, {4.5f, -4.5f}, {16, 0}, {20, 0}, {-20, 0}};
  for (const Case& c : cases) EXPECT_NEAR(MagneticSnap(16, 4.5f, 0, c.Value), c.Expected, 1e-5f) << c.Value;
  // Between soft and hard the pull weakens but still points at the target.
  const float mid = MagneticSnap(16, 4.5f, 100, 110);
  // 110 is 10 away from the target 100, between 4.5 and 16, so the pull lies between 0 and the
  // full -10. 90 must give its mirror image.
  EXPECT_LT(mid, 0);
  EXPECT_GT(mid, -10);
  EXPECT_NEAR(MagneticSnap(16, 4.5f, 100, 90), -mid, 1e-5f);
}

// Node drags of sharp nodes: inner, first and last of open contours, and a
// node of a closed contour all follow the pointer exactly.
TEST(DragNodeTest, SharpNodesFollowThePointer) {
  struct Case {
    bool Ring;
    size_t Node;
  } cases[] = {{false, 0}, {false, 1}, {false, 2}, {true, 0}, {true, 2}};
  for (const Case& c : cases) {
    TTestChain chain({{0, 0}, {100, 0}, {100, 100}}, c.Ring);
    DragNode(chain[c.Node], Input(7, -3));
    const TPoint2D start = chain[c.Node].Backup->Pt();
    ExpectPt(chain[c.Node].Pt(), start.X + 7, start.Y - 3);
    for (size_t i = 0; i < 3; ++i) {
      if (i == c.Node) continue;
      // Sharp neighbours have no arcs to keep smooth, so they must not move at all, hence the
      // exact comparison.
      EXPECT_EQ(chain[i].Pt(), chain[i].Backup->Pt());
      EXPECT_EQ(chain[i].Weight, 0);
    }
  }
}

TEST(DragNodeTest, RepeatedMovesDoNotAccumulate) {
  TTestChain chain({{0, 0}, {100, 0, 0.7f, 0.3f, 0.3f}, {100, 100}}, false);
  // Five equal calls stand for five mouse moves at the same place. The node must end at (110, 10);
  // adding each offset to the last result would give (150, 50).
  for (int i = 0; i < 5; ++i) DragNode(chain[1], Input(10, 10));
  const TPoint2D once = chain[1].Pt();
  const float s1 = chain[1].Slider1;
  DragNode(chain[1], Input(10, 10));
  EXPECT_EQ(chain[1].Pt(), once);
  EXPECT_EQ(chain[1].Slider1, s1);
  ExpectPt(once, 110, 10);
}

TEST(DragNodeTest, CtrlSnapsEndNodeOntoOtherOpenEnd) {
  TTestChain chain({{0, 0}, {100, 0}, {100, 100}}, false);
  // The pointer puts node 0 at (-3, 96), 5 units from the open end (0, 100), so the tolerance
  // handed to the lookup has to exceed 5 for the snap to happen.
  TNodeDragInput in = Input(-3, 96, ShiftBit(ssLeft) | ShiftBit(ssCtrl));
  in.FindOpenEnd = [](int32_t exclude, const TPoint2D& pt, float tol) -> std::optional<TPoint2D> {
    EXPECT_EQ(exclude, 0);
    const TPoint2D end{0, 100};
    if (PtDistSqr(pt, end) < tol * tol) return end;
    return std::nullopt;
  };
  DragNode(chain[0], in);
  ExpectPt(chain[0].Pt(), 0, 100, 0);
  // Without Ctrl the node stays where the pointer put it.
  in.Shift = ShiftBit(ssLeft);
  DragNode(chain[0], in);
  ExpectPt(chain[0].Pt(), -3, 96);
}

TEST(DragNodeTest, CtrlAlignsSharpNodeWithFarNeighbours) {
  struct Case {
    // The node starts at y = 50 and both neighbours lie at y = 0. -47 leaves it 3 away and -54.5
    // leaves it 4.5 past, both within the hard distance; -30 and -70 leave it 20 away, beyond the
    // soft one.
    float Dy, ExpectedY;
  } cases[] = {{-47, 0}, {-54.5f, 0}, {-30, 20}, {-70, -20}};
  for (const Case& c : cases) {
    TTestChain chain({{0, 0}, {100, 50}, {200, 0}}, false);
    DragNode(chain[1], Input(0, c.Dy, ShiftBit(ssLeft) | ShiftBit(ssCtrl)));
    EXPECT_NEAR(chain[1].Y, c.ExpectedY, 1e-4f) << c.Dy;
    EXPECT_EQ(chain[1].X, 100);
  }
}

TEST(DragNodeTest, StraightPiecesKeepTheirLength) {
  TTestChain chain(
      {{0, 0, 0.6f, 0.2f, 0.2f}, {100, 0, 0.7f, 0.2f, 0.2f}, {100, 100, 0.7f, 0.2f, 0.2f}, {0, 100, 0.7f, 0.2f, 0.2f}},
      true);
  DragNode(chain[1], Input(30, -20));
  TCurveNode& n = chain[1];
  // Each arc end lies 20 units from its corner. Node 1 moves to (130, -20), which stretches the
  // edge to node 0 to about 131.5, so the sliders on it must fall from 0.2 to about 0.152 to keep
  // those 20 units.
  const float before = 0.2f * 100;
  EXPECT_NEAR(n.Prev->Slider2 * std::sqrt(PtDistSqr(n.Prev->Pt(), n.Pt())), before, 1e-2f);
  EXPECT_NEAR(n.Slider1 * std::sqrt(PtDistSqr(n.Prev->Pt(), n.Pt())), before, 1e-2f);
  EXPECT_NEAR(n.Next->Slider1 * std::sqrt(PtDistSqr(n.Next->Pt(), n.Pt())), before, 1e-2f);
  EXPECT_GT(n.Weight, 0);
}

TEST(DragNodeTest, CtrlOnSmoothRoundedNodeKeepsTangentPoints) {
  TTestChain chain(
      {{0, 0, 0.7f, 0.5f, 0.5f}, {100, 0, 0.7f, 0.5f, 0.5f}, {100, 100, 0.7f, 0.5f, 0.5f}, {0, 100, 0.7f, 0.5f, 0.5f}},
      true);
  DragNode(chain[1], Input(10, -10, ShiftBit(ssLeft) | ShiftBit(ssCtrl)));
  TCurveNode& n = chain[1];
  // The neighbours move only half way, so the arc ends stay near their
  // old places while the joins stay smooth.
  ExpectPt(VecLerp(n.Pt(), n.Prev->Pt(), n.Slider1), 50, 0, 2.5f);
  ExpectPt(VecLerp(n.Pt(), n.Next->Pt(), n.Slider2), 100, 50, 2.5f);
  // Two sliders that add up to 1 on an edge mean that the arcs meet without a straight piece
  // between them. The drag has to keep this sum on both edges or the outline gets a gap or an
  // overlap.
  EXPECT_NEAR(n.Slider1 + n.Prev->Slider2, 1, 1e-5f);
  EXPECT_NEAR(n.Slider2 + n.Next->Slider1, 1, 1e-5f);
}

TEST(DragNodeTest, CoincidingPointsStayFinite) {
  for (bool ring : {false, true}) {
    // Nodes 0 and 1 coincide, so their edge has length zero from the start, and a drag of (1, 1)
    // aims node 1 at node 2 as well.
    TTestChain chain({{0, 0, 0.7f, 0.5f, 0.5f}, {0, 0, 0.7f, 0.5f, 0.5f}, {1, 1, 0.7f, 0.5f, 0.5f}}, ring);
    for (float d : {0.0f, 1.0f, -1.0f}) {
      DragNode(chain[1], Input(d, d));
      EXPECT_TRUE(Finite(chain[0]));
      DragSlider1(chain[1], Input(d, 0));
      EXPECT_TRUE(Finite(chain[0]));
      DragJoint(chain[1], Input(d, 0));
      EXPECT_TRUE(Finite(chain[0]));
      DragWeight(chain[1], Input(0, d));
      EXPECT_TRUE(Finite(chain[0]));
      DragPerimeter(chain[1], 0.5f, Input(d, d));
      EXPECT_TRUE(Finite(chain[0]));
    }
  }
}

// A rounded corner at (100, 0) between (0, 0) and (100, 40).
struct SliderCase {
  const char* Name;
  float N1, N2;  // the node's sliders
  float P2;      // the previous node's slider 2
  // Negative values lead away from the node and so raise Slider1.
  float Dx;      // drag of the slider-1 point along the edge
  TShiftState Shift;
  float Expect1, Expect2, ExpectP2;
};

TEST(DragSliderTest, Table) {
  const TShiftState left = ShiftBit(ssLeft), shift = ShiftBit(ssLeft) | ShiftBit(ssShift);
  // The edges are 100 and 40 long. Symmetric: 20 towards the node leaves 30 units, which is 0.3 of
  // one edge and 0.75 of the other; 90 units wanted are cut to 40, giving 0.4 and 1. Joining: the
  // pointer asks for 0.62, the neighbour's arc ends at 0.6 from here, 2 units off, so it snaps.
  // Overlap: 0.8 leaves the neighbour 0.2.
  const SliderCase cases[] = {
      {"onto the node", 0.5f, 0.5f, 0, 50, left, 0, 0, 0},
      {"onto the neighbour", 0.5f, 0.5f, 0, -50, left, 1, 0.5f, 0},
      {"symmetric", 0.5f, 0.5f, 0, 20, shift, 0.3f, 0.75f, 0},
      {"symmetric limited by shorter edge", 0.5f, 0.5f, 0, -40, shift, 0.4f, 1, 0},
      {"joins the neighbour's arc", 0.5f, 0.5f, 0.4f, -12, left, 0.6f, 0.5f, 0.4f},
      {"no join beyond the hard zone", 0.5f, 0.5f, 0.4f, 20, left, 0.3f, 0.5f, 0.4f},
      {"overlap cuts the neighbour back", 0.5f, 0.5f, 0.4f, -30, left, 0.8f, 0.5f, 0.2f},
      {"sharp node drags both sliders", 0, 0, 0, -20, left, 0.2f, 0.5f, 0},
  };
  for (const SliderCase& c : cases) {
    TTestChain chain({{0, 0, 0, 0, c.P2}, {100, 0, 0.7f, c.N1, c.N2}, {100, 40}}, false);
    DragSlider1(chain[1], Input(c.Dx, 0, c.Shift));
    EXPECT_NEAR(chain[1].Slider1, c.Expect1, 1e-4f) << c.Name;
    EXPECT_NEAR(chain[1].Slider2, c.Expect2, 1e-4f) << c.Name;
    EXPECT_NEAR(chain[0].Slider2, c.ExpectP2, 1e-4f) << c.Name;
    EXPECT_EQ(chain[1].Pt(), (TPoint2D{100, 0})) << c.Name;
  }
}

TEST(DragSliderTest, PointHandleShiftsTheEdgeArrowDoesNot) {
  TTestChain chain({{0, 0}, {100, 0, 0.7f, 0.5f, 0.5f}, {100, 40}}, false);
  // The move is square to the edge, so the edge shifts as a whole and takes both of its nodes
  // along.
  DragSlider1(chain[1], Input(0, 30));
  ExpectPt(chain[0].Pt(), 0, 30);
  ExpectPt(chain[1].Pt(), 100, 30);
  // Within the soft zone the edge snaps back onto its old line.
  DragSlider1(chain[1], Input(0, 3));
  ExpectPt(chain[1].Pt(), 100, 0);
  // With ArrowGrab set, the same offset has no part along the edge and therefore changes nothing.
  DragSlider1(chain[1], Input(0, 30, ShiftBit(ssLeft), true));
  ExpectPt(chain[1].Pt(), 100, 0);
}

TEST(DragSliderTest, Slider2MirrorsSlider1) {
  TTestChain chain({{100, 40}, {100, 0, 0.7f, 0.5f, 0.5f}, {0, 0}}, false);
  // The chain is the slider table's corner with its neighbours swapped, so the long edge now
  // follows the node and the symmetric case gives the same 0.3 and 0.75 on exchanged sliders.
  DragSlider2(chain[1], Input(20, 0, ShiftBit(ssLeft) | ShiftBit(ssShift)));
  EXPECT_NEAR(chain[1].Slider2, 0.3f, 1e-4f);
  EXPECT_NEAR(chain[1].Slider1, 0.75f, 1e-4f);
}

TEST(DragJointTest, MiddleSnapsEndZonesSlideTheEdge) {
  struct Case {
    // The joint starts at x = 40 on an edge of 100. 8 brings it to 48, which snaps to the middle.
    // -35 asks for 5, but the joint stops at 18 and the edge slides by the remaining -13; 55 asks
    // for 95, stops at 82 and slides by 13.
    float Dx, ExpectedS2, ExpectedShift;
  } cases[] = {{8, 0.5f, 0}, {-20, 0.2f, 0}, {-35, 0.18f, -13}, {55, 0.82f, 13}};
  for (const Case& c : cases) {
    TTestChain chain({{0, -100}, {0, 0, 0.7f, 0.4f, 0.4f}, {100, 0, 0.7f, 0.6f, 0.4f}, {100, 100}}, false);
    DragJoint(chain[1], Input(c.Dx, 0));
    EXPECT_NEAR(chain[1].Slider2, c.ExpectedS2, 1e-3f) << c.Dx;
    EXPECT_NEAR(chain[2].Slider1, 1 - c.ExpectedS2, 1e-3f) << c.Dx;
    EXPECT_NEAR(chain[1].X, c.ExpectedShift, 1e-3f) << c.Dx;
    EXPECT_NEAR(chain[2].X, 100 + c.ExpectedShift, 1e-3f) << c.Dx;
  }
}

TEST(DragWeightTest, PullRaisesWeightPastTenMakesSharp) {
  TTestChain chain({{0, 0}, {100, 0, 0.7f, 0.5f, 0.5f}, {100, 100}}, false);
  TCurveNode& n = chain[1];
  const TPoint2D mid = ArcPoint(n, 0.5f);
  // Towards the corner: a higher weight through the pointer.
  DragWeight(n, Input(5, -5));
  EXPECT_GT(n.Weight, 0.7f);
  ExpectPt(ArcPoint(n, 0.5f), mid.X + 5, mid.Y - 5, 0.05f);
  // Almost onto the corner: a sharp corner.
  DragWeight(n, Input(100 - mid.X - 0.01f, -mid.Y + 0.01f));
  // A sharp corner is stored as weight 0 with both sliders 0, so all three have to be cleared
  // together.
  EXPECT_EQ(n.Weight, 0);
  EXPECT_EQ(n.Slider1, 0);
  EXPECT_EQ(n.Slider2, 0);
  // Past the corner: sharp as well.
  DragWeight(n, Input(110 - mid.X, -10 - mid.Y));
  EXPECT_EQ(n.Weight, 0);
  // Beyond the chord the weight stays at the fair arc's.
  DragWeight(n, Input(-60, 60));
  // The square root of 0.5 is the cosine of 45 degrees, the conic weight of a quarter circle,
  // which fits this right angle with equal legs. Slider1 is 0.5 again because the drag starts from
  // the backup, not from the sharp corner left by the last call.
  EXPECT_NEAR(n.Weight, std::sqrt(0.5f), 0.02f);
  EXPECT_EQ(n.Slider1, 0.5f);
}

TEST(DragPerimeterTest, OutlinePointFollowsThePointer) {
  for (float h : {0.2f, 0.5f, 0.8f}) {
    TTestChain chain({{0, 0}, {100, 0, 0.7f, 0.5f, 0.5f}, {100, 100}}, false);
    const TPoint2D before = ArcPoint(chain[1], h);
    DragPerimeter(chain[1], h, Input(6, -4));
    ExpectPt(ArcPoint(chain[1], h), before.X + 6, before.Y - 4, 1e-2f);
    // At the middle of the arc the node alone takes up the move. For the other positions the
    // neighbours are not checked, just the point on the outline.
    if (h == 0.5f) {
      EXPECT_EQ(chain[0].Pt(), (TPoint2D{0, 0}));
      EXPECT_EQ(chain[2].Pt(), (TPoint2D{100, 100}));
    }
  }
}

TEST(DragPerimeterTest, StraightPieceMovesBothEnds) {
  TTestChain chain({{0, 0}, {100, 0}, {100, 100}}, false);
  // Positions from 1 to 2 mean the straight piece after a node, so 1.5 on node 0 is the middle of
  // the edge to node 1.
  DragPerimeter(chain[0], 1.5f, Input(0, 9));
  ExpectPt(chain[0].Pt(), 0, 9);
  ExpectPt(chain[1].Pt(), 100, 9);
  ExpectPt(chain[2].Pt(), 100, 100);
  // The last node of an open contour has no piece after it.
  DragPerimeter(chain[2], 1.5f, Input(0, 9));
  ExpectPt(chain[2].Pt(), 100, 100);
}

TEST(BlendFactorTest, GrowsWithDistanceAndTurn) {
  TTestChain chain({{0, 0}, {100, 0}, {200, 0}}, false);
  EXPECT_EQ(GetBlendFactor(nullptr, {10, 0}, 340, 1), 0);
  // On this straight chain a move of 34 along the line gives 34 / 340 = 0.1, while 40 across it
  // gives the full 1. A null node or a last argument of 0 gives 0.
  EXPECT_NEAR(GetBlendFactor(&chain[1], {34, 0}, 340, 1), 0.1f, 1e-3f);
  EXPECT_EQ(GetBlendFactor(&chain[1], {0, 40}, 340, 1), 1);
  EXPECT_EQ(GetBlendFactor(&chain[1], {10, 0}, 340, 0), 0);
}

}  // namespace
}  // namespace zn
