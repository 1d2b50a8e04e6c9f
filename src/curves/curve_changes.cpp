// TBaseCurve: applying and reverting change records, and building a
// TCurveUndo from a marked node chain.
#include <algorithm>

#include "curves/base_curve.h"
#include "curves/control_pt_change.h"
#include "curves/curve_undo.h"
#include "foundation/assertion.h"
#include "geometry/curve/geo_stamp.h"

namespace zn {
namespace {

// The chain's nodes by Index; among equal indexes a node without the
// replace mark before one with it, else in chain order.
TCurveNodeRefs SortedNodes(TCurveNode* chain) {
  TCurveNodeRefs nodes = chain->ToList();
  // Only the pointers are sorted; the chain links stay as they are, so anchors and runs of new
  // nodes can still be followed. The stable sort keeps new nodes of equal index in chain order.
  std::stable_sort(nodes.begin(), nodes.end(), [](const TCurveNode* a, const TCurveNode* b) {
    if (a->Index != b->Index) return a->Index < b->Index;
    return !a->HasFlags(kNodeReplace) && b->HasFlags(kNodeReplace);
  });
  return nodes;
}

bool IsNew(const TCurveNode* node) { return node && node->HasFlags(kNodeInsert); }

// A new node goes in behind the nearest node before it that is not new.
bool HasAnchor(const TCurveNode* node) {
  // Stops at the head of an open chain or after one full turn of a ring, so a ring of nothing but
  // new nodes ends the search too.
  for (const TCurveNode* prev = node->Prev; prev && prev != node; prev = prev->Prev)
    if (!IsNew(prev)) return true;
  return false;
}

// Asserts, before anything changes, that the chain names records the way
// apply (Redo) or revert needs them: deletes and replacements by an index
// (inside the Count records when applying), new nodes behind an anchor, and
// for revert a backup of every replacement.
void CheckChange(const TCurveNodeRefs& nodes, bool redo, int32_t count) {
  for (const TCurveNode* node : nodes) {
    // An unmarked node also names a record when a new node follows it, because its index then
    // decides where the insertion goes.
    const bool names = node->HasFlags(kNodeDelete | kNodeReplace) || (!IsNew(node) && IsNew(node->Next));
    // When reverting, the upper limit cannot be tested yet: records still to be restored make the
    // array longer.
    if (names) ZN_ASSERT(node->Index >= 0 && (!redo || node->Index < count));
    if (IsNew(node)) ZN_ASSERT(HasAnchor(node));
    if (!redo && node->HasFlags(kNodeReplace)) ZN_ASSERT(node->Backup != nullptr);
  }
}

}  // namespace

// Runs after all checks, so a failed assertion leaves the curve as it was, and before the records
// are edited, so that dropping the selection touches only the old ones.
void TBaseCurve::BeginChange() {
  {
    std::lock_guard lock(cacheLock_);
    nodeHash_ = 0;
  }
  stamp_ = static_cast<uint32_t>(NewGeoStamp());
  SetNodeFlags(kNodeSelected, false);
}

void TBaseCurve::FinishChange(int32_t contourIndex, int32_t delta) {
  // With a valid index the contour objects are kept and only their ranges are corrected, so the
  // change must not add, remove or split contours. Any other index rebuilds everything.
  if (contourIndex < 0 || contourIndex >= GetContourCount()) {
    contoursValid_ = false;
    BuildContours();
    UpdateBounds();
    return;
  }
  // With contours 0 to 4 and 5 to 9, a delta of 2 in the first one shifts the second to 7 to 11,
  // and the first then ends at 6.
  if (delta != 0)
    for (int32_t k = contourIndex + 1; k < GetContourCount(); ++k)
      contours_[static_cast<size_t>(k)]->ShiftIndexes(delta);
  TBaseContour& c = *contours_[static_cast<size_t>(contourIndex)];
  c.Last += delta;
  std::lock_guard lock(cacheLock_);
  c.ResetGeometry();
  boundsValid_ = false;
}

// ---- TControlPtChange ----------------------------------------------------------------

void TBaseCurve::ApplyControlPtChange(const TControlPtChange* change) {
  if (!change || !change->Nodes) return;
  const TCurveNodeRefs sorted = SortedNodes(change->Nodes);
  CheckChange(sorted, true, GetControlPtCount());
  BeginChange();
  int32_t deleted = 0, inserted = 0;
  for (const TCurveNode* node : sorted) {
    if (node->HasFlags(kNodeDelete)) {
      // Deletion is only marked here. Erasing at once would shift the records that later nodes
      // name by index, and a deleted record may still serve as an anchor.
      nodes_[static_cast<size_t>(node->Index)].Flags |= kNodeDelete;
      ++deleted;
    }
    if (node->HasFlags(kNodeReplace)) nodes_[static_cast<size_t>(node->Index)] = node->ToRecord();
    if (node->HasFlags(kNodeInsert)) ++inserted;
  }
  // From high indexes down, so that the lower ones stay valid.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    const TCurveNode* anchor = *it;
    if (IsNew(anchor)) continue;
    // Two new nodes behind record 5 land at 6 and 7 in chain order. Records up to 5 do not move,
    // so anchors still to come stay valid.
    int32_t at = anchor->Index + 1;
    for (const TCurveNode* node = anchor->Next; IsNew(node) && node != anchor; node = node->Next) {
      InsertNodes(at, 1);
      nodes_[static_cast<size_t>(at++)] = node->ToRecord();
    }
  }
  std::erase_if(nodes_, [](const TControlPt& r) { return (r.Flags & kNodeDelete) != 0; });
  // The move counts in the array as it is after the insertions and deletions.
  if (change->HasMove()) MoveNodes(change->MoveFrom, change->MoveCount, change->MoveTo);
  FinishChange(change->ContourIndex, inserted - deleted);
  // Replaced and inserted records came in with the marks of their nodes; these must not stay in
  // the curve.
  SetNodeFlags(kNodeChangeMarks, false);
}

