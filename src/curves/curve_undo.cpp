/*
 * Builds the change record of a curve edit from node lists and linked chains, turning record
 * indexes into the runs of Moves. AddChainMoves and AddDeletedMoves both feed AddRunMoves and
 * advance the caller's dstIndex, so the order of calls is the order of the result: the nodes that
 * stay or are new first, the removed ones behind them, the caller's terminator last.
 */
#include "curves/curve_undo.h"

#include "curves/base_curve.h"
#include "foundation/assertion.h"

namespace zn {

std::unique_ptr<TCurveUndo> TCurveUndo::CreateFromCurves(const TBaseCurve& oldCurve, const TBaseCurve& newCurve) {
  auto undo = std::make_unique<TCurveUndo>();
  undo->OldNodes = oldCurve.GetNodes();
  undo->NewNodes = newCurve.GetNodes();
  for (TControlPt& r : undo->NewNodes)
    r.SetPt(AffineTransformPt(oldCurve.GetInvMatrix(), AffineTransformPt(newCurve.GetMatrix(), r.Pt())));
  const auto oldCount = static_cast<int32_t>(undo->OldNodes.size());
  const auto newCount = static_cast<int32_t>(undo->NewNodes.size());
  // With 3 old and 2 new records this gives (3,0), (0,2), (-1,5): the new records come first and
  // the old ones land behind them, where applying cuts them off.
  undo->Moves = {{oldCount, 0}, {0, newCount}, {-1, oldCount + newCount}};
  return undo;
}

void TCurveUndo::AddMove(int32_t srcIndex, int32_t dstIndex) {
  const TNodeIndexMove move{srcIndex, dstIndex};
  if (!Moves.empty() && Moves.back() == move) return;
  Moves.push_back(move);
}

void TCurveUndo::AddNewNode(const TCurveNode& node) { NewNodes.push_back(node.ToRecord()); }

namespace {

void FillRecords(TControlPtArray& records, const TCurveNodeList& list) {
  ZN_ASSERT(records.empty());
  records.reserve(list.size());
  for (const auto& node : list) records.push_back(node->ToRecord());
}

}  // namespace

void TCurveUndo::SetNewNodes(const TCurveNodeList& list) { FillRecords(NewNodes, list); }

void TCurveUndo::SetOldNodes(const TCurveNodeList& list) { FillRecords(OldNodes, list); }

void TCurveUndo::AddRunMoves(const std::vector<int32_t>& indexes, int32_t& dstIndex) {
  // Starting at -2 lets index 0 open a run; after -1 it would pass for a continuation. Indexes 4,
  // 5, 2 from dstIndex 0 give (4,0) and (2,2) and leave dstIndex at 3.
  int32_t prev = -2;
  for (int32_t index : indexes) {
    if (index != prev + 1) AddMove(index, dstIndex);
    prev = index;
    ++dstIndex;
  }
}

void TCurveUndo::AddChainMoves(TCurveNode* chain, int32_t& dstIndex, int32_t& newIndex) {
  if (!chain) return;
  std::vector<int32_t> indexes;
  TCurveNode* node = chain;
  do {
    if (node->HasFlags(kNodeInsert)) {
      // newIndex has to start at the current record count, so that Index is the node's place in
      // the combined array, behind the current records.
      node->Index = newIndex++;
      AddNewNode(*node);
    }
    indexes.push_back(node->Index);
    node = node->Next;
  } while (node && node != chain);
  AddRunMoves(indexes, dstIndex);
}

void TCurveUndo::AddDeletedMoves(const TCurveNodeList& list, int32_t& dstIndex) {
  SetOldNodes(list);
  std::vector<int32_t> indexes;
  for (const auto& node : list) indexes.push_back(node->Index);
  AddRunMoves(indexes, dstIndex);
}

}  // namespace zn
