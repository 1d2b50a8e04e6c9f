// Repairs of the raw offset ring: consecutive pieces are made to meet by
// extending them to their tangent crossing, trimming them at their actual
// crossing or taking a short join line into its neighbour; and the choice of
// the untangled loops that form the offset outline.
#include <algorithm>
#include <cmath>

#include "curves/weld/curve_list.h"

namespace zn::weld {
namespace {

// Lengths below this are no lengths.
constexpr double kNoLength = 1e-20;

TPoint2D MidPoint(const TPoint2D& a, const TPoint2D& b) { return VecMix(a, b, 0.5f); }
double Lerp(double a, double b, double t) { return a + t * (b - a); }

void MoveEnd(TQSegment* s, const TPoint2D& p) { s->SetEnd(p.X, p.Y, 0); }
void MoveStart(TQSegment* s, const TPoint2D& p) { s->SetStart(p.X, p.Y, 0); }

// Trial crosses the normal line through At (At's tangent Tangent) within
// Tol of At.
bool MeetsNormalNear(const TQSegment& trial, const TPoint2D& at, const TPoint2D& tangent, float tol) {
  float distSqr = 0;
  TPoint2D crossing;
  return trial.NearestOnLine(at, VecAdd(at, VecPerp(tangent)), distSqr, crossing) >= 0 && distSqr <= tol * tol;
}

// The curve Stay-Ctl-Moved with its end Moved taken to To: Ctl becomes the
// fitted control point, unless the stretched curve crosses the normal at
// Moved (tangent there Tangent) further than Tol from Moved (false).
bool FitStretched(const TPoint2D& stay, TPoint2D& ctl, const TPoint2D& moved, const TPoint2D& to,
                  const TPoint2D& tangent, float tol) {
  const TPoint2D fitted = TQSegment::FitControl(stay, ctl, to, moved);
  if (!MeetsNormalNear(*TQSegment::CreateCurve(stay, 1, fitted, to), moved, tangent, tol)) return false;
  ctl = fitted;
  return true;
}

// Two lines that meet at Joint may become one from From to To: the joint
// lies within Tol of that line. Miter legs continue their neighbours; the
// straightened pieces of a small round join do not, and taking them in
// would tilt the neighbour into the offset distance.
bool Continues(const TPoint2D& from, const TPoint2D& to, const TPoint2D& joint, float tol) {
  return LineDistSqr(from, to, joint) <= tol * tol;
}

// A line of length Short beside a curve of length Long is short enough.
bool ShortBeside(double shortLen, double longLen, float ratio) {
  return shortLen + longLen >= kNoLength && shortLen <= ratio * longLen;
}

// Piece takes in Line, which meets it at Piece's start (AtStart) or end:
// that end moves to Line's far end when the stretched piece stays within
// Tol2 of the old joint.
bool TakeIn(TQSegment* piece, const TQSegment& line, bool atStart, float tol2, float ratio) {
  const TPoint2D far = atStart ? line.StartPt : line.EndPt;
  const TPoint2D joint = atStart ? piece->StartPt : piece->EndPt;
  const TPoint2D fixed = atStart ? piece->EndPt : piece->StartPt;
  if (piece->IsLine) {
    if (!Continues(far, fixed, joint, tol2)) return false;
  } else {
    if (!ShortBeside(VecLength(VecFromTo(line.StartPt, line.EndPt)), piece->ArcLength(1), ratio)) return false;
    TPoint2D ctl = piece->CtrlPt;
    if (!FitStretched(fixed, ctl, joint, far, atStart ? piece->StartTangent() : piece->EndTangent(), tol2))
      return false;
    piece->CtrlPt = ctl;
  }
  if (atStart)
    MoveStart(piece, far);
  else
    MoveEnd(piece, far);
  return true;
}

}  // namespace

void TCurveList::ExtendToMeet(TQSegment* p, TQSegment* n) {
  if (p->Tag == kOffsetBridge) {
    MoveEnd(p, n->StartPt);
    return;
  }
  if (n->Tag == kOffsetBridge) {
    MoveStart(n, p->EndPt);
    return;
  }
  const TPoint2D base = p->EndTangentBase();
  const TPoint2D aim = n->StartTangentPoint();
  double t, u;
  TPoint2D x = MidPoint(p->EndPt, n->StartPt);
  if (LinesIntersectParamsD(base, p->EndPt, n->StartPt, aim, t, u))
    x = {static_cast<float>((Lerp(base.X, p->EndPt.X, t) + Lerp(n->StartPt.X, aim.X, u)) / 2),
         static_cast<float>((Lerp(base.Y, p->EndPt.Y, t) + Lerp(n->StartPt.Y, aim.Y, u)) / 2)};
  if (!p->IsLine) p->CtrlPt = TQSegment::FitControl(p->StartPt, p->CtrlPt, x, p->EndPt);
  if (!n->IsLine) n->CtrlPt = TQSegment::FitControl(n->EndPt, n->CtrlPt, x, n->StartPt);
  MoveEnd(p, x);
  MoveStart(n, x);
}

bool TCurveList::TrimCrossing(TQSegment* p, TQSegment* n) {
  TIntersectionList crossings;
  p->Intersect(*n, crossings);
  if (crossings.empty()) return false;
  // A line and a curve come back with the curve as SegA.
  for (TIntersectionPt& crossing : crossings) crossing.MakeFirst(p);
  const TIntersectionPt& first =
      *std::min_element(crossings.begin(), crossings.end(),
                        [](const TIntersectionPt& a, const TIntersectionPt& b) { return a.ParamA < b.ParamA; });
  const TPoint2D x = MidPoint(p->PointAt(first.ParamA), n->PointAt(first.ParamB));
  // The controls of the sub-pieces [0, ParamA] of P and [ParamB, 1] of N.
  if (!p->IsLine) p->CtrlPt = VecMix(p->StartPt, p->CtrlPt, first.ParamA);
  if (!n->IsLine) n->CtrlPt = VecMix(n->CtrlPt, n->EndPt, first.ParamB);
  MoveEnd(p, x);
  MoveStart(n, x);
  p->Tag = kOffsetSourcePiece;
  n->Tag = kOffsetSourcePiece;
  if (p->Degenerate) {
    MoveStart(n, p->StartPt);
    p->Tag = kOffsetBridge;
  }
  if (n->Degenerate) {
    MoveEnd(p, n->EndPt);
    n->Tag = kOffsetBridge;
  }
  return true;
}

bool TCurveList::AbsorbBackward(TQSegment* p, TQSegment* n, float tol2, float ratio) {
  return p->IsLine && TakeIn(n, *p, true, tol2, ratio);
}

bool TCurveList::AbsorbForward(TQSegment* p, TQSegment* n, float tol2, float ratio) {
  return n->IsLine && TakeIn(p, *n, false, tol2, ratio);
}

void TCurveList::KeepLevel(int32_t level, float minArea) {
  TQSegment* first = nullptr;
  std::vector<bool> keep(Contours.size());
  for (size_t i = Contours.size(); i-- > 0;) {
    TCurveContour& c = *Contours[i];
    keep[i] = c.GetClass() == level && !c.AllRemovable && std::fabs(c.GetArea()) >= minArea && c.GetSegmentCount() > 1;
    c.SetTags(keep[i] ? kOffsetSourcePiece : kOffsetBridge);
    if (keep[i] && !first) first = c.Segments.front();
  }
  std::vector<std::unique_ptr<TCurveContour>> kept;
  for (size_t i = 0; i < Contours.size(); ++i)
    if (keep[i]) kept.push_back(std::move(Contours[i]));
  Contours = std::move(kept);
  for (auto& s : Segments)
    if (s->Tag == kOffsetBridge) s->Group = kMarkedForDeletion;
  DeleteMarked(kMarkedForDeletion);
  for (size_t i = 0; i < Contours.size(); ++i) {
    Contours[i]->Index = static_cast<int32_t>(i);
    for (TQSegment* s : Contours[i]->Segments) s->Group = Contours[i]->Index;
  }
  ChainFirst = first;
  ChainLast = first ? first->Prev : nullptr;
}

}  // namespace zn::weld
