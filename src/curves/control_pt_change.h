#pragma once
// TControlPtChange: the light change record of node edits that keep the
// order of a curve's records: a chain of TCurveNode that marks records for
// replacement, deletion and insertion (curve_node.h), plus an optional move
// of a run of records done after the marks. Applied and reverted by
// TBaseCurve::ApplyControlPtChange / RevertControlPtChange any number of
// times, alternately, starting from the curve state it was built against; it
// never changes once built.
#include <cstdint>

#include "curves/curve_node.h"
#include "curves/curve_position.h"

namespace zn {

class TControlPtChange {
 public:
  // Takes over the chain.
  TControlPtChange(int32_t contourIndex, TCurveNode* nodes) : ContourIndex(contourIndex), Nodes(nodes) {}
  ~TControlPtChange() { TCurveNode::FreeChain(Nodes); }
  TControlPtChange(const TControlPtChange&) = delete;
  TControlPtChange& operator=(const TControlPtChange&) = delete;

  bool HasMove() const { return MoveFrom >= 0 && MoveCount > 0 && MoveTo >= 0; }

  // The contour the change stays inside; -1, or an index past the last
  // contour, rebuilds all contours.
  int32_t ContourIndex;
  // Owned, freed with the backups.
  TCurveNode* Nodes;
  int32_t MoveFrom = -1;
  int32_t MoveCount = 0;
  int32_t MoveTo = -1;
  // The handle to focus after the change is reverted / applied.
  THitPair HitBefore;
  THitPair HitAfter;
  // The curve tool that made the change.
  int32_t ToolId = 0;
};

}  // namespace zn
