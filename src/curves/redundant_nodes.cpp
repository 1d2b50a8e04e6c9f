/*
 * Flags nodes that lie on the line between their neighbours, leaving them linked in the chain. One
 * pass walks the chain and refits the neighbours' sliders to the longer edge before flagging a
 * node for deletion. The other checks a list against directly linked neighbours and sets a
 * separate flag without touching sliders.
 */
#include "curves/redundant_nodes.h"

#include <algorithm>
#include <cmath>

namespace zn {

bool OnLineOfNeighbours(const TCurveNode& prev, const TCurveNode& node, const TCurveNode& next) {
  const float a = PtDistSqr(prev.Pt(), next.Pt());
  const float b = PtDistSqr(prev.Pt(), node.Pt());
  const float c = PtDistSqr(next.Pt(), node.Pt());
  // The distances are squared, so this accepts a node within 1/10000 of the span from either
  // neighbour.
  if (b * 1e8f <= a || c * 1e8f <= a) return true;
  return VecSameDirection(VecSub(node.Pt(), prev.Pt()), VecSub(next.Pt(), node.Pt()), kCollinearCosSqr);
}

bool RefitNeighbourSliders(TCurveNode& prev, const TCurveNode& node, TCurveNode& next) {
  if (prev.Slider2 == 0 && next.Slider1 == 0) return true;
  const double span = std::sqrt(static_cast<double>(PtDistSqr(prev.Pt(), next.Pt())));
  // Without a span the sliders cannot be expressed as fractions, so they stay unchanged and the
  // node is kept.
  if (!(span > 0)) return false;
  float s2 = static_cast<float>(
      std::min(prev.Slider2 * std::sqrt(static_cast<double>(PtDistSqr(prev.Pt(), node.Pt()))) / span, 1.0));
  float s1 = static_cast<float>(
      std::min(next.Slider1 * std::sqrt(static_cast<double>(PtDistSqr(next.Pt(), node.Pt()))) / span, 1.0));
  if (s2 + s1 > 1) {
    s2 = s2 / (s2 + s1);
    s1 = 1 - s2;
  }
  prev.Slider2 = s2;
  next.Slider1 = s1;
  return true;
}

void MarkRedundantNodes(TCurveNode* start) {
  TCurveNode* node = start;
  while (node) {
    if (!node->HasFlags(kNodeDelete) && node->Weight == 0) {
      TCurveNode* prev = node->FindPrevWithoutFlags(kNodeDelete);
      TCurveNode* next = node->FindNextWithoutFlags(kNodeDelete);
      // The refit must come last because it writes to the neighbours.
      if (prev && next && OnLineOfNeighbours(*prev, *node, *next) && RefitNeighbourSliders(*prev, *node, *next))
        node->Flags |= kNodeDelete;
    }
    node = node->Next;
    if (node == start) break;
  }
}

void MarkCollinear(const TCurveNodeRefs& list) {
  for (TCurveNode* node : list)
    if (node->Weight <= 0 && node->Prev && node->Next && node->Prev != node &&
        OnLineOfNeighbours(*node->Prev, *node, *node->Next))
      node->Flags |= kNodeRedundant;
}

// Only the front node is used, as the start of the walk along Next.
void MarkRedundant(const TCurveNodeRefs& list) {
  if (!list.empty()) MarkRedundantNodes(list.front());
}

}  // namespace zn