void TBaseCurve::RevertControlPtChange(const TControlPtChange* change) {
  if (!change || !change->Nodes) return;
  const TCurveNodeRefs sorted = SortedNodes(change->Nodes);
  CheckChange(sorted, false, GetControlPtCount());
  BeginChange();
  // The move came last when applying, so it is undone first; after that the indexes of the chain
  // fit again.
  if (change->HasMove()) MoveNodes(change->MoveTo, change->MoveCount, change->MoveFrom);
  int32_t restored = 0, removed = 0;
  // Going up by index, the records below the current one are already back in their old places, so
  // a deleted record can go in at its own index.
  for (const TCurveNode* node : sorted) {
    if (node->HasFlags(kNodeDelete)) {
      // The backup holds the values from before the edit, so it is preferred to the node's present
      // ones.
      TControlPt r = node->Backup ? node->Backup->ToRecord() : node->ToRecord();
      r.Flags &= ~kNodeChangeMarks;
      InsertNodes(node->Index, 1);
      nodes_[static_cast<size_t>(node->Index)] = r;
      ++restored;
    }
    if (node->HasFlags(kNodeReplace)) {
      ZN_ASSERT(node->Index < GetControlPtCount());
      nodes_[static_cast<size_t>(node->Index)] = node->Backup->ToRecord();
    }
    if (node->HasFlags(kNodeInsert)) {
      // Relies on a new node having the index of the record it went in behind. With two behind
      // record 5, record 6 is removed twice, as the second moves up after the first.
      DeleteNodes(node->Index + 1, 1);
      ++removed;
    }
  }
  FinishChange(change->ContourIndex, restored - removed);
  SetNodeFlags(kNodeChangeMarks, false);
}

// ---- TCurveUndo ------------------------------------------------------------------------

