/*
 * Turns a pointer offset into new node points, corner weights and sliders for a chain of curve
 * nodes. A slider is the fraction of the edge towards a neighbour at which the corner's arc ends,
 * so the two sliders facing each other on one edge may sum to at most 1. Where a drag changes both
 * points and sliders, the points move first, because sliders are fractions of the moved edges.
 * Weights are then taken from the new corner or blended with the saved ones. DragHandle chooses a
 * routine from a hit code; DragPerimeter works from a position on the outline instead.
 */
#include "editing/nodes/node_drag.h"

#include <algorithm>
#include <cmath>

#include "curves/edit/node_edits.h"
#include "curves/edit/slider_math.h"
#include "geometry/conic/conic_triangle_weight.h"
#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

// Pulls in screen pixels.
constexpr float kSoftPixels = 4.5f;
constexpr float kHardPixels = 16.0f;
constexpr float kOpenEndPixels = 8.0f;
constexpr float kAlignFarPixels = 50.0f;
// A node drag of this many pixels fully replaces the old arcs by fitted ones.
constexpr float kBlendRangePixels = 340.0f;
// The pushed end zones of a joint drag.
constexpr float kJointZonePixels = 18.0f;
// Minimum corner weights: of a moved node, and of the automatic weight test.
constexpr float kMovedWeight = 0.5f;
constexpr float kAutoWeight = 0.3f;
constexpr float kSliderEpsilon = 0.0001f;
// Above this weight a pulled arc turns into a sharp corner.
constexpr float kMaxPulledWeight = 10.0f;

// G is the share of A: 0 gives B and 1 gives A. Callers pass the fitted value as A and the saved
// one as B.
float Blend(float g, float a, float b) { return g * a + (1 - g) * b; }
// The state at the press, or the node itself when it holds no Backup.
const TCurveNode& Orig(const TCurveNode& n) { return n.Backup ? *n.Backup : n; }
bool AlmostZero(double v) { return std::fabs(v) < 1e-6; }

void MoveBy(TCurveNode& n, const TPoint2D& d) { n.SetPt(VecAdd(n.Pt(), d)); }

TPoint2D SnapShift(const TNodeDragInput& in, const TPoint2D& pt) {
  return in.SnapPoint ? in.SnapPoint(pt) : TPoint2D{0, 0};
}

// The edge A-B moved parallel to itself towards Q by its signed distance,
// snapping back onto the old line within the soft zone.
TPoint2D EdgeShiftTowards(const TPoint2D& a, const TPoint2D& b, const TPoint2D& q, float scale) {
  // The sign of the distance is dropped in the end, because the vector from the foot to Q already
  // points to the correct side. The pull is at most as long as the distance, so it cannot carry
  // the edge across its old line.
  const float sd = LineSignedDist(a, b, q);
  if (AlmostZero(sd)) return {0, 0};
  const float t = LineProjectParam(a, b, q);
  if (t == kNoProjection) return {0, 0};
  const TPoint2D foot = VecLerp(a, b, t);
  const float shifted = sd + MagneticSnap(kHardPixels * scale, kSoftPixels * scale, 0, sd);
  return VecSetLength(VecFromTo(foot, q), std::fabs(shifted));
}

// Later tests compare sliders with 0 exactly, so values within the epsilon of either end, and
// those beyond it, become exactly 0 or 1.
float CleanSlider(float v) {
  if (v < kSliderEpsilon) return 0;
  if (v > 1 - kSliderEpsilon) return 1;
  return v;
}

// The two slider handles of a node are one routine: Near is the edge the
// dragged slider lies on, Far the node's other edge.
struct TSliderSide {
  TCurveNode* TCurveNode::*Near;
  TCurveNode* TCurveNode::*Far;
  float TCurveNode::*NodeNear;    // the dragged slider of N
  float TCurveNode::*NodeFar;     // N's other slider
  float TCurveNode::*NearFacing;  // the near neighbour's slider on the shared edge
  float TCurveNode::*NearBack;    // its other slider
  // The far neighbour's slider on its edge with N; FarBack is that neighbour's other one.
  float TCurveNode::*FarFacing;
  float TCurveNode::*FarBack;
};
// Slider1 lies on the edge to Prev and Slider2 on the edge to Next. The neighbour's slider on a
// shared edge is therefore the opposite one: Prev's Slider2 faces N's Slider1.
constexpr TSliderSide kSlider1Side{&TCurveNode::Prev,    &TCurveNode::Next,    &TCurveNode::Slider1,
                                   &TCurveNode::Slider2, &TCurveNode::Slider2, &TCurveNode::Slider1,
                                   &TCurveNode::Slider1, &TCurveNode::Slider2};
