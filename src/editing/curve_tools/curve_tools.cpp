/*
 * Builds the curve tool objects and, on request, the mouse editor that belongs to each. A tool
 * passes its id to every editor it makes, as ToolID or, for the joiner, through SetJoinMode.
 * Ownership of a new editor goes to the caller.
 */
#include "editing/curve_tools/curve_tools.h"

#include "editing/curve_tools/curve_joiner.h"
#include "editing/curve_tools/curve_replacer.h"
#include "editing/curve_tools/curve_sketcher.h"
#include "editing/curve_tools/curve_slicer.h"
#include "editing/nodes/curve_edit_state.h"
#include "editing/nodes/node_editor_maker.h"

namespace zn {
namespace {

// The pointer keeps the concrete type until the return, so that SetEditKind can be called before
// it is converted to the base.
template <class Editor>
std::unique_ptr<TCurveMouseEditor> MakeDrawingEditor(int32_t toolID) {
  auto editor = std::make_unique<Editor>();
  editor->SetEditKind(kEditKindDrawing);
  editor->ToolID = toolID;
  return editor;
}

}  // namespace

std::unique_ptr<TCurveMouseEditor> TCurveEditor_AppendNode::CreateMouseEditor(const TWorkSpace& workSpace) {
  std::unique_ptr<TCurveMouseEditor> editor = MakeNodeEditor(workSpace);
  // MakeNodeEditor returns the base type, so the append kind is set only if the cast succeeds. Any
  // other editor still gets the ToolID, and null is passed on.
  if (auto* nodes = dynamic_cast<TCurveEditState*>(editor.get())) nodes->SetEditKind(kEditKindAppend);
  if (editor) editor->ToolID = GetID();
  return editor;
}

std::unique_ptr<TCurveMouseEditor> TCurveEditor_GenericJoiner::CreateMouseEditor(const TWorkSpace& /*workSpace*/) {
  auto editor = std::make_unique<TCurveJoiner>();
  editor->SetJoinMode(GetID());
  return editor;
}

std::unique_ptr<TCurveMouseEditor> TCurveEditor_Sketch::CreateMouseEditor(const TWorkSpace& /*workSpace*/) {
  return MakeDrawingEditor<TCurveSketcher>(GetID());
}

std::unique_ptr<TCurveMouseEditor> TCurveEditor_Slice::CreateMouseEditor(const TWorkSpace& /*workSpace*/) {
  return MakeDrawingEditor<TCurveSlicer>(GetID());
}

std::unique_ptr<TCurveMouseEditor> TCurveEditor_Replace::CreateMouseEditor(const TWorkSpace& /*workSpace*/) {
  return MakeDrawingEditor<TCurveReplacer>(GetID());
}

std::vector<TRef<TGenericCurveEditor>> MakeCurveTools() {
  std::vector<TRef<TGenericCurveEditor>> tools;
  tools.push_back(MakeRef<TCurveEditor_AppendNode>());
  // One joiner object per id: these six, the append tool before them and the three drawing tools
  // after them make ten.
  for (int32_t id : {kToolSpiralJoin, kToolSharpJoin, kToolLineJoin, kToolReduceRange, kToolDeleteRange,
                     kToolBreakNode})
    tools.push_back(MakeRef<TCurveEditor_GenericJoiner>(id));
  tools.push_back(MakeRef<TCurveEditor_Sketch>());
  tools.push_back(MakeRef<TCurveEditor_Slice>());
  tools.push_back(MakeRef<TCurveEditor_Replace>());
  return tools;
}

}  // namespace zn
