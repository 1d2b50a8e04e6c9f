// Cutting a weld segment into pieces at its crossings.
#include "curves/weld/q_segment.h"

#include <algorithm>

#include "curves/weld/segment_pool.h"

namespace zn::weld {

void* TQSegment::TCuts::operator new(size_t size) { return TSegmentPool::AllocateCuts(size); }

void TQSegment::TCuts::operator delete(void* p, size_t size) { TSegmentPool::FreeCuts(p, size); }

// Held fills first and More takes the overflow, while Count covers both, so reading Held and then
// More gives back the order of the cuts.
void TQSegment::TCuts::Add(TQSegmentPtr piece) {
  if (Count < kHeld)
    Held[Count] = std::move(piece);
  else
    More.push_back(std::move(piece));
  ++Count;
}

// Cuts must come in ascending T, since each new piece runs from the end of the last one to P. The
// piece that ends at P is returned: for T = 0 the ring predecessor, for T = 1 on an uncut segment
// the segment itself, and for a repeated T the last piece again.
TQSegment* TQSegment::SplitOff(const TPoint2D& p, float t) {
  TQSegment* last = LastPiece();
  if (t == 0) return Prev;
  if (t == 1 && !last) return this;
  if (last && t == last->SplitParam) return last;

  const TPoint2D from = last ? last->EndPt : StartPt;
  const float t0 = last ? last->SplitParam : 0.0f;
  TQSegmentPtr piece;
  if (IsLine) {
    piece = CreateLine(from, 1, p);
  } else {
    // The control point through the arc's middle; construction straightens
    // the piece only while that middle lies within 64 units of the chord.
    const TPoint2D m = PointAt((t0 + t) / 2);
    // Solves the quadratic's midpoint for its control point: from (0, 0) to (100, 0) through M =
    // (50, 20) gives (50, 40).
    const TPoint2D ctrl{static_cast<float>(2.0 * m.X - (static_cast<double>(from.X) + p.X) / 2),
                        static_cast<float>(2.0 * m.Y - (static_cast<double>(from.Y) + p.Y) / 2)};
    piece = CreateCurve(from, 1, ctrl, p);
  }
  piece->SplitParam = t;
  piece->Group = Group;
  piece->Tag = Tag;
  if (last) {
    last->Next = piece.get();
    piece->Prev = last;
  } else {
    piece->Prev = Prev;
    cuts_ = std::make_unique<TCuts>();
  }
  // The ring neighbours are not relinked here; their links still lead to the uncut segment.
  piece->Next = Next;
  TQSegment* added = piece.get();
  cuts_->Add(std::move(piece));
  return added;
}

void TQSegment::TakePieces(std::vector<TQSegmentPtr>& dest) {
  if (!cuts_) return;
  for (size_t k = 0; k < std::min(cuts_->Count, TCuts::kHeld); ++k) dest.push_back(std::move(cuts_->Held[k]));
  for (TQSegmentPtr& piece : cuts_->More) dest.push_back(std::move(piece));
  cuts_.reset();
}

}  // namespace zn::weld