constexpr TSliderSide kSlider2Side{&TCurveNode::Next,    &TCurveNode::Prev,    &TCurveNode::Slider2,
                                   &TCurveNode::Slider1, &TCurveNode::Slider1, &TCurveNode::Slider2,
                                   &TCurveNode::Slider2, &TCurveNode::Slider1};

void DragSlider(TCurveNode& n, const TNodeDragInput& in, const TSliderSide& side) {
  n.RestoreChain();
  TCurveNode* nearNode = n.*side.Near;
  TCurveNode* farNode = n.*side.Far;
  if (!nearNode || !farNode) return;
  const TPoint2D d = in.Offset;
  const float scale = in.Scale;
  // Without the left button in the shift state the edge follows the pointer freely, and sliders
  // and weights stay as restored.
  if (!in.ArrowGrab && !(in.Shift & ShiftBit(ssLeft))) {
    MoveBy(*nearNode, d);
    MoveBy(n, d);
    return;
  }
  if (!in.ArrowGrab) {
    const TPoint2D shift = EdgeShiftTowards(nearNode->Pt(), n.Pt(), VecAdd(n.Pt(), d), scale);
    MoveBy(*nearNode, shift);
    MoveBy(n, shift);
  }
  // The edge shift is perpendicular to the edge, so it does not disturb the position along it. The
  // projection below keeps just the part of the offset that runs along the edge.
  const TPoint2D s = VecAdd(VecLerp(n.Pt(), nearNode->Pt(), n.*side.NodeNear), d);
  const double l1 = PtDist(nearNode->Pt(), n.Pt());
  const double l2 = PtDist(n.Pt(), farNode->Pt());
  if (AlmostZero(l1) || AlmostZero(l2)) return;
  const double m = std::min(l1, l2);
  // H, L and K are lengths: N's arc end on the near edge, the near neighbour's on the same edge,
  // and the far neighbour's on the far edge. V, W, T and U are the matching fractions, with T for
  // N's far slider.
  double h = LineProjectParamClamped(n.Pt(), nearNode->Pt(), s) * l1;
  double l = l1 * (nearNode->*side.NearFacing);
  double k = l2 * (farNode->*side.FarFacing);
  float v = static_cast<float>(h / l1), t = n.*side.NodeFar;
  float w = nearNode->*side.NearFacing, u = farNode->*side.FarFacing;
  const bool sharp = n.Slider1 == 0 || n.Slider2 == 0;
  // A sharp corner has no far arc end to preserve, so it opens symmetrically even without the
  // Shift key. H is capped by the shorter edge: with edges of 100 and 50, an H of 80 becomes 50,
  // giving V = 0.5 and T = 1, and the far neighbour's slider has to drop to 0.
  if (sharp || (in.Shift & ShiftBit(ssShift))) {
    // Symmetric: both arc ends at the same distance from the node.
    h = std::min(h, m);
    if (h + l > l1) l = l1 - h;
    if (h + k > l2) k = l2 - h;
    v = static_cast<float>(h / l1);
    t = static_cast<float>(h / l2);
    w = static_cast<float>(l / l1);
    u = static_cast<float>(k / l2);
  } else {
    const double soft = kSoftPixels * scale, hard = kHardPixels * scale;
    // Pulled onto the neighbour's arc end, which makes the join smooth.
    if (h > soft && h < l1 - soft)
      h += MagneticSnap(static_cast<float>(hard), static_cast<float>(soft), static_cast<float>(l1 - l),
                        static_cast<float>(h));
    // The dragged arc end has priority: the neighbour's arc gives way when the two would overlap.
    if (h + l > l1) l = l1 - h;
    v = static_cast<float>(h / l1);
    w = static_cast<float>(l / l1);
  }
  v = CleanSlider(v);
  t = CleanSlider(t);
  // A corner is rounded on both edges or on neither, so one vanished slider takes the other with
  // it.
  if (v == 0) t = 0;
  if (t == 0) v = 0;
  // Cleaning may have raised V or T to 1, so the sums are limited once more.
  if (v + w > 1) w = 1 - v;
  if (t + u > 1) u = 1 - t;
  // A neighbour whose facing slider vanishes becomes a sharp corner.
  if (w < kSliderEpsilon) {
    w = 0;
    nearNode->*side.NearBack = 0;
  }
  if (u < kSliderEpsilon) {
    u = 0;
    farNode->*side.FarBack = 0;
  }
  nearNode->*side.NearFacing = w;
  n.*side.NodeNear = v;
  n.*side.NodeFar = t;
  farNode->*side.FarFacing = u;

  const TCurveNode& o = Orig(n);
  const float c = n.GetCornerWeight(kAutoWeight);
  // A weight close to the automatic one is taken as automatic and follows the corner. Any other
  // weight fades over with the slider change and is fully replaced after a quarter of an edge: a
  // slider going from 0.3 to 0.4 gives F = 0.4.
  if (std::fabs(c - o.Weight) < 0.1f || o.Weight == 0) {
    n.Weight = c;
  } else {
    const float f = std::max(std::min(4 * std::fabs(v - o.*side.NodeNear), 1.0f),
                             std::min(4 * std::fabs(t - o.*side.NodeFar), 1.0f));
    n.Weight = c * f + (1 - f) * o.Weight;
  }
}

