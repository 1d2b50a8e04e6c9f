// TCurveChopper: joining contour ends and contours.
#include <algorithm>

#include "curves/edit/chopper_layout.h"
#include "curves/edit/curve_chopper.h"
#include "curves/edit/segment_chains.h"

namespace zn {
namespace {

// Contours A and B (possibly the same) replaced by one contour made of
// Segs (consumed) in the place of the earlier of them.
std::unique_ptr<TCurveUndo> JoinIntoOne(TBaseCurve& curve, const TBaseContour& a, const TBaseContour& b,
                                        TQRSegment* segs) {
  // Takes over the segments here, so they are freed on return, after the node chain has been built
  // from them.
  const TSegmentChainPtr owner(segs);
  TCurveNode* chain = TCurveChopper::SegmentsToNodeChain(segs, true);
  curve.ReconcilePositionChain(chain);
  // Joining contours 3 and 1 puts the result in place 1 and leaves place 3 out. Records of both
  // that the chain no longer names are removed by Finish.
  const int32_t place = std::min(a.Index, b.Index);
  TChopperLayout layout(curve);
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    if (c == place)
      layout.AddChain(chain);
    else if (c != a.Index && c != b.Index)
      layout.KeepContour(*curve.GetContour(c));
  }
  return layout.Finish();
}

bool IsEnd(const TBaseContour& contour, int32_t node) { return node == contour.First || node == contour.Last; }

// Both ends of one open contour: NodeA goes and the contour closes.
std::unique_ptr<TCurveUndo> CloseAtEnds(TBaseContour& contour, int32_t nodeA) {
  // Fewer than two nodes would be left.
  if (contour.GetNodeCount() < 3) return nullptr;
  TCurveNode* chain = contour.GetNodeChain();
  // The search relies on JoinEnds having checked that nodeA is an end of this contour.
  TCurveNode* dragged = chain;
  while (dragged->Index != nodeA) dragged = dragged->Next;
  // When the chain's head is the node that goes, the contour starts at the next one; this has to
  // be settled before the delete.
  TCurveNode* first = dragged == chain ? chain->Next : chain;
  dragged->Unlink(true);
  delete dragged;
  // The start flag is set again because the deleted node may have carried it. The closing is
  // expressed by the flag; the nodes are not linked into a ring here.
  first->Flags |= kNodeContourStart | kNodeClosed;
  return ContourChainUndo(contour, first, false);
}

}  // namespace

std::unique_ptr<TCurveUndo> TCurveChopper::JoinEnds(TBaseCurve& curve, int32_t nodeA, int32_t nodeB) {
  if (nodeA < 0 || nodeB < 0 || nodeA == nodeB) return nullptr;
  TBaseContour* a = curve.GetContour(curve.FindContourOfNode(nodeA));
  TBaseContour* b = curve.GetContour(curve.FindContourOfNode(nodeB));
  if (!a || !b || !a->IsOpen || !b->IsOpen || !IsEnd(*a, nodeA) || !IsEnd(*b, nodeB)) return nullptr;
  // Two different end nodes of one contour are its opposite ends, so closing it is the one
  // possible join.
  if (a == b) return CloseAtEnds(*a, nodeA);

  TSegmentChainPtr chainA(a->GetSegmentChain(false)), chainB(b->GetSegmentChain(false));
  if (!chainA || !chainB || TQRSegment::IsClosedChain(chainA.get()) || TQRSegment::IsClosedChain(chainB.get()))
    return nullptr;
  // Four cases lead to one end-to-start join: A's end with B's start needs no change, end with end
  // reverses B, start with start reverses A, and A's start with B's end puts B first.
  const bool aFirst = nodeA == a->First, bFirst = nodeB == b->First;
  // The first chain's end meets the second chain's start.
  const bool swapped = aFirst && !bFirst;
  if (!aFirst && !bFirst) ReverseTaggedChain(chainB.get());
  if (aFirst && bFirst) ReverseTaggedChain(chainA.get());
  TQRSegment* first = swapped ? chainB.get() : chainA.get();
  TQRSegment* second = swapped ? chainA.get() : chainB.get();
  // The ends are looked up after the reversals, which change which segment comes first and last.
  TQRSegment* firstEnd = first->GetChainLast();
  TQRSegment* secondStart = second->GetChainFirst();
  // NodeA's end moves onto NodeB's.
  if (swapped)
    MoveSegmentEnd(*secondStart, true, firstEnd->EndPt);
  else
    MoveSegmentEnd(*firstEnd, false, secondStart->StartPt);
  // JoinIntoOne becomes the owner of the joined chain, so both pointers let go first; otherwise
  // the segments would be freed twice.
  chainA.release();
  chainB.release();
  return JoinIntoOne(curve, *a, *b, JoinChains(first, second));
}

std::unique_ptr<TCurveUndo> TCurveChopper::JoinContours(TBaseContour* contourA, TBaseContour* contourB,
                                                        TQRSegment*& bridge, bool reverseA, bool reverseB, float posA,
                                                        float posB) {
  // The bridge is taken over and the caller's pointer cleared before any check, so an early return
  // frees it and leaves no dangling pointer behind.
  TSegmentChainPtr connector(bridge);
  bridge = nullptr;
  if (!contourA || !contourB) return nullptr;
  TSegmentChainPtr chainA(contourA->GetSegmentChain(false)), chainB(contourB->GetSegmentChain(false));
  if (!chainA || !chainB || TQRSegment::IsClosedChain(chainA.get()) || TQRSegment::IsClosedChain(chainB.get()))
    return nullptr;
  // A's kept part has to end at posA. With posA 2 on a contour running from 0 to 5, that is 0 to
  // 2, or with reverseA the stretch 2 to 5 turned round to run from 5 to 2.
  TQRSegment* partA = reverseA ? KeepAfterPosition(chainA.release(), posA) : KeepBeforePosition(chainA.release(), posA);
  if (reverseA) ReverseTaggedChain(partA);
  // The mirror case: B's kept part has to begin at posB, so the stretch before it is the one that
  // gets reversed.
  TQRSegment* partB = reverseB ? KeepBeforePosition(chainB.release(), posB) : KeepAfterPosition(chainB.release(), posB);
  if (reverseB) ReverseTaggedChain(partB);
  // The order is A, bridge, B. Unlike in JoinEnds no segment end is moved, so the bridge's ends
  // are used as they were given.
  TQRSegment* joined = JoinChains(JoinChains(partA, connector.release()), partB);
  if (!joined) return nullptr;
  return JoinIntoOne(*contourA->Curve, *contourA, *contourB, joined);
}

}  // namespace zn
