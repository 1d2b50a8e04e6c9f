// TCurveChopper: edits of the part of a contour between two curve
// positions.
#include "curves/edit/chopper_layout.h"
#include "curves/edit/curve_chopper.h"
#include "curves/edit/segment_chains.h"

namespace zn {
namespace {

// Tag of the temporary line that closes the gap of a deleted range.
constexpr int32_t kTempLineTag = -666;

TQRSegmentPtr SubSegment(const TQRSegment& seg, float t0, float t1) {
  return seg.MakeSubSegment(t0, t1, kSubSegmentTol);
}

}  // namespace

// The range is first replaced by a temporary line, which leaves the trimming to SpliceRange;
// taking the line out again then opens the chain at exactly that place.
std::unique_ptr<TCurveUndo> TCurveChopper::DeleteRange(TBaseContour* contour, float fromPos, float toPos) {
  if (!contour) return nullptr;
  TSegmentChainPtr segs(contour->GetSegmentChain(false));
  TChainPosition from, to;
  if (!segs || !FindChainPositions(segs.get(), fromPos, toPos, from, to)) return nullptr;
  TQRSegmentPtr gap = TQRSegment::CreateLine(from.Seg->PointAt(from.T), to.Seg->PointAt(to.T), 0);
  gap->PosTag = kTempLineTag;
  // On failure both smart pointers still own their segments and free them. After success the line
  // is part of the chain, so both let go.
  if (!SpliceRange(segs.get(), from, to, gap.get())) return nullptr;
  segs.release();
  TQRSegment* line = gap.release();
  TQRSegment::RemoveTinyFromChain(line);
  // Taking the temporary line out leaves one open chain or two.
  TQRSegment* before = line->Prev == line ? nullptr : line->Prev;
  TQRSegment* after = line->Next == line ? nullptr : line->Next;
  if (before) before->Next = nullptr;
  if (after) after->Prev = nullptr;
  delete line;
  std::vector<TSegmentChainPtr> pieces;
  // In a closed contour the segments after the gap run round to those before it, so they are one
  // piece. Listing it twice would free it twice. In an open contour the two sides are separate,
  // and the first one is owned from its first segment.
  if (before && !(after && ChainReaches(after, before))) pieces.emplace_back(before->GetChainFirst());
  if (after) pieces.emplace_back(after);

  TBaseCurve& curve = *contour->Curve;
  TChopperLayout layout(curve);
  for (int32_t c = 0; c < curve.GetContourCount(); ++c) {
    if (c != contour->Index) {
      layout.KeepContour(*curve.GetContour(c));
      continue;
    }
    // The pieces take the old contour's place in the order; with no pieces the contour disappears.
    for (const TSegmentChainPtr& piece : pieces) {
      TCurveNode* chain = SegmentsToNodeChain(piece.get(), true);
      curve.ReconcilePositionChain(chain);
      layout.AddChain(chain);
    }
  }
  return layout.Finish();
}

std::unique_ptr<TCurveUndo> TCurveChopper::ReplaceRange(TBaseContour* contour, TQRSegment*& bridge, float fromPos,
                                                        float toPos) {
  if (!contour) return nullptr;
  TSegmentChainPtr segs(contour->GetSegmentChain(false));
  TChainPosition from, to;
  if (!segs || !FindChainPositions(segs.get(), fromPos, toPos, from, to)) return nullptr;
  // The bridge is taken over only here, so when the positions are not found the caller still owns
  // it.
  TSegmentChainPtr connector(bridge);
  bridge = nullptr;
  TQRSegment* head = SpliceRange(segs.get(), from, to, connector.get());
  if (!head) return nullptr;
  segs.release();
  connector.release();
  // The spliced chain now includes the bridge and is freed as a whole once the nodes have been
  // built from it.
  const TSegmentChainPtr result(head);
  return ContourChainUndo(*contour, SegmentsToNodeChain(head, true), true);
}

TQRSegment* TCurveChopper::ExtractRange(TQRSegment* chain, float fromPos, float toPos) {
  // The input is freed on every return, so the result is built from clones and sub-segments only.
  const TSegmentChainPtr owner(chain);
  TChainPosition from, to;
  if (!chain || !FindChainPositions(chain, fromPos, toPos, from, to)) return nullptr;
  std::vector<TQRSegment*> parts;
  // On a single segment, 0.2 to 0.7 is one piece. From 0.7 to 0.2 the run goes round a closed
  // chain: 0.7 to 1, the other segments, then 0 to 0.2.
  if (from.Seg == to.Seg && from.T <= to.T) {
    parts.push_back(SubSegment(*from.Seg, from.T, to.T).release());
  } else {
    // Around a closed chain when the run wraps over its own segment.
    const bool reachable =
        from.Seg == to.Seg ? TQRSegment::IsClosedChain(chain) : ChainReaches(from.Seg, to.Seg);
    // Without this test the loop below would run off the end of an open chain whose target lies
    // behind the start.
    if (!reachable) return nullptr;
    parts.push_back(SubSegment(*from.Seg, from.T, 1).release());
    for (TQRSegment* seg = from.Seg->Next; seg != to.Seg; seg = seg->Next) parts.push_back(seg->Clone().release());
    parts.push_back(SubSegment(*to.Seg, 0, to.T).release());
  }
  return TQRSegment::RemoveTinyFromChain(LinkSegments(parts));
}

}  // namespace zn
