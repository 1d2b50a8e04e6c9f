#include "controls/panels/tool_bar_frame.h"

namespace zn {

TToolBarFrame::TToolBarFrame(const TToolHostServices& services, ITool* tool)
    : TEditCtrlFrame(services, -1, TRef<ITool>(tool)) {
  // Opaque: the frame fills its background, nothing behind shows through.
  setAutoFillBackground(true);
  if (!tool) return;
  toolID_ = tool->GetToolID();
  layoutGroup_ = tool->GetToolParam1();
  layoutOrder_ = tool->GetToolParam2();
}

}  // namespace zn
