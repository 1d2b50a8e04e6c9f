// TBaseCurve: searches for handles, positions and open ends, and the hit
// test, all in world units. Every search passes over a contour whose cached
// bounds rule it out before it looks at a node or a piece.
#include <algorithm>
#include <cmath>

#include "curves/base_curve.h"
#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

// A running search for the strictly nearest candidate.
struct TNearest {
  explicit TNearest(float tol) : BestSqr(tol * tol) {}

  bool Offer(const TPoint2D& p, const TPoint2D& target, int32_t code) { return OfferDist(PtDistSqr(p, target), code); }
  bool OfferDist(float distSqr, int32_t code) {
    // The test is strict: the first of two equal candidates stays, and one at exactly the
    // tolerance is refused. Written as a negation, it also refuses a NaN distance.
    if (!(distSqr < BestSqr)) return false;
    BestSqr = distSqr;
    Code = code;
    return true;
  }

  float BestSqr;
  int32_t Code = -1;
};

}  // namespace

int32_t TBaseCurve::FindHandleAt(const TPoint2D& pt, bool nodesOnly, float tol) const {
  // The three passes below rank the handle kinds: a node point within reach beats a nearer slider
  // point, and a slider point beats an arc midpoint. A pass that finds nothing leaves BestSqr at
  // the squared tolerance for the next one.
  TNearest nearest(tol);
  auto world = [this](const TPoint2D& p) { return AffineTransformPt(matrix_, p); };
  auto nearContour = [&](const TBaseContour& c) { return PtInRect2D(pt, c.GetControlBounds(), tol); };

  // Node points: every node, or the sharp and half-sharp ones.
  for (const auto& c : contours_) {
    // The restriction to HitContour applies to node-only searches; the other passes look at all
    // contours.
    if (nodesOnly && RestrictHits && c->Index != HitContour) continue;
    if (!nearContour(*c)) continue;
    for (int32_t i = c->First; i <= c->Last; ++i) {
      const TControlPt& r = nodes_[static_cast<size_t>(i)];
      // A node with two non-zero sliders is rounded off, so its point is offered only when
      // nodesOnly asks for it. Codes step by 8: node 3 gives 24.
      if (nodesOnly || r.Slider1 == 0 || r.Slider2 == 0) nearest.Offer(world(r.Pt()), pt, 8 * i);
    }
  }
  if (nodesOnly || nearest.Code >= 0) return nearest.Code;

  // Slider points; the ends of two arcs that meet are one handle.
  for (const auto& c : contours_) {
    if (!nearContour(*c)) continue;
    for (int32_t i = c->First; i <= c->Last; ++i) {
      // Each step handles the edge from node i to its next node, with one slider from either end;
      // the last node of an open contour has no such edge.
      const int32_t n = c->NextIndex(i);
      if (n < 0) continue;
      const TControlPt& r = nodes_[static_cast<size_t>(i)];
      const TControlPt& q = nodes_[static_cast<size_t>(n)];
      const bool hasEnd = r.Slider2 > 0 && r.Slider2 < 1;
      const bool hasStart = q.Slider1 > 0 && q.Slider1 < 1;
      // A slider of 0 or 1 would put its handle on a node point, so it gets an infinite distance,
      // which no offer accepts.
      const float endSqr = hasEnd ? PtDistSqr(world(VecLerp(r.Pt(), q.Pt(), r.Slider2)), pt) : INFINITY;
      const float startSqr = hasStart ? PtDistSqr(world(VecLerp(q.Pt(), r.Pt(), q.Slider1)), pt) : INFINITY;
      // Sliders 0.3 and 0.4 leave a gap and give two handles. With 0.6 and 0.4 both points lie at
      // 0.6 of the edge and become one shared handle, coded on node i; the limit just under 1
      // absorbs rounding.
      if (r.Slider2 + q.Slider1 < 0.999f) {
        nearest.OfferDist(endSqr, 8 * i + kHandleArcEnd);
        nearest.OfferDist(startSqr, 8 * n + kHandleArcStart);
      } else {
        nearest.OfferDist(std::min(endSqr, startSqr), 8 * i + kHandleSharedEnd);
      }
    }
  }
  if (nearest.Code >= 0) return nearest.Code;

  // Arc midpoints: the first within reach.
  for (const auto& c : contours_) {
    if (!nearContour(*c)) continue;
    for (int32_t i = c->First; i <= c->Last; ++i) {
      const TControlPt& r = nodes_[static_cast<size_t>(i)];
      TPoint2D mid;
      if ((r.Slider1 != 0 || r.Slider2 != 0) && GetHandlePoint(8 * i + kHandleArcMiddle, mid, true) &&
          PtDistSqr(mid, pt) < nearest.BestSqr)
        return 8 * i + kHandleArcMiddle;
    }
  }
  return -1;
}

int32_t TBaseCurve::FindNearestHandle(const TPoint2D& pt, float tol) const {
  // Unlike FindHandleAt, one pass offers slider and node points together, so distance alone
  // decides between the kinds.
  TNearest nearest(tol);
  for (const auto& c : contours_) {
    if (!PtInRect2D(pt, c->GetControlBounds(), tol)) continue;
    for (int32_t i = c->First; i <= c->Last; ++i) {
      const TControlPt& r = nodes_[static_cast<size_t>(i)];
      const int32_t prev = c->PrevIndex(i), next = c->NextIndex(i);
      const bool hasStart = r.Slider1 > 1e-4f && prev >= 0;
      const bool hasEnd = r.Slider2 > 1e-4f && next >= 0;
      if (hasStart)
        nearest.Offer(LocalToWorld(VecLerp(r.Pt(), nodes_[static_cast<size_t>(prev)].Pt(), r.Slider1)), pt,
                      8 * i + kHandleArcStart);
      if (hasEnd)
        nearest.Offer(LocalToWorld(VecLerp(r.Pt(), nodes_[static_cast<size_t>(next)].Pt(), r.Slider2)), pt,
                      8 * i + kHandleArcEnd);
      if (!hasStart || !hasEnd) {
        // The node point wins a tie.
        const float d = PtDistSqr(LocalToWorld(r.Pt()), pt);
        // Offer would refuse a tie, so the values are set directly. A node at exactly the
        // tolerance therefore counts, and of two nodes at the same distance the later wins.
        if (d <= nearest.BestSqr) {
          nearest.BestSqr = d;
          nearest.Code = 8 * i;
        }
      }
    }
  }
  return nearest.Code;
}

