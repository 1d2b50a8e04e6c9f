// Span table: emission of the normalised segments, and their assembly into
// the contours of the result list.
#include <algorithm>
#include <cmath>

#include "curves/weld/curve_list.h"
#include "curves/weld/span_list.h"
#include "foundation/assertion.h"

namespace zn::weld {

std::vector<TQSegmentPtr> TSpanList::OutputSegments() {
  junctionSegs_.assign(JunctionSpans.size(), {});
  // The crossing pairs describe the old segments only.
  for (TJunctionPt& pt : junctionPts_) pt.Index = -1;
  std::vector<TQSegmentPtr> output;
  // Each segment is emitted once at most.
  output.reserve(segments_.size());
  for (const auto& contour : Contours)
    if (!contour->Dropped) contour->EmitContour(output);
  for (size_t i = 0; i < output.size(); ++i) {
    TQSegment* s = output[i].get();
    s->Tag = 0;
    s->Index = static_cast<int32_t>(i);
    s->Group = -1;
    if (s->StartJunction < 0) continue;
    ZN_ASSERT(s->StartJunction < static_cast<int32_t>(junctionSegs_.size()));
    junctionSegs_[static_cast<size_t>(s->StartJunction)].push_back(s);
  }
  return output;
}

bool TSpanList::KeepsOneLoneRing() const {
  if (!junctionPts_.empty() || Contours.size() != 1) return false;
  const TSpanContour& contour = *Contours.front();
  return !contour.Dropped && contour.Spans.size() == 1 && contour.Spans.front()->StartJunction < 0;
}

TQSegment* TSpanList::NextAtJunction(TQSegment* seg) {
  if (seg->EndJunction < 0) return nullptr;
  ZN_ASSERT(seg->EndJunction < static_cast<int32_t>(junctionSegs_.size()));
  const std::vector<TQSegment*>& listed = junctionSegs_[static_cast<size_t>(seg->EndJunction)];
  // The emitted rings do not cross; rings that only touch at the junction
  // (the loops of a figure eight, an outline and a hole meeting at a
  // point) stay apart when the walk keeps to its own ring.
  if (listed.empty() || seg->Next->Group < 0) return seg->Next;
  TSortedSeg best;
  for (TQSegment* s : listed) {
    if (s->Group >= 0) continue;
    const TSortedSeg entry{s, s->TurnAngle(seg, 0)};
    if (!best.Segment || SortedSegPrecedes(entry, best)) best = entry;
  }
  return best.Segment;
}

void TCurveList::BuildContoursFromSpans(TSpanList& spanTable) {
  if (Segments.empty()) return;
  ZN_ASSERT(Contours.empty());
  ZN_ASSERT(IsLinked());
  for (auto& s : Segments) s->Group = -1;
  for (TQSegment* start : InCreationOrder()) {
    if (start->Group >= 0) continue;
    TCurveContour& contour = NewContour();
    TQSegment* cur = start;
    do {
      TQSegment* next;
      if (cur->EndJunction < 0) {
        next = cur->Next;
        if (next->Group >= 0) break;
      } else {
        next = spanTable.NextAtJunction(cur);
        if (!next) break;
        if (next != cur->Next) TQSegment::SwapNext(cur, next->Prev);
      }
      contour.Add(next);
      cur = next;
    } while (cur != start);
    // The emitted rings are closed, and every junction has as many ways in
    // as out; a walk that stops short means they were not.
    ZN_ASSERT(cur == start);
  }
  // Rings that touch themselves become one contour per loop.
  bool cut = false;
  for (const auto& contour : Contours) cut = CutPinchedLoops(contour->Segments.front()) || cut;
  if (cut) BuildContours();
  ZN_ASSERT(IsLinked());
}

void TCurveList::OutputLoneRing(const std::vector<TQSegment*>& emitted, bool reverse, bool renew) {
  NumberSegments();
  std::vector<TQSegmentPtr> output;
  output.reserve(Segments.size());
  for (TQSegment* s : emitted) output.push_back(std::move(Segments[static_cast<size_t>(s->Index)]));
  // The ring holds every segment, each once.
  ZN_ASSERT(output.size() == Segments.size() &&
            std::all_of(output.begin(), output.end(), [](const TQSegmentPtr& s) { return s != nullptr; }));
  ClearContours();
  for (size_t k = 0; k < output.size(); ++k) {
    TQSegment* s = output[k].get();
    if (renew) {
      const int32_t overlaps = s->OverlapCount;
      s->RenewAsCopy(reverse);
      s->OverlapCount = overlaps;
    } else {
      s->TakeCopyPoints(reverse);
    }
    s->Index = static_cast<int32_t>(k);
  }
  for (size_t k = 0; k < output.size(); ++k) {
    TQSegment* s = output[k].get();
    TQSegment* n = output[k + 1 < output.size() ? k + 1 : 0].get();
    s->Next = n;
    n->Prev = s;
  }
  Segments = std::move(output);
  // The walk from the first made segment adds its successor first and
  // itself last.
  TCurveContour& ring = NewContour();
  for (size_t k = 1; k < Segments.size(); ++k) ring.Add(Segments[k].get());
  ring.Add(Segments.front().get());
}

void TCurveList::MoveLoneRing(TCurveList& dest, const std::vector<TQSegment*>& emitted, bool reverse) {
  // The ring holds every segment of the list, each once: the list lets go
  // of them all, and Dest takes over those it keeps.
  ZN_ASSERT(emitted.size() == Segments.size());
  for (TQSegmentPtr& s : Segments) static_cast<void>(s.release());
  Segments.clear();
  ClearContours();
  // The ring's contour takes each segment as it is appended, as the walk of
  // CloseRing would take them after.
  TCurveContour* ring = nullptr;
  for (size_t k = 1; k <= emitted.size(); ++k) {
    TQSegmentPtr own(emitted[k % emitted.size()]);
    const int32_t tag = own->Tag;
    own->TakeCopyPoints(reverse);
    own->RenewLine();
    own->Tag = tag;
    if (own->Degenerate) continue;
    if (!ring) ring = &dest.NewRingOf(emitted.size());
    own->Visited = true;
    ring->Add(own.get());
    dest.Append(std::move(own));
  }
  dest.CloseContour();
}

std::vector<TQSegment*> TCurveList::SimpleRingEmission(bool cleanup, bool& reverse, TQSegment* first) const {
  std::vector<TQSegment*> ring;
  if (Segments.empty()) return ring;
  ring.reserve(Segments.size());
  // As the span table's ring: from the first listed segment, its area
  // summed in that order.
  if (!first) first = Segments.front().get();
  bool overlapsNone = false;
  double area = 0;
  TQSegment* s = first;
  do {
    if (!s || ring.size() == Segments.size()) return {};
    ring.push_back(s);
    overlapsNone = overlapsNone || s->OverlapCount == 0;
    area += s->AreaTerm();
    s = s->Next;
  } while (s != first);
  if (ring.size() != Segments.size() || !overlapsNone || (cleanup && std::fabs(area) < kMinSpanContourArea))
    return {};
  reverse = area < 0;
  if (reverse) std::reverse(ring.begin(), ring.end());
  return ring;
}

}  // namespace zn::weld