void TBaseCurve::RunCurveUndo(const TCurveUndo& undo, bool redo) {
  const TControlPtArray& added = redo ? undo.NewNodes : undo.OldNodes;
  const size_t cut = redo ? undo.OldNodes.size() : undo.NewNodes.size();
  const auto combinedSize = static_cast<int64_t>(nodes_.size() + added.size());
  const TNodeIndexMoves& moves = undo.Moves;
  const bool permute = moves.size() >= 2;
  // Every run must stay inside both arrays before anything changes.
  if (permute) {
    for (size_t k = 0; k + 1 < moves.size(); ++k) {
      // A run's length is the distance to the next entry's DstIndex, so the last entry only closes
      // the list: DstIndex 0, 4, 9 gives runs of 4 and 5. The 64-bit sums cannot overflow.
      const int64_t length = int64_t(moves[k + 1].DstIndex) - moves[k].DstIndex;
      const int64_t src = redo ? moves[k].SrcIndex : moves[k].DstIndex;
      const int64_t dst = redo ? moves[k].DstIndex : moves[k].SrcIndex;
      ZN_ASSERT(length >= 0 && src >= 0 && dst >= 0 && src + length <= combinedSize && dst + length <= combinedSize);
    }
  }
  ZN_ASSERT(static_cast<int64_t>(cut) <= combinedSize);
  BeginChange();
  TControlPtArray combined = nodes_;
  combined.insert(combined.end(), added.begin(), added.end());
  if (permute) {
    TControlPtArray result(combined.size());
    for (size_t k = 0; k + 1 < moves.size(); ++k) {
      const int32_t length = moves[k + 1].DstIndex - moves[k].DstIndex;
      const int32_t src = redo ? moves[k].SrcIndex : moves[k].DstIndex;
      const int32_t dst = redo ? moves[k].DstIndex : moves[k].SrcIndex;
      std::copy_n(combined.begin() + src, length, result.begin() + dst);
    }
    combined = std::move(result);
  }
  combined.resize(combined.size() - cut);
  nodes_ = std::move(combined);
  // A negative value means that the change leaves Closed alone.
  if (const int8_t closed = redo ? undo.ClosedAfter : undo.ClosedBefore; closed >= 0) Closed = closed != 0;
  // The permutation may shift any contour's borders, so all contours are built again from the
  // records.
  contoursValid_ = false;
  BuildContours();
  UpdateBounds();
  SetNodeFlags(kNodeChangeMarks, false);
}

void TBaseCurve::ApplyCurveUndo(const TCurveUndo* undo) {
  if (undo) RunCurveUndo(*undo, true);
}

void TBaseCurve::RevertCurveUndo(const TCurveUndo* undo) {
  if (undo) RunCurveUndo(*undo, false);
}

// ---- Building a TCurveUndo from a chain ------------------------------------------------

