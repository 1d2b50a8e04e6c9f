// TBaseCurve: hit kinds, positions and handles, and node descriptions.
#include <cmath>

#include "curves/base_curve.h"
#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

// How near a position's fraction must come to a piece's start, middle or
// end to stand for the handle there.
constexpr float kHandleParamTol = 0.001f;

bool NearParam(float f, float at) { return std::fabs(f - at) <= kHandleParamTol; }

// Node N and the fraction F (0 <= F < 2) of a position >= 0.
void SplitPosition(float position, int32_t& n, float& f) {
  // Each node covers two units, the corner piece and then the straight piece: 7.25 gives node 3
  // and fraction 1.25.
  n = static_cast<int32_t>(std::trunc(position)) / 2;
  f = position - 2.0f * static_cast<float>(n);
}

}  // namespace

int32_t TBaseCurve::GetHitKind(const THitPair& hit) const {
  // The code wins over the position when both are set. It holds 8 * node + handle kind, so the
  // remainder by 8 is the kind.
  if (hit.Code >= 0) {
    switch (hit.Code % 8) {
      case kHandleNode:
        return kHitNodePoint;
      case kHandleArcStart:
        return kHitArcStart;
      case kHandleArcEnd:
        return kHitArcEnd;
      case kHandleSharedEnd:
        return kHitSharedArcEnd;
      case kHandleArcMiddle:
        return kHitArcMiddle;
      default:
        return kHitKindNone;
    }
  }
  if (hit.Position >= 0) {
    int32_t n;
    float f;
    SplitPosition(hit.Position, n, f);
    return f >= 1 ? kHitStraightPiece : kHitCornerPiece;
  }
  return kHitKindNone;
}

// Turns a position on a handle into that handle's code and clears the position: 6.5 gives 8 * 3 +
// kHandleArcMiddle. A position near no handle comes back unchanged.
THitPair TBaseCurve::PositionToHitCode(const THitPair& hit) const {
  if (hit.Position < 0) return hit;
  int32_t n;
  float f;
  SplitPosition(hit.Position, n, f);
  int32_t k;
  if (NearParam(f, 0)) {
    k = kHandleArcStart;
  } else if (NearParam(f, 0.5f)) {
    k = kHandleArcMiddle;
  } else if (NearParam(f, 1)) {
    // The arc end is shared when no straight piece follows it.
    k = kHandleArcEnd;
    const TBaseContour* c = GetContour(FindContourOfNode(n));
    const int32_t next = c ? c->NextIndex(n) : -1;
    // Both sliders measure the same edge from opposite ends. If they add up to 1, as 0.6 and 0.4
    // do, the arcs meet and the straight piece has no length.
    if (next >= 0 && NearParam(nodes_[static_cast<size_t>(n)].Slider2 + nodes_[static_cast<size_t>(next)].Slider1, 1))
      k = kHandleSharedEnd;
  } else if (NearParam(f, 2)) {
    k = kHandleSharedEnd;
  } else {
    return hit;
  }
  return {8 * n + k, -1.0f};
}

THitPair TBaseCurve::HitCodeToPosition(const THitPair& hit) const {
  if (hit.Code < 0) return hit;
  const float base = 2.0f * static_cast<float>(hit.Code / 8);
  switch (hit.Code % 8) {
    case kHandleArcStart:
      return {-1, base};
    case kHandleArcEnd:
    case kHandleSharedEnd:
      // The arc's end uses kPieceEndParam because a fraction of 1 already belongs to the straight
      // piece. Shared and plain ends give the same position, so the kind of end is not kept.
      return {-1, base + kPieceEndParam};
    case kHandleArcMiddle:
      return {-1, base + 0.5f};
    default:
      // The node handle has no position of its own, so the hit stays a code.
      return hit;
  }
}

bool TBaseCurve::GetNodePoint(int32_t i, bool world, TPoint2D& pt) const {
  const TControlPt* r = GetControlPt(i);
  pt = r ? (world ? LocalToWorld(r->Pt()) : r->Pt()) : TPoint2D{};
  return r != nullptr;
}