// The weight of a node after a change of its corner: automatic weights
// follow the corner, others blend towards it by G.
float FollowWeight(const TCurveNode& n, bool automatic, float g) {
  const float c = n.GetCornerWeight(kAutoWeight);
  return automatic ? c : Blend(g, c, Orig(n).Weight);
}

// With Ctrl on a rounded node: the arcs keep their old tangent points and
// the neighbours move half way towards their reflections.
void KeepTangentPoint(TCurveNode& n, TCurveNode& nb, float TCurveNode::*nodeSlider, float TCurveNode::*nbSlider) {
  const TCurveNode& o = Orig(n);
  const TPoint2D s = VecLerp(o.Pt(), nb.Pt(), n.*nodeSlider);
  const float dist = std::sqrt(PtDistSqr(s, nb.Pt()));
  // Applies just where the two arcs meet with no straight piece between them, that is, where the
  // facing sliders sum to 1 within 0.01. The neighbour must also lie apart from the tangent point,
  // or there is no length to reflect.
  if (!(dist > 0) || !(n.*nodeSlider < 1) || std::fabs(nb.*nbSlider + n.*nodeSlider - 1) >= 0.01f) return;
  const TPoint2D v = VecSetLength(VecFromTo(n.Pt(), s), dist);
  nb.SetPt(VecLerp(nb.Pt(), VecAdd(s, v), 0.5f));
  // S is projected onto the new edge, and the neighbour gets the complement, so the two arcs still
  // meet in one point.
  n.*nodeSlider = LineProjectParamClamped(n.Pt(), nb.Pt(), s);
  nb.*nbSlider = 1 - n.*nodeSlider;
  nb.Weight = nb.GetCornerWeight(kMovedWeight);
}

// The straight piece between N and a neighbour keeps its length: the two
// facing sliders are rescaled for the moved edge.
void KeepStraightPiece(TCurveNode& n, TCurveNode& nb, float TCurveNode::*nodeSlider, float TCurveNode::*nbSlider,
                       bool autoN, bool autoNb, float g) {
  const TCurveNode& o = Orig(n);
  // Starts from the saved sliders and so overrides what the smooth join wrote for this edge. When
  // the fit answers false, the values already in the nodes stay.
  float a = Orig(nb).*nbSlider, b = o.*nodeSlider;
  if (!FitSlidersToEdge(nb.Pt(), o.Pt(), b, a, n.Pt())) return;
  if (nb.*nbSlider != a) {
    nb.*nbSlider = a;
    nb.Weight = FollowWeight(nb, autoNb, g);
  }
  if (n.*nodeSlider != b) {
    n.*nodeSlider = b;
    n.Weight = FollowWeight(n, autoN, g);
  }
}

}  // namespace

// The pull is continuous at both limits. Between them the distance left over is Hard * K * K: with
// Hard 16, Soft 4.5 and a distance of 10.25, K is 0.5, the pull is 6.25 and 4 remain. At Soft
// nothing remains, at Hard all of it does.
float MagneticSnap(float hard, float soft, float target, float value) {
  const float d = value - target;
  const float e = std::fabs(d);
  if (e > hard) return 0;
  if (e > soft) {
    const float k = (e - soft) / (hard - soft);
    const float pull = e - hard * k * k;
    return d > 0 ? -pull : pull;
  }
  return -d;
}