std::unique_ptr<TCurveUndo> TBaseCurve::CreateUndoFromChain(TCurveNode*& chain, int32_t contourIndex) {
  // Takes over the chain: it is freed at the end and the caller's pointer set to null. The chain
  // itself is not applied to the curve.
  if (!chain) return nullptr;
  // A replaced record becomes its removal and a new record behind it.
  for (TCurveNode* node : chain->ToList()) {
    if (!node->HasFlags(kNodeReplace) || node->HasFlags(kNodeDelete | kNodeInsert)) continue;
    std::unique_ptr<TCurveNode> copy = node->Clone();
    // The copy carries the new values as an insertion, while the node itself goes back to its old
    // values and becomes the deletion.
    copy->Flags = (copy->Flags & ~kNodeChangeMarks) | kNodeInsert;
    node->RestoreBackup();
    node->FreeBackup();
    // A fresh backup of the old values, for the RestoreBackup call in the walk below.
    node->SaveBackup();
    node->Flags |= kNodeDelete;
    node->InsertAfter(copy.release());
  }
  TCurveNodeRefs sorted = chain->ToList();
  for (TCurveNode* node : sorted)
    if (node->HasFlags(kNodeInsert)) node->Index = -1;
  // Sorted again, because the replacements added nodes and the new ones now have index -1.
  sorted = SortedNodes(chain);
  TCurveNode* start = nullptr;
  for (TCurveNode* node : sorted)
    if (!node->Prev) {
      start = node;
      break;
    }
  if (!start)
    for (TCurveNode* node : sorted)
      if (!node->HasFlags(kNodeDelete) && node->HasFlags(kNodeContourStart)) {
        start = node;
        break;
      }
  if (!start) start = chain;

  // One walk: new records get indexes behind the present ones, run by run.
  const int32_t recordCount = GetControlPtCount();
  // New records are numbered as RunCurveUndo will find them, appended to the present ones: with 10
  // records, the first two new ones are 10 and 11.
  int32_t nextNew = recordCount;
  std::vector<int32_t> kept, removed;
  auto undo = std::make_unique<TCurveUndo>();
  undo->ContourIndex = contourIndex;
  TCurveNode* node = start;
  do {
    // Numbers a whole run at its first new node, passing over deleted nodes in between.
    if (IsNew(node) && node->Index == -1 && (node == start || !IsNew(node->Prev))) {
      TCurveNode* run = node;
      do {
        if (!run->HasFlags(kNodeDelete)) {
          if (!IsNew(run) || run->Index != -1) break;
          run->Index = nextNew++;
        }
        run = run->Next;
      } while (run && run != node);
    }
    if (node->HasFlags(kNodeDelete)) {
      node->RestoreBackup();
      // Set again, since the restored state need not carry the mark.
      node->Flags |= kNodeDelete;
      removed.push_back(node->Index);
      // OldNodes and removed are filled in step, so when reverting, the records appended at the
      // end match the run of removed indexes.
      undo->OldNodes.push_back(node->ToRecord());
    } else {
      kept.push_back(node->Index);
      if (IsNew(node)) undo->NewNodes.push_back(node->ToRecord());
    }
    node = node->Next;
  } while (node && node != start);

  const TBaseContour* contour = contourIndex >= 0 ? GetContour(contourIndex) : nullptr;
  const int32_t first = contour ? contour->First : 0;
  const auto added = static_cast<int32_t>(undo->NewNodes.size());
  const auto gone = static_cast<int32_t>(undo->OldNodes.size());
  if (first > 0) {
    // The records before the contour stay.
    undo->AddMove(0, 0);
    // The second entry closes the run before it and starts one at the contour's last predecessor:
    // for first = 4, runs of 3 and 1.
    undo->AddMove(first - 1, first - 1);
  }
  int32_t dst = first;
  undo->AddRunMoves(kept, dst);
  // The records behind the contour shift by the change of its length.
  if (contour && contour->Last < recordCount - 1) undo->AddMove(contour->Last + 1, contour->Last + 1 + added - gone);
  // The removed records go to the very end, where the cut takes them off: from 12 in that case.
  dst = recordCount + added - gone;
  undo->AddRunMoves(removed, dst);
  // Closing entry: its destination, 13 in that case, is the combined size and gives the last run
  // its length.
  undo->AddMove(-1, recordCount + added);

  TCurveNode::FreeChain(chain);
  chain = nullptr;
  return undo;
}

// Checks whether the nodes still match the records they name. A node that differs from its record
// loses its index and counts as new; the result tells whether that happened.
bool TBaseCurve::ReconcileChain(TCurveNode* chain, bool positions) {
  if (!chain) return false;
  bool differs = false;
  for (TCurveNode* node : chain->ToList()) {
    if (node->HasFlags(kNodeDelete) || node->Index < 0)
      node->Index = -1;
    else if (positions)
      node->Index = node->Index % 2 != 0 ? -1 : node->Index / 2;
    if (node->Index >= 0) {
      TControlPt* r = GetControlPt(node->Index);
      if (node->SameAsRecord(r)) {
        // If the bit was set on the records beforehand, it remains on those that no node of the
        // chain matches.
        r->Flags &= ~kNodeScratch;
      } else {
        node->Index = -1;
        differs = true;
      }
    }
    if (!node->HasFlags(kNodeDelete) && node->Index == -1) node->Flags |= kNodeInsert;
  }
  return differs;
}

bool TBaseCurve::ReconcileNodeChain(TCurveNode* chain) { return ReconcileChain(chain, false); }

bool TBaseCurve::ReconcilePositionChain(TCurveNode* chain) { return ReconcileChain(chain, true); }

}  // namespace zn