bool TBaseCurve::GetHandlePoint(int32_t code, TPoint2D& pt, bool world) const {
  pt = {};
  if (code < 0) return false;
  const int32_t i = code / 8;
  const TBaseContour* c = GetContour(FindContourOfNode(i));
  // Finding a contour also proves that the index is in range, which the access below needs.
  if (!c) return false;
  const TControlPt& r = nodes_[static_cast<size_t>(i)];
  TPoint2D p = r.Pt();
  switch (code % 8) {
    case kHandleNode:
      break;
    case kHandleArcMiddle:
      // A sharp corner has no arc, so its middle handle is the node's point itself.
      if (r.Slider1 != 0 || r.Slider2 != 0) {
        TPoint2D start, end, control;
        float w;
        c->GetNodeHandles(i, start, w, end, control);
        p = ConicPoint(start, control, end, 0.5f, w);
      }
      break;
    case kHandleArcStart: {
      const int32_t prev = c->PrevIndex(i);
      // The first node of an open contour has no edge to carry an arc start, so the call fails, as
      // it does for the arc end at the last node.
      if (prev < 0) return false;
      // Slider1 runs from the node towards the previous one: from (0, 0) towards (10, 0) with 0.25
      // the handle is at (2.5, 0).
      p = VecLerp(p, nodes_[static_cast<size_t>(prev)].Pt(), r.Slider1);
      break;
    }
    case kHandleArcEnd:
    case kHandleSharedEnd: {
      const int32_t next = c->NextIndex(i);
      if (next < 0) return false;
      p = VecLerp(p, nodes_[static_cast<size_t>(next)].Pt(), r.Slider2);
      break;
    }
    default:
      return false;
  }
  pt = world ? LocalToWorld(p) : p;
  return true;
}

// Always gives a world point and is more lenient than GetHandlePoint: a missing neighbour is
// replaced by the node, so the arc handles at an open end fall on it, and an unknown kind gives
// the node too.
bool TBaseCurve::GetHitCodePoint(int32_t code, TPoint2D& pt) const {
  pt = {};
  const TControlPt* r = code >= 0 ? GetControlPt(code / 8) : nullptr;
  if (!r) return false;
  const int32_t i = code / 8;
  const TBaseContour* c = GetContour(FindContourOfNode(i));
  const int32_t prev = c ? c->PrevIndex(i) : -1, next = c ? c->NextIndex(i) : -1;
  const TPoint2D p = r->Pt();
  const TPoint2D prevPt = prev >= 0 ? nodes_[static_cast<size_t>(prev)].Pt() : p;
  const TPoint2D nextPt = next >= 0 ? nodes_[static_cast<size_t>(next)].Pt() : p;
  TPoint2D q = p;
  switch (code % 8) {
    case kHandleArcStart:
      q = VecLerp(p, prevPt, r->Slider1);
      break;
    case kHandleArcEnd:
    case kHandleSharedEnd:
      q = VecLerp(p, nextPt, r->Slider2);
      break;
    case kHandleArcMiddle:
      if (r->Weight != 0)
        q = ConicPoint(VecLerp(p, prevPt, r->Slider1), p, VecLerp(p, nextPt, r->Slider2), 0.5f, r->Weight);
      break;
    default:
      break;
  }
  pt = LocalToWorld(q);
  return true;
}

bool TBaseCurve::GetPointAt(bool world, float position, TPoint2D& pt) const {
  pt = {};
  if (position < 0) return false;
  const TCurvePosition pos = DecodeCurvePosition(position);
  const TBaseContour* c = GetContour(FindContourOfNode(pos.Node));
  if (!c) return false;
  TCurvePiece piece;
  if (c->GetPieceAt(2 * pos.Node + pos.Half, world ? &matrix_ : nullptr, piece))
    pt = piece.PointAt(pos.T);
  else
    GetNodePoint(pos.Node, world, pt);
  return true;
}

bool TBaseCurve::GetPointAndTangentAt(TPoint2D& pt, TPoint2D& tangent, bool world, double& curvature,
                                      float position) const {
  pt = tangent = {};
  curvature = 0;
  if (position < 0) return false;
  const TCurvePosition pos = DecodeCurvePosition(position);
  const TBaseContour* c = GetContour(FindContourOfNode(pos.Node));
  TCurvePiece piece;
  // No fallback to the node here, as a tangent and a curvature need a real piece. On failure the
  // outputs stay zero.
  if (!c || !c->GetPieceAt(2 * pos.Node + pos.Half, world ? &matrix_ : nullptr, piece)) return false;
  pt = piece.PointAt(pos.T);
  tangent = piece.DerivAt(pos.T);
  curvature = piece.CurvatureAt(pos.T);
  return true;
}