// The larger of the two measures wins. With a range of 340, a drag of 170 pixels gives 0.5, but if
// it also turns the corner by 0.2 radians the result is 0.6. A missing neighbour is replaced by
// the node's own saved point.
float GetBlendFactor(const TCurveNode* n, const TPoint2D& offset, float range, float scale) {
  if (!n) return 0;
  const float a = scale != 0 ? VecLength(offset) / (scale * range) : 0;
  const TCurveNode& o = Orig(*n);
  const TPoint2D q = n->Prev ? Orig(*n->Prev).Pt() : o.Pt();
  const TPoint2D r = n->Next ? Orig(*n->Next).Pt() : o.Pt();
  const TPoint2D a0 = o.Pt(), a1 = VecAdd(a0, offset);
  const float before = VecAngleBetween(VecFromTo(q, a0), VecFromTo(a0, r));
  const float after = VecAngleBetween(VecFromTo(q, a1), VecFromTo(a1, r));
  return std::clamp(std::max(a, 3 * std::fabs(AngleDiff(after, before))), 0.0f, 1.0f);
}

TPoint2D SnapToOpenEnd(const TCurveNode& n, float tol, const TNodeDragInput& in) {
  if (!in.FindOpenEnd || (n.Prev && n.Next)) return {0, 0};
  const std::optional<TPoint2D> end = in.FindOpenEnd(n.Index, n.Pt(), tol);
  return end ? VecFromTo(n.Pt(), *end) : TPoint2D{0, 0};
}

TPoint2D AlignToNeighbours(const TCurveNode& n, float scale) {
  const float hard = kHardPixels * scale, soft = kSoftPixels * scale;
  const float farSq = (kAlignFarPixels * scale) * (kAlignFarPixels * scale);
  TPoint2D result{0, 0};
  // Each axis is settled on its own, so X may come from one neighbour and Y from the other.
  for (const TCurveNode* nb : {n.Prev, n.Next}) {
    if (!nb || PtDistSqr(nb->Pt(), n.Pt()) <= farSq) continue;
    const float dx = MagneticSnap(hard, soft, nb->X, n.X);
    const float dy = MagneticSnap(hard, soft, nb->Y, n.Y);
    if (std::fabs(dx) >= std::fabs(result.X)) result.X = dx;
    if (std::fabs(dy) >= std::fabs(result.Y)) result.Y = dy;
  }
  return result;
}

void DragNode(TCurveNode& n, const TNodeDragInput& in) {
  n.RestoreChain();
  const TCurveNode& o = Orig(n);
  TPoint2D target = VecAdd(o.Pt(), in.Offset);
  target = VecAdd(target, SnapShift(in, target));
  // The point is set before the extra pull is known, because SnapToOpenEnd and AlignToNeighbours
  // both measure from the node's current position.
  n.SetPt(target);
  const bool rounded = n.HasBothSliders();
  const bool ctrl = (in.Shift & ShiftBit(ssCtrl)) != 0;
  TPoint2D extra{0, 0};
  if (!rounded && ctrl) {
    extra = SnapToOpenEnd(n, kOpenEndPixels * in.Scale, in);
    if (PtIsZero(extra)) extra = AlignToNeighbours(n, in.Scale);
  }
  n.SetPt(VecAdd(target, extra));
  n.Weight = n.GetCornerWeight(kMovedWeight);

  TCurveNode* p = n.Prev;
  TCurveNode* x = n.Next;
  const bool autoN = n.GetCornerWeight(kAutoWeight) == o.Weight;
  const bool autoP = p && p->GetCornerWeight(kAutoWeight) == Orig(*p).Weight;
  const bool autoX = x && x->GetCornerWeight(kAutoWeight) == Orig(*x).Weight;
  const float g = GetBlendFactor(&n, VecAdd(in.Offset, extra), kBlendRangePixels, in.Scale);

  // This mode moves the neighbours themselves, so it ends here and skips the smooth join and the
  // straight-piece fit.
  if (rounded && ctrl) {
    KeepTangentPoint(n, *p, &TCurveNode::Slider1, &TCurveNode::Slider2);
    KeepTangentPoint(n, *x, &TCurveNode::Slider2, &TCurveNode::Slider1);
    return;
  }
  TCurveNode* node = &n;
  TSmoothJoin fit;
  // When no join can be computed, the sliders stay as restored and the weight set above remains,
  // unless the straight-piece fit below changes them.
  if (ComputeSmoothJoin(node, fit)) {
    n.Weight = autoN ? fit.Weight : Blend(g, fit.Weight, o.Weight);
    n.Slider1 = Blend(g, fit.Slider1, o.Slider1);
    n.Slider2 = Blend(g, fit.Slider2, o.Slider2);
    if (p) {
      p->Weight = autoP ? fit.PrevWeight : Blend(g, fit.PrevWeight, Orig(*p).Weight);
      p->Slider2 = Blend(g, fit.PrevSlider2, Orig(*p).Slider2);
    }
    if (x) {
      x->Weight = autoX ? fit.NextWeight : Blend(g, fit.NextWeight, Orig(*x).Weight);
      x->Slider1 = Blend(g, fit.NextSlider1, Orig(*x).Slider1);
    }
  }
  // Must follow the smooth join, since its sliders take precedence over the blended ones.
  if (p) KeepStraightPiece(n, *p, &TCurveNode::Slider1, &TCurveNode::Slider2, autoN, autoP, g);
  if (x) KeepStraightPiece(n, *x, &TCurveNode::Slider2, &TCurveNode::Slider1, autoN, autoX, g);
}

