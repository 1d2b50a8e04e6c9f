#include "curves/edit/segment_chains.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace zn {
namespace {

void Link(TQRSegment* a, TQRSegment* b) {
  a->Next = b;
  b->Prev = a;
}

// The two ends of a run of segments that is linked as a whole.
struct TPiece {
  TQRSegment* First = nullptr;
  TQRSegment* Last = nullptr;
};

// All of the open chain holding Seg; nothing for null.
TPiece WholeChain(TQRSegment* seg) { return seg ? TPiece{seg->GetChainFirst(), seg->GetChainLast()} : TPiece{}; }

// Only this segment's ends are relinked (it may stay linked to others).
TPiece Single(TQRSegment* seg) { return {seg, seg}; }

// Links the pieces one after another (empty ones skipped), and the last
// back to the first when Ring; the first segment.
TQRSegment* LinkPieces(std::initializer_list<TPiece> pieces, bool ring) {
  TQRSegment* first = nullptr;
  TQRSegment* last = nullptr;
  for (const TPiece& piece : pieces) {
    if (!piece.First) continue;
    if (last)
      Link(last, piece.First);
    else
      first = piece.First;
    last = piece.Last;
  }
  if (ring && first) Link(last, first);
  return first;
}

}  // namespace

TQRSegment* LinkSegments(const std::vector<TQRSegment*>& segs) {
  TQRSegment* prev = nullptr;
  for (TQRSegment* seg : segs) {
    seg->Prev = prev;
    seg->Next = nullptr;
    if (prev) prev->Next = seg;
    prev = seg;
  }
  return segs.empty() ? nullptr : segs.front();
}

TQRSegment* JoinChains(TQRSegment* a, TQRSegment* b) { return LinkPieces({WholeChain(a), WholeChain(b)}, false); }

void ReverseTaggedChain(TQRSegment* chain) {
  for (TQRSegment* seg : TQRSegment::ChainToList(chain)) {
    // Set up with tolerance 0 so that the segment keeps its own tiny flag.
    const bool tiny = seg->IsTiny;
    if (seg->IsLine)
      seg->SetLine(seg->EndPt, seg->StartPt, 0);
    else
      seg->SetConic(seg->EndPt, seg->CtrlPt, seg->StartPt, 0, seg->Weight);
    seg->IsTiny = tiny;
    std::swap(seg->Next, seg->Prev);
    std::swap(seg->StartTag, seg->EndTag);
  }
}

void MoveSegmentEnd(TQRSegment& seg, bool atStart, const TPoint2D& pt) {
  const TPoint2D start = atStart ? pt : seg.StartPt;
  const TPoint2D end = atStart ? seg.EndPt : pt;
  if (seg.IsLine)
    seg.SetLine(start, end, 0);
  else
    seg.SetConic(start, seg.CtrlPt, end, 0, seg.Weight);
}

namespace {

// Puts Part in the place of Seg, which is freed.
TQRSegment* ReplaceSegment(TQRSegment* seg, TQRSegmentPtr part) {
  TQRSegment* piece = part.release();
  piece->Prev = seg->Prev;
  piece->Next = seg->Next;
  if (piece->Prev) piece->Prev->Next = piece;
  if (piece->Next) piece->Next->Prev = piece;
  delete seg;
  return piece;
}

// Frees Seg, answering its neighbour on the other side (Forward: Next).
TQRSegment* DropSegment(TQRSegment* seg, bool forward) {
  TQRSegment* rest = forward ? seg->Next : seg->Prev;
  seg->Unlink();
  delete seg;
  return rest;
}

}  // namespace

TQRSegment* KeepAfterPosition(TQRSegment* chain, float p) {
  TQRSegment* seg = chain ? chain->GetChainFirst() : nullptr;
  while (seg && p - static_cast<float>(seg->PosTag) >= 1) seg = DropSegment(seg, true);
  if (!seg) return nullptr;
  const float d = p - static_cast<float>(seg->PosTag);
  if (d > 0) seg = ReplaceSegment(seg, seg->MakeSubSegment(d, 1, kSubSegmentTol));
  return seg;
}

TQRSegment* KeepBeforePosition(TQRSegment* chain, float p) {
  TQRSegment* seg = chain ? chain->GetChainLast() : nullptr;
  while (seg && p - static_cast<float>(seg->PosTag) <= 0) seg = DropSegment(seg, false);
  if (!seg) return nullptr;
  const float d = p - static_cast<float>(seg->PosTag);
  if (d < 1) seg = ReplaceSegment(seg, seg->MakeSubSegment(0, d, kSubSegmentTol));
  return seg;
}

bool FindChainPositions(TQRSegment* chain, float fromPos, float toPos, TChainPosition& from, TChainPosition& to) {
  bool hasFrom = false, hasTo = false;
  for (TQRSegment* seg : TQRSegment::ChainToList(chain)) {
    if (seg->PosTag < 0) continue;
    const auto tag = static_cast<float>(seg->PosTag);
    if (fromPos - tag >= 0 && fromPos - tag <= 1) {
      from = {seg, fromPos - tag};
      hasFrom = true;
    }
    if (toPos - tag >= 0 && toPos - tag <= 1) {
      to = {seg, toPos - tag};
      hasTo = true;
    }
    if (hasFrom && hasTo) return true;
  }
  return false;
}

bool ChainReaches(TQRSegment* s, TQRSegment* e) {
  for (TQRSegment* x = s; x; x = x->Next) {
    if (x == e) return true;
    if (x->Next == s) break;
  }
  return false;
}

TQRSegment* SpliceRange(TQRSegment* chain, const TChainPosition& from, const TChainPosition& to,
                        TQRSegment* connector) {
  TQRSegment* s = from.Seg;
  TQRSegment* e = to.Seg;
  if (s == e && from.T > to.T) {
    // The forward run wraps around everything but the piece between them.
    TQRSegment* kept = s->MakeSubSegment(to.T, from.T, kSubSegmentTol).release();
    TQRSegment::FreeChain(chain);
    return LinkPieces({Single(kept), WholeChain(connector)}, true);
  }
  if (!ChainReaches(s, e)) return nullptr;
  TQRSegment* oldFirst = chain->GetChainFirst();
  TQRSegment* before = s->MakeSubSegment(0, from.T, kSubSegmentTol).release();
  TQRSegment* after = e->MakeSubSegment(to.T, 1, kSubSegmentTol).release();
  const bool wholeRing = s->Prev == e && e->Next == s;
  TQRSegment* prev = s->Prev;
  TQRSegment* next = e->Next;
  std::vector<TQRSegment*> run;
  for (TQRSegment* x = s;; x = x->Next) {
    run.push_back(x);
    if (x == e) break;
  }
  const bool firstSurvives = std::find(run.begin(), run.end(), oldFirst) == run.end();
  for (TQRSegment* x : run) delete x;
  // In a ring Prev and Next stay linked the other way round, so the pieces
  // close it again.
  const TPiece middle = WholeChain(connector);
  if (wholeRing) {
    LinkPieces({Single(before), middle, Single(after)}, true);
  } else {
    if (prev) prev->Next = nullptr;
    if (next) next->Prev = nullptr;
    LinkPieces({Single(prev), Single(before), middle, Single(after), Single(next)}, false);
  }
  return firstSurvives ? oldFirst : after;
}

}  // namespace zn
