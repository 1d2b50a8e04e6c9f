// Node edits that change a corner: rounding it, deleting its node, merging
// two rounded corners into one.
#include <algorithm>
#include <cmath>

#include "curves/edit/chain_marks.h"
#include "curves/edit/node_edits.h"
#include "curves/edit/slider_math.h"
#include "foundation/general_utils.h"
#include "geometry/conic/conic_utils.h"
#include "geometry/xform_utils.h"

namespace zn {
namespace {

// Two arcs whose sliders sum to 1 within this meet.
constexpr float kMeetTol = 0.001f;

bool ArcsMeet(float slider2, float nextSlider1) { return std::fabs(slider2 + nextSlider1 - 1) < kMeetTol; }

// The slider a corner gets when rounded: at least a half edge, or the free
// part of the edge when the corner already reaches past its middle.
float RoundedSlider(float s, float freePart) { return std::max(s, s >= 0.5f ? std::max(freePart, 0.5f) : 0.5f); }

}  // namespace

bool RoundCorner(TCurveNode*& nodeRef) {
  TCurveNode& node = *nodeRef;
  TCurveNode* prev = node.Prev;
  TCurveNode* next = node.Next;
  if (!prev || !next) return false;
  const float f1 = node.FreePrevFraction(), f2 = node.FreeNextFraction();
  if (AlmostEqual(node.Slider1 + f1, 1) && AlmostEqual(node.Slider2 + f2, 1) && f1 < 0.5f && f2 < 0.5f) return false;
  float s1 = RoundedSlider(node.Slider1, f1), s2 = RoundedSlider(node.Slider2, f2);
  // A corner that is as round as it gets turns sharp.
  if (AlmostEqual(s1, node.Slider1) && AlmostEqual(s2, node.Slider2)) s1 = s2 = 0;
  SaveBackups({prev, &node, next});
  node.Slider1 = s1;
  node.Slider2 = s2;
  if (prev->Slider2 + s1 > 1) prev->Slider2 = 1 - s1;
  if (s2 + next->Slider1 > 1) next->Slider1 = 1 - s2;
  for (TCurveNode* n : {prev, &node, next}) {
    n->MarkIfChanged();
    if (n->HasFlags(kNodeReplace)) n->Weight = n->GetCornerWeight(0.5f);
  }
  nodeRef = TCurveNode::PruneUnchanged(node.GetFirst(), false);
  return nodeRef != nullptr;
}

bool DeleteNodeKeepShape(TCurveNode*& nodeRef) {
  TCurveNode& node = *nodeRef;
  TCurveNode* prev = node.Prev;
  TCurveNode* next = node.Next;
  SaveBackups({prev, &node, next});
  node.Flags |= kNodeDelete;
  if (prev && next) {
    // The neighbours' arc ends keep their distances on the new edge.
    const float b = prev->Slider2 * prev->DistToNext();
    const float c = next->Slider1 * next->DistToPrev();
    const float len = std::max(std::sqrt(PtDistSqr(prev->Pt(), next->Pt())), b + c);
    prev->Slider2 = IsNonZero(len) ? b / len : 0.0f;
    next->Slider1 = IsNonZero(len) ? c / len : 0.0f;
  } else if (prev) {
    prev->Slider2 = 0;
  } else if (next) {
    next->Slider1 = 0;
  }
  if (next) next->Flags |= node.Flags & kNodeContourFlags;
  MarkChangedNodes({prev, next});
  if (next == prev) next = nullptr;
  DropIfUnmarked(prev);
  DropIfUnmarked(next);
  return true;
}

bool MergeWithNext(TCurveNode*& nodeRef) {
  TCurveNode* n = nodeRef;
  TCurveNode* m = n->Next;
  if (!m || m == n) return false;
  TCurveNode* a = n->Prev;
  TCurveNode* b = m->Next;
  // The outer neighbours must be other nodes (a ring of two has none).
  if (!a || !b || a == m || b == n) return false;
  auto rounded = [](const TCurveNode* x) { return x->Weight != 0 && x->Slider1 != 0 && x->Slider2 != 0; };
  if (!rounded(n) || !rounded(m)) return false;
  const TPoint2D pa = a->Pt(), pn = n->Pt(), pm = m->Pt(), pb = b->Pt();
  const TPoint2D arcStart = VecLerp(pn, pa, n->Slider1), arcEnd = VecLerp(pm, pb, m->Slider2);
  TPoint2D control;
  float weight;
  if (!ConicMergeArcs(arcStart, pn, VecLerp(pn, pm, n->Slider2), n->Weight, VecLerp(pm, pn, m->Slider1), pm, arcEnd,
                      m->Weight, control, weight))
    return false;
  float s1 = LineProjectParamClamped(control, pa, arcStart);
  float s2 = LineProjectParamClamped(control, pb, arcEnd);
  SaveBackups({a, n, m, b});
  // The outer neighbours' arcs: kept meeting the merged arc when they met
  // the old one, else kept at their distances and limited.
  if (ArcsMeet(a->Slider2, n->Slider1)) {
    a->Slider2 = LineProjectParamClamped(pa, control, VecLerp(pa, pn, a->Slider2));
    BalanceSliderPair(a->Slider2, s1);
  } else {
    a->Slider2 = RescaleSlider(pa, pn, control, a->Slider2);
    LimitSliderPair(a->Slider2, s1);
  }
  if (ArcsMeet(m->Slider2, b->Slider1)) {
    b->Slider1 = LineProjectParamClamped(pb, control, VecLerp(pb, pm, b->Slider1));
    BalanceSliderPair(s2, b->Slider1);
  } else {
    b->Slider1 = RescaleSlider(pb, pm, control, b->Slider1);
    LimitSliderPair(s2, b->Slider1);
  }
  // The node that carries the contour flags survives.
  TCurveNode* merged = n->HasFlags(kNodeContourFlags) ? n : m;
  TCurveNode* gone = merged == n ? m : n;
  merged->SetPt(control);
  merged->Weight = weight;
  merged->Slider1 = s1;
  merged->Slider2 = s2;
  gone->Flags |= kNodeDelete;
  MarkChangedNodes({a, merged, b});
  if (b == a) b = nullptr;
  DropIfUnmarked(a);
  DropIfUnmarked(b);
  return true;
}

}  // namespace zn
