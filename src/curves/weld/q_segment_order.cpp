// Angular order of weld segments that meet at one point: which of two pieces
// lies to the right, and the turn from an arriving piece to a leaving one.
#include <cmath>
#include <cstdint>

#include "curves/weld/q_segment.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

// pi as a single: the turn of a candidate that runs straight back.
constexpr float kStraightBack = 3.1415927f;
// Pieces whose far ends lie closer than this (squared, 10 units) are near
// copies of each other.
constexpr float kNearCopyDistSqr = 100.0f;
// Near copies are followed along their rings for at most this many pieces.
constexpr int32_t kMaxNearCopyRun = 64;

TPoint2D StartDir(const TQSegment* s) { return VecFromTo(s->StartPt, s->StartTangentPoint()); }

// Maps a decision on a stand-in back to the piece it stands for.
TQSegment* MapBack(const TQSegment* chosen, const TQSegment* standIn, TQSegment* original, TQSegment* other) {
  return chosen == standIn ? original : other;
}

// A ring's piece as it leaves a point: forward from its start, or backward
// from its end. The ordering works on reversed stand-ins; a run keeps the
// linked piece, so that a near copy can be followed along its ring.
struct TRun {
  TQSegment* Piece;
  bool Backward;
};

TRun Forward(TQSegment* s) { return {s, false}; }
TRun Backward(TQSegment* s) { return {s, true}; }
TPoint2D RunStart(const TRun& r) { return r.Backward ? r.Piece->EndPt : r.Piece->StartPt; }
TPoint2D RunEnd(const TRun& r) { return r.Backward ? r.Piece->StartPt : r.Piece->EndPt; }

// The next solid piece along the ring in the run's direction; null when the
// ring ends.
TRun NextOnRing(const TRun& r) {
  TQSegment* next = r.Backward ? (r.Piece->Prev ? TQSegment::SolidBackward(r.Piece->Prev) : nullptr)
                               : (r.Piece->Next ? TQSegment::SolidForward(r.Piece->Next) : nullptr);
  return {next, r.Backward};
}

// Six times the signed area that a path of pieces sweeps about an origin,
// summed exactly in whole work units, so that neither the path's place in
// the square nor rounding can tip the sign of a sliver between two paths.
class TPathArea {
 public:
  TPathArea(const TPoint2D& origin, const TPoint2D& first)
      : x0_(Whole(origin.X)), y0_(Whole(origin.Y)), lastX_(Whole(first.X) - x0_), lastY_(Whole(first.Y) - y0_) {}

  // Straight on to P.
  void LineTo(const TPoint2D& p) {
    const int64_t x = Whole(p.X) - x0_, y = Whole(p.Y) - y0_;
    sum_ += 3 * (lastX_ * y - lastY_ * x);
    lastX_ = x;
    lastY_ = y;
  }
  // On along the run's piece (from a gap, if any, straight to its start).
  void Along(const TRun& r) {
    const TQSegment& s = *r.Piece;
    LineTo(RunStart(r));
    if (!s.IsLine) {
      const int64_t cx = Whole(s.CtrlPt.X) - Whole(s.StartPt.X), cy = Whole(s.CtrlPt.Y) - Whole(s.StartPt.Y);
      const int64_t ex = Whole(s.EndPt.X) - Whole(s.StartPt.X), ey = Whole(s.EndPt.Y) - Whole(s.StartPt.Y);
      const int64_t bulge = 2 * (cx * ey - cy * ex);
      sum_ += r.Backward ? -bulge : bulge;
    }
    LineTo(RunEnd(r));
  }
  int64_t Sum() const { return sum_; }
  // The sum closed by a step from this path's end to Other's end: with
  // Other's sum taken off, the closed loop out along this path and back
  // along the other, when both leave the origin.
  int64_t ClosedAgainst(const TPathArea& other) const {
    return sum_ - other.sum_ + 3 * (lastX_ * other.lastY_ - lastY_ * other.lastX_);
  }

 private:
  static int64_t Whole(float v) { return std::llround(v); }

  int64_t x0_, y0_, lastX_, lastY_;
  int64_t sum_ = 0;
};

// Of two near copies leaving one point, whether A lies right of B: the
// rings are followed while their pieces stay near copies, up to where they
// meet again, and the sliver between them, out along A's run, across to the
// end of B's and back along B's, turns counter-clockwise when A lies right.
// Its area does not depend on which end of the sliver the two are compared
// from, so the decisions at both ends of a stretch where two rings run
// almost together agree, as a stretch with no crossing needs; the sliver
// of one pair of pieces alone, or their area terms about the origin, can
// tell the two ends apart and leave a crossing that no junction records.
bool NearCopyLiesRight(TRun a, TRun b) {
  const TPoint2D start = RunStart(a);
  const TQSegment* firstA = a.Piece;
  TPathArea pathA(start, start);
  TPathArea pathB(start, start);
  for (int32_t k = 1;; ++k) {
    pathA.Along(a);
    pathB.Along(b);
    if (RunEnd(a) == RunEnd(b) || k == kMaxNearCopyRun) break;
    const TRun nextA = NextOnRing(a);
    const TRun nextB = NextOnRing(b);
    if (!nextA.Piece || !nextB.Piece || nextA.Piece == firstA || nextA.Piece == nextB.Piece ||
        PtDistSqr(RunEnd(nextA), RunEnd(nextB)) >= kNearCopyDistSqr)
      break;
    a = nextA;
    b = nextB;
  }
  return pathA.ClosedAgainst(pathB) > 0;
}

