#include "controls/palette/color_pal_factory.h"

#include "controls/palette/color_pal_frame.h"
#include "framework/flyouts/tool_panels.h"

namespace zn {

TToolControl* TColorPalFrameFactory::CreateControl(ITool* tool) {
  if (!tool) return nullptr;
  return new TColorPalFrame(context_, pickLibraryColour_);
}

void TColorPalFrameFactory::FreeControl(ITool* tool) {
  if (tool) delete tool->GetControl();
}

void TColorPalFrameFactory::UpdateControl(ITool* tool) {
  auto* frame = tool ? dynamic_cast<TColorPalFrame*>(tool->GetControl()) : nullptr;
  if (!frame) return;
  // Shown without a parent the bar would become a window of its own.
  if (frame->parentWidget()) frame->setVisible(ShowsControl(tool));
  frame->UpdateFrame();
}

}  // namespace zn
