/*
 * Passes an offset on to a curve object's node editor; dynamic_cast yields null for a null or
 * foreign pointer, so such input ends in false.
 */
#include "editing/nodes/node_nudge.h"

#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/zn_curve_obj.h"
#include "editing/nodes/curve_edit_state.h"

namespace zn {

bool NudgeCurveNodes(IEditable* editable, const TPoint2D& offset) {
  auto* curve = dynamic_cast<TznCurveObj*>(editable);
  auto* editor = curve ? dynamic_cast<TCurveEditState*>(curve->GetNodeEditor()) : nullptr;
  return editor && editor->NudgeSelectedNodes(offset);
}

}  // namespace zn
