// Applying and reverting the light change records of node edits.
#include "curves/control_pt_change.h"

#include <gtest/gtest.h>

#include "curve_test_support.h"
#include "curves/base_curve.h"
#include "foundation/assertion.h"

namespace zn {
namespace {

using test::ChainOf;
using test::CurveOf;
using test::NewNode;
using test::NodeOf;
using test::Round;
using test::Sharp;
using test::Start;

// Supplies a closed contour that mixes sharp, rounded and redundant nodes, so an exact revert has
// to restore weights, sliders and flags as well as points. The tests copy records into a chain of
// nodes, edit the copies, wrap the chain in a change and apply it to the curve. Node indices refer
// to the records before the change, and a new node carries the index of the node it follows. A
// chain handed to a change is not freed by the tests. Reverting must bring back the very records
// the curve started with.
std::vector<TControlPt> Hexagon() {
  return {Start(Round(0, 0, 0.3f, 0.3f, 0.8f), true),
          Sharp(10, 0),
          Round(20, 5, 0.5f, 0.5f, 1.2f, kNodeRedundant),
          Sharp(20, 15),
          Round(10, 20, 1, 1, 0.7f),
          Sharp(0, 15)};
}

TEST(ControlPtChange, MixedChangeAppliesAndRevertsExactly) {
  auto curve = CurveOf(Hexagon());
  const TControlPtArray original = curve->GetNodes();
  // Set after the original was copied, so the selection is not part of what the revert is compared
  // with; applying the change clears it.
  curve->GetControlPt(0)->Flags |= kNodeSelected;

  TCurveNode* chain = ChainOf(*curve, 1, 4);
  NodeOf(chain, 1)->SetPt({11, 1});  // replace
  NodeOf(chain, 1)->Slider2 = 0.25f;
  NodeOf(chain, 2)->Flags |= kNodeDelete;
  // Node 3 is not changed itself but has to survive the pruning, because the new node is placed
  // after it.
  NodeOf(chain, 3)->InsertAfter(NewNode(Round(25, 20, 0.4f, 0.4f, 0.9f), 3));
  chain = TCurveNode::PruneUnchanged(chain, true);
  TControlPtChange change(0, chain);
  ASSERT_EQ(test::NodeOf(change.Nodes, 4), nullptr);  // pruned: untouched and anchors nothing

  const uint32_t stamp = curve->GetStamp();
  curve->ApplyControlPtChange(&change);
  const TControlPtArray& applied = curve->GetNodes();
  // One node goes and one comes, so the count stays six: 0, the replaced 1, 3, the new node, 4 and
  // 5. Old record 2 is gone and old 3 moves up to its place.
  ASSERT_EQ(applied.size(), 6u);
  EXPECT_EQ(applied[0].Flags, kNodeContourStart | kNodeClosed);  // selection cleared
  EXPECT_EQ(applied[1], (TControlPt{11, 1, 0, 0, 0.25f, 0}));
  EXPECT_EQ(applied[2], original[3]);
  EXPECT_EQ(applied[3], (TControlPt{25, 20, 0.9f, 0.4f, 0.4f, 0}));
  EXPECT_EQ(applied[4], original[4]);
  EXPECT_NE(curve->GetStamp(), stamp);
  EXPECT_EQ(curve->GetNodeHash(), curve->CalcNodeHash());
  EXPECT_EQ(curve->GetContour(0)->Last, 5);

  curve->RevertControlPtChange(&change);
  EXPECT_EQ(curve->GetNodes(), original);
  curve->ApplyControlPtChange(&change);
  curve->RevertControlPtChange(&change);
  EXPECT_EQ(curve->GetNodes(), original);
}

TEST(ControlPtChange, NewNodesAfterOneAnchorLandInChainOrder) {
  auto curve = CurveOf(test::Square(0, 0, 10));
  const TControlPtArray original = curve->GetNodes();
  TCurveNode* anchor = curve->NewNodeAt(1).release();
  TCurveNode* first = NewNode(Sharp(10, 3), 1);
  anchor->InsertAfter(first);
  // Both new nodes carry index 1, so only their order in the chain can tell that y = 3 comes
  // before y = 6.
  first->InsertAfter(NewNode(Sharp(10, 6), 1));
  TControlPtChange change(0, anchor);
  curve->ApplyControlPtChange(&change);
  std::vector<float> ys;
  for (const TControlPt& r : curve->GetNodes()) ys.push_back(r.Y);
  EXPECT_EQ(ys, (std::vector<float>{0, 0, 3, 6, 10, 10}));
  curve->RevertControlPtChange(&change);
  EXPECT_EQ(curve->GetNodes(), original);
}

TEST(ControlPtChange, ContourBookkeepingMatchesAFullRebuild) {
  // The same insertion into the first of two contours, once tracked by its
  // contour and once with a contour index past the last (a full rebuild).
  for (const int32_t contourIndex : {0, 5, -1}) {
    auto curve = CurveOf(test::Concat({test::Square(0, 0, 10), test::Square(20, 0, 10)}));
    TCurveNode* anchor = curve->NewNodeAt(2).release();
    anchor->InsertAfter(NewNode(Sharp(5, 30), 2));
    TControlPtChange change(contourIndex, anchor);
    curve->ApplyControlPtChange(&change);
    ASSERT_EQ(curve->GetContourCount(), 2);
    // Each square has four records, so the insertion stretches the first contour from 0..3 to 0..4
    // and pushes the second from 4..7 to 5..8.
    EXPECT_EQ(curve->GetContour(0)->Last, 4) << contourIndex;
    EXPECT_EQ(curve->GetContour(1)->First, 5) << contourIndex;
    EXPECT_EQ(curve->GetContour(1)->Last, 8) << contourIndex;
    // The new node lies at y = 30, well below the squares' 10, so stale bounds would show both
    // here and after the revert.
    EXPECT_EQ(curve->GetBounds().Bottom, 30) << contourIndex;
    curve->RevertControlPtChange(&change);
    EXPECT_EQ(curve->GetContour(1)->First, 4) << contourIndex;
    EXPECT_EQ(curve->GetBounds().Bottom, 10) << contourIndex;
  }
}

TEST(ControlPtChange, MoveRotatesAClosedContourOpenAtACutNode) {
  // Cutting a closed square at its third node: every copy loses the contour
  // bits, the cut node is doubled, and the run from the double on moves to
  // the front.
  auto curve = CurveOf(test::Square(0, 0, 10));
  const TControlPtArray original = curve->GetNodes();
  TCurveNode* chain = ChainOf(*curve, 0, 3);
  for (TCurveNode* n : chain->ToList()) n->ClearContourFlags();
  TCurveNode* copy = NewNode(Sharp(10, 10, kNodeContourStart), 2);
  NodeOf(chain, 2)->InsertAfter(copy);
  chain = TCurveNode::PruneUnchanged(chain, true);
  TControlPtChange change(0, chain);
  // The move counts positions after the insertion, when the records are (0,0), (10,0), (10,10),
  // its double and (0,10). Taking two from position 3 to the front gives the double, (0,10),
  // (0,0), (10,0), (10,10): an open run that starts and ends at the cut.
  change.MoveFrom = 3;
  change.MoveCount = 2;
  change.MoveTo = 0;
  curve->ApplyControlPtChange(&change);
  std::vector<TPoint2D> pts;
  for (const TControlPt& r : curve->GetNodes()) pts.push_back(r.Pt());
  EXPECT_EQ(pts, (std::vector<TPoint2D>{{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(curve->GetNodes()[0].Flags, kNodeContourStart);
  ASSERT_EQ(curve->GetContourCount(), 1);
  EXPECT_TRUE(curve->GetContour(0)->IsOpen);
  curve->RevertControlPtChange(&change);
  EXPECT_EQ(curve->GetNodes(), original);
  EXPECT_FALSE(curve->GetContour(0)->IsOpen);
}

TEST(ControlPtChange, BadChangesChangeNothing) {
  auto curve = CurveOf(test::Square(0, 0, 10));
  const TControlPtArray original = curve->GetNodes();
  const uint32_t stamp = curve->GetStamp();
  curve->ApplyControlPtChange(nullptr);
  TControlPtChange empty(0, nullptr);
  curve->ApplyControlPtChange(&empty);
  curve->RevertControlPtChange(&empty);
  // An unchanged stamp shows that the empty changes were passed over, not applied with an equal
  // result.
  EXPECT_EQ(curve->GetStamp(), stamp);

  // The square has records 0..3, so these are the nearest indices outside on either side.
  for (const int32_t index : {-1, 4}) {
    auto* node = new TCurveNode(Sharp(1, 1), index);
    node->Flags |= kNodeDelete;
    TControlPtChange bad(0, node);
    EXPECT_THROW(curve->ApplyControlPtChange(&bad), EAssertionFailed) << index;
    // The check has to fail before any record is written, so that no half-applied change is left
    // behind.
    EXPECT_EQ(curve->GetNodes(), original);
  }
  // A new node with no anchor before it has no place.
  TControlPtChange unanchored(0, NewNode(Sharp(1, 1), 0));
  EXPECT_THROW(curve->ApplyControlPtChange(&unanchored), EAssertionFailed);
  // Reverting must refuse the same chain, even though it was never applied.
  EXPECT_THROW(curve->RevertControlPtChange(&unanchored), EAssertionFailed);
  EXPECT_EQ(curve->GetNodes(), original);

  auto* replaced = new TCurveNode(Sharp(1, 1), 1);
  replaced->Flags |= kNodeReplace;  // no backup to revert to
  TControlPtChange noBackup(0, replaced);
  EXPECT_THROW(curve->RevertControlPtChange(&noBackup), EAssertionFailed);
  EXPECT_EQ(curve->GetNodes(), original);
}

}  // namespace
}  // namespace zn
