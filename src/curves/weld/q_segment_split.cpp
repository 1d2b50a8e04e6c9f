// Cutting a weld segment into pieces at its crossings.
#include "curves/weld/q_segment.h"

namespace zn::weld {

TQSegment* TQSegment::SplitOff(const TPoint2D& p, float t) {
  if (t == 0) return Prev;
  if (t == 1 && !LastPiece) return this;
  if (LastPiece && t == LastPiece->SplitParam) return LastPiece;

  const TPoint2D from = LastPiece ? LastPiece->EndPt : StartPt;
  const float t0 = LastPiece ? LastPiece->SplitParam : 0.0f;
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
  piece->Parent = this;
  piece->Group = Group;
  piece->Tag = Tag;
  if (LastPiece) {
    LastPiece->Next = piece.get();
    piece->Prev = LastPiece;
  } else {
    piece->Prev = Prev;
    FirstPiece = piece.get();
  }
  piece->Next = Next;
  LastPiece = piece.get();
  pieces_.push_back(std::move(piece));
  return LastPiece;
}

std::vector<TQSegmentPtr> TQSegment::TakePieces() { return std::move(pieces_); }

}  // namespace zn::weld