void DragSlider1(TCurveNode& n, const TNodeDragInput& in) { DragSlider(n, in, kSlider1Side); }
void DragSlider2(TCurveNode& n, const TNodeDragInput& in) { DragSlider(n, in, kSlider2Side); }

void DragJoint(TCurveNode& n, const TNodeDragInput& in) {
  n.RestoreChain();
  TCurveNode* x = n.Next;
  if (!x) return;
  const bool autoN = std::fabs(n.GetCornerWeight(kAutoWeight) - Orig(n).Weight) < 0.1f;
  const bool autoX = std::fabs(x->GetCornerWeight(kAutoWeight) - Orig(*x).Weight) < 0.1f;
  const double len = PtDist(n.Pt(), x->Pt());
  if (AlmostZero(len)) return;
  // The end zone as a fraction of the edge: at a scale of 0.5 and an edge length of 90 it is 18 *
  // 0.5 / 90 = 0.1.
  const float b = static_cast<float>(kJointZonePixels * in.Scale / len);
  const TPoint2D zoneA = VecLerp(n.Pt(), x->Pt(), b), zoneB = VecLerp(n.Pt(), x->Pt(), 1 - b);
  const TPoint2D d = in.Offset;
  TPoint2D q = VecAdd(VecLerp(n.Pt(), x->Pt(), n.Slider2), d);
  if (in.Shift & ShiftBit(ssShift)) {
    MoveBy(n, d);
    MoveBy(*x, d);
    return;
  }
  // Left unclamped on purpose of the zone tests below: a value under 0 or over 1 tells how far the
  // pointer has run past an end.
  float t = LineProjectParam(n.Pt(), x->Pt(), q);
  const TPoint2D foot = VecLerp(n.Pt(), x->Pt(), t);
  const TPoint2D shift = EdgeShiftTowards(n.Pt(), x->Pt(), q, in.Scale);
  MoveBy(n, shift);
  MoveBy(*x, shift);
  TPoint2D slide{0, 0};
  // Inside an end zone the whole edge slides along itself instead of the joint reaching the node.
  // With B = 0.1 and T = -0.05 the edge moves back by 0.15 of its length, and the projection below
  // then yields 0.1 again.
  if (t < b) {
    slide = VecFromTo(zoneA, foot);
  } else if (t > 1 - b) {
    slide = VecFromTo(zoneB, foot);
  } else {
    // Pulled onto the edge's middle.
    const float l = static_cast<float>(len);
    const float hard = kHardPixels * in.Scale, soft = kSoftPixels * in.Scale;
    t = (t * l + MagneticSnap(hard, soft, 0, t * l - l / 2)) / l;
    q = VecLerp(n.Pt(), x->Pt(), t);
  }
  MoveBy(n, slide);
  MoveBy(*x, slide);
  const float s = LineProjectParamClamped(n.Pt(), x->Pt(), q);
  const float f = std::min(3 * std::fabs(s - Orig(n).Slider2), 1.0f);
  // The two sliders are complements, so the arcs of N and X touch at the joint with no straight
  // piece between them.
  n.Slider2 = s;
  x->Slider1 = 1 - s;
  const float cn = n.GetCornerWeight(kMovedWeight), cx = x->GetCornerWeight(kMovedWeight);
  n.Weight = autoN ? cn : cn * f + (1 - f) * Orig(n).Weight;
  x->Weight = autoX ? cx : cx * f + (1 - f) * Orig(*x).Weight;
}