// For two straight pieces: A when B's end lies left of A's direction. Curves
// weigh their bulges: a piece whose bulge swallows the other's end lies
// beyond it. Near copies are told apart by the sliver between them.
bool LiesRight(const TQSegment& a, const TQSegment& b, const TRun& runA, const TRun& runB) {
  if (PtDistSqr(a.EndPt, b.EndPt) < kNearCopyDistSqr) return NearCopyLiesRight(runA, runB);
  const double bA = a.BulgeArea();
  const double bB = b.BulgeArea();
  const double c = LineSide(a.StartPt, a.EndPt, b.EndPt);
  const double e = LineSide(b.StartPt, b.EndPt, a.EndPt);
  const bool hA = !a.IsLine && c * bA <= 0 && a.Implicit(b.EndPt) < 0;
  const bool hB = !b.IsLine && e * bB <= 0 && b.Implicit(a.EndPt) < 0;
  const bool left = c > 0;
  if (bA * bB >= 0) {
    if (bA >= 0 && bB >= 0) return !((left && hB) || (!left && !hA));
    return !((left && hA) || (!left && !hB));
  }
  if (!left) {
    if (bB >= 0) return false;
    if (!hB) return hA;
    return true;
  }
  if (bA < 0) return !(hA || hB);
  return true;
}

// Of two pieces leaving one point (A and B as they leave, RunA and RunB the
// ring pieces they stand for): RightOf within 5 degrees, else the one
// further right. Null when B leaves exactly opposite to A.
const TQSegment* StartsRight(const TQSegment& a, const TQSegment& b, const TRun& runA, const TRun& runB) {
  ZN_ASSERT(!a.Degenerate && !b.Degenerate && a.StartPt == b.StartPt);
  if (VecSameDirectionDeg(StartDir(&a), StartDir(&b), kSameDirDeg)) return LiesRight(a, b, runA, runB) ? &a : &b;
  if (TQSegment::OppositeStart(&a, &b)) return nullptr;
  return PtOnLeft(a.StartPt, a.StartTangentPoint(), b.StartTangentPoint()) ? &a : &b;
}

// Of two pieces arriving at one point, given reversed as RA and RB: whether
// A lies right as the pieces arrive. LiesRight compares chords and bulges,
// which tells pieces apart that leave in nearly one direction; a long
// curved piece's chord can point far from its direction at the shared
// point, so clearly different directions are compared directly.
bool ArrivesRight(const TQSegment& ra, const TQSegment& rb, const TRun& runA, const TRun& runB) {
  if (VecSameDirectionDeg(StartDir(&ra), StartDir(&rb), kSameDirDeg) || TQSegment::OppositeStart(&ra, &rb))
    return !LiesRight(ra, rb, runA, runB);
  return !PtOnLeft(ra.StartPt, ra.StartTangentPoint(), rb.StartTangentPoint());
}

}  // namespace

TQSegment* TQSegment::RightOf(TQSegment* a, TQSegment* b) {
  return LiesRight(*a, *b, Forward(a), Forward(b)) ? a : b;
}

TQSegment* TQSegment::RightAtStart(TQSegment* a, TQSegment* b) {
  const TQSegment* right = StartsRight(*a, *b, Forward(a), Forward(b));
  return right ? MapBack(right, a, a, b) : nullptr;
}

TQSegment* TQSegment::RightAtEnd(TQSegment* a, TQSegment* b) {
  ZN_ASSERT(!a->Degenerate && !b->Degenerate);
  return ArrivesRight(ReversedValue(*a), ReversedValue(*b), Backward(a), Backward(b)) ? a : b;
}

TQSegment* TQSegment::RightOfEndAndStart(TQSegment* a, TQSegment* b) {
  ZN_ASSERT(!a->Degenerate && !b->Degenerate);
  return ArrivesRight(ReversedValue(*a), *b, Backward(a), Forward(b)) ? a : b;
}

TQSegment* TQSegment::RightOfStartAndEnd(TQSegment* a, TQSegment* b) {
  TQSegment rb = ReversedValue(*b);
  rb.Degenerate = b->Degenerate;
  const TQSegment* right = StartsRight(*a, rb, Forward(a), Backward(b));
  return right ? MapBack(right, a, a, b) : nullptr;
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
  if (VecSameDirectionDeg(VecFromTo(baseA, j), VecFromTo(baseB, j), kSameDirDeg)) {
    ZN_ASSERT(!a->Degenerate && !b->Degenerate);
    const TRun runB = reverseB ? Forward(b) : Backward(b);
    return ArrivesRight(ReversedValue(*a), reverseB ? *b : reversed, Backward(a), runB) ? a : b;
  }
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
  if (VecSameDirectionDeg(dirA, dirB, kSameDirDeg))
    return LiesRight(*a, *bb, Forward(a), reverseB ? Backward(b) : Forward(b)) ? a : b;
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
