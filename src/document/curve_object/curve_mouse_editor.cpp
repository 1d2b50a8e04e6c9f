/*
 * Keeps the maker of node editors in one variable, so that this layer can create them without
 * knowing their class.
 */
#include "document/curve_object/curve_mouse_editor.h"

namespace zn {
namespace {

TNodeEditorFactory gNodeEditorFactory = nullptr;

}  // namespace

void SetNodeEditorFactory(TNodeEditorFactory factory) { gNodeEditorFactory = factory; }

std::unique_ptr<TCurveMouseEditor> CreateNodeEditor(const TWorkSpace& workSpace) {
  return gNodeEditorFactory ? gNodeEditorFactory(workSpace) : nullptr;
}

}  // namespace zn
