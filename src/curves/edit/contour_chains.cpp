// TBaseContour: node chains copied from the contour's records.
#include "curves/base_contour.h"
#include "curves/base_curve.h"
#include "foundation/assertion.h"

namespace zn {
namespace {

// The caller owns the copy, normally by linking it into a chain.
TCurveNode* CopyOf(const TBaseCurve& curve, int32_t i) { return curve.NewNodeAt(i).release(); }

void CloseRing(TCurveNode* first, TCurveNode* last) {
  ZN_ASSERT(!first->Prev && !last->Next);
  last->Next = first;
  first->Prev = last;
}

}  // namespace

TCurveNode* TBaseContour::GetNodeChain() const {
  TCurveNode* first = nullptr;
  TCurveNode* last = nullptr;
  for (int32_t i = First; i <= Last; ++i) {
    TCurveNode* node = CopyOf(*Curve, i);
    if (last)
      last->InsertAfter(node);
    else
      first = node;
    last = node;
  }
  // A closed contour with one node stays a plain node and is not linked to itself.
  if (first && !IsOpen && first != last) CloseRing(first, last);
  return first;
}

TCurveNode* TBaseContour::GetNodeWithNeighbours(int32_t i) const {
  if (i < First || i > Last) return nullptr;
  TCurveNode* node = CopyOf(*Curve, i);
  const int32_t prev = PrevIndex(i), next = NextIndex(i);
  if (prev >= 0 && prev != i) CopyOf(*Curve, prev)->InsertAfter(node);
  if (next >= 0 && next != i) {
    // In a closed contour of two nodes the same record lies on both sides. One copy serves as
    // both, closing a ring, so that no record appears twice in the chain.
    if (next == prev)
      CloseRing(node->Prev, node);
    else
      node->InsertAfter(CopyOf(*Curve, next));
  }
  return node;
}

void TBaseContour::ExtendChain(TCurveNode*& chain, int32_t side, bool closeRing) const {
  // The chain must be open, because a ring has no first node to extend from. The caller's pointer
  // is moved to the first node, whichever node it came in on.
  TCurveNode* first = chain->GetFirstOfOpenChain();
  ZN_ASSERT(first != nullptr);
  TCurveNode* last = first->GetLastOfOpenChain();
  chain = first;
  if (side <= 0) {
    const int32_t prev = PrevIndex(first->Index);
    if (prev >= 0 && !(first == last && prev == first->Index)) {
      // With nodes 0, 1, 2 of a closed three-node contour in the chain, the one before 0 is 2,
      // already the last, so the ends are joined and nothing is copied.
      if (closeRing && prev == last->Index) {
        CloseRing(first, last);
        return;
      }
      TCurveNode* added = CopyOf(*Curve, prev);
      first->LinkAfter(added);
      chain = added;
    }
  }
  if (side >= 0) {
    const int32_t next = NextIndex(last->Index);
    if (next >= 0 && !(first == last && next == last->Index)) {
      // This compares with chain, not first, as the step above may have put a node in front. With
      // 0, 1, 2 of four nodes, 3 was just added there and is also next after 2, so the ring
      // closes.
      if (closeRing && next == chain->Index) {
        CloseRing(chain, last);
        return;
      }
      last->InsertAfter(CopyOf(*Curve, next));
    }
  }
}

TCurveNode* TBaseContour::ChainAroundNode(int32_t hitCode) const {
  if (hitCode < 0) return nullptr;
  // Eight consecutive codes belong to one node: 16 to 23 all give index 2.
  const int32_t i = hitCode / 8;
  if (i < First || i > Last) return nullptr;
  TCurveNode* node = CopyOf(*Curve, i);
  TCurveNode* chain = node;
  // Two rounds reach up to two nodes on each side, so node 5 gets 3 to 7. A ring ends the loop
  // early, since ExtendChain needs an open chain.
  for (int32_t k = 0; k < 2 && !TCurveNode::IsRing(chain); ++k) ExtendChain(chain, 0, true);
  return node;
}

bool TBaseContour::GetEndDirection(TPoint2D& pt, TPoint2D& dir) const {
  if (Last <= First) return false;
  pt = Curve->LocalToWorld(Node(Last).Pt());
  // The direction is not normalised; its length is that of the last edge in world units.
  dir = VecSub(pt, Curve->LocalToWorld(Node(Last - 1).Pt()));
  return true;
}

}  // namespace zn
