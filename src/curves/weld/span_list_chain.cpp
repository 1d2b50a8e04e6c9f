// Span table: chaining spans into closed span contours, the rings without
// junctions, and the collection of the span contours.
#include <algorithm>
#include <cmath>

#include "curves/weld/span_list.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// The starting value of the smallest turn.
constexpr float kNoBestAngle = 2147483648.0f;

// The segments of Start's ring, from Start along Next.
std::vector<TQSegment*> RingFrom(TQSegment* start) {
  std::vector<TQSegment*> ring;
  TQSegment* s = start;
  do {
    ZN_ASSERT(s);
    ring.push_back(s);
    s = s->Next;
  } while (s != start);
  return ring;
}

// The fewest segments after which Ring repeats itself exactly, piece for
// piece; its whole length when it never does. Only a ring whose every
// piece overlaps another can repeat.
size_t RingPeriod(const std::vector<TQSegment*>& ring) {
  const size_t n = ring.size();
  if (std::any_of(ring.begin(), ring.end(), [](const TQSegment* s) { return s->OverlapCount == 0; })) return n;
  for (size_t period = 1; period <= n / 2; ++period) {
    if (n % period != 0) continue;
    bool repeats = true;
    for (size_t i = 0; repeats && i + period < n; ++i) repeats = !TQSegment::Differs(ring[i], ring[i + period]);
    if (repeats) return period;
  }
  return n;
}

}  // namespace

TSegSpan* TSpanList::NextSpanAt(TSegSpan& q, const TSegSpan& head) {
  const int32_t j = q.TraversalEnd();
  ZN_ASSERT(j >= 0 && j < static_cast<int32_t>(JunctionSpans.size()));
  // The head is still unlinked until the chain closes at its start; coming
  // back over it from its far end would lose the chain, so it is never a
  // candidate.
  std::vector<TSegSpan*> candidates;
  bool skippedQ = false;
  for (TSegSpan* s : JunctionSpans[static_cast<size_t>(j)]) {
    if (s == &q && !skippedQ) {
      skippedQ = true;
      continue;
    }
    if (s->IsUnlinked() && s != &head) candidates.push_back(s);
  }
  if (candidates.size() < 2) return candidates.empty() ? nullptr : candidates.front();
  const TQSegmentPtr in = q.ArrivingSegment(j);
  TSegSpan* best = nullptr;
  TQSegmentPtr bestOut;
  float bestAngle = kNoBestAngle;
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    TQSegmentPtr out = (*it)->LeavingSegment(j);
    const float angle = out->TurnAngle(in.get(), 0);
    if (std::fabs(angle - bestAngle) < kSameTurn) {
      // As good a turn: the piece lying right wins; the best angle stays.
      if (TQSegment::RightOf(out.get(), bestOut.get()) != out.get()) continue;
    } else if (angle < bestAngle) {
      bestAngle = angle;
    } else {
      continue;
    }
    best = *it;
    bestOut = std::move(out);
  }
  return best;
}

void TSpanList::ChainSpans() {
  for (const auto& h : Spans) {
    // The pool: spans neither paired, nor chained, nor heads already.
    if (h->NextSpan >= 0 || h->PrevSpan >= 0 || h->IsHead) continue;
    TSegSpan& head = *h;
    head.IsHead = true;
    head.Backward = false;
    const int32_t start = head.StartJunction;
    TSegSpan* q = &head;
    // A chain that finds no way on stays open; collecting the span
    // contours refuses it.
    while (TSegSpan* p = NextSpanAt(*q, head)) {
      TSegSpan::LinkSpans(*q, *p);
      if (p->TraversalEnd() == start) {
        TSegSpan::LinkSpans(*p, head);
        break;
      }
      q = p;
    }
  }
}

void TSpanList::LoneRings() {
  for (const auto& seg : segments_) {
    if (seg->Group >= 0) continue;
    // A ring that goes round the same loop several times meets no
    // junction (its coincident passes never part); each pass becomes a
    // loop of its own, so that the nesting sees the copies and even-odd
    // filling cancels them in pairs.
    const std::vector<TQSegment*> ring = RingFrom(seg.get());
    const size_t period = RingPeriod(ring);
    for (size_t first = 0; first < ring.size(); first += period) {
      auto span = std::make_unique<TSegSpan>();
      span->First = ring[first];
      span->Last = ring[first + period - 1];
      span->Index = static_cast<int32_t>(Spans.size());
      span->NextSpan = span->PrevSpan = span->Index;
      span->IsHead = true;
      MarkSegments(*span);
      Spans.push_back(std::move(span));
    }
  }
}

void TSpanList::BuildSpanContours() {
  Contours.clear();
  for (const auto& span : Spans) {
    if (!span->IsHead) continue;
    Contours.push_back(std::make_unique<TSpanContour>(static_cast<int32_t>(Contours.size())));
    Contours.back()->Fill(Spans, span->Index);
  }
}

}  // namespace zn::weld
