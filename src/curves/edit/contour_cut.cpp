// TBaseContour::CutAt: opening a closed contour, or splitting an open one,
// at a curve position.
#include <cmath>

#include "curves/base_contour.h"
#include "curves/control_pt_change.h"
#include "curves/edit/node_edits.h"
#include "foundation/assertion.h"

namespace zn {
namespace {

constexpr float kMinCutParam = 0.001f;
constexpr float kMaxCutParam = 0.999f;
// A slider at least this large puts the arc's end on the neighbour itself.
constexpr float kSliderAtNeighbour = 0.9999f;

bool IsNew(const TCurveNode* node) { return node && node->HasFlags(kNodeInsert); }

// The node at the start of Node's corner arc, inserted there when the arc
// starts inside the edge.
TCurveNode* NodeAtArcStart(TCurveNode* node) {
  if (SplitAtSlider(node, 1)) return node->Prev;
  if (node->Prev && node->Slider1 >= kSliderAtNeighbour) return node->Prev;
  return node;
}

TCurveNode* NodeAtArcEnd(TCurveNode* node) {
  if (SplitAtSlider(node, 2)) return node->Next;
  if (node->Next && node->Slider2 >= kSliderAtNeighbour) return node->Next;
  return node;
}

TCurveNode* FindIndex(TCurveNode* chain, int32_t index) {
  for (TCurveNode* node : chain->ToList())
    if (node->Index == index) return node;
  return nullptr;
}

int32_t StepsFrom(TCurveNode* start, const TCurveNode* target) {
  int32_t k = 0;
  for (TCurveNode* node = start; node != target; node = node->Next) ++k;
  return k;
}

}  // namespace

std::unique_ptr<TControlPtChange> TBaseContour::CutAt(float position) const {
  if (position < 0) return nullptr;
  const auto whole = static_cast<int32_t>(std::trunc(position));
  if (whole / 2 < First || whole / 2 > Last) return nullptr;
  float t = position - static_cast<float>(whole);
  if (t < kMinCutParam) t = 0;
  if (t > kMaxCutParam) t = kMaxCutParam;
  const bool straight = whole % 2 != 0;

  TCurveNode* start = GetNodeChain();
  TCurveNodeChainPtr owner(start);
  start->SaveBackupChain();
  if (!IsOpen)
    for (TCurveNode* node : start->ToList()) node->ClearContourFlags();
  TCurveNode* node = FindIndex(start, whole / 2);
  // A piece without length (a slider towards a missing neighbour) is its
  // start point.
  TPoint2D a, b, c;
  float w;
  if (straight ? !node->GetStraightEnds(a, b) : !node->GetCornerHandles(a, c, w, b)) t = 0;

  TCurveNode* cut = nullptr;
  if (t > 0 && t < kMaxCutParam) {
    TCurveNode* at = node;
    if (straight ? InsertOnStraight(at, t) : SplitCornerAt(true, at, t)) {
      cut = IsNew(node->Next) ? node->Next : (IsNew(node->Prev) ? node->Prev : nullptr);
      ZN_ASSERT(cut != nullptr);
    } else {
      // A piece that takes no node inside (a sliver beside a slider at the
      // far end of its edge, the corner of a two-node ring) is cut at its
      // nearer end.
      t = t < 0.5f ? 0 : kMaxCutParam;
    }
  }
  if (!cut && t == 0) {
    // The start of the corner piece, or of the straight piece (the arc end).
    cut = straight ? NodeAtArcEnd(node) : NodeAtArcStart(node);
  } else if (!cut) {
    // The end of the corner piece (its arc end), or of the straight piece
    // (the next node's arc start).
    cut = !straight ? NodeAtArcEnd(node) : (node->Next ? NodeAtArcStart(node->Next) : node);
  }

  // The cut point ends one contour and starts the next.
  TCurveNode* copy = nullptr;
  if (IsNew(cut) || !IsOpen || (cut->Index != First && cut->Index != Last)) {
    copy = cut->Clone().release();
    copy->Flags = (copy->Flags & ~kNodeChangeMarks) | kNodeInsert | kNodeContourStart;
    cut->InsertAfter(copy);
  }
  if (IsOpen) {
    start->GetFirst()->Flags |= kNodeContourStart;
    TCurveNode* chain = TCurveNode::PruneUnchanged(owner.release(), true);
    return chain ? std::make_unique<TControlPtChange>(-1, chain) : nullptr;
  }
  // A closed contour turns so that it starts at the copy.
  const int32_t k = StepsFrom(start, copy);
  TCurveNode* chain = TCurveNode::PruneUnchanged(owner.release(), true);
  auto change = std::make_unique<TControlPtChange>(Index, chain);
  int32_t inserted, deleted;
  TCurveNode::CountMarks(chain, inserted, deleted);
  if (k > 0) {
    change->MoveFrom = First + k;
    change->MoveCount = Last + inserted - deleted - First - k + 1;
    change->MoveTo = First;
  }
  return change;
}

}  // namespace zn
