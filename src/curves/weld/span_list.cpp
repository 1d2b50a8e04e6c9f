// Span table: spans from the junctions, the junction table and the pairing
// of coincident spans.
#include "curves/weld/span_list.h"

#include <algorithm>

#include "foundation/assertion.h"

namespace zn::weld {

TSpanList::TSpanList(const std::vector<TQSegmentPtr>& segments, const TCrossingPairList& pairs,
                     TJunctionPtList& junctionPts)
    : segments_(segments), pairs_(pairs), junctionPts_(junctionPts) {}

void TSpanList::MarkSegments(const TSegSpan& span) {
  span.ForEachSegment([&span](TQSegment* s) { s->Group = span.Index; });
}

void TSpanList::MakeSpan(TQSegment* first) {
  auto span = std::make_unique<TSegSpan>();
  span->First = first;
  TQSegment* last = first;
  while (last->EndJunction < 0) {
    last = last->Next;
    // The ring passes the junction that First starts at, so the run ends.
    ZN_ASSERT(last && last != first);
  }
  span->Last = last;
  span->StartJunction = first->StartJunction;
  span->EndJunction = last->EndJunction;
  if (span->EndJunction < span->StartJunction) {
    std::swap(span->StartJunction, span->EndJunction);
    span->Reversed = true;
  }
  span->Index = static_cast<int32_t>(Spans.size());
  MarkSegments(*span);
  Spans.push_back(std::move(span));
}

void TSpanList::BuildSpans() {
  for (const auto& s : segments_) s->Group = -1;
  Spans.clear();
  for (const TJunctionPt& pt : junctionPts_) {
    ZN_ASSERT(pt.Index >= 0 && pt.Index < static_cast<int32_t>(pairs_.size()));
    const TCrossingPair& pair = pairs_[static_cast<size_t>(pt.Index)];
    if (!pair.SegA) continue;  // cleared while linking
    for (const TQSegment* piece : {pair.SegA, pair.SegB}) {
      ZN_ASSERT(piece->Next);
      if (piece->Next->Group < 0) MakeSpan(piece->Next);
    }
  }
  if (Spans.size() < 2) return;
  std::stable_sort(Spans.begin(), Spans.end(), [](const auto& a, const auto& b) {
    if (a->StartJunction != b->StartJunction) return a->StartJunction < b->StartJunction;
    return a->EndJunction < b->EndJunction;
  });
  for (size_t i = 0; i < Spans.size(); ++i) {
    Spans[i]->Index = static_cast<int32_t>(i);
    MarkSegments(*Spans[i]);
  }
}

void TSpanList::JunctionTable() {
  JunctionSpans.clear();
  if (Spans.empty() || junctionPts_.empty()) return;
  const int32_t largest = junctionPts_.back().Group;
  ZN_ASSERT(largest >= 0);
  JunctionSpans.resize(static_cast<size_t>(largest) + 1);
  for (const auto& span : Spans) {
    for (const int32_t id : {span->StartJunction, span->EndJunction}) {
      ZN_ASSERT(id >= 0 && id <= largest);
      JunctionSpans[static_cast<size_t>(id)].push_back(span.get());
    }
  }
}

void TSpanList::PairCoincident() {
  for (size_t first = 0; first < Spans.size();) {
    size_t end = first + 1;
    while (end < Spans.size() && Spans[end]->StartJunction == Spans[first]->StartJunction &&
           Spans[end]->EndJunction == Spans[first]->EndJunction)
      ++end;
    for (size_t i = first; i < end; ++i) {
      TSegSpan& a = *Spans[i];
      if (!a.IsUnlinked()) continue;
      // Two passes over the same pieces cancel (even-odd filling), so a
      // span pairs with its first coincident twin; a loop from a junction
      // back to it that has none is a span contour on its own.
      for (size_t j = i + 1; j < end && a.IsUnlinked(); ++j) {
        TSegSpan& b = *Spans[j];
        if (b.IsUnlinked() && TSegSpan::SameSpans(a, b)) TSegSpan::PairSpans(a, b);
      }
      if (a.IsUnlinked() && a.StartJunction == a.EndJunction) TSegSpan::PairSpans(a, a);
    }
    first = end;
  }
}

bool TSpanList::IsLinked() const {
  return std::all_of(segments_.begin(), segments_.end(), [](const TQSegmentPtr& s) { return s->Next && s->Prev; });
}

}  // namespace zn::weld
