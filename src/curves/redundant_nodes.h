#pragma once
// The clean-up of node chains that commits and structural edits share: a
// node on the straight line between its neighbours adds nothing to the
// shape and goes, its neighbours' sliders re-fitted to the longer edge.
#include "curves/curve_node.h"

namespace zn {

// Squared cosine of 1 degree: neighbours' directions closer than this
// count as one line.
inline constexpr float kCollinearCosSqr = 0.9996954f;

// Node lies on the line of Prev and Next: it coincides with one of them
// relative to their span (squared distance times 1e8 at most the span
// squared), or the two edges turn by less than 1 degree.
bool OnLineOfNeighbours(const TCurveNode& prev, const TCurveNode& node, const TCurveNode& next);
// Re-fits Prev's Slider2 and Next's Slider1 from the edges through Node to
// the edge Prev-Next, keeping the absolute arc ends (capped at 1, scaled to
// sum 1 when they overlap). False, nothing changed, when Prev and Next
// coincide while a slider needs it.
bool RefitNeighbourSliders(TCurveNode& prev, const TCurveNode& node, TCurveNode& next);
// Walking the chain from Start once, marks kNodeDelete every node of weight
// 0 (not yet marked) that lies on the line of its nearest unmarked
// neighbours and whose neighbours re-fit. The marked nodes stay linked.
void MarkRedundantNodes(TCurveNode* start);
// Sets kNodeRedundant on every node of weight 0 or less that lies on the
// line of its chain neighbours.
void MarkCollinear(const TCurveNodeRefs& list);
// MarkRedundantNodes over the chain of the list's nodes, in list order.
void MarkRedundant(const TCurveNodeRefs& list);

}  // namespace zn
