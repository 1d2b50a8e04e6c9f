/*
 * Turns a mode number into a new edit mode object, with zoom and fill checked before the generic
 * modes.
 */
#include "editing/edit_mode_factory.h"

#include "editing/edit_mode_table.h"
#include "editing/fill/fill_edit_mode.h"
#include "editing/generic_edit_mode.h"
#include "editing/nodes/node_editor_maker.h"
#include "editing/zoom_edit_mode.h"

namespace zn {

TEditModeMaker GenericEditModeFactory(const TEditModeServices& services) {
  // Curve objects edit their nodes with this library's node editor.
  InstallNodeEditor();
  // The services are captured by value, so the caller's struct may go away, but the objects its
  // pointers name must stay alive.
  return [services](int32_t modeID) -> TRef<IAppEditMode> {
    if (modeID == kModeZoom) return MakeRef<TZoomEditMode>(services);
    if (modeID == kModeFill) return MakeRef<TFillEditMode>(services);
    if (!IsGenericEditMode(modeID)) return nullptr;
    return MakeRef<TGenericEditMode>(modeID, services);
  };
}

}  // namespace zn
