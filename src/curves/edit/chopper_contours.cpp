// TCurveChopper: edits of one contour.
#include "curves/edit/chopper_layout.h"
#include "curves/edit/curve_chopper.h"
#include "curves/edit/node_edits.h"
#include "curves/edit/segment_chains.h"
#include "geometry/spline/curve_smoother.h"

namespace zn {
namespace {

// The contour's node chain replaced by Chain (taken; null removes the
// contour), the other contours kept.
std::unique_ptr<TCurveUndo> ReplaceContourChain(TBaseContour& contour, TCurveNode* chain, int32_t contourIndex) {
  TBaseCurve& curve = *contour.Curve;
  // A null chain adds nothing to the layout, so the contour's records keep their scratch bit and
  // Finish lists them as removed.
  TChopperLayout layout(curve);
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    if (c == contour.Index)
      layout.AddChain(chain);
    else
      layout.KeepContour(*curve.GetContour(c));
  }
  return layout.Finish(contourIndex);
}

// With the insert mark ClaimRecords passes over the nodes, so none of them keeps an old record: a
// contour of 4 nodes ends up as 4 new records and 4 removed ones.
void MakeAllNew(TCurveNode* chain) {
  if (chain)
    for (TCurveNode* node : chain->ToList()) node->Flags |= kNodeInsert;
}

}  // namespace

std::unique_ptr<TCurveUndo> TCurveChopper::MoveContour(TBaseContour* contour, const TPoint2D& offset) {
  if (!contour) return nullptr;
  const TBaseCurve& curve = *contour->Curve;
  // The offset is a direction, so the image of the origin is subtracted to cancel the matrix's
  // translation. With scale 2 and translation 10, a world offset of 4 maps to -3 and the origin to
  // -5, which leaves 2.
  const TPoint2D v = VecSub(curve.WorldToLocal(offset), curve.WorldToLocal({0, 0}));
  TCurveNode* chain = contour->GetNodeChain();
  for (TCurveNode* node : chain->ToList()) node->SetPt(VecAdd(node->Pt(), v));
  MakeAllNew(chain);
  return ReplaceContourChain(*contour, chain, contour->Index);
}

std::unique_ptr<TCurveUndo> TCurveChopper::ReverseContour(TBaseContour* contour) {
  if (!contour) return nullptr;
  TSegmentChainPtr segs(contour->GetSegmentChain(false));
  if (!segs) return nullptr;
  // The reversed contour starts where the old one ended.
  TQRSegment* start = TQRSegment::IsClosedChain(segs.get()) ? segs->Prev : segs->GetChainLast();
  ReverseTaggedChain(segs.get());
  TCurveNode* chain = SegmentsToNodeChain(start, true);
  // The nodes may still carry the tags of old records; marking them new replaces the contour's
  // records as a whole.
  MakeAllNew(chain);
  return ReplaceContourChain(*contour, chain, contour->Index);
}

std::unique_ptr<TCurveUndo> TCurveChopper::CloseContour(TBaseContour* contour) {
  if (!contour || !contour->IsOpen) return nullptr;
  TCurveNode* chain = contour->GetNodeChain();
  // The backup has to be taken before the flag changes, because change marks come from comparing a
  // node with its backup.
  chain->SaveBackup();
  chain->Flags |= kNodeClosed;
  return ContourChainUndo(*contour, chain, false);
}

std::unique_ptr<TCurveUndo> TCurveChopper::AutoCloseContour(TBaseContour* contour) {
  if (!contour || !contour->IsOpen) return nullptr;
  const TQRSplineList pieces = contour->GetSplineList(true);
  if (pieces.empty()) return nullptr;
  const TQRSpline& last = pieces.back();
  const TQRSpline& first = pieces.front();
  // The end tangent is negated, so both tangents handed over point from the gap into the contour.
  TQRSplineList join = TDataSmoother::MakeSmoothJoin(last.EndPt, first.StartPt, VecScale(last.GetEndTangent(), -1),
                                                     first.GetStartTangent(), static_cast<float>(last.CurvatureAt(1)),
                                                     static_cast<float>(first.CurvatureAt(0)));
  if (join.empty()) return nullptr;
  // The join is computed in the space of the spline list and has to be brought into the local
  // space of the segment chain.
  const TRef<IMatrix> inverse = contour->Curve->GetIMatrix()->Inverse();
  for (TQRSpline& s : join) s.Transform(*inverse);
  TSegmentChainPtr segs(contour->GetSegmentChain(false));
  if (!segs || TQRSegment::IsClosedChain(segs.get())) return nullptr;
  // The bridge is made after the last early return because no owner holds it until JoinChains ties
  // it to the chain of segs.
  TQRSegment* bridge = SplinesToSegments(join);
  // The join runs exactly from the contour's end to its start.
  TQRSegment* head = segs->GetChainFirst();
  TQRSegment* tail = segs->GetChainLast();
  // Transforming can shift the ends a little, and a gap of 0.001 or more would leave two nodes at
  // the seam instead of one.
  MoveSegmentEnd(*bridge, true, tail->EndPt);
  MoveSegmentEnd(*bridge->GetChainLast(), false, head->StartPt);
  JoinChains(tail, bridge);
  TQRSegment* bridgeEnd = bridge->GetChainLast();
  // Tying the ring makes SegmentsToNodeChain close the node chain and set the closed flag.
  bridgeEnd->Next = head;
  head->Prev = bridgeEnd;
  TCurveNode* chain = SegmentsToNodeChain(head, true);
  contour->Curve->ReconcilePositionChain(chain);
  return ReplaceContourChain(*contour, chain, -1);
}

std::unique_ptr<TCurveUndo> TCurveChopper::DeleteContour(TBaseContour* contour) {
  if (!contour) return nullptr;
  // For contours of 3, 4 and 5 records, deleting the middle one gives the moves (0,0), (7,3),
  // (3,8), (-1,12): the removed records 3 to 6 go behind the 8 that stay.
  return ReplaceContourChain(*contour, nullptr, -1);
}

std::unique_ptr<TCurveUndo> TCurveChopper::AppendLineNode(TBaseContour* contour, const TPoint2D& pt) {
  if (!contour) return nullptr;
  TCurveNode* chain = contour->GetNodeChain();
  // A closed contour has no end to append to; its change keeps it as it is.
  if (TCurveNode* last = chain->GetLastOfOpenChain())
    last->InsertAfter(new TCurveNode(contour->Curve->WorldToLocal(pt), 0));
  return ContourChainUndo(*contour, chain, false);
}

std::unique_ptr<TCurveUndo> TCurveChopper::AppendCurveNode(TBaseContour* contour, const TPoint2D& pt) {
  if (!contour || !contour->IsOpen) return nullptr;
  TCurveNode* chain = contour->GetNodeChain();
  TCurveNode* l = chain->GetLastOfOpenChain();
  TCurveNode* p = l->Prev;
  TCurveNode* q = p ? p->Prev : nullptr;
  TCurvedExtension ext = ExtendCurved(q, p, *l, contour->Curve->WorldToLocal(pt));
  // The extension also gives new values for the last two nodes, so they are written back along
  // with the insertion; p is null when the contour has one node.
  if (p) p->CopyValues(*ext.NewP);
  l->CopyValues(*ext.NewL);
  l->InsertAfter(ext.NewNode.release());
  return ContourChainUndo(*contour, chain, false);
}

}  // namespace zn
