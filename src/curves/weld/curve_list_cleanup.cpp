// Clean-up of weld lists: coincident edges that run both ways between two
// junctions, and spikes that go out and come back the same way, are cut out
// of their rings and marked for deletion.
#include <algorithm>

#include "curves/weld/curve_list.h"

namespace zn::weld {
namespace {

// Links X to Y (X's Next, Y's Prev).
void Link(TQSegment* x, TQSegment* y) {
  x->Next = y;
  y->Prev = x;
}

// Cuts F and B out of their rings: F's predecessor goes on with B's
// successor and B's predecessor with F's successor; F and B form a ring.
void CutOppositePair(TQSegment* f, TQSegment* b) {
  TQSegment* fPrev = f->Prev;
  TQSegment* fNext = f->Next;
  TQSegment* bPrev = b->Prev;
  TQSegment* bNext = b->Next;
  Link(fPrev, bNext);
  Link(bPrev, fNext);
  Link(f, b);
  Link(b, f);
  f->Group = kMarkedForDeletion;
  b->Group = kMarkedForDeletion;
}

bool Marked(const TQSegment* s) { return s->Group == kMarkedForDeletion; }

}  // namespace

bool TCurveList::RemoveOppositeEdges() {
  bool cut = false;
  std::vector<TJunctionSeg> edges;
  for (auto& s : Segments) {
    if (s->StartJunction < 0 || s->EndJunction < 0) continue;
    edges.push_back({std::min(s->StartJunction, s->EndJunction), std::max(s->StartJunction, s->EndJunction), s.get(),
                     s->EndJunction < s->StartJunction, s->Index});
  }
  // Edges alike in their junctions and direction go in the order in which
  // the junction search numbered their segments (Index), not in the list's:
  // which of them pair up must not hang on the list's order, which a weld
  // keeps as its segments lie in memory.
  std::stable_sort(edges.begin(), edges.end(), [](const TJunctionSeg& a, const TJunctionSeg& b) {
    if (a.Low != b.Low) return a.Low < b.Low;
    if (a.High != b.High) return a.High < b.High;
    if (a.Backward != b.Backward) return a.Backward < b.Backward;
    return a.Order < b.Order;
  });
  std::vector<TQSegment*> forward, backward;
  for (size_t first = 0; first < edges.size();) {
    size_t end = first;
    forward.clear();
    backward.clear();
    for (; end < edges.size() && edges[end].Low == edges[first].Low && edges[end].High == edges[first].High; ++end)
      (edges[end].Backward ? backward : forward).push_back(edges[end].Segment);
    // A set-aside near copy of a ring goes first on either side, so that
    // it is cut rather than the ring it copies. Its classes lie on top of
    // the other ring's, a turn above the rings around it, which do not see
    // it; left alone on an edge, it would carry walks across the others'
    // boundaries and the traced rings would cross there and nest wrongly.
    // The kept segment is marked overlapped, so the walks take it by its
    // turn. Between two junctions only a copy has an opposite edge of its
    // shape without being counted overlapped.
    if (!forward.empty() && !backward.empty())
      for (std::vector<TQSegment*>* side : {&forward, &backward})
        if (side->size() > 1)
          std::stable_partition(side->begin(), side->end(), [](const TQSegment* s) { return s->OverlapCount == 0; });
    // Each forward edge takes the first backward edge of its shape.
    for (TQSegment* f : forward) {
      if (backward.empty()) break;
      const auto match = std::find_if(backward.begin(), backward.end(),
                                      [f](const TQSegment* b) { return TQSegment::SameShape(f, b); });
      if (match == backward.end()) continue;
      CutOppositePair(f, *match);
      backward.erase(match);
      cut = true;
    }
    first = end;
  }
  return cut;
}

void TCurveList::RemoveSpikes() {
  for (auto& seg : Segments) {
    TQSegment* s = seg.get();
    TQSegment* n = s->Next;
    if (Marked(s) || !n || Marked(n) || TQSegment::DiffersReversed(s, n)) continue;
    // Widen the run while the segments around it also go out and back.
    TQSegment* first = s;
    TQSegment* last = n;
    for (;;) {
      TQSegment* before = first->Prev;
      TQSegment* after = last->Next;
      if (before == after || before == last || TQSegment::DiffersReversed(before, after)) break;
      first = before;
      last = after;
    }
    TQSegment* before = first->Prev;
    TQSegment* after = last->Next;
    for (TQSegment* x = first;; x = x->Next) {
      x->Group = kMarkedForDeletion;
      if (x == last) break;
    }
    if (before != last) {  // the run did not take the whole ring
      Link(before, after);
      Link(last, first);
    }
  }
}

}  // namespace zn::weld
