#pragma once
// Drag routines and transforms that several parametric shapes share. Each
// writes the working copy of a drag (Edit) from the committed block
// (Committed) and the drag state; none touches the committed block.
#include <cstdint>

#include "document/edit/edit_state_data.h"
#include "document/parametric/shape_param_blocks.h"

namespace zn {

// A handle's committed document point moved by the drag offset, in the
// committed block's local space.
TPoint2D LocalDragPoint(const TPlacedParamObj& committed, const TPoint2D& handlePoint, const TEditStateData& state);

// A handle's committed document point moved by the drag offset, as seen
// from the committed block's origin.
TPoint2D DraggedFromOrigin(const TPlacedParamObj& committed, const TPoint2D& handlePoint, const TEditStateData& state);

// The whole shape moves with the pointer: origin := committed origin +
// offset.
void DragOrigin(TPlacedParamObj& edit, const TPlacedParamObj& committed, const TEditStateData& state);

// The radius handle of a figure on the unit circle: both radii grow by the
// dragged point's distance from the centre (Local, in the committed local
// space; 1 for a vanishing distance), which is returned.
float DragRadii(TPlacedParamObj& edit, const TPlacedParamObj& committed, const TPoint2D& local);

// The creation drag of a shape with a base size: it fills the dragged
// rectangle. The placement is the identity at the start point, mirrored on
// each axis dragged backwards; the base size is the dragged size (at least
// 1 each way), made square on the smaller side when Square is set.
void DragCreateBaseRect(TBaseSizedParamObj& edit, const TEditStateData& state, bool square);

// The creation drag of a figure on the unit circle placed around the start
// point. With Shift or Ctrl the radii are the dragged size (at least 1
// each); Ctrl alone makes them equal to the smaller, and Ctrl halves them
// and puts the centre in the middle of the dragged rectangle. With neither
// both radii are the dragged distance (at least 1). Unless Shift is held the
// figure turns towards the pointer, snapped to eighth turns.
void DragCreateRadial(TPlacedParamObj& edit, const TEditStateData& state);

// The placement followed by M.
void TransformPlacement(TPlacedParamObj& p, const TAffineMatrix& m);

// The placement followed by M; unless Plain, the size moves into the base
// size so that the placement keeps only rotation, skew, mirroring and
// position, and with scale corners set (slot ScaleCornersSlot) the corner
// radius (slot CornerSlot) grows with the base diagonal.
void TransformBaseSized(TBaseSizedParamObj& p, const TAffineMatrix& m, bool plain, int32_t cornerSlot,
                        int32_t scaleCornersSlot);

// Whether the drag's latest pointer event holds the key.
inline bool DragHolds(const TEditStateData& state, TShiftStateBit key) {
  return (state.CurrentMouse.Shift & ShiftBit(key)) != 0;
}

}  // namespace zn
