#pragma once
// The geometry of the node editor's drags. Each routine works on the
// editor's working chain (the hot node with up to three neighbours on each
// side, document coordinates, every node holding a Backup of its state at
// the press): it first restores the whole chain from the backups and then
// computes the new state from that saved state and the drag offset, so a
// drag never accumulates error. N is the hot node of the chain, P its Prev
// and X its Next; either may be missing at the end of an open contour.
#include <functional>
#include <optional>

#include "curves/curve_node.h"
#include "foundation/data/data_mouse.h"
#include "geometry/vector2d.h"

namespace zn {

struct TNodeDragInput {
  // The drag offset, document units.
  TPoint2D Offset;
  // The document length of one screen pixel.
  float Scale = 1;
  // The keys and buttons held (the move event's shift state).
  TShiftState Shift = 0;
  // The grabbed handle is an arrow beside the edge, which drags the slider
  // without shifting the edge.
  bool ArrowGrab = false;
  // Snaps a document point; answers the shift to add. May be empty.
  std::function<TPoint2D(const TPoint2D& pt)> SnapPoint;
  // The point of the nearest first or last node of an open contour within
  // Tol of Pt, other than node Exclude. May be empty.
  std::function<std::optional<TPoint2D>(int32_t exclude, const TPoint2D& pt, float tol)> FindOpenEnd;
};

// The correction to add to Value for a pull onto Target: Value lands on
// Target within Soft, the pull fades out smoothly towards Hard, and beyond
// Hard there is none.
float MagneticSnap(float hard, float soft, float target, float value);
// How far a node drag replaces the old sliders and weights by fitted ones,
// 0..1: by the drag length in pixels against Range and by the change of the
// corner's turning angle (a third of a radian replaces them fully).
float GetBlendFactor(const TCurveNode* node, const TPoint2D& offset, float range, float scale);
// The vector from N to the nearest other open end within Tol; (0, 0) when
// N has both neighbours or there is none.
TPoint2D SnapToOpenEnd(const TCurveNode& node, float tol, const TNodeDragInput& input);
// A pull of N's x and y onto those of a neighbour more than 50 pixels away
// (soft 4.5, hard 16 pixels); the larger pull per axis wins, X's on a tie.
TPoint2D AlignToNeighbours(const TCurveNode& node, float scale);

// Drags of a hot handle, by its part: the node point, the slider-1 point,
// the slider-2 point, the joint (the slider-2 point where the next node's
// arc starts), the arc midpoint's weight handle.
void DragNode(TCurveNode& node, const TNodeDragInput& input);
void DragSlider1(TCurveNode& node, const TNodeDragInput& input);
void DragSlider2(TCurveNode& node, const TNodeDragInput& input);
void DragJoint(TCurveNode& node, const TNodeDragInput& input);
void DragWeight(TCurveNode& node, const TNodeDragInput& input);
// Dispatches by the part of a hit code (Code and 7); nothing for a
// negative code.
void DragHandle(TCurveNode& node, int32_t code, const TNodeDragInput& input);
// Drags the outline at fraction H of node N's pieces (0..1 its arc, 1..2
// the straight piece after it) so that the grabbed point follows the
// pointer.
void DragPerimeter(TCurveNode& node, float h, const TNodeDragInput& input);

}  // namespace zn
