/*
 * Puts the widgets of its tools on one panel and recomputes their x positions from 0 on each
 * layout. InsertTool and ToolStateChanged mark the change and the base class's bracket triggers
 * Relayout, while GetToolRect may lay out at once before it measures.
 */
#include "framework/slots/horizontal_stacker_slot.h"

#include <QWidget>

#include "controls/core/gui_server.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

// Moves Widget onto Panel; reparenting hides a widget, so it is shown again
// unless it was hidden on purpose.
void PlaceOn(QWidget* widget, QWidget* panel) {
  if (widget->parentWidget() == panel) return;
  // Read before setParent, which hides the widget itself and would blur the difference.
  const bool hidden = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden();
  widget->setParent(panel);
  if (!hidden) widget->show();
}

}  // namespace

bool THorizontalStackerSlot::InsertTool(ITool* tool) {
  if (!tool || tools_.Find(tool->GetToolID())) return false;
  tool->CreateControl();
  if (!tool->GetControl()) return false;
  ListTool(tool);
  if (auto* widget = dynamic_cast<QWidget*>(tool->GetControl())) PlaceOn(widget, panel_);
  SetModified();
  return true;
}

void THorizontalStackerSlot::ToolStateChanged(ITool*, TToolState removed, TToolState added) {
  BeginUpdate();
  // Marked after BeginUpdate, since opening an outermost bracket clears the mark.
  if (added != 0 || (removed & (kToolAvailable | kToolHidden)) != 0) SetModified();
  EndUpdate();
}

bool THorizontalStackerSlot::GetToolRect(int32_t toolID, TRect& rect) {
  if (!TGenericSlotManager::GetToolRect(toolID, rect)) return false;
  const TRef<ITool> tool = tools_.Find(toolID);
  // The base call has proved the tool is listed, so it is not null here.
  if (tool->SetStateBit7(false)) Relayout();
  auto* widget = dynamic_cast<QWidget*>(tool->GetControl());
  if (!(tool->GetState() & kToolAvailable) || !widget) return false;
  rect = TGUI_Server::GetCtrlScreenRect(widget);
  return true;
}

void THorizontalStackerSlot::Relayout() {
  int32_t x = 0;
  for (const TRef<ITool>& tool : SortToolsByPosNo(tools_)) {
    auto* widget = dynamic_cast<QWidget*>(tool->GetControl());
    if (!widget || widget->isHidden()) continue;
    PlaceOn(widget, panel_);
    widget->move(x, widget->y());
    // Visible widths 30 and 20 with a hidden 50 between them give x 0 and 30 and a panel width of
    // 50.
    x += widget->width();
  }
  if (panel_) panel_->setFixedWidth(x);
}

}  // namespace zn
