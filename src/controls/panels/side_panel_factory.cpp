/*
 * Refreshes a frame that has no parent in place; every other case, a null tool included, goes to
 * the base factory.
 */
#include "controls/panels/side_panel_factory.h"

namespace zn {

void TSidePanelFactory::UpdateControl(ITool* tool) {
  auto* frame = tool ? dynamic_cast<TEditCtrlFrame*>(tool->GetControl()) : nullptr;
  if (frame && !frame->parentWidget()) {
    frame->UpdateControls();
    return;
  }
  TBaseEditCtrlFrameControlFactory::UpdateControl(tool);
}

}  // namespace zn
