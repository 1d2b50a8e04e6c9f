#pragma once
// The arrow-key nudge of node editing: the edit mode hands the offset to the
// edited curve object's node editor, which moves the selected nodes. Kept
// apart from the node editor's header so that the edit modes need not see
// the curve model.
#include "geometry/vector2d.h"

namespace zn {

class IEditable;

// Moves the selected nodes of Editable's curve by Offset (document units)
// as one undo step; False when Editable is no curve object in node editing
// or no node is selected.
bool NudgeCurveNodes(IEditable* editable, const TPoint2D& offset);

}  // namespace zn
