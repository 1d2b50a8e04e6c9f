// TCurveNode: slider geometry against the neighbours in its chain.
#include <algorithm>
#include <cmath>

#include "curves/curve_node.h"
#include "curves/edit/slider_math.h"
#include "foundation/general_utils.h"
#include "geometry/conic/conic_triangle_weight.h"
#include "geometry/xform_utils.h"

namespace zn {
namespace {

// A missing neighbour counts as an edge of length 0, which SliderForLength then turns into slider
// 0.
float EdgeLength(const TCurveNode& node, const TCurveNode* other) {
  return other ? std::sqrt(PtDistSqr(node.Pt(), other->Pt())) : 0.0f;
}

float SliderForLength(float edge, float len) {
  // Coincident nodes or no neighbour would otherwise mean a division by 0.
  if (!IsNonZero(edge)) return 0;
  return len >= edge ? 1.0f : len / edge;
}

// The nearest neighbour in one direction not marked delete (const walk).
const TCurveNode* LiveNeighbour(const TCurveNode* node, bool forward) {
  // Ends at null on an open chain, or back at the starting node on a ring, so a chain with no
  // other live node gives null.
  for (const TCurveNode* n = forward ? node->Next : node->Prev; n && n != node; n = forward ? n->Next : n->Prev)
    if (!n->HasFlags(kNodeDelete)) return n;
  return nullptr;
}

}  // namespace

bool TCurveNode::RescaleSlider1(const TPoint2D& oldOther, const TPoint2D& newOther) {
  // The arc end keeps its distance from this node: slider 0.5 on an edge of length 10 becomes 0.25
  // when the edge grows to 20.
  const float s = RescaleSlider(Pt(), oldOther, newOther, Slider1);
  // False means the slider was not written, so differences within the tolerance are dropped.
  if (AlmostEqual(s, Slider1)) return false;
  Slider1 = s;
  return true;
}

bool TCurveNode::RescaleSlider2(const TPoint2D& oldOther, const TPoint2D& newOther) {
  const float s = RescaleSlider(Pt(), oldOther, newOther, Slider2);
  if (AlmostEqual(s, Slider2)) return false;
  Slider2 = s;
  return true;
}

float TCurveNode::DistToPrev() const { return EdgeLength(*this, Prev); }

float TCurveNode::DistToNext() const { return EdgeLength(*this, Next); }

float TCurveNode::SliderForLengthToPrev(float len) const { return SliderForLength(DistToPrev(), len); }

float TCurveNode::SliderForLengthToNext(float len) const { return SliderForLength(DistToNext(), len); }

// Only the neighbour's slider is subtracted, not this node's own: Prev->Slider2 of 0.3 gives 0.7.
float TCurveNode::FreePrevFraction() const { return Prev ? 1 - Prev->Slider2 : 0.0f; }

float TCurveNode::FreeNextFraction() const { return Next ? 1 - Next->Slider1 : 0.0f; }

bool TCurveNode::HasBothSliders() const { return Slider1 != 0 && Slider2 != 0 && Prev && Next; }

float TCurveNode::GetCornerWeight(float minWeight) const {
  // This test also guarantees that Prev and Next can be dereferenced below.
  if (!HasBothSliders()) return 0;
  const TPoint2D start = VecLerp(Pt(), Prev->Pt(), Slider1);
  const TPoint2D end = VecLerp(Pt(), Next->Pt(), Slider2);
  return std::max(ConicWeightForTriangle(start, Pt(), end), minWeight);
}

bool TCurveNode::GetCornerHandles(TPoint2D& start, TPoint2D& control, float& weight, TPoint2D& end) const {
  // Neighbours marked delete are skipped here, whereas GetCornerWeight measures against the
  // directly linked ones.
  const TCurveNode* prev = LiveNeighbour(this, false);
  const TCurveNode* next = LiveNeighbour(this, true);
  const bool first = prev && Slider1 != 0;
  const bool second = next && Slider2 != 0;
  if (!first && !second) return false;
  // With only one usable side, the other end stays on the node and the weight stays 0.
  start = control = end = Pt();
  weight = 0;
  if (first) start = VecLerp(Pt(), prev->Pt(), Slider1);
  if (second) end = VecLerp(Pt(), next->Pt(), Slider2);
  if (first && second) weight = Weight;
  return true;
}

bool TCurveNode::GetStraightEnds(TPoint2D& a, TPoint2D& b) const {
  const TCurveNode* next = LiveNeighbour(this, true);
  // At a sum of 1 the arcs meet and no straight part remains. Sliders 0.3 and 0.5 leave the
  // stretch from 0.3 to 0.5 of the edge.
  if (!next || Slider2 + next->Slider1 >= 1) return false;
  a = VecLerp(Pt(), next->Pt(), Slider2);
  b = VecLerp(next->Pt(), Pt(), next->Slider1);
  return true;
}

}  // namespace zn
