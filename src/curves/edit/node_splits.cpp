// Node edits that add nodes without changing the shape: at a slider point,
// inside a corner piece, on a straight piece.
#include <cmath>

#include "curves/edit/chain_marks.h"
#include "curves/edit/node_edits.h"
#include "curves/edit/slider_math.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/xform_utils.h"

namespace zn {
namespace {

// Slider values strictly inside these bounds leave room for a node.
constexpr float kSliderMin = 1e-4f;
constexpr float kSliderMax = 0.9999f;
// Split parameters of corner and straight pieces.
constexpr float kSplitMin = 0.001f;
constexpr float kSplitMax = 0.999f;

bool SliderInside(float s) { return s > kSliderMin && s < kSliderMax; }

// The slider from A towards B that lands on P (a point of that edge).
float SliderTo(const TPoint2D& a, const TPoint2D& b, const TPoint2D& p) {
  const float edge = std::sqrt(PtDistSqr(a, b));
  if (!IsNonZero(edge)) return 0;
  return std::fmin(std::sqrt(PtDistSqr(a, p)) / edge, 1.0f);
}

}  // namespace

bool SplitAtSlider(TCurveNode*& nodeRef, int32_t mode) {
  TCurveNode& node = *nodeRef;
  TCurveNode* prev = node.Prev;
  TCurveNode* next = node.Next;
  const TPoint2D p = node.Pt();
  switch (mode) {
    case 1: {
      if (!prev || !SliderInside(node.Slider1)) return false;
      const TPoint2D at = VecLerp(p, prev->Pt(), node.Slider1);
      SaveBackups({prev, &node});
      prev->RescaleSlider2(p, at);
      node.Slider1 = 1;
      InsertNewAfter(*prev, at);
      break;
    }
    case 2: {
      if (!next || !SliderInside(node.Slider2)) return false;
      const TPoint2D at = VecLerp(p, next->Pt(), node.Slider2);
      SaveBackups({&node, next});
      next->RescaleSlider1(p, at);
      node.Slider2 = 1;
      InsertNewAfter(node, at);
      break;
    }
    case 3: {
      if (!next || !SliderInside(node.Slider2)) return false;
      const TPoint2D a = VecLerp(p, next->Pt(), node.Slider2);
      const TPoint2D b = VecLerp(next->Pt(), p, next->Slider1);
      SaveBackups({&node, next});
      node.Slider2 = 1;
      next->Slider1 = 1;
      InsertNewAfter(node, VecLerp(a, b, 0.5f));
      break;
    }
    default:
      return false;
  }
  MarkChangedNodes({prev, &node, next});
  return true;
}

bool SplitCornerAt(bool keep, TCurveNode*& nodeRef, float t) {
  TCurveNode& node = *nodeRef;
  if (t < kSplitMin || t > kSplitMax) return false;
  TCurveNode* prev = node.Prev;
  TCurveNode* next = node.Next;
  if (prev && prev == next) return false;
  TPoint2D start, control, end;
  float weight;
  if (!node.GetCornerHandles(start, control, weight, end)) return false;
  const TPoint2D p = node.Pt();
  const bool fromPrev = prev && node.Slider1 != 0;
  const bool toNext = next && node.Slider2 != 0;
  SaveBackups({prev, &node, next});
  if (!toNext) {
    // The line from the arc start to the node gets a node before this one.
    const TPoint2D at = VecLerp(start, p, t);
    TCurveNode* added = InsertNewAfter(*prev, at);
    added->Slider1 = SliderTo(at, prev->Pt(), start);
    prev->RescaleSlider2(p, at);
    node.Slider1 = 0;
  } else if (!fromPrev) {
    const TPoint2D at = VecLerp(p, end, t);
    TCurveNode* added = InsertNewAfter(node, at);
    added->Slider2 = SliderTo(at, next->Pt(), end);
    next->RescaleSlider1(p, at);
    node.Slider2 = 0;
  } else if (weight == 0) {
    // A chamfer: its line ends at a new node, which a further node at the
    // old chamfer end joins to the edge.
    TCurveNode* added = InsertNewAfter(node, VecLerp(start, end, t));
    InsertNewAfter(*added, end);
    next->RescaleSlider1(p, end);
    node.Slider2 = 1;
  } else {
    TPoint2D a0, a1, a2, b0, b1, b2;
    float wa, wb;
    ConicSplit(start, p, end, t, weight, a0, a1, a2, b0, b1, b2, wa, wb);
    node.SetPt(a1);
    node.Slider1 = LineProjectParamClamped(a1, prev->Pt(), start);
    node.Weight = wa;
    TCurveNode* second;
    if (keep) {
      node.Slider2 = 1;
      second = InsertNewAfter(*InsertNewAfter(node, a2), b1);
      second->Slider1 = 1;
    } else {
      node.Slider2 = SliderTo(a1, b1, a2);
      second = InsertNewAfter(node, b1);
      second->Slider1 = 1 - node.Slider2;
    }
    second->Slider2 = LineProjectParamClamped(b1, next->Pt(), end);
    second->Weight = wb;
    prev->RescaleSlider2(p, a1);
    next->RescaleSlider1(p, b1);
  }
  MarkChangedNodes({prev, &node, next});
  return true;
}

bool InsertOnStraight(TCurveNode*& nodeRef, float t) {
  TCurveNode& node = *nodeRef;
  TCurveNode* next = node.Next;
  if (t < kSplitMin || t > kSplitMax || !next || next == &node) return false;
  if (node.Slider2 >= kSplitMax || next->Slider1 >= kSplitMax) return false;
  const TPoint2D p = node.Pt(), n = next->Pt();
  const TPoint2D at = VecLerp(VecLerp(p, n, node.Slider2), VecLerp(n, p, next->Slider1), t);
  SaveBackups({&node, next});
  node.RescaleSlider2(n, at);
  next->RescaleSlider1(p, at);
  InsertNewAfter(node, at);
  MarkChangedNodes({&node, next});
  return true;
}

}  // namespace zn
