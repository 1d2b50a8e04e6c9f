// TCurveChopper: conversions between pieces, segment chains and node chains.
#include "curves/edit/curve_chopper.h"
#include "curves/edit/segment_chains.h"
#include "curves/redundant_nodes.h"

namespace zn {
namespace {

// Node points closer than this (squared) are one point.
constexpr float kMergeDistSqr = 1e-6f;

// Builds the node chain of a segment walk, merging coinciding ends.
class TNodeChainBuilder {
 public:
  // A segment's start: merged with the last node when they coincide.
  void AddStart(const TPoint2D& pt, int32_t index) {
    // The limit is a squared distance, so points less than 0.001 apart merge. Lines A-B and B-C
    // therefore give three nodes: the start B falls on the end B already appended.
    if (!last_ || PtDistSqr(pt, last_->Pt()) >= kMergeDistSqr) {
      Append(pt, 0, index);
      return;
    }
    // The last node already stands for this record, or the start names none, so nothing is added.
    if (index == last_->Index || index < 0) return;
    if (last_->Index < 0) {
      // The untagged node gives way to the tagged one.
      last_->Index = index;
      last_->SetPt(pt);
      return;
    }
    // Two different records meet at one point: the earlier node is marked for deletion but stays
    // linked, and the later one follows it.
    last_->Flags |= kNodeDelete;
    Append(pt, 0, index);
  }
  TCurveNode* Append(const TPoint2D& pt, float weight, int32_t index) {
    auto* node = new TCurveNode(pt, weight);
    node->Index = index;
    if (last_)
      last_->InsertAfter(node);
    else
      first_ = node;
    last_ = node;
    return node;
  }
  // Links the last node back to the first, merging them when they coincide.
  void CloseRing() {
    // An empty chain or a single node is left open.
    if (!first_ || first_ == last_) return;
    if (PtDistSqr(first_->Pt(), last_->Pt()) < kMergeDistSqr) {
      if (last_->Index == first_->Index || first_->Index < 0) {
        TCurveNode* gone = last_;
        last_ = gone->Prev;
        gone->Unlink(false);
        delete gone;
        // The merge can leave a single node, which is not linked to itself.
        if (first_ == last_) return;
      } else {
        last_->Flags |= kNodeDelete;
      }
    }
    last_->Next = first_;
    first_->Prev = last_;
  }
  TCurveNode* First() const { return first_; }

 private:
  TCurveNode* first_ = nullptr;
  TCurveNode* last_ = nullptr;
};

}  // namespace

TQRSegment* TCurveChopper::SplinesToSegments(const TQRSplineList& list) {
  std::vector<TQRSegment*> segs;
  for (const TQRSpline& s : list) {
    // A piece of weight 0 becomes a line as well, so its control point yields no node later.
    TQRSegmentPtr seg = s.IsLine || s.Weight == 0 ? TQRSegment::CreateLine(s.StartPt, s.EndPt, 0)
                                                  : TQRSegment::CreateConic(s.StartPt, s.CtrlPt, s.EndPt, 0, s.Weight);
    segs.push_back(seg.release());
  }
  return LinkSegments(segs);
}

TQRSegment* TCurveChopper::PolylineToSegments(const TPoint2DArray& points, bool closed) {
  if (points.size() < 2) return nullptr;
  std::vector<TQRSegment*> segs;
  for (size_t i = 1; i < points.size(); ++i) segs.push_back(TQRSegment::CreateLine(points[i - 1], points[i], 0).release());
  // The closing line is left out when the points already return to the start: A, B, C and A, B, C,
  // A both give three segments.
  if (closed && points.front() != points.back())
    segs.push_back(TQRSegment::CreateLine(points.back(), points.front(), 0).release());
  TQRSegment* first = LinkSegments(segs);
  // LinkSegments gets a plain list, so the ring is tied by hand here.
  if (closed) {
    segs.back()->Next = first;
    first->Prev = segs.back();
  }
  return first;
}

TCurveNode* TCurveChopper::SegmentsToNodeChain(TQRSegment* chain, bool clean) {
  if (!chain) return nullptr;
  TNodeChainBuilder builder;
  for (TQRSegment* seg : TQRSegment::ChainToList(chain)) {
    // A tiny segment adds no nodes; the next start merges with the last node or is appended,
    // depending on the distance.
    if (seg->IsTiny) continue;
    builder.AddStart(seg->StartPt, seg->StartTag);
    if (!seg->IsLine) {
      TCurveNode* control = builder.Append(seg->CtrlPt, seg->Weight, seg->PosTag);
      control->Slider1 = control->Slider2 = 1;
    }
    builder.Append(seg->EndPt, 0, seg->EndTag);
  }
  // Whether the contour is a ring is read from the segments, since the builder's nodes form an
  // open chain up to here.
  const bool ring = TQRSegment::IsClosedChain(chain);
  if (ring) builder.CloseRing();
  TCurveNode* first = builder.First();
  // Without clean the caller gets the raw chain, with nodes marked for deletion still in it.
  if (!first || !clean) return first;
  const TCurveNodeRefs nodes = first->ToList();
  MarkCollinear(nodes);
  MarkRedundant(nodes);
  first = TCurveNode::FreeDeleted(first);
  // The flags are set after FreeDeleted because the first node may have been among those freed.
  if (first) first->Flags |= kNodeContourStart | (TCurveNode::IsRing(first) ? kNodeClosed : 0);
  return first;
}

}  // namespace zn
