/*
 * Builds doubly linked chains and rings of curve nodes, walks them, and sorts out what an edit has
 * changed. Work on a whole chain first takes a snapshot with ToList, so nodes can be unlinked or
 * freed while the snapshot is walked. A Backup has to be taken before the values change:
 * RestoreBackup returns to it, and MarkIfChanged compares against it to set the replace mark.
 * PruneUnchanged and FreeDeleted then thin the chain by its marks and hand back the node to go on
 * with.
 */
#include "curves/curve_node.h"

#include <cmath>

#include "foundation/assertion.h"

namespace zn {

TCurveNode::TCurveNode(const TPoint2D& pt, float weight) : X(pt.X), Y(pt.Y), Weight(weight) {}

TCurveNode::TCurveNode(const TControlPt& record, int32_t index)
    : Index(index),
      X(record.X),
      Y(record.Y),
      Weight(record.Weight),
      Slider1(record.Slider1),
      Slider2(record.Slider2),
      Flags(record.Flags) {}

std::unique_ptr<TCurveNode> TCurveNode::Clone() const {
  auto copy = std::make_unique<TCurveNode>(ToRecord(), Index);
  return copy;
}

void TCurveNode::CopyValues(const TCurveNode& src) {
  X = src.X;
  Y = src.Y;
  Weight = src.Weight;
  Slider1 = src.Slider1;
  Slider2 = src.Slider2;
  Flags = src.Flags;
}

TControlPt TCurveNode::ToRecord() const { return {X, Y, Weight, Slider1, Slider2, Flags}; }

void TCurveNode::SaveBackup() {
  // A later call keeps the first backup, so after several edits a restore still goes back to the
  // state before the first of them.
  if (!Backup) Backup = Clone();
}

void TCurveNode::SaveBackupChain() {
  for (TCurveNode* node : ToList()) node->SaveBackup();
}

void TCurveNode::RestoreBackup() {
  if (!Backup) return;
  Index = Backup->Index;
  CopyValues(*Backup);
}

void TCurveNode::RestoreChain() {
  for (TCurveNode* node : ToList()) node->RestoreBackup();
}

void TCurveNode::SetFlags(uint32_t mask, bool value) {
  if (value)
    Flags |= mask;
  else
    Flags &= ~mask;
}

// ---- Chain walking ---------------------------------------------------------------

TCurveNode* TCurveNode::GetFirst() {
  // The walk stops at a head, which has no Prev, or one step before it would return to this node.
  // In a ring A, B, C asked from B it goes to A, then C, whose Prev is B; C has a Prev, so B
  // itself is returned.
  TCurveNode* node = this;
  while (node->Prev && node->Prev != this) node = node->Prev;
  return node->Prev ? this : node;
}

bool TCurveNode::IsRing(TCurveNode* node) { return node && node->GetFirst()->Prev != nullptr; }

TCurveNode* TCurveNode::GetFirstOfOpenChain() { return IsRing(this) ? nullptr : GetFirst(); }

TCurveNode* TCurveNode::GetLastOfOpenChain() {
  // A ring has no nil Next, so the loop below would never end on one.
  if (IsRing(this)) return nullptr;
  TCurveNode* node = this;
  while (node->Next) node = node->Next;
  return node;
}

TCurveNode* TCurveNode::FindNextWithoutFlags(uint32_t mask) {
  for (TCurveNode* node = Next; node && node != this; node = node->Next)
    if (!node->HasFlags(mask)) return node;
  return nullptr;
}

TCurveNode* TCurveNode::FindPrevWithoutFlags(uint32_t mask) {
  for (TCurveNode* node = Prev; node && node != this; node = node->Prev)
    if (!node->HasFlags(mask)) return node;
  return nullptr;
}

TCurveNodeRefs TCurveNode::ToList() {
  TCurveNodeRefs list;
  // In a ring the list starts at the node the call was made on, so its order depends on the
  // caller.
  TCurveNode* first = GetFirst();
  TCurveNode* node = first;
  do {
    list.push_back(node);
    node = node->Next;
  } while (node && node != first);
  return list;
}

// ---- Linking -----------------------------------------------------------------------

void TCurveNode::LinkAfter(TCurveNode* node) {
  if (!node) return;
  // Only these two pointers change, which suits joining a tail to a head; linking a chain's head
  // after its own tail closes a ring.
  node->Next = this;
  Prev = node;
}

void TCurveNode::InsertAfter(TCurveNode* node) {
  // One node is spliced in, so anything hanging behind it would be lost when its Next is
  // overwritten.
  ZN_ASSERT(node && !node->Next);
  node->Prev = this;
  node->Next = Next;
  if (Next) Next->Prev = node;
  Next = node;
}

void TCurveNode::Unlink(bool join) {
  TCurveNode* prev = Prev;
  TCurveNode* next = Next;
  if (prev == this) prev = next = nullptr;  // a ring of this node alone
  if (join) {
    // In a ring of A and B, taking out A finds B on both sides and leaves B linked to itself,
    // still a ring.
    if (prev) prev->Next = next;
    if (next) next->Prev = prev;
  } else {
    if (prev) prev->Next = nullptr;
    if (next) next->Prev = nullptr;
  }
  Prev = Next = nullptr;
}

void TCurveNode::TransformChain(const IMatrix& matrix, bool inverse) {
  auto map = [&](TCurveNode& node) {
    node.SetPt(inverse ? matrix.UntransformPt(node.Pt()) : matrix.TransformPt(node.Pt()));
  };
  for (TCurveNode* node : ToList()) {
    map(*node);
    // Backups move along, so a later restore lands in the new coordinates and an untouched node
    // still equals its backup.
    if (node->Backup) map(*node->Backup);
  }
}

void TCurveNode::FreeChain(TCurveNode* node) {
  if (!node) return;
  for (TCurveNode* item : node->ToList()) delete item;
}

void TCurveNode::CountMarks(TCurveNode* chain, int32_t& inserted, int32_t& deleted) {
  inserted = deleted = 0;
  if (!chain) return;
  for (TCurveNode* node : chain->ToList()) {
    if (node->HasFlags(kNodeInsert)) ++inserted;
    if (node->HasFlags(kNodeDelete)) ++deleted;
  }
}

// ---- Change marks ------------------------------------------------------------------

bool TCurveNode::SameNode(const TCurveNode& other) const {
  return Index == other.Index && PtDistSqr(Pt(), other.Pt()) == 0 && Slider1 == other.Slider1 &&
         Slider2 == other.Slider2 && Weight == other.Weight &&
         (Flags & kNodeContourFlags) == (other.Flags & kNodeContourFlags);
}

void TCurveNode::MarkIfChanged() {
  if (!Backup) return;
  // Clearing first lets a node that was edited back to its old values lose the mark.
  Flags &= ~kNodeReplace;
  if (!HasFlags(kNodeDelete | kNodeInsert) && !SameNode(*Backup)) Flags |= kNodeReplace;
}

bool TCurveNode::SameAsRecord(const TControlPt* record) const {
  if (!record) return false;
  return PtDistSqr(Pt(), record->Pt()) <= 1e-8f && std::fabs(Slider1 - record->Slider1) <= 1e-4f &&
         std::fabs(Slider2 - record->Slider2) <= 1e-4f && std::fabs(Weight - record->Weight) <= 0.01f &&
         (Flags & kNodeContourFlags) == (record->Flags & kNodeContourFlags);
}

TCurveNode* TCurveNode::PruneUnchanged(TCurveNode* chain, bool markChanged) {
  if (!chain) return nullptr;
  TCurveNodeRefs list = chain->ToList();
  // The list keeps pointers to freed nodes, so the last loop must consult this before it returns
  // one.
  std::vector<bool> gone(list.size(), false);
  // With A, B, new N, C and no other marks, C is freed, N stays, B stays as N's anchor, A is
  // freed, and B is returned.
  for (size_t k = list.size(); k-- > 0;) {
    TCurveNode* node = list[k];
    if (markChanged) node->MarkIfChanged();
    if (node->HasFlags(kNodeChangeMarks)) continue;
    // Next is already settled: a surviving new node keeps its anchor.
    if (node->Next && node->Next != node && node->Next->HasFlags(kNodeInsert)) continue;
    node->Unlink(true);
    delete node;
    gone[k] = true;
  }
  for (size_t k = 0; k < list.size(); ++k)
    if (!gone[k]) return list[k];
  return nullptr;
}

TCurveNode* TCurveNode::FreeDeleted(TCurveNode* chain) {
  if (!chain) return nullptr;
  TCurveNode* first = nullptr;
  // The node passed in may itself be freed, so the caller must continue with the returned one.
  for (TCurveNode* node : chain->ToList()) {
    if (node->HasFlags(kNodeDelete)) {
      node->Unlink(true);
      delete node;
    } else if (!first) {
      first = node;
    }
  }
  return first;
}

}  // namespace zn
