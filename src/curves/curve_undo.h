#pragma once
// TCurveUndo: the general change record of structural edits of a curve: the
// records it adds, the records it removes, and a permutation of the record
// array as index runs.
//
// Moves: entry k is a run that starts at SrcIndex(k) of the combined array
// and at DstIndex(k) of the result, DstIndex(k+1) - DstIndex(k) long; the
// last entry is the terminator (-1, total length). Applying combines the
// current records with NewNodes behind them and builds
// result[Dst + j] := combined[Src + j]; reverting combines the current
// records with OldNodes and builds result[Src + j] := combined[Dst + j]. The
// removed records end up at the end of the result, which is then cut.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/control_pt.h"
#include "curves/curve_node.h"
#include "curves/curve_position.h"

namespace zn {

class TBaseCurve;

struct TNodeIndexMove {
  int32_t SrcIndex = 0;
  int32_t DstIndex = 0;
  friend bool operator==(const TNodeIndexMove&, const TNodeIndexMove&) = default;
};

using TNodeIndexMoves = std::vector<TNodeIndexMove>;

class TCurveUndo {
 public:
  // Replaces all of OldCurve's records by NewCurve's, expressed in
  // OldCurve's local space (its world shape kept).
  static std::unique_ptr<TCurveUndo> CreateFromCurves(const TBaseCurve& oldCurve, const TBaseCurve& newCurve);

  // Appends the entry unless it equals the last one.
  void AddMove(int32_t srcIndex, int32_t dstIndex);
  void AddNewNode(const TCurveNode& node);
  // Fill the still empty array (asserted) with the records of List's nodes.
  void SetNewNodes(const TCurveNodeList& list);
  void SetOldNodes(const TCurveNodeList& list);
  // Walks Chain along Next (to nil or back to Chain): a node marked insert
  // gets Index := NewIndex (then NewIndex + 1) and its record goes to
  // NewNodes; a node whose Index does not follow the previous node's starts
  // a run (Index, DstIndex); DstIndex grows by one per node.
  void AddChainMoves(TCurveNode* chain, int32_t& dstIndex, int32_t& newIndex);
  // SetOldNodes(List), then the same runs for its nodes.
  void AddDeletedMoves(const TCurveNodeList& list, int32_t& dstIndex);
  // The run rule: records Indexes placed one after another from DstIndex
  // on, a move wherever an index does not follow the one before.
  void AddRunMoves(const std::vector<int32_t>& indexes, int32_t& dstIndex);

  // The contour the change was built for, -1 for the whole curve (recorded
  // only: apply and revert rebuild all contours).
  int32_t ContourIndex = -1;
  TControlPtArray NewNodes;
  TControlPtArray OldNodes;
  TNodeIndexMoves Moves;
  // The curve's Closed flag before and after the change, when the change
  // sets it (a curve left open by a cut is no longer filled); -1 = kept.
  int8_t ClosedBefore = -1;
  int8_t ClosedAfter = -1;
  int32_t ToolId = 0;
  THitPair HitBefore;
  THitPair HitAfter;
};

}  // namespace zn
