// Angular order of weld segments that meet at one point: which of two pieces
// lies to the right, and the turn from an arriving piece to a leaving one.
#include <cmath>

#include "curves/weld/q_segment.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// pi as a single: the turn of a candidate that runs straight back.
constexpr float kStraightBack = 3.1415927f;

TPoint2D StartDir(const TQSegment* s) { return VecFromTo(s->StartPt, s->StartTangentPoint()); }

// Maps a decision on a stand-in back to the piece it stands for.
TQSegment* MapBack(const TQSegment* chosen, const TQSegment* standIn, TQSegment* original, TQSegment* other) {
  return chosen == standIn ? original : other;
}

}  // namespace

// For two straight pieces: B when B's end lies right of A's direction or on
// it. Curves weigh their bulges: a piece whose bulge swallows the other's
// end lies beyond it.
TQSegment* TQSegment::RightOf(TQSegment* a, TQSegment* b) {
  const double bA = a->BulgeArea();
  const double bB = b->BulgeArea();
  if (PtDistSqr(a->EndPt, b->EndPt) < 100) return a->AreaTerm() - b->AreaTerm() > 0 ? a : b;
  const double c = LineSide(a->StartPt, a->EndPt, b->EndPt);
  const double e = LineSide(b->StartPt, b->EndPt, a->EndPt);
  const bool hA = !a->IsLine && c * bA <= 0 && a->Implicit(b->EndPt) < 0;
  const bool hB = !b->IsLine && e * bB <= 0 && b->Implicit(a->EndPt) < 0;
  const bool left = c > 0;
  if (bA * bB >= 0) {
    if (bA >= 0 && bB >= 0) return (left && hB) || (!left && !hA) ? b : a;
    return (left && hA) || (!left && !hB) ? b : a;
  }
  if (!left) {
    if (bB >= 0) return b;
    if (!hB) return hA ? a : b;
    return a;
  }
  if (bA < 0) return hA || hB ? b : a;
  return a;
}

TQSegment* TQSegment::RightAtStart(TQSegment* a, TQSegment* b) {
  ZN_ASSERT(!a->Degenerate && !b->Degenerate && a->StartPt == b->StartPt);
  if (VecSameDirectionDeg(StartDir(a), StartDir(b), kSameDirDeg)) return RightOf(a, b);
  if (OppositeStart(a, b)) return nullptr;
  return PtOnLeft(a->StartPt, a->StartTangentPoint(), b->StartTangentPoint()) ? a : b;
}

// RightOf compares chords and bulges, which tells pieces apart that leave
// in nearly one direction; a long curved piece's chord can point far from
// its direction at the shared point, so clearly different directions are
// compared directly, as RightAtStart does.
TQSegment* TQSegment::RightAtEnd(TQSegment* a, TQSegment* b) {
  ZN_ASSERT(!a->Degenerate && !b->Degenerate);
  TQSegment ra = ReversedValue(*a);
  TQSegment rb = ReversedValue(*b);
  const TQSegment* right;
  if (VecSameDirectionDeg(StartDir(&ra), StartDir(&rb), kSameDirDeg) || OppositeStart(&ra, &rb))
    right = RightOf(&ra, &rb);
  else
    right = PtOnLeft(ra.StartPt, ra.StartTangentPoint(), rb.StartTangentPoint()) ? &ra : &rb;
  return right == &ra ? b : a;
}

TQSegment* TQSegment::RightOfEndAndStart(TQSegment* a, TQSegment* b) {
  TQSegment rb = ReversedValue(*b);
  rb.Degenerate = b->Degenerate;
  return MapBack(RightAtEnd(a, &rb), &rb, b, a);
}

TQSegment* TQSegment::RightOfStartAndEnd(TQSegment* a, TQSegment* b) {
  TQSegment rb = ReversedValue(*b);
  rb.Degenerate = b->Degenerate;
  const TQSegment* chosen = RightAtStart(a, &rb);
  return chosen ? MapBack(chosen, &rb, b, a) : nullptr;
}

bool TQSegment::OppositeStart(const TQSegment* a, const TQSegment* b) {
  const TPoint2D da = StartDir(a);
  return VecSameDirection({-da.X, -da.Y}, StartDir(b), kSameDirCosSqr);
}

TQSegment* TQSegment::WiderAtEnd(TQSegment* a, TQSegment* b, bool reverseB, const TPoint2D& ref,
                                 const TPoint2D& j) {
  TQSegment reversed = ReversedValue(*b);
  reversed.Degenerate = b->Degenerate;
  TQSegment* bb = reverseB ? &reversed : b;
  const TPoint2D baseA = a->EndTangentBase();
  const TPoint2D baseB = bb->EndTangentBase();
  if (VecSameDirectionDeg(VecFromTo(baseA, j), VecFromTo(baseB, j), kSameDirDeg))
    return MapBack(RightAtEnd(a, bb), bb, b, a);
  const TPoint2D refDir = VecFromTo(ref, j);
  const float angleA = VecAngleBetween(refDir, VecFromTo(j, baseA));
  const float angleB = VecAngleBetween(refDir, VecFromTo(j, baseB));
  ZN_ASSERT(angleA != angleB);
  return angleA > angleB ? a : b;
}

TQSegment* TQSegment::WiderAtStart(TQSegment* a, TQSegment* b, bool reverseB, const TPoint2D& j,
                                   const TPoint2D& ref) {
  TQSegment reversed = ReversedValue(*b);
  reversed.Degenerate = b->Degenerate;
  TQSegment* bb = reverseB ? &reversed : b;
  const TPoint2D dirA = VecFromTo(j, a->StartTangentPoint());
  const TPoint2D dirB = VecFromTo(j, bb->StartTangentPoint());
  if (VecSameDirectionDeg(dirA, dirB, kSameDirDeg)) return MapBack(RightOf(a, bb), bb, b, a);
  const TPoint2D refDir = VecFromTo(ref, j);
  const float angleA = VecAngleBetween(refDir, dirA);
  const float angleB = VecAngleBetween(refDir, dirB);
  ZN_ASSERT(angleA != angleB);
  return angleA < angleB ? a : b;
}

float TQSegment::TurnAngle(TQSegment* in, float step) {
  const TPoint2D back = VecScale(in->EndTangent(), -1);
  const float angle = VecAngleBetween(in->EndTangent(), StartDir(this));
  // A piece that leaves almost straight back turns right or left as it
  // lies beside the arriving one, not as the sign of a tiny angle says:
  // a line a unit off level and an arc leaving level from its end cross
  // within the junction's snapping distance, and the arc's bend decides
  // which lies outside. The window is the one within which candidates
  // count as turning alike (kSameTurn).
  if (VecSameDirectionDeg(back, StartDir(this), kSameDirDeg))
    return RightOfEndAndStart(in, this) == this ? -kStraightBack : kStraightBack;
  if (step == 0) return angle;
  return std::nearbyint(angle / step) * step;
}

}  // namespace zn::weld
