// Node edits that fit arcs to each other: smooth joins of neighbouring
// arcs and the curved extension of an open contour.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "curves/edit/node_edits.h"
#include "curves/edit/slider_math.h"
#include "geometry/conic/conic_solvers.h"
#include "geometry/conic/conic_triangle_weight.h"
#include "geometry/xform_utils.h"

namespace zn {
namespace {

// Slider sums from which neighbouring arcs count as joined: on the previous
// side and, more leniently, on the next side.
constexpr float kPrevJoinedSum = 0.999f;
constexpr float kNextJoinedSum = 0.9909f;
// The split of three joined arcs stays near the middle of each leg.
constexpr float kPairSplitMin = 0.333f;
constexpr float kPairSplitMax = 0.666f;
// Turn limits of the curved extension after a rounded and a sharp node.
constexpr float kRoundTurnLimit = 85.0f * std::numbers::pi_v<float> / 180;
constexpr float kSharpTurnLimit = 75.0f * std::numbers::pi_v<float> / 180;
// The share of the new piece's first edge that becomes its control leg.
constexpr float kMinExtendShare = 0.2f;
constexpr float kMinExtendDepth = -0.5f;
constexpr float kMaxExtendDepth = 1.0f;
// The slider of the last rounded node after an extension stays here.
constexpr float kExtendSliderMin = 0.25f;
constexpr float kExtendSliderMax = 0.75f;
// L is pulled towards the midpoint of P and the new point by this share.
constexpr float kExtendPull = 0.3f;

float TriangleWeight(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
  return std::max(ConicWeightForTriangle(a, b, c), kMinCornerWeight);
}

bool BothSliders(const TCurveNode* node) { return node->Slider1 != 0 && node->Slider2 != 0; }

}  // namespace

bool SplitConicWeights(TCurveNode*& nodeRef, float& weight, float& nextSlider1, float& slider2, float& nextWeight) {
  const TCurveNode* node = nodeRef;
  const TCurveNode* next = node->Next;
  if (!node->Prev || !next || !next->Next || !BothSliders(node) || !BothSliders(next)) return false;
  const TPoint2D start = VecLerp(node->Pt(), node->Prev->Pt(), node->Slider1);
  const TPoint2D end = VecLerp(next->Pt(), next->Next->Pt(), next->Slider2);
  TQRCurvatureSolver solver;
  const float d = solver.FindSplit(start, node->Pt(), next->Pt(), end, kMinCornerWeight);
  const TPoint2D split = VecLerp(node->Pt(), next->Pt(), d);
  slider2 = d;
  nextSlider1 = 1 - d;
  weight = TriangleWeight(start, node->Pt(), split);
  nextWeight = TriangleWeight(split, next->Pt(), end);
  return true;
}

bool ComputeSmoothJoin(TCurveNode*& nodeRef, TSmoothJoin& join) {
  TCurveNode* node = nodeRef;
  TCurveNode* prev = node->Prev;
  TCurveNode* next = node->Next;
  if (!prev || !next) return false;
  if (!BothSliders(node)) {
    prev->Weight = prev->GetCornerWeight(kMinCornerWeight);
    next->Weight = next->GetCornerWeight(kMinCornerWeight);
    return false;
  }
  join = {prev->Weight, prev->Slider2, node->Slider1, node->Slider2, node->Weight, next->Slider1, next->Weight};
  const bool prevJoined = prev->Prev && BothSliders(prev) && prev->Slider2 + node->Slider1 >= kPrevJoinedSum;
  const bool nextJoined = next->Next && BothSliders(next) && node->Slider2 + next->Slider1 >= kNextJoinedSum;
  if (prevJoined && nextJoined) {
    const TPoint2D a = VecLerp(prev->Pt(), prev->Prev->Pt(), prev->Slider1);
    const TPoint2D e = VecLerp(next->Pt(), next->Next->Pt(), next->Slider2);
    float u, v;
    TQRCurvatureSolver solver;
    solver.FindSplitPair(a, prev->Pt(), node->Pt(), next->Pt(), e, u, v, kMinCornerWeight);
    u = std::clamp(u, kPairSplitMin, kPairSplitMax);
    v = std::clamp(v, kPairSplitMin, kPairSplitMax);
    join.PrevSlider2 = u;
    join.Slider1 = 1 - u;
    join.Slider2 = v;
    join.NextSlider1 = 1 - v;
    const TPoint2D su = VecLerp(prev->Pt(), node->Pt(), u), sv = VecLerp(node->Pt(), next->Pt(), v);
    join.PrevWeight = TriangleWeight(a, prev->Pt(), su);
    join.Weight = TriangleWeight(su, node->Pt(), sv);
    join.NextWeight = TriangleWeight(sv, next->Pt(), e);
  } else if (prevJoined) {
    SplitConicWeights(prev, join.PrevWeight, join.Slider1, join.PrevSlider2, join.Weight);
  } else if (nextJoined) {
    SplitConicWeights(node, join.Weight, join.NextSlider1, join.Slider2, join.NextWeight);
  } else {
    join.Weight = node->GetCornerWeight(kMinCornerWeight);
  }
  return true;
}

TCurvedExtension ExtendCurved(const TCurveNode* q, const TCurveNode* p, const TCurveNode& l, const TPoint2D& newPt) {
  TCurvedExtension ext;
  ext.NewNode = std::make_unique<TCurveNode>(newPt, 0);
  ext.NewL = l.Clone();
  if (!p) return ext;
  ext.NewP = p->Clone();
  // The values are worked out on a short chain Q, P, L, new node.
  const std::unique_ptr<TCurveNode> qCopy = q ? q->Clone() : nullptr;
  TCurveNode& newP = *ext.NewP;
  TCurveNode& newL = *ext.NewL;
  newL.LinkAfter(&newP);
  ext.NewNode->LinkAfter(&newL);
  if (qCopy) newP.LinkAfter(qCopy.get());
  auto unlinkAll = [&] {
    for (TCurveNode* node : {qCopy.get(), &newP, &newL, ext.NewNode.get()})
      if (node) node->Prev = node->Next = nullptr;
  };
  if (!q) {
    // L becomes the control point of one arc from P to the new node.
    newL.Slider1 = newL.Slider2 = 1;
    newL.Weight = newL.GetCornerWeight(kMinCornerWeight);
    unlinkAll();
    return ext;
  }
  const bool rounded = newP.HasBothSliders();
  const TPoint2D pp = p->Pt(), oldL = l.Pt();
  const float turn = VecAngleBetween(VecSub(oldL, pp), VecSub(newPt, oldL));
  if (std::fabs(turn) > (rounded ? kRoundTurnLimit : kSharpTurnLimit)) {
    unlinkAll();
    return ext;
  }
  const TPoint2D lp = rounded ? VecLerp(VecLerp(pp, newPt, 0.5f), oldL, kExtendPull) : oldL;
  const TPoint2D v = VecSub(lp, pp), w = VecSub(newPt, lp);
  const float denominator = 2 * VecDot(v, w);
  float d = IsNonZero(denominator) ? VecDot(w, w) / denominator : 1.0f;
  d = std::clamp(d, kMinExtendDepth, kMaxExtendDepth);
  if (!rounded) d = std::max(d, kMinExtendShare);
  TPoint2D control = VecAdd(lp, VecScale(v, d));
  newL.Slider2 = 1;
  if (rounded) {
    control = VecLerp(control, oldL, 0.5f);
    newL.SetPt(control);
    newL.Weight = 1;
    newP.Slider2 = newL.Slider1 = 0.5f;
    float pWeight, lSlider1, pSlider2, lWeight;
    TCurveNode* pNode = &newP;
    if (SplitConicWeights(pNode, pWeight, lSlider1, pSlider2, lWeight)) {
      newP.Slider2 = std::clamp(pSlider2, kExtendSliderMin, kExtendSliderMax);
      newL.Slider1 = 1 - newP.Slider2;
      newP.Weight = pWeight;
      newL.Weight = lWeight;
    }
  } else {
    newL.SetPt(control);
    newL.Slider1 = LineProjectParamClamped(control, pp, oldL);
    newL.Weight = newL.GetCornerWeight(kMinCornerWeight);
  }
  unlinkAll();
  return ext;
}

}  // namespace zn
