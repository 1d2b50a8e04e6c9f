#pragma once
// The maker of node editors that start-up installs in the curve objects. Kept apart from the node editor's header so
// that the edit modes need not see the curve model.
#include <memory>

#include "document/curve_object/curve_mouse_editor.h"

namespace zn {

class TWorkSpace;

// Installs MakeNodeEditor as the curve objects' node-editor factory.
void InstallNodeEditor();
// A node editor that formats lengths with WorkSpace.
std::unique_ptr<TCurveMouseEditor> MakeNodeEditor(const TWorkSpace& workSpace);

}  // namespace zn
