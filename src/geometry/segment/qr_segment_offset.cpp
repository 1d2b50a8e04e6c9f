// Parallel curves of segments: one conic through the offset ends where it
// fits, else pieces split until they fit, with straight bridges over the
// ranges whose radius of curvature is smaller than the offset distance.
#include <cmath>

#include "foundation/assertion.h"
#include "geometry/segment/qr_segment.h"

namespace zn {
namespace {

// 157.5 degrees: no single conic offsets a turn beyond this.
constexpr float kMaxOffsetTurn = 2.7488935718910690836f;
// Control legs whose squared lengths differ by more than this do not offset
// as one conic.
constexpr float kMaxLegRatio = 9;

struct TParamRange {
  float Start = 1;
  float End = 1;
  bool Used = false;
};

// Halving a piece whose offset does not fit shrinks it until the pieces fit
// or are tiny. Pieces that cannot shrink any more (at the resolution of
// singles, with a tolerance too small to call them tiny) keep the offset
// they have, and pieces whose points are not finite are dropped, so the
// halving always ends.
constexpr int32_t kMaxOffsetSplits = 64;

bool IsFinitePiece(const TQRSegment& s) {
  return std::isfinite(s.StartPt.X) && std::isfinite(s.StartPt.Y) && std::isfinite(s.CtrlPt.X) &&
         std::isfinite(s.CtrlPt.Y) && std::isfinite(s.EndPt.X) && std::isfinite(s.EndPt.Y) && std::isfinite(s.Weight);
}

bool SameEnds(const TQRSegment& a, const TQRSegment& b) { return a.StartPt == b.StartPt && a.EndPt == b.EndPt; }

void AddFittingPieces(TQRSegmentList& list, TQRSegmentPtr seg, TQRSegmentPtr offsetSeg, float dist, float fitTol,
                      float tol, int32_t depth) {
  if (seg->IsTiny || !IsFinitePiece(*seg)) return;
  if (seg->OffsetFits(offsetSeg.get(), dist, fitTol)) {
    list.push_back(std::move(offsetSeg));
    return;
  }
  TQRSegmentPtr a, b;
  seg->SplitAt(a, b, seg->GetSplitParam(), tol);
  if (depth >= kMaxOffsetSplits || SameEnds(*a, *seg) || SameEnds(*b, *seg)) {
    if (offsetSeg) list.push_back(std::move(offsetSeg));
    return;
  }
  TQRSegmentPtr offsetA = a->Offset(dist, tol);
  TQRSegmentPtr offsetB = b->Offset(dist, tol);
  seg.reset();
  offsetSeg.reset();
  AddFittingPieces(list, std::move(a), std::move(offsetA), dist, fitTol, tol, depth + 1);
  AddFittingPieces(list, std::move(b), std::move(offsetB), dist, fitTol, tol, depth + 1);
}

// Adjacent ranges that touch become one; the later one is emptied.
bool MergeIfTouching(TParamRange& a, TParamRange& b) {
  if (!a.Used || !b.Used || a.End != b.Start) return false;
  a.End = b.End;
  b.Used = false;
  return true;
}

}  // namespace

bool TQRSegment::MakeOffset(TQRSegmentPtr& seg, float& splitT, float dist, float tol) const {
  seg.reset();
  splitT = 0.5f;
  if (IsLine) {
    const TPoint2D dir = GetStartTangent();
    seg = CreateLine(PtOffsetSide(StartPt, dir, dist), PtOffsetSide(EndPt, dir, dist), tol);
    return true;
  }
  const TPoint2D s = PtOffsetSide(StartPt, GetStartTangent(), dist);
  const TPoint2D c = MiterPoint(StartPt, CtrlPt, EndPt, -dist);
  const TPoint2D e = PtOffsetSide(EndPt, GetEndTangent(), dist);
  splitT = GetSplitParam();
  const float w = ConicWeightThrough(s, c, e, OffsetPointAt(splitT, dist));
  if (w < 0) return false;
  seg = CreateConic(s, c, e, tol, w);
  return true;
}

TQRSegmentPtr TQRSegment::Offset(float dist, float tol) const {
  TQRSegmentPtr seg;
  float splitT;
  MakeOffset(seg, splitT, dist, tol);
  return seg;
}

bool TQRSegment::OffsetFits(const TQRSegment* offset, float dist, float tol) const {
  if (!offset) return false;
  // The parallel of a line is exact. (Its control point may even have
  // rounded onto an end in the grid, which the leg test would take for a
  // lopsided conic, and halving it would give the same line again.)
  if (IsLine) return true;
  if (std::fabs(GetTurnAngle()) > kMaxOffsetTurn) return false;
  const float startLeg = PtDistSqr(CtrlPt, StartPt);
  const float endLeg = PtDistSqr(EndPt, CtrlPt);
  if (kMaxLegRatio * endLeg < startLeg || endLeg > kMaxLegRatio * startLeg) return false;
  const float s = GetSplitParam();
  return offset->IsPointNear(OffsetPointAt(s / 2, dist), tol) &&
         offset->IsPointNear(OffsetPointAt((s + 1) / 2, dist), tol);
}

void TQRSegment::AddOffsetPieces(TQRSegmentList& list, TQRSegmentPtr seg, TQRSegmentPtr offsetSeg, float dist,
                                 float fitTol, float tol) {
  AddFittingPieces(list, std::move(seg), std::move(offsetSeg), dist, fitTol, tol, 0);
}

TQRSegmentList TQRSegment::OffsetPieces(bool forceSplit, float dist, float fitTol, float tol) const {
  TQRSegmentList list;
  if (IsLine) {
    list.push_back(Offset(dist, tol));
    return list;
  }
  auto addPieces = [&](TQRSegmentPtr seg) {
    TQRSegmentPtr offset = seg->Offset(dist, tol);
    AddOffsetPieces(list, std::move(seg), std::move(offset), dist, fitTol, tol);
  };
  float s1, e1, s2, e2;
  if (!FindCuspRanges(s1, e1, dist, s2, e2)) {
    if (!forceSplit && std::fabs(GetTurnAngle()) <= kMaxOffsetTurn) {
      addPieces(CopyWithTol(tol));
    } else {
      TQRSegmentPtr a, b;
      SplitAt(a, b, GetSplitParam(), tol);
      addPieces(std::move(a));
      addPieces(std::move(b));
    }
    return list;
  }
  auto addBridge = [&](float t0, float t1) {
    list.push_back(CreateLine(OffsetPointAt(t0, dist), OffsetPointAt(t1, dist), tol));
    list.back()->Marker = -1;
  };
  if (s1 > 0) addBridge(0, s1);
  if (s1 < 1 && s1 < e1) addPieces(MakeSubSegment(s1, e1, tol));
  if (e1 < s2) addBridge(e1, s2);
  if (s2 < 1) addPieces(MakeSubSegment(s2, e2, tol));
  if (e2 < 1) addBridge(e2, 1);
  return list;
}

bool TQRSegment::FindCuspRanges(float& s1, float& e1, float dist, float& s2, float& e2) const {
  ZN_ASSERT(!IsLine);
  s1 = e1 = s2 = e2 = 1;
  const float turn = GetTurnAngle();
  if (turn * dist >= 0) return false;  // away from the centre of curvature
  const double minRadius = std::fabs(dist);
  // The vertices split the arc into pieces of monotone radius.
  double breaks[4] = {0, 0, 0, 1};
  int32_t breakCount = 1;
  double v1, v2;
  const int32_t vertices = FindVertexParams(v1, v2);
  for (double v : {v1, v2})
    if (vertices > 0 && v > 0 && v < 1 && v > breaks[breakCount - 1]) breaks[breakCount++] = v;
  breaks[breakCount++] = 1;

  TParamRange ranges[3];
  for (int32_t i = 0; i + 1 < breakCount; ++i) {
    const double ta = breaks[i], tb = breaks[i + 1];
    const bool startUsable =
        std::fabs(ConicRadius(StartPt, CtrlPt, EndPt, static_cast<float>(ta), Weight)) >= minRadius;
    const bool endUsable = std::fabs(ConicRadius(StartPt, CtrlPt, EndPt, static_cast<float>(tb), Weight)) >= minRadius;
    TParamRange& r = ranges[i];
    if (startUsable && endUsable) {
      r = {static_cast<float>(ta), static_cast<float>(tb), true};
    } else if (startUsable || endUsable) {
      // The radius is signed like the turn.
      const double t = ParamForRadius(ta, tb, std::copysign(minRadius, turn));
      if (t < 0) continue;
      r = startUsable ? TParamRange{static_cast<float>(ta), static_cast<float>(t), true}
                      : TParamRange{static_cast<float>(t), static_cast<float>(tb), true};
    }
  }
  if (!MergeIfTouching(ranges[0], ranges[1])) MergeIfTouching(ranges[1], ranges[2]);
  if (!ranges[1].Used) MergeIfTouching(ranges[0], ranges[2]);

  float* outputs[2][2] = {{&s1, &e1}, {&s2, &e2}};
  int32_t found = 0;
  for (const TParamRange& r : ranges) {
    if (!r.Used || found == 2) continue;
    *outputs[found][0] = r.Start;
    *outputs[found][1] = r.End;
    ++found;
  }
  return !(s1 == 0 && e1 == 1);
}

}  // namespace zn
