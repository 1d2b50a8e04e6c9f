#include "geometry/outline/seg_list.h"
#include "geometry/outline/grid_units.h"

#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"
#include "geometry/segment/conic_merge.h"
#include "geometry/segment/corner_joins.h"

namespace zn {
namespace {

// Below this turn two pieces continue each other.
constexpr float kStraightTurn = 0.01f;
// A merged conic is checked at this many points of the conic it replaces.
constexpr int32_t kFitSamples = 6;
// A gap is closed at the meeting point of the tangents only while that lies
// within this many gap widths of both ends (corners of up to about 166
// degrees): nearly parallel tangents of pieces that end apart meet far off,
// and reaching there would draw a spike.
constexpr double kMaxGapReach = 4;

// Sets Dst up as Src (or Src run backwards), tolerance 1.
void SetFrom(TQRSegment& dst, const TQRSegment& src, bool reversed) {
  const TPoint2D start = reversed ? src.EndPt : src.StartPt;
  const TPoint2D end = reversed ? src.StartPt : src.EndPt;
  if (src.IsLine)
    dst.SetLine(start, end, kGridTol);
  else
    dst.SetConic(start, src.CtrlPt, end, kGridTol, src.Weight);
}

// Whether Candidate passes within Tol of Conic at the parameters
// T0 + (1 - T0) i / 6, i = 1..6.
bool FitsTail(const TQRSegment& candidate, const TQRSegment& conic, float t0, float tol) {
  TPoint2D pts[kFitSamples];
  for (int32_t i = 1; i <= kFitSamples; ++i)
    pts[i - 1] = conic.PointAt(t0 + (1 - t0) * static_cast<float>(i) / kFitSamples);
  return candidate.FitsPoints(pts, tol);
}

// Extends S beyond its end (AtEnd) or before its start to X along its
// tangent there. A conic is refitted to keep the area it covers; where that
// fit strays more than Tol from S (a heavy conic's area hardly fixes its
// bend), S keeps its control point and weight and only the end moves, which
// shifts no point of it farther than the end moves.
void ExtendTo(TQRSegment& s, const TPoint2D& x, bool atEnd, float tol) {
  if (s.IsLine) {
    if (atEnd)
      s.SetLine(s.StartPt, x, kGridTol);
    else
      s.SetLine(x, s.EndPt, kGridTol);
    return;
  }
  float w = s.Weight;
  TPoint2D ctrl;
  if (atEnd)
    ExtendConicToPoint(s.StartPt, s.CtrlPt, s.EndPt, x, w, ctrl);
  else
    ExtendConicToPoint(s.EndPt, s.CtrlPt, s.StartPt, x, w, ctrl);
  const TPoint2D start = atEnd ? s.StartPt : x;
  const TPoint2D end = atEnd ? x : s.EndPt;
  if (!FitsTail(*TQRSegment::CreateConic(start, ctrl, end, kGridTol, w), s, 0, tol)) {
    ctrl = s.CtrlPt;
    w = s.Weight;
  }
  s.SetConic(start, ctrl, end, kGridTol, w);
}

// The outcome of fitting the conic S, extended beyond its end, through X.
struct TConicExtension {
  // One conic from S's start to X replaces S and the line.
  TQRSegmentPtr Merged;
  // Else, when set: S ends at the fit's parameter (Head) and a conic from
  // there to X (Tail) replaces the rest of S and the line.
  TQRSegmentPtr Head;
  TQRSegmentPtr Tail;
};

// Refits S to end at X keeping its start tangent; S must be a conic.
TConicExtension ExtendConicThrough(const TQRSegment& s, const TPoint2D& x, float tol) {
  TConicExtension result;
  float w = s.Weight, t0 = 0;
  TPoint2D ctrl;
  FitConicByShoulder(s.StartPt, s.CtrlPt, s.EndPt, x, w, t0, ctrl);
  TQRSegmentPtr whole = TQRSegment::CreateConic(s.StartPt, ctrl, x, kGridTol, w);
  if (FitsTail(*whole, s, 0, tol)) {
    result.Merged = std::move(whole);
    return result;
  }
  // Without a parameter inside the conic there is nothing to split at.
  if (!(t0 > 0 && t0 < 1)) return result;
  TQRSegmentPtr head, rest;
  s.SplitAt(head, rest, t0, kGridTol);
  float restW = rest->Weight, restT = 0;
  TPoint2D restCtrl;
  FitConicByShoulder(rest->StartPt, rest->CtrlPt, rest->EndPt, x, restW, restT, restCtrl);
  TQRSegmentPtr tail = TQRSegment::CreateConic(rest->StartPt, restCtrl, x, kGridTol, restW);
  if (FitsTail(*tail, s, t0, tol)) {
    result.Head = std::move(head);
    result.Tail = std::move(tail);
  }
  return result;
}

// Sets Conic and Line up as Fit found (run backwards when Reversed); True
// when one conic replaces both.
bool TakeExtension(TQRSegment& conic, TQRSegment& line, const TConicExtension& fit, bool reversed) {
  if (fit.Merged) {
    SetFrom(conic, *fit.Merged, reversed);
    return true;
  }
  if (fit.Head) {
    SetFrom(conic, *fit.Head, reversed);
    SetFrom(line, *fit.Tail, reversed);
  }
  return false;
}

}  // namespace

void TSegList::Append(TQRSegmentPtr s) {
  ZN_ASSERT(!s->IsTiny);
  TQRSegment* seg = s.get();
  if (Last) {
    Last->Next = seg;
    seg->Prev = Last;
  } else {
    First = seg;
  }
  Items.push_back(std::move(s));
  Last = seg;
}

void TSegList::CloseChain() {
  if (First) {
    Last->Next = First;
    First->Prev = Last;
  }
  First = Last = nullptr;
}

void TSegList::Purge() {
  for (TQRSegmentPtr& s : Items)
    if (s->IsTiny) {
      if (First == s.get()) First = s->Next;
      if (Last == s.get()) Last = s->Prev;
      s->Unlink();
      s.reset();
    }
  std::erase(Items, nullptr);
}

int32_t TSegList::ClassifyJoint(float turn, float dist, float tol, float minAngle) {
  if (std::fabs(turn) < kStraightTurn) return kJointStraight;
  if (turn * dist < 0) return kJointOverlap;
  if (std::fabs(turn) >= minAngle && std::fabs(turn * dist) >= tol) return kJointBuildJoin;
  return kJointSmallGap;
}

TQRSegmentList TSegList::BuildJoin(const TPoint2D& corner, const TPoint2D& p1, const TPoint2D& p2,
                                   const TPoint2D& t1, const TPoint2D& t2, float turn, float dist, float tol,
                                   float limit, float roundLimit, uint8_t kind) {
  switch (kind) {
    case kJoinFacet:
      return MakeFacetJoin(p1, p2, t1, t2, turn, dist, kGridTol);
    case kJoinRound:
      // The arc starts in the direction of the incoming offset normal.
      return MakeRoundJoin(corner, p1, p2, turn, ArcDirOfNormal(t1), dist, kGridTol);
    case kJoinClippedMiter:
      return MakeClippedMiterJoin(p1, p2, t1, t2, turn, dist, tol, limit, kGridTol);
    case kJoinRounded:
      return MakeRoundedJoin(p1, p2, t1, t2, turn, dist, tol, limit, kGridTol);
    default:
      return MakeMiterJoin(p1, p2, t1, t2, turn, dist, tol, limit, roundLimit, kGridTol);
  }
}

bool TSegList::TrimAtCrossing(TQRSegment& s, TQRSegment& n) {
  TIntersectionList crossings = s.Intersect(n, true);
  const TIntersectionPt* best = nullptr;
  for (int32_t i = 0; i < crossings.Count(); ++i) {
    TIntersectionPt& c = crossings[i];
    c.OrientTo(&s);
    if (!best || c.TA < best->TA) best = &c;
  }
  if (!best) return false;
  const float ts = best->TA, tn = best->TB;
  const TPoint2D x = Mid(s.PointAt(ts), n.PointAt(tn));
  if (s.IsLine) {
    s.SetLine(s.StartPt, x, kGridTol);
  } else {
    const TQRSegmentPtr head = s.MakeSubSegment(0, ts, kGridTol);
    s.SetConic(s.StartPt, head->CtrlPt, x, kGridTol, head->Weight);
  }
  if (n.IsLine) {
    n.SetLine(x, n.EndPt, kGridTol);
  } else {
    const TQRSegmentPtr tail = n.MakeSubSegment(tn, 1, kGridTol);
    n.SetConic(x, tail->CtrlPt, n.EndPt, kGridTol, tail->Weight);
  }
  s.Marker = 0;
  n.Marker = 0;
  if (s.IsTiny) {
    n.MoveStart(s.StartPt.X, s.StartPt.Y, 0);
    s.Marker = -1;
  }
  if (n.IsTiny) {
    s.MoveEnd(n.EndPt.X, n.EndPt.Y, 0);
    n.Marker = -1;
  }
  return true;
}

void TSegList::CloseGap(TQRSegment& s, TQRSegment& n, float tol) {
  if (s.Marker == -1) {
    s.MoveEnd(n.StartPt.X, n.StartPt.Y, 0);
    return;
  }
  if (n.Marker == -1) {
    n.MoveStart(s.EndPt.X, s.EndPt.Y, 0);
    return;
  }
  const TPoint2D x = GapMeetingPoint(s.GetEndTangentBase(), s.EndPt, n.StartPt, n.GetStartTangentTarget());
  ExtendTo(s, x, true, tol);
  ExtendTo(n, x, false, tol);
}

TPoint2D TSegList::GapMeetingPoint(const TPoint2D& base, const TPoint2D& end, const TPoint2D& start,
                                   const TPoint2D& target) {
  double ts, tn;
  if (LinesIntersectParamsD(base, end, start, target, ts, tn)) {
    const TPoint2D onS{static_cast<float>(base.X + ts * (static_cast<double>(end.X) - base.X)),
                       static_cast<float>(base.Y + ts * (static_cast<double>(end.Y) - base.Y))};
    const TPoint2D onN{static_cast<float>(start.X + tn * (static_cast<double>(target.X) - start.X)),
                       static_cast<float>(start.Y + tn * (static_cast<double>(target.Y) - start.Y))};
    const double reach = kMaxGapReach * PtDist(end, start) + kGridTol;
    if (PtDist(onS, end) <= reach && PtDist(onN, start) <= reach) return Mid(onS, onN);
  }
  return Mid(end, start);
}

bool TSegList::MergeLineAfter(TQRSegment& s, TQRSegment& l, float tol) {
  if (!l.IsLine) return false;
  if (s.IsLine) {
    s.MoveEnd(l.EndPt.X, l.EndPt.Y, 0);
    return true;
  }
  return TakeExtension(s, l, ExtendConicThrough(s, l.EndPt, tol), false);
}

bool TSegList::MergeLineBefore(TQRSegment& l, TQRSegment& n, float tol) {
  if (!l.IsLine) return false;
  if (n.IsLine) {
    n.MoveStart(l.StartPt.X, l.StartPt.Y, 0);
    return true;
  }
  // The same fit on N run backwards, extended beyond its start.
  return TakeExtension(n, l, ExtendConicThrough(*n.ReversedCopy(), l.StartPt, tol), true);
}

}  // namespace zn
