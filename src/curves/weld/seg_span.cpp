/*
 * Measures, compares and links runs of segments that chain into closed span contours. Area and
 * bounds are gathered on first use and then kept, so the run must not change while their valid
 * flags stand. Pairing and linking set the neighbours and the traversal direction, which decides
 * the sign of the area and the order in which the winding walks the segments.
 */
#include "curves/weld/seg_span.h"

#include <vector>

#include "foundation/assertion.h"

namespace zn::weld {

void FailBrokenSpan() { ZN_ASSERT(false); }

double TSegSpan::GetArea() {
  if (!AreaValid) {
    Area = 0;
    ForEachSegment([this](const TQSegment* s) { Area += s->AreaTerm(); });
    AreaValid = true;
  }
  return Area;
}

TRect2D TSegSpan::GetBounds() {
  if (!BoundsValid) {
    Bounds = First->Bounds;
    ForEachSegment([this](const TQSegment* s) { Bounds = RectUnion(Bounds, s->Bounds); });
    BoundsValid = true;
  }
  return Bounds;
}

double TSegSpan::SignedArea() {
  const double area = GetArea();
  return AlongSegments() ? area : -area;
}

TQSegmentPtr TSegSpan::ArrivingSegment(int32_t j) const { return EndsAt(j) ? Last->Copy() : First->Reversed(); }

TQSegmentPtr TSegSpan::LeavingSegment(int32_t j) const { return EndsAt(j) ? Last->Reversed() : First->Copy(); }

bool TSegSpan::SameSpans(const TSegSpan& a, const TSegSpan& b) {
  const bool sameWay = a.Reversed == b.Reversed;
  const TQSegment* x = a.First;
  const TQSegment* y = sameWay ? b.First : b.Last;
  const TQSegment* yEnd = sameWay ? b.Last : b.First;
  for (;;) {
    if (sameWay ? TQSegment::Differs(x, y) : TQSegment::DiffersReversed(x, y)) return false;
    const bool xDone = x == a.Last;
    const bool yDone = y == yEnd;
    // Both runs must finish on the same step; a run that is only the beginning of the other does
    // not match.
    if (xDone || yDone) return xDone && yDone;
    x = x->Next;
    y = sameWay ? y->Next : y->Prev;
  }
}

void TSegSpan::PairSpans(TSegSpan& a, TSegSpan& b) {
  ZN_ASSERT(a.IsUnlinked() && b.IsUnlinked());
  a.IsHead = true;
  a.NextSpan = a.PrevSpan = b.Index;
  a.Backward = false;
  b.NextSpan = b.PrevSpan = a.Index;
  b.Backward = true;
}

void TSegSpan::LinkSpans(TSegSpan& q, TSegSpan& p) {
  q.NextSpan = p.Index;
  p.PrevSpan = q.Index;
  // Q's Backward must be settled before it is read here. If Q's traversal ends at junction 5 and P
  // spans 3 to 5, P is entered at its end and becomes Backward.
  p.Backward = q.TraversalEnd() == p.EndJunction;
}

void TSegSpan::SpanWinding(int32_t& sum, const TPoint2D& p) {
  const bool along = AlongSegments();
  std::vector<TPoint2D> path{along ? First->StartPt : Last->EndPt};
  // A path inside the box cannot circle a point outside it, so the chord gives the same turns.
  if (!PtInRect2D(p, GetBounds(), 0)) {
    path.push_back(along ? Last->EndPt : First->StartPt);
  } else {
    std::vector<const TQSegment*> segs;
    ForEachSegment([&segs](const TQSegment* s) { segs.push_back(s); });
    auto addSegment = [&](const TQSegment* s) {
      if (s->InBulge(p)) path.push_back(s->CtrlPt);
      path.push_back(along ? s->EndPt : s->StartPt);
    };
    if (along)
      for (const TQSegment* s : segs) addSegment(s);
    else
      for (auto it = segs.rbegin(); it != segs.rend(); ++it) addSegment(*it);
  }
  sum += PolylineQuarterTurns(path, p.X, p.Y);
}

bool TSegSpan::NearPoint(const TPoint2D& p, float dist) const {
  bool near = false;
  // Only start points are tested, so the end of Last does not count.
  ForEachSegment([&](const TQSegment* s) { near = near || PtDistSqr(s->StartPt, p) <= dist * dist; });
  return near;
}

}  // namespace zn::weld