namespace {

// The nearest position over the contours that Accept lets through.
template <class Accept>
float FindPosition(const TBaseCurve& curve, const TPoint2D& pt, bool firstHit, float tol, Accept&& accept) {
  const TAffineMatrix& m = curve.GetMatrix();
  // The reach best shrinks with every hit, so the box tests below discard more and more contours
  // and pieces.
  float best = tol, bestSqr = tol * tol, found = -1;
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
    const TBaseContour& c = *curve.GetContour(k);
    if (!accept(c) || !PtInRect2D(pt, c.GetControlBounds(), tol) || !PtInRect2D(pt, c.GetBounds(), best)) continue;
    bool yielded = false;
    c.ForEachPiece(&m, [&](const TCurvePiece& piece) {
      if (!PtInRect2D(pt, ConicHullBounds(piece.P0, piece.P1, piece.P2), best)) return;
      // Weight 0 takes the control point out of the conic and leaves the straight line from P0 to
      // P2.
      const TQRSpline s(piece.P0, piece.P1, piece.P2, piece.IsLine ? 0.0f : piece.W);
      float distSqr;
      // A parameter of 1 would spill into the next piece: PosIndex 6 plus 1 is 7, the straight
      // piece after node 3, while 6.9999 stays on node 3's corner piece.
      const float t = std::min(s.NearestParam(pt, distSqr), kPieceEndParam);
      if (!(distSqr < bestSqr)) return;
      bestSqr = distSqr;
      best = std::sqrt(distSqr);
      found = static_cast<float>(piece.PosIndex) + t;
      yielded = true;
    });
    // The first contour with a hit ends the search, but the position is still the nearest one on
    // that contour.
    if (firstHit && yielded) break;
  }
  return found;
}

}  // namespace

float TBaseCurve::FindPositionAt(const TPoint2D& pt, bool firstHit, float tol) const {
  return FindPosition(*this, pt, firstHit, tol, [](const TBaseContour&) { return true; });
}

float TBaseCurve::FindPositionOnOpenContours(const TPoint2D& pt, float tol) const {
  return FindPosition(*this, pt, false, tol, [](const TBaseContour& c) { return c.IsOpen; });
}

float TBaseCurve::FindPositionOnContour(const TPoint2D& pt, int32_t contourIndex, float tol) const {
  return FindPosition(*this, pt, false, tol, [contourIndex](const TBaseContour& c) { return c.Index == contourIndex; });
}

THitPair TBaseCurve::FindHit(const TPoint2D& pt, bool nodesOnly, float tol) const {
  const int32_t code = FindHandleAt(pt, nodesOnly, tol);
  // At most one half of the pair is set; both stay -1 when neither a handle nor a position is in
  // reach.
  if (code >= 0) return {code, -1.0f};
  return {-1, FindPositionAt(pt, true, tol)};
}

THitPair TBaseCurve::FindHitPosition(const TPoint2D& pt, bool nodesOnly, float tol) const {
  const THitPair hit = FindHit(pt, nodesOnly, tol);
  if (hit.Code < 0) return hit;
  if (hit.Code % 8 != kHandleNode) return HitCodeToPosition(hit);
  if (nodesOnly) return hit;
  // A node hit becomes the start of the straight piece after it: code 24 is node 3, position 7.
  return {-1, 2.0f * static_cast<float>(hit.Code / 8) + 1};
}

int32_t TBaseCurve::FindNearestOpenEnd(int32_t exclude, const TPoint2D& pt, float tol) const {
  TNearest nearest(tol);
  for (const auto& c : contours_) {
    if (!c->IsOpen) continue;
    for (int32_t i : {c->First, c->Last})
      if (i != exclude) nearest.Offer(LocalToWorld(nodes_[static_cast<size_t>(i)].Pt()), pt, i);
  }
  return nearest.Code;
}

int32_t TBaseCurve::HitTest(const TPoint2D& pt, float tolerance, float scale) const {
  // The margin never falls below scale: tolerance 0.5 with scale 2 gives 2, not 1.
  const float margin = std::max(tolerance * scale, scale);
  if (!PtInRect2D(pt, GetBounds(), margin)) return 0;
  // The results are 0 outside the bounds, 3 on the outline, 2 inside and 1 for the rest. A
  // tolerance of 0 switches off the outline test.
  if (tolerance > 0)
    for (const auto& c : contours_)
      if (c->FindPieceAt(pt, margin) >= 0) return 3;
  if (!Closed) return 1;
  int32_t inside = 0;
  for (const auto& c : contours_)
    if (PtInRect2D(pt, c->GetBounds(), margin) && c->ContainsPoint(pt, scale)) ++inside;
  // Even-odd rule: a point within two nested contours counts 2 and so lies in a hole, which gives
  // 1.
  return inside % 2 == 1 ? 2 : 1;
}

}  // namespace zn
