// Coincidence and fold-back tests of weld segments.
#include "curves/weld/q_segment.h"
#include "foundation/assertion.h"

namespace zn::weld {
namespace {

bool NearPt(const TPoint2D& a, const TPoint2D& b) { return SamePoint(a, b, kSameDist); }

}  // namespace

bool TQSegment::SameSegment(const TQSegment* a, const TQSegment* b) {
  return a->IsLine == b->IsLine && NearPt(a->StartPt, b->StartPt) && NearPt(a->EndPt, b->EndPt) &&
         (a->IsLine || NearPt(a->CtrlPt, b->CtrlPt));
}

bool TQSegment::SameSegmentReversed(const TQSegment* a, const TQSegment* b) {
  return a->IsLine == b->IsLine && NearPt(a->StartPt, b->EndPt) && NearPt(a->EndPt, b->StartPt) &&
         (a->IsLine || NearPt(a->CtrlPt, b->CtrlPt));
}

bool TQSegment::SameEndsEitherWay(const TPoint2D& a0, const TPoint2D& a1, const TPoint2D& b0, const TPoint2D& b1) {
  return (NearPt(a0, b0) && NearPt(a1, b1)) || (NearPt(a0, b1) && NearPt(a1, b0));
}

bool TQSegment::SameArc(const TQSegment* a, const TQSegment* b) {
  if (a->IsLine || b->IsLine) return false;
  return SameEndsEitherWay(a->StartPt, a->EndPt, b->StartPt, b->EndPt) &&
         NearPt(a->PointAt(0.5f), b->PointAt(0.5f));
}

bool TQSegment::SameShape(const TQSegment* a, const TQSegment* b) {
  if (a->IsLine || b->IsLine) return a->IsLine && b->IsLine;
  return NearPt(a->CtrlPt, b->CtrlPt);
}

bool TQSegment::Differs(const TQSegment* a, const TQSegment* b) {
  ZN_ASSERT(!a->Degenerate && !b->Degenerate);
  return a != b && !(a->StartPt == b->StartPt && a->EndPt == b->EndPt && SameShape(a, b));
}

bool TQSegment::DiffersReversed(const TQSegment* a, const TQSegment* b) {
  ZN_ASSERT(!a->Degenerate && !b->Degenerate);
  return a != b && !(a->StartPt == b->EndPt && a->EndPt == b->StartPt && SameShape(a, b));
}

bool TQSegment::IsRetrace(TQSegment* a, TQSegment* b) {
  a = SolidForward(a);
  b = SolidForward(b);
  if (!a || !b) return false;
  ZN_ASSERT(a->EndPt == b->StartPt);
  return a->StartPt == b->EndPt && SameShape(a, b);
}

bool TQSegment::BoundsOverlap(const TQSegment* a, const TQSegment* b, float margin) {
  return RectsOverlap(a->Bounds, b->Bounds, margin);
}

// Lines run back when their directions are opposite. Otherwise the control
// polygons decide: the piece after the joint may reach back into the angle
// that the piece before it spans at the joint (or, for a line on one side,
// the line lies inside the curve's angle there).
bool TQSegment::FoldsBack(const TQSegment* first, const TQSegment* second) {
  const TPoint2D& joint = first->EndPt;
  if (first->IsLine && second->IsLine)
    return VecSameDirection(VecFromTo(first->StartPt, first->EndPt), VecFromTo(second->EndPt, second->StartPt),
                            kSameDirCosSqr);
  if (first->IsLine) return PtInCornerAngle(second->EndPt, second->CtrlPt, joint, first->StartPt);
  if (second->IsLine) return PtInCornerAngle(first->StartPt, first->CtrlPt, joint, second->EndPt);
  return TriangleInCornerAngle(first->StartPt, first->CtrlPt, joint, second->CtrlPt, second->EndPt);
}

}  // namespace zn::weld
