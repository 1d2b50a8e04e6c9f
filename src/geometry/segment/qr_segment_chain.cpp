// Chains of segments linked through Next and Prev: open chains end in null
// links, a ring's last segment links back to its first.
#include <algorithm>

#include "geometry/segment/qr_segment.h"

namespace zn {

// Walks Prev until a null link. In a ring the walk comes back to where it began, so the calling
// segment itself counts as first, and GetChainLast then gives the same one.
TQRSegment* TQRSegment::GetChainFirst() {
  TQRSegment* seg = this;
  while (seg->Prev) {
    seg = seg->Prev;
    if (seg == this) return this;
  }
  return seg;
}

TQRSegment* TQRSegment::GetChainLast() {
  TQRSegment* seg = this;
  while (seg->Next) {
    seg = seg->Next;
    if (seg == this) return this;
  }
  return seg;
}

std::vector<TQRSegment*> TQRSegment::ChainToList(TQRSegment* seg) {
  std::vector<TQRSegment*> list;
  if (!seg) return list;
  TQRSegment* first = seg->GetChainFirst();
  TQRSegment* s = first;
  do {
    list.push_back(s);
    s = s->Next;
  } while (s && s != first);
  return list;
}

void TQRSegment::FreeChain(TQRSegment* seg) {
  // The pointers are collected before any delete, since walking on from a freed segment would read
  // its Next.
  const std::vector<TQRSegment*> list = ChainToList(seg);
  for (auto it = list.rbegin(); it != list.rend(); ++it) delete *it;
}

// Deletes the tiny segments, so callers must go on with the result: seg if it survived, else the
// first survivor in list order, or null when all were tiny.
TQRSegment* TQRSegment::RemoveTinyFromChain(TQRSegment* seg) {
  std::vector<TQRSegment*> list = ChainToList(seg);
  bool segRemoved = false;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TQRSegment* s = *it;
    if (!s->IsTiny) continue;
    segRemoved = segRemoved || s == seg;
    s->Unlink();
    delete s;
    *it = nullptr;
  }
  if (!segRemoved) return seg;
  const auto first = std::find_if(list.begin(), list.end(), [](TQRSegment* s) { return s != nullptr; });
  return first == list.end() ? nullptr : *first;
}

void TQRSegment::ReverseChain(TQRSegment* seg) {
  for (TQRSegment* s : ChainToList(seg)) s->Reverse();
}

bool TQRSegment::IsClosedChain(TQRSegment* seg) {
  if (!seg) return false;
  TQRSegment* first = seg->GetChainFirst();
  // A lone unlinked segment is also its own first and last; the link tests tell it from a ring of
  // one.
  return first->Prev && first == seg->GetChainLast() && first->Next;
}

void TQRSegment::InsertChainAfter(TQRSegment* chain) {
  TQRSegment* first = chain->GetChainFirst();
  TQRSegment* last = chain->GetChainLast();
  // Saved before Next is overwritten: inserting X-Y after A in A-B gives A-X-Y-B.
  TQRSegment* oldNext = Next;
  Next = first;
  first->Prev = this;
  last->Next = oldNext;
  if (oldNext) oldNext->Prev = last;
}

void TQRSegment::InsertChainBefore(TQRSegment* chain) {
  TQRSegment* first = chain->GetChainFirst();
  TQRSegment* last = chain->GetChainLast();
  TQRSegment* oldPrev = Prev;
  Prev = last;
  last->Next = this;
  first->Prev = oldPrev;
  if (oldPrev) oldPrev->Next = first;
}

void TQRSegment::Unlink() {
  // In a ring of two, the remaining segment ends up linked to itself and stays closed.
  if (Prev) Prev->Next = Next;
  if (Next) Next->Prev = Prev;
  Next = Prev = nullptr;
}

}  // namespace zn
