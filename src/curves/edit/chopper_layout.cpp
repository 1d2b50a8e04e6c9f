/*
 * Turns edited node chains into a TCurveUndo by tracking which records of the curve survive.
 * TChopperLayout marks the records with the scratch bit, KeepContour and AddChain clear it on
 * those that stay, and Finish treats what is still marked as removed. The contours must be handed
 * over in their final order, as dst_ advances with each, and Finish comes last because it gives
 * the record away. ContourChainUndo does the same job for a single contour through the curve's own
 * reconciling.
 */
#include "curves/edit/chopper_layout.h"

namespace zn {
namespace {

// Change marks, the scratch bit and the bit above it, cleared before a
// multi-contour edit.
constexpr uint32_t kEditScratchBits = 0x1F0;

size_t ChainLength(TCurveNode* chain) { return chain ? chain->ToList().size() : 0; }

}  // namespace

TCurveNode* ChainStart(TCurveNode* chain) {
  if (!chain) return nullptr;
  if (!TCurveNode::IsRing(chain)) return chain->GetFirst();
  for (TCurveNode* node : chain->ToList())
    if (node->HasFlags(kNodeContourStart)) return node;
  return chain;
}

void ClaimRecords(TCurveNode* chain, std::vector<bool>& claimed) {
  if (!chain) return;
  for (TCurveNode* node : chain->ToList()) {
    // New nodes name no record to keep, and nodes marked for deletion must not hold one that a
    // later node could claim.
    if (node->HasFlags(kNodeDelete | kNodeInsert)) continue;
    const bool valid = node->Index >= 0 && static_cast<size_t>(node->Index) < claimed.size();
    if (valid && !claimed[static_cast<size_t>(node->Index)]) {
      claimed[static_cast<size_t>(node->Index)] = true;
      continue;
    }
    // For the indexes 2, 3, 2 the third node becomes new, and AddChainMoves later replaces its -1
    // with a fresh index.
    node->Index = -1;
    node->Flags |= kNodeInsert;
  }
}

TChopperLayout::TChopperLayout(TBaseCurve& curve)
    : curve_(curve),
      undo_(std::make_unique<TCurveUndo>()),
      claimed_(static_cast<size_t>(curve.GetControlPtCount()), false),
      newIndex_(curve.GetControlPtCount()) {
  curve_.SetNodeFlags(kEditScratchBits, false);
  curve_.SetNodeFlags(kNodeScratch, true);
}

void TChopperLayout::KeepContour(const TBaseContour& contour) {
  for (int32_t i = contour.First; i <= contour.Last; ++i) {
    claimed_[static_cast<size_t>(i)] = true;
    curve_.GetControlPt(i)->Flags &= ~kNodeScratch;
  }
  // The contour's records are contiguous, so a single run covers them.
  undo_->AddMove(contour.First, dst_);
  dst_ += contour.GetNodeCount();
}

void TChopperLayout::AddChain(TCurveNode* chain) {
  // Nodes marked for deletion go before any record is claimed, so their records stay marked and
  // are removed unless another node names them.
  TCurveNodeChainPtr owner(TCurveNode::FreeDeleted(chain));
  if (ChainLength(owner.get()) < 2) return;
  ClaimRecords(owner.get(), claimed_);
  for (TCurveNode* node : owner->ToList()) {
    // A new node's flags go into its own record, so the bit is cleared on the node; for a kept
    // node the curve's record counts.
    if (node->HasFlags(kNodeInsert))
      node->Flags &= ~kNodeScratch;
    else
      curve_.GetControlPt(node->Index)->Flags &= ~kNodeScratch;
  }
  undo_->AddChainMoves(ChainStart(owner.get()), dst_, newIndex_);
}

std::unique_ptr<TCurveUndo> TChopperLayout::Finish(int32_t contourIndex) {
  TCurveNodeList removed = curve_.GetNodesWithFlags(kNodeScratch);
  // The bit is cleared before AddDeletedMoves stores the records, or reverting would bring them
  // back with it set.
  for (auto& node : removed) node->Flags &= ~kNodeScratch;
  undo_->AddDeletedMoves(removed, dst_);
  undo_->AddMove(-1, dst_);
  undo_->ContourIndex = contourIndex;
  curve_.SetNodeFlags(kNodeScratch, false);
  return std::move(undo_);
}

std::unique_ptr<TCurveUndo> ContourChainUndo(TBaseContour& contour, TCurveNode* chain, bool positions) {
  TBaseCurve& curve = *contour.Curve;
  TCurveNodeChainPtr owner(chain);
  // The chain is dropped here and null handed on, so all the contour's records end up listed as
  // removed.
  if (ChainLength(chain) < 2) owner.reset();
  if (positions)
    curve.ReconcilePositionChain(owner.get());
  else
    curve.ReconcileNodeChain(owner.get());
  // Claiming comes after reconciling because it goes by the Index and marks that the nodes then
  // carry.
  std::vector<bool> claimed(static_cast<size_t>(curve.GetControlPtCount()), false);
  ClaimRecords(owner.get(), claimed);
  TCurveNode* full = contour.AddUnlistedAsDeleted(owner.release());
  auto undo = curve.CreateUndoFromChain(full, contour.Index);
  curve.SetNodeFlags(kNodeScratch, false);
  return undo;
}

}  // namespace zn
