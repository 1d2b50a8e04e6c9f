// The general change records: whole-curve replacement, chains turned into
// index runs, and the layout that structural edits use.
#include "curves/curve_undo.h"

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
using test::Square;
using test::Start;

// Builds change records by several routes, applies them to curves and reverts them, comparing the
// nodes with a copy taken first. A change lists runs as pairs of source and target index: a run
// lasts until the next pair's target, and a pair with source -1 closes the list with the total
// length. Sources below the old node count name existing records, higher ones the new records
// behind them. Removed records go to the tail, where they are cut off.
std::vector<TPoint2D> WorldPoints(const TBaseCurve& c) {
  std::vector<TPoint2D> pts;
  for (const TControlPt& r : c.GetNodes()) pts.push_back(c.LocalToWorld(r.Pt()));
  return pts;
}

TEST(CurveUndo, ReplacingAllRecordsKeepsTheNewCurvesWorldShape) {
  const TAffineMatrix oldMatrix{10, 0, 2, 0, 0, 2}, newMatrix{0, 5, 1, 0, 0, 1};
  auto oldCurve = CurveOf(Square(0, 0, 10), &oldMatrix);
  auto newCurve =
      CurveOf(test::Concat({test::Circle(0, 0, 4), {Start(Sharp(20, 20), false), Sharp(24, 20)}}), &newMatrix);
  const TControlPtArray original = oldCurve->GetNodes();
  auto undo = TCurveUndo::CreateFromCurves(*oldCurve, *newCurve);
  // Four old and six new records: targets 0 to 5 take the new ones from source 4 on, targets 6 to
  // 9 take the old ones to be cut, and 10 is the total.
  EXPECT_EQ(undo->Moves, (TNodeIndexMoves{{4, 0}, {0, 6}, {-1, 10}}));
  EXPECT_EQ(undo->ContourIndex, -1);
  oldCurve->ApplyCurveUndo(undo.get());
  const std::vector<TPoint2D> got = WorldPoints(*oldCurve), want = WorldPoints(*newCurve);
  ASSERT_EQ(got.size(), want.size());
  // World units are needed because the two matrices differ: the new curve's (20, 20) is world (20,
  // 25), which under oldMatrix is local (5, 12.5).
  for (size_t i = 0; i < got.size(); ++i) test::ExpectPtNear(got[i], want[i]);
  EXPECT_EQ(oldCurve->GetContourCount(), 2);
  EXPECT_EQ(oldCurve->GetNodes()[0].Weight, test::kQuarterWeight);
  oldCurve->RevertCurveUndo(undo.get());
  EXPECT_EQ(oldCurve->GetNodes(), original);
}

TEST(CurveUndo, AddMoveDropsARepeatOfTheLastEntry) {
  TCurveUndo undo;
  undo.AddMove(3, 0);
  undo.AddMove(3, 0);
  undo.AddMove(0, 3);
  undo.AddMove(3, 0);
  EXPECT_EQ(undo.Moves, (TNodeIndexMoves{{3, 0}, {0, 3}, {3, 0}}));
}

TEST(CurveUndo, ChainOfOneContourBecomesIndexRuns) {
  // Three squares; in the middle one node 5 moves, node 6 goes and a node
  // follows node 7.
  auto curve = CurveOf(test::Concat({Square(0, 0, 1), Square(10, 0, 1), Square(20, 0, 1)}));
  const TControlPtArray original = curve->GetNodes();
  TCurveNode* chain = ChainOf(*curve, 4, 7);
  NodeOf(chain, 5)->SetPt({11, -1});
  TCurveNode* gone = NodeOf(chain, 6);
  gone->Unlink(true);
  delete gone;
  NodeOf(chain, 7)->InsertAfter(NewNode(Sharp(9, 0.5f), 7));
  EXPECT_TRUE(curve->ReconcileNodeChain(chain));
  // Record 6 is missing from the chain at this point; this step lists it again as removed.
  chain = curve->GetContour(1)->AddUnlistedAsDeleted(chain);
  auto undo = curve->CreateUndoFromChain(chain, 1);
  // CreateUndoFromChain takes the chain over and clears the caller's pointer, so nothing is left
  // to free here.
  EXPECT_EQ(chain, nullptr);
  // The moved node 5 counts as one removed and one new record: its new form is source 12 at target
  // 5, and the added node is source 13 at target 7. Old records 5 and 6 end up at 12 and 13. {3,
  // 3} merely carries on from {0, 0}; adjoining runs need not be merged.
  EXPECT_EQ(undo->Moves,
            (TNodeIndexMoves{{0, 0}, {3, 3}, {4, 4}, {12, 5}, {7, 6}, {13, 7}, {8, 8}, {5, 12}, {-1, 14}}));
  TControlPtArray removed{original[5], original[6]};
  for (TControlPt& r : removed) r.Flags |= kNodeDelete;
  EXPECT_EQ(undo->OldNodes, removed);

  curve->ApplyCurveUndo(undo.get());
  std::vector<TPoint2D> middle;
  for (int32_t i = 4; i < 8; ++i) middle.push_back(curve->GetNodes()[i].Pt());
  EXPECT_EQ(middle, (std::vector<TPoint2D>{{10, 0}, {11, -1}, {10, 1}, {9, 0.5f}}));
  EXPECT_EQ(curve->GetControlPtCount(), 12);
  EXPECT_EQ(curve->GetContour(2)->First, 8);
  curve->RevertCurveUndo(undo.get());
  EXPECT_EQ(curve->GetNodes(), original);
}