bool TBaseCurve::SnapPosition(float& position, float tol) const {
  TPoint2D p;
  // The position changes only if a handle lies within tol of its point; otherwise it is left as it
  // was.
  if (position < 0 || !GetPointAt(true, position, p) || FindHandleAt(p, false, tol) < 0) return false;
  int32_t n;
  float f;
  SplitPosition(position, n, f);
  // The fraction alone picks the target, not the handle found: 6.3 snaps to 6.5, and 6.8 to the
  // end of node 3's corner piece. Ends stay below the next whole number, so the result remains on
  // the same piece.
  if (f < 0.25f)
    f = 0;
  else if (f < 0.75f)
    f = 0.5f;
  else if (f < 1)
    f = kPieceEndParam;
  else if (f < 1.5f)
    f = 1;
  else
    f = 1 + kPieceEndParam;
  position = 2.0f * static_cast<float>(n) + f;
  return true;
}

// ---- Node descriptions -------------------------------------------------------------

namespace {

// The values of one node and its neighbours (present when their index is
// not -1) into Info.
void FillNodeInfo(TNodeInfo& info, const TControlPt& node, const TControlPt* prev, const TControlPt* next,
                  const TAffineMatrix* m) {
  auto at = [m](const TPoint2D& p) { return m ? AffineTransformPt(*m, p) : p; };
  info.Slider1 = node.Slider1;
  info.Slider2 = node.Slider2;
  info.Weight = node.Weight;
  info.Point = at(node.Pt());
  if (prev) {
    info.PrevSlider2 = prev->Slider2;
    info.PrevPoint = at(prev->Pt());
  }
  if (next) {
    info.NextSlider1 = next->Slider1;
    info.NextPoint = at(next->Pt());
  }
  // An arc counts only with both neighbours, both sliders and a weight. The join flags are worked
  // out only then and otherwise keep the reset state the callers set.
  info.HasSliders = prev && next && node.Slider1 != 0 && node.Slider2 != 0 && node.Weight != 0;
  if (info.HasSliders) {
    // Joined means that the two arcs use up the edge between them, for example 0.7 and 0.3, with
    // no straight piece left.
    info.JoinPrev = std::fabs(info.PrevSlider2 + info.Slider1 - 1) < kHandleParamTol;
    info.JoinNext = std::fabs(info.Slider2 + info.NextSlider1 - 1) < kHandleParamTol;
  }
}

}  // namespace

void TBaseCurve::GetNodeInfo(const TCurveNode* node, TNodeInfo& info) const {
  info = {};
  if (!node) {
    info.Index = info.PrevIndex = info.NextIndex = info.ContourIndex = -1;
    return;
  }
  info.Index = node->Index;
  info.PrevIndex = node->Prev ? node->Prev->Index : -1;
  info.NextIndex = node->Next ? node->Next->Index : -1;
  info.ContourIndex = FindContourOfNode(node->Index);
  // Neighbours come from the chain links, not from the curve's records, so edits not yet applied
  // show. The copies must live until FillNodeInfo returns, as it reads them by pointer.
  const TControlPt prev = node->Prev ? node->Prev->ToRecord() : TControlPt{};
  const TControlPt next = node->Next ? node->Next->ToRecord() : TControlPt{};
  // No matrix: the points stay in the node's own coordinates, unlike in GetNodeInfoAt.
  FillNodeInfo(info, node->ToRecord(), node->Prev ? &prev : nullptr, node->Next ? &next : nullptr, nullptr);
}

void TBaseCurve::GetNodeInfoAt(int32_t i, TNodeInfo& info) const {
  info = {};
  const TControlPt* r = GetControlPt(i);
  if (!r) {
    info.Index = info.PrevIndex = info.NextIndex = -1;
    return;
  }
  info.Index = i;
  info.ContourIndex = FindContourOfNode(i);
  const TBaseContour* c = GetContour(info.ContourIndex);
  info.PrevIndex = c ? c->PrevIndex(i) : -1;
  info.NextIndex = c ? c->NextIndex(i) : -1;
  // Reads the stored records and maps the points to world space. At an open end the neighbour's
  // index is -1, and its values stay at their defaults.
  FillNodeInfo(info, *r, GetControlPt(info.PrevIndex), GetControlPt(info.NextIndex), &matrix_);
}

}  // namespace zn
