// Cutting a weld segment into pieces at its crossings.
#include "curves/weld/q_segment.h"

namespace zn::weld {
namespace {

// Pieces a segment's list of cut pieces makes room for at its first cut.
constexpr size_t kTypicalCuts = 4;

}  // namespace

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
    cuts_ = std::make_unique<std::vector<TQSegmentPtr>>();
    // A cut segment comes apart in two pieces at least, mostly in few.
    cuts_->reserve(kTypicalCuts);
  }
  piece->Next = Next;
  cuts_->push_back(std::move(piece));
  return cuts_->back().get();
}

std::vector<TQSegmentPtr> TQSegment::TakePieces() {
  if (!cuts_) return {};
  std::vector<TQSegmentPtr> pieces = std::move(*cuts_);
  cuts_.reset();
  return pieces;
}

}  // namespace zn::weld