TEST(CurveUndo, UnchangedPositionChainGivesNoChange) {
  auto curve = CurveOf(test::Circle(0, 0, 5));
  TCurveNode* chain = nullptr;
  // Runs from the last record to the first, so that chain ends on record 0.
  for (int32_t i = 3; i >= 0; --i) {
    TCurveNode* node = curve->NewNodeAt(i).release();
    node->Index = 2 * i;  // a position index, as segments carry
    if (chain) chain->LinkAfter(node);
    chain = node;
  }
  EXPECT_FALSE(curve->ReconcilePositionChain(chain));
  EXPECT_TRUE(curve->NoNodeHasFlags(kNodeScratch));
  EXPECT_EQ(TCurveNode::PruneUnchanged(chain, false), nullptr);

  // An odd position index names no record: that node is new.
  TCurveNode* odd = curve->NewNodeAt(1).release();
  odd->Index = 3;
  // The result is false although the node gets marked as an insert, so the flags have to be read
  // as well.
  EXPECT_FALSE(curve->ReconcilePositionChain(odd));
  EXPECT_EQ(odd->Index, -1);
  EXPECT_TRUE(odd->HasFlags(kNodeInsert));
  TCurveNode::FreeChain(odd);
}

TEST(CurveUndo, CommonLayoutDropsAContourAndRebuildsAnother) {
  // Contour 0 is replaced by a new triangle, contour 1 kept, contour 2
  // removed.
  auto curve = CurveOf(test::Concat({Square(0, 0, 1), Square(10, 0, 1), Square(20, 0, 1)}));
  const TControlPtArray original = curve->GetNodes();
  // The whole curve starts out marked; clearing contour 1 below leaves contours 0 and 2 as the
  // records to remove.
  curve->SetNodeFlags(kNodeScratch, true);
  TCurveNode* chain = NewNode(Start(Sharp(0, 0), true), -1);
  chain->InsertAfter(NewNode(Sharp(1, 0), -1));
  chain->Next->InsertAfter(NewNode(Sharp(0, 1), -1));
  auto undo = std::make_unique<TCurveUndo>();
  // New records are numbered from 12, right behind the old ones. The triangle takes targets 0 to
  // 2, contour 1 takes 3 to 6, the eight removed records 7 to 14, and the total is 15.
  int32_t dst = 0, next = curve->GetControlPtCount();
  undo->AddChainMoves(chain, dst, next);
  curve->GetContour(1)->SetNodeFlags(kNodeScratch, false);
  undo->AddMove(curve->GetContour(1)->First, dst);
  dst += curve->GetContour(1)->GetNodeCount();
  TCurveNodeList removed = curve->GetNodesWithFlags(kNodeScratch);
  // These are copies made while the mark was set; clearing the curve's own marks later does not
  // reach them.
  for (auto& node : removed) node->Flags &= ~kNodeScratch;
  undo->AddDeletedMoves(removed, dst);
  undo->AddMove(-1, dst);
  TCurveNode::FreeChain(chain);
  curve->SetNodeFlags(kNodeScratch, false);

  curve->ApplyCurveUndo(undo.get());
  ASSERT_EQ(curve->GetContourCount(), 2);
  EXPECT_EQ(curve->GetContour(0)->GetNodeCount(), 3);
  EXPECT_EQ(curve->GetNodes()[3], original[4]);
  curve->RevertCurveUndo(undo.get());
  EXPECT_EQ(curve->GetNodes(), original);
}

TEST(CurveUndo, RunsOutsideTheArraysChangeNothing) {
  auto curve = CurveOf(Square(0, 0, 1));
  const TControlPtArray original = curve->GetNodes();
  TCurveUndo undo;
  undo.Moves = {{2, 0}, {0, 3}, {-1, 6}};  // the first run reads past the 4 records
  EXPECT_THROW(curve->ApplyCurveUndo(&undo), EAssertionFailed);
  undo.Moves = {{0, 0}, {-1, 3}};
  undo.OldNodes.resize(9);  // more to cut than there is
  EXPECT_THROW(curve->ApplyCurveUndo(&undo), EAssertionFailed);
  // Both bad changes have to be rejected before the first write to the nodes.
  EXPECT_EQ(curve->GetNodes(), original);
  curve->ApplyCurveUndo(nullptr);
  EXPECT_EQ(curve->GetNodes(), original);
}

}  // namespace
}  // namespace zn
