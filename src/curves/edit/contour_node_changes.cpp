// TBaseContour: node changes built on a short chain around one node.
#include <cmath>

#include "curves/base_contour.h"
#include "curves/control_pt_change.h"
#include "curves/edit/node_edits.h"

namespace zn {
namespace {

constexpr float kMinInsertParam = 0.001f;
constexpr float kMaxInsertParam = 0.999f;

// Node's chain, pruned of untouched nodes, as a change of the contour; null
// (the chain freed) when Edited is false or nothing is left.
std::unique_ptr<TControlPtChange> ChangeOf(int32_t contourIndex, TCurveNode* node, bool edited) {
  if (!node) return nullptr;
  if (!edited) {
    TCurveNode::FreeChain(node);
    return nullptr;
  }
  TCurveNode* chain = TCurveNode::PruneUnchanged(node->GetFirst(), false);
  if (!chain) return nullptr;
  return std::make_unique<TControlPtChange>(contourIndex, chain);
}

// Edit(node) on a copy of node I between its neighbours (Wide: and theirs),
// as a change of the contour.
template <class Edit>
std::unique_ptr<TControlPtChange> NodeChange(const TBaseContour& contour, int32_t i, bool wide, Edit&& edit) {
  TCurveNode* node = contour.GetNodeWithNeighbours(i);
  if (!node) return nullptr;
  if (wide && !TCurveNode::IsRing(node)) {
    TCurveNode* chain = node;
    contour.ExtendChain(chain, 0, true);
  }
  // Edit may free the chain's untouched nodes and leave Node on a survivor
  // (null when none is left).
  const bool edited = edit(node);
  return ChangeOf(contour.Index, node, edited);
}

}  // namespace

std::unique_ptr<TControlPtChange> TBaseContour::DeleteNodeChange(int32_t i) const {
  // A contour keeps at least two nodes; a smaller one goes whole
  // (TCurveChopper::DeleteContour).
  if (GetNodeCount() <= 2) return nullptr;
  return NodeChange(*this, i, false, [](TCurveNode*& node) { return DeleteNodeKeepShape(node); });
}

std::unique_ptr<TControlPtChange> TBaseContour::MergeWithNextChange(int32_t i) const {
  return NodeChange(*this, i, true, [](TCurveNode*& node) { return MergeWithNext(node); });
}

std::unique_ptr<TControlPtChange> TBaseContour::RoundNodeChange(int32_t i) const {
  return NodeChange(*this, i, true, [](TCurveNode*& node) { return RoundCorner(node); });
}

std::unique_ptr<TControlPtChange> TBaseContour::SplitSliderChange(int32_t i, int32_t mode) const {
  if (mode == 0) return nullptr;
  return NodeChange(*this, i, false, [mode](TCurveNode*& node) { return SplitAtSlider(node, mode); });
}

std::unique_ptr<TControlPtChange> TBaseContour::InsertNodeChange(bool keep, float position) const {
  if (position < 0) return nullptr;
  const auto whole = static_cast<int32_t>(std::trunc(position));
  const float t = position - static_cast<float>(whole);
  if (t < kMinInsertParam || t > kMaxInsertParam) return nullptr;
  return NodeChange(*this, whole / 2, false, [&](TCurveNode*& node) {
    return whole % 2 != 0 ? InsertOnStraight(node, t) : SplitCornerAt(keep, node, t);
  });
}

}  // namespace zn
