// The curve chopper's node and contour edits and its chain conversions.
#include <gtest/gtest.h>

#include "curves/edit/curve_chopper.h"
#include "edit_test_support.h"
#include "support/curve_points.h"

namespace zn {
namespace {

using test::ApplyRoundTrip;
using test::Concat;
using test::CurveOf;
using test::PointOf;
using test::PointsOf;
using test::Polyline;
using test::Round;
using test::ShapeOf;
using test::Sharp;
using test::Square;
using test::Start;

// Runs the chopper's edits on small curves whose results can be worked out by hand, then checks
// its conversions between points, segments and node chains. An edit returns a change record,
// usually null when there is nothing to do, and the nodes change when that is applied.
// ApplyRoundTrip leaves the change applied, so later steps of a test build on earlier results and
// their order matters. Offsets and points passed to the edits are in world units, while PointsOf
// and PointOf give local ones.
TControlPt Selected(TControlPt r) {
  r.Flags |= kNodeSelected;
  return r;
}

TEST(ChopperNodes, AlignNodesMovesTheSelectionOntoItsBounds) {
  struct Case {
    int32_t Mode;
    TPoint2D A, B;
  };
  // The selection spans X 0 to 10 and Y 0 to 5. Modes 1 to 3 put both nodes on its least, middle
  // and greatest X, modes 4 to 6 do the same for Y; mode 9 moves nothing and still gives a change.
  // The node at (20, 20) is not selected and must not widen the bounds, or mode 3 would give 20.
  for (const Case& c : {Case{1, {0, 0}, {0, 5}}, Case{2, {5, 0}, {5, 5}}, Case{3, {10, 0}, {10, 5}},
                        Case{4, {0, 0}, {10, 0}}, Case{5, {0, 2.5f}, {10, 2.5f}}, Case{6, {0, 5}, {10, 5}},
                        Case{9, {0, 0}, {10, 5}}}) {
    SCOPED_TRACE(c.Mode);
    auto curve = CurveOf({Start(Selected(Sharp(0, 0)), false), Selected(Sharp(10, 5)), Sharp(20, 20)});
    auto undo = TCurveChopper::AlignNodes(*curve, c.Mode);
    ASSERT_NE(undo, nullptr);
    ApplyRoundTrip(*curve, *undo);
    EXPECT_EQ(PointsOf(*curve), (std::vector<TPoint2D>{c.A, c.B, {20, 20}}));
    EXPECT_TRUE(curve->GetNodes()[1].Flags & kNodeSelected);
  }
  // The bounds are taken in world units: a quarter turn aligns local Y.
  const TAffineMatrix turn{0, 0, 0, 1, -1, 0};
  // With this turn world X depends on local Y alone, so mode 2 brings both nodes to the middle of
  // 0 and 5, local Y 2.5.
  auto turned = CurveOf({Start(Selected(Sharp(0, 0)), false), Selected(Sharp(10, 5))}, &turn);
  auto undo = TCurveChopper::AlignNodes(*turned, 2);
  turned->ApplyCurveUndo(undo.get());
  EXPECT_EQ(PointsOf(*turned), (std::vector<TPoint2D>{{0, 2.5f}, {10, 2.5f}}));

  // Three refusals: a single selected node, selected nodes whose bounds have no height although
  // mode 2 works along X, and no selection.
  for (const auto& records : {std::vector<TControlPt>{Start(Selected(Sharp(0, 0)), false), Sharp(10, 5)},
                              std::vector<TControlPt>{Start(Selected(Sharp(0, 0)), false), Selected(Sharp(10, 0))},
                              std::vector<TControlPt>{Start(Sharp(0, 0), false), Sharp(10, 5)}}) {
    auto curve = CurveOf(records);
    EXPECT_EQ(TCurveChopper::AlignNodes(*curve, 2), nullptr);
    // A refusal must not leave working marks on the records either.
    EXPECT_TRUE(curve->NoNodeHasFlags(kNodeScratch));
  }
}

TEST(ChopperNodes, DeleteSelectedNodesKeepsContoursAndTheirStart) {
  // A closed square loses its first node and the opposite one; a triangle
  // keeps one node only and goes; a third contour stays.
  auto curve = CurveOf(Concat({{Start(Selected(Sharp(0, 0)), true), Sharp(100, 0), Selected(Sharp(100, 100)),
                                Sharp(0, 100)},
                               {Start(Selected(Sharp(200, 0)), true), Selected(Sharp(210, 0)), Sharp(200, 10)},
                               Square(300, 0, 10)}));
  // The start and closed flags sat on the deleted node (0, 0) and pass to (100, 0), the next one
  // that stays. Two nodes are enough for the square to live on as a closed contour, while one is
  // too few for the triangle.
  auto undo = TCurveChopper::DeleteSelectedNodes(*curve);
  ASSERT_NE(undo, nullptr);
  ApplyRoundTrip(*curve, *undo);
  ASSERT_EQ(curve->GetContourCount(), 2);
  EXPECT_EQ(PointsOf(*curve)[0], (TPoint2D{100, 0}));
  EXPECT_EQ(PointsOf(*curve)[1], (TPoint2D{0, 100}));
  EXPECT_FALSE(curve->GetContour(0)->IsOpen);
  EXPECT_EQ(curve->GetContour(1)->First, 2);
  EXPECT_EQ(PointsOf(*curve)[2], (TPoint2D{300, 0}));
  EXPECT_EQ(TCurveChopper::DeleteSelectedNodes(*curve), nullptr);
}

TEST(ChopperNodes, MoveSharpenAndRoundTheSelection) {
  const TAffineMatrix scale{0, 0, 2, 0, 0, 2};
  auto curve = CurveOf({Start(Round(0, 0, 0.3f, 0.7f, 0.7f), true), Selected(Sharp(100, 0)),
                        Round(100, 100, 0.7f, 0.3f, 0.7f), Sharp(0, 100)},
                       &scale);
  auto undo = TCurveChopper::MakeNodesRound(*curve);
  ASSERT_NE(undo, nullptr);
  ApplyRoundTrip(*curve, *undo);
  const TControlPtArray& r = curve->GetNodes();
  EXPECT_EQ(r[1].Slider1, 0.5f);
  // The right-angled corner gets the weight of a quarter circle, cos 45 degrees.
  EXPECT_NEAR(r[1].Weight, test::kQuarterWeight, 1e-3f);
  // The neighbours' arcs give way.
  EXPECT_EQ(r[0].Slider2, 0.5f);
  // On the edge from node 1 to node 2 the sliders would add up to 0.5 + 0.7, more than the whole
  // edge, so node 2's arc is cut back to 0.5. Node 3 shares no edge with node 1 and stays sharp.
  EXPECT_EQ(r[2].Slider1, 0.5f);
  EXPECT_EQ(r[3].Slider1, 0);

  // New records keep the selection, so the next edit finds it.
  undo = TCurveChopper::MoveSelectedNodes(*curve, {10, -4});
  ApplyRoundTrip(*curve, *undo);
  // The matrix doubles lengths, so the world step (10, -4) is (5, -2) in local units.
  EXPECT_EQ(PointOf(*curve, 1), (TPoint2D{105, -2}));
  undo = TCurveChopper::MakeNodesSharp(*curve);
  ApplyRoundTrip(*curve, *undo);
  EXPECT_EQ(curve->GetNodes()[1], Selected(Sharp(105, -2)));

  curve->SetNodeFlags(kNodeSelected, false);
  EXPECT_EQ(TCurveChopper::MoveSelectedNodes(*curve, {1, 1}), nullptr);
  EXPECT_EQ(TCurveChopper::MakeNodesRound(*curve), nullptr);
}

TEST(ChopperContours, ReverseContourRunsTheOtherWay) {
  auto curve = CurveOf(Concat({test::Circle(0, 0, 10), Square(50, 0, 20)}));
  for (int32_t c : {0, 1}) {
    SCOPED_TRACE(c);
    // Taken anew in each pass, because the first reversal stays applied.
    const TControlPtArray before = curve->GetNodes();
    const test::TShape shape = ShapeOf(*curve, c);
    const int32_t count = curve->GetContour(c)->GetNodeCount();
    auto undo = TCurveChopper::ReverseContour(curve->GetContour(c));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->OldNodes.size(), static_cast<size_t>(count));
    EXPECT_EQ(undo->NewNodes.size(), static_cast<size_t>(count));
    ApplyRoundTrip(*curve, *undo);
    // The signed area changes its sign with the direction while the length stays, which tells a
    // reversal from a change of shape.
    EXPECT_NEAR(ShapeOf(*curve, c).Area, -shape.Area, 1e-3f);
    EXPECT_NEAR(ShapeOf(*curve, c).Length, shape.Length, 1e-3f);
    EXPECT_FALSE(curve->GetContour(c)->IsOpen);
    const int32_t other = 1 - c;
    for (int32_t i = curve->GetContour(other)->First; i <= curve->GetContour(other)->Last; ++i)
      EXPECT_EQ(curve->GetNodes()[i], before[i]);
  }
  EXPECT_EQ(TCurveChopper::ReverseContour(nullptr), nullptr);
}

TEST(ChopperContours, CloseContourSetsTheClosedFlag) {
  auto curve = CurveOf(Concat({Polyline({{0, 0}, {10, 0}, {10, 10}}), Square(50, 0, 10)}));
  const TControlPtArray open = curve->GetNodes();
  auto undo = TCurveChopper::CloseContour(curve->GetContour(0));
  ASSERT_NE(undo, nullptr);
  curve->ApplyCurveUndo(undo.get());
  // Both the start and the closed bit have to be set; testing for a non-zero result would pass
  // with one of them.
  EXPECT_EQ(curve->GetNodes()[0].Flags & kNodeContourFlags, kNodeContourFlags);
  EXPECT_FALSE(curve->GetContour(0)->IsOpen);
  EXPECT_EQ(curve->GetContour(1)->First, 3);
  curve->RevertCurveUndo(undo.get());
  EXPECT_EQ(curve->GetNodes(), open);
  EXPECT_EQ(TCurveChopper::CloseContour(curve->GetContour(1)), nullptr);
}

TEST(ChopperContours, MoveDeleteAndAppend) {
  const TAffineMatrix scale{0, 0, 2, 0, 0, 2};
  auto curve = CurveOf(Concat({Square(0, 0, 10), Polyline({{20, 0}, {30, 0}, {30, 10}}), Square(50, 0, 10)}), &scale);

  auto undo = TCurveChopper::MoveContour(curve->GetContour(1), {20, 10});
  EXPECT_EQ(undo->ContourIndex, 1);
  ApplyRoundTrip(*curve, *undo);
  // Half of (20, 10) is added to (20, 0); node 3, the last of the square before it, stays.
  EXPECT_EQ(PointOf(*curve, 4), (TPoint2D{30, 5}));
  EXPECT_EQ(PointOf(*curve, 3), (TPoint2D{0, 10}));

  undo = TCurveChopper::AppendLineNode(curve->GetContour(1), {100, 0});
  ApplyRoundTrip(*curve, *undo);
  EXPECT_EQ(curve->GetContour(1)->GetNodeCount(), 4);
  // World (100, 0) is local (50, 0), put behind nodes 4 to 6 and before the last square.
  EXPECT_EQ(PointOf(*curve, 7), (TPoint2D{50, 0}));

  undo = TCurveChopper::AppendCurveNode(curve->GetContour(1), {120, 40});
  ApplyRoundTrip(*curve, *undo);
  EXPECT_EQ(curve->GetContour(1)->GetNodeCount(), 5);
  EXPECT_EQ(PointOf(*curve, 8), (TPoint2D{60, 20}));
  EXPECT_EQ(curve->GetContour(2)->First, 9);

  // A closed contour takes no appended node.
  const TControlPtArray before = curve->GetNodes();
  // For a closed contour AppendLineNode answers with a change that alters nothing and
  // AppendCurveNode with null, so callers have to cope with both.
  undo = TCurveChopper::AppendLineNode(curve->GetContour(0), {100, 0});
  ASSERT_NE(undo, nullptr);
  curve->ApplyCurveUndo(undo.get());
  EXPECT_EQ(curve->GetNodes(), before);
  EXPECT_EQ(TCurveChopper::AppendCurveNode(curve->GetContour(0), {100, 0}), nullptr);

  undo = TCurveChopper::DeleteContour(curve->GetContour(1));
  ApplyRoundTrip(*curve, *undo);
  ASSERT_EQ(curve->GetContourCount(), 2);
  EXPECT_EQ(PointOf(*curve, 4), (TPoint2D{50, 0}));
  EXPECT_EQ(TCurveChopper::DeleteContour(nullptr), nullptr);
}

TEST(ChopperContours, AutoCloseJoinsTheEndsSmoothly) {
  auto curve = CurveOf(Polyline({{0, 0}, {0, 50}, {50, 50}, {50, 0}}));
  auto undo = TCurveChopper::AutoCloseContour(curve->GetContour(0));
  ASSERT_NE(undo, nullptr);
  ApplyRoundTrip(*curve, *undo);
  ASSERT_EQ(curve->GetContourCount(), 1);
  EXPECT_FALSE(curve->GetContour(0)->IsOpen);
  // The old ends lie on the join's end tangents now and go as redundant;
  // the inner nodes stay.
  const std::vector<TPoint2D> pts = PointsOf(*curve);
  // The two inner nodes now lead the contour, since the old start (0, 0) is gone.
  EXPECT_EQ(std::vector<TPoint2D>(pts.begin(), pts.begin() + 2), (std::vector<TPoint2D>{{0, 50}, {50, 50}}));
  // The remaining nodes belong to the join. A straight join would make the length exactly 200, the
  // three old sides and a fourth of 50, so a length above 200 shows the bulge.
  for (size_t i = 2; i < pts.size(); ++i) EXPECT_LT(pts[i].Y, 0.01f);
  // The join bulges below the open side.
  EXPECT_GT(curve->GetContour(0)->GetLocalLength(), 200);
  EXPECT_EQ(TCurveChopper::AutoCloseContour(curve->GetContour(0)), nullptr);
}

TEST(ChopperChains, ConversionsBetweenPiecesSegmentsAndNodes) {
  EXPECT_EQ(TCurveChopper::PolylineToSegments({{0, 0}}, false), nullptr);
  TQRSegment* ring = TCurveChopper::PolylineToSegments({{0, 0}, {5, 0}, {10, 0}, {10, 10}}, true);
  EXPECT_TRUE(TQRSegment::IsClosedChain(ring));
  EXPECT_EQ(TQRSegment::ChainToList(ring).size(), 4u);
  // The closing ends merge and the node on the straight run goes.
  TCurveNodeChainPtr nodes(TCurveChopper::SegmentsToNodeChain(ring, true));
  // The conversion does not take over the segments: they are freed here, while the nodes belong to
  // their own pointer.
  TQRSegment::FreeChain(ring);
  std::vector<TPoint2D> pts;
  for (TCurveNode* node : nodes->ToList()) pts.push_back(node->Pt());
  EXPECT_EQ(pts, (std::vector<TPoint2D>{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_TRUE(TCurveNode::IsRing(nodes.get()));
  EXPECT_EQ(nodes->Flags & kNodeContourFlags, kNodeContourFlags);

  // A weight of 0 makes the first piece a line; the second is a conic with its control point at
  // (20, 0).
  const TQRSplineList splines = {TQRSpline({0, 0}, {5, 0}, {10, 0}, 0), TQRSpline({10, 0}, {20, 0}, {20, 10}, 0.7f)};
  TQRSegment* segs = TCurveChopper::SplinesToSegments(splines);
  ASSERT_NE(segs, nullptr);
  ASSERT_NE(segs->Next, nullptr);
  EXPECT_TRUE(segs->IsLine);
  EXPECT_FLOAT_EQ(segs->Next->Weight, 0.7f);
  nodes.reset(TCurveChopper::SegmentsToNodeChain(segs, true));
  TQRSegment::FreeChain(segs);
  // The line's end lies on the conic's first leg: it goes, and the conic's
  // arc starts there.
  ASSERT_EQ(nodes->ToList().size(), 3u);
  // The arc starts at (10, 0), halfway from (0, 0) to (20, 0), which gives 0.5; it runs on to the
  // next node (20, 10), which gives 1.
  const TCurveNode* control = nodes->Next;
  EXPECT_EQ(control->Slider1, 0.5f);
  EXPECT_EQ(control->Slider2, 1);
  EXPECT_FLOAT_EQ(control->Weight, 0.7f);
  EXPECT_EQ(TCurveChopper::SplinesToSegments({}), nullptr);
}

TEST(ChopperChains, SegmentsOfAContourGiveItsRecordsBack) {
  // Through segments and back, every record of a mixed contour is
  // recognised: the change keeps them all.
  auto curve = CurveOf({Start(Round(0, 0, 0.3f, 0.3f, 0.7f), true), Sharp(100, 0), Round(100, 100, 1, 1, 0.7f),
                        Sharp(0, 100), Round(-50, 50, 0.2f, 0.4f, 1.2f)});
  // Node 2's sliders of 1 fill both its edges up to the sharp neighbours, so no straight piece is
  // left there; the other three edges do keep one.
  const TControlPtArray before = curve->GetNodes();
  TQRSegment* segs = curve->GetContour(0)->GetSegmentChain(false);
  TCurveNode* nodes = TCurveChopper::SegmentsToNodeChain(segs, true);
  TQRSegment::FreeChain(segs);
  EXPECT_FALSE(curve->ReconcilePositionChain(nodes));
  TCurveNode::FreeChain(nodes);
  EXPECT_EQ(curve->GetNodes(), before);
}

}  // namespace
}  // namespace zn
