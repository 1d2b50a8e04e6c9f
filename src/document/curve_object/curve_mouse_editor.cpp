#include "document/curve_object/curve_mouse_editor.h"

namespace zn {
namespace {

TNodeEditorFactory gNodeEditorFactory = nullptr;

}  // namespace

void SetNodeEditorFactory(TNodeEditorFactory factory) { gNodeEditorFactory = factory; }

std::unique_ptr<TCurveMouseEditor> CreateNodeEditor() { return gNodeEditorFactory ? gNodeEditorFactory() : nullptr; }

}  // namespace zn