void DragWeight(TCurveNode& n, const TNodeDragInput& in) {
  n.RestoreChain();
  // A sharp corner has no arc whose weight could change.
  if (!n.Prev || !n.Next || n.Slider1 == 0 || n.Slider2 == 0 || n.Weight == 0) return;
  const TPoint2D s1 = VecLerp(n.Pt(), n.Prev->Pt(), n.Slider1);
  const TPoint2D s2 = VecLerp(n.Pt(), n.Next->Pt(), n.Slider2);
  const TPoint2D corner = n.Pt();
  const TPoint2D target = VecAdd(ConicPoint(s1, corner, s2, 0.5f, n.Weight), in.Offset);
  const float through = ConicWeightThrough(s1, corner, s2, target);
  const float fair = ConicWeightForTriangle(s1, corner, s2);
  // The zeros go into the working node and not into its Backup, so the next move of the same drag
  // starts from the rounded corner again and can undo this.
  auto makeSharp = [&n] { n.Weight = n.Slider1 = n.Slider2 = 0; };
  // An arc with a positive weight stays inside the triangle of its ends and corner, so a target
  // outside allows just the two extremes. Comparing with the sign of the area makes the side test
  // independent of the contour's direction.
  if (!PtInTriangle(s1, corner, s2, target)) {
    if (PtLeftOfCorner(s1, corner, s2, target) != (TriangleArea(s1, corner, s2) > 0))
      makeSharp();
    else
      n.Weight = fair;
  } else if (through > fair) {
    if (through > kMaxPulledWeight)
      makeSharp();
    else
      n.Weight = through;
  } else {
    // The fair weight is also the lower limit: pulling the arc flatter than that has no further
    // effect.
    n.Weight = fair;
  }
}

void DragHandle(TCurveNode& n, int32_t code, const TNodeDragInput& in) {
  // Needed before the mask, which would turn some negative codes into valid parts: -8 & 7 is 0,
  // the node point.
  if (code < 0) return;
  switch (code & 7) {
    case 0:
      DragNode(n, in);
      break;
    case 1:
      DragSlider1(n, in);
      break;
    case 2:
      DragSlider2(n, in);
      break;
    case 3:
      DragJoint(n, in);
      break;
    case 4:
      DragWeight(n, in);
      break;
    default:
      break;
  }
}

void DragPerimeter(TCurveNode& n, float h, const TNodeDragInput& in) {
  n.RestoreChain();
  if (h < 0) return;
  TCurveNode* p = n.Prev;
  TCurveNode* x = n.Next;
  if (h >= 1) {
    // The straight piece after N moves with the pointer.
    if (x) {
      MoveBy(n, in.Offset);
      MoveBy(*x, in.Offset);
    }
    return;
  }
  if (!p || !x) return;
  const float s1 = n.Slider1, s2 = n.Slider2, w = n.Weight;
  // With sliders and weight fixed, the arc's point at H is (CA * P + CB * N + CC * X) / Den, where
  // the arc ends are written as mixtures of N and its neighbours. CB is what remains, because the
  // three coefficients add up to Den.
  const float den = (1 - h) * (1 - h) + h * h + 2 * h * (1 - h) * w;
  const float ca = s1 * (1 - h) * (1 - h);
  const float cc = s2 * h * h;
  const float cb = den - ca - cc;
  // The corner near the grabbed point takes most of the move.
  float rp = 0, rn = 0, rx = 0;
  // The shares meet at H = 0.5, where N takes 1 and the neighbours 0. At H = 0.75 N takes 0.75 and
  // X 0.125; at either end of the arc N and the nearer neighbour take 0.5 each.
  if (h >= 0.5f) {
    rn = 1.5f - h;
    rx = 2 * (h - 0.5f) * (h - 0.5f);
  } else {
    rp = 2 * (0.5f - h) * (0.5f - h);
    rn = h + 0.5f;
  }
  // With H = 0.5, weight 1 and both sliders 0.5, Den is 1 and U is 0.75. N then moves by 4/3 of
  // the offset, and the arc's point by exactly the offset.
  const float u = ca * rp + cb * rn + cc * rx;
  if (AlmostZero(u)) return;
  // The arc's point at H lands on the pointer: the move is D den / U.
  const TPoint2D delta = VecScale(in.Offset, den / u);
  MoveBy(*p, VecScale(delta, rp));
  MoveBy(n, VecScale(delta, rn));
  MoveBy(*x, VecScale(delta, rx));
}

}  // namespace zn
