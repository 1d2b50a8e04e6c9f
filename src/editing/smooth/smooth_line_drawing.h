#pragma once
// The smooth-line editor's marks: the spline's spans drawn twice (a wide
// half-transparent white under a thin blue line) with every node as a small
// hollow circle and the node in hand crossed; and the highlight of a node
// under the pointer.
#include <memory>

#include "drawing/overlay/layer_object.h"
#include "geometry/matrix_obj.h"
#include "geometry/spline/bspline_segment.h"

namespace zn {

// Layer 202 over Client (screen pixels); Matrix null draws in document units.
std::unique_ptr<TLayerObject> MakeSmoothLineLayer(const TBSSegment& segment, const TBSNode* current,
                                                  const IMatrix* matrix, const TRect& client);
// Focus layer 1063: an inverted blue circle of Radius pixels around Centre.
std::unique_ptr<TVectorLayer> MakeNodeHighlight(const TPoint2D& centre, int32_t radius);

}  // namespace zn
