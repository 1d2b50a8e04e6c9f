/*
 * Keeps the tools of a panel, picks the one that stands for the panel and places the controls in
 * its window. Edits mark the panel modified; FinishUpdate then invalidates the layout of a pop-up
 * panel, and EnsureLayout rebuilds it when next called. Layout collects an item for each tool that
 * has one, sorts the items by position, has the geometry computed and applies it.
 */
#include "framework/flyouts/flyout_panel.h"

#include <algorithm>

#include "framework/tools/tool_hosts.h"

namespace zn {
namespace {

// The mask includes kToolHidden, so a checked tool that is hidden does not count as down.
bool IsDown(TToolState state) {
  return (state & (kToolAvailable | kToolEnabled | kToolChecked | kToolHidden)) ==
         (kToolAvailable | kToolEnabled | kToolChecked);
}
bool IsEnabled(TToolState state) {
  return (state & (kToolAvailable | kToolEnabled | kToolHidden)) == (kToolAvailable | kToolEnabled);
}

}  // namespace

TBaseFlyoutPanel::TBaseFlyoutPanel(int32_t panelToolID, QWidget* host, const TPanelServices& services)
    : TMultiPanel(panelToolID, new QWidget, host, false, services) {}

bool TBaseFlyoutPanel::AddTool(ITool* tool) {
  if (!tool || tool->GetToolID() == PanelToolID || tools_.Find(tool->GetToolID())) return false;
  tools_.Add(tool->GetToolID(), tool);
  MarkModified();
  return true;
}

bool TBaseFlyoutPanel::RemoveTool(ITool* tool) {
  if (!tool || !tools_.Find(tool->GetToolID())) return false;
  // Holds the tool past its removal from the list, as it is still used below.
  const TRef<ITool> keep(tool);
  tools_.Remove(tool->GetToolID());
  tool->FreeControl();
  if (chosenTool_.get() == tool) chosenTool_ = nullptr;
  MarkModified();
  return true;
}

void TBaseFlyoutPanel::RemoveAll() {
  BeginUpdate();
  while (tools_.GetCount() > 0) RemoveTool(tools_.GetItem(tools_.GetCount() - 1).get());
  EndUpdate();
  for (QObject* child : Window()->children())
    if (child->isWidgetType()) delete child;
}

TRef<ITool> TBaseFlyoutPanel::GetCurrentTool() {
  const TRef<ITool> last = tools_.Find(CurrentToolID);
  auto firstWith = [&](bool (*test)(TToolState)) -> TRef<ITool> {
    for (int32_t i = 0; i < tools_.GetCount(); ++i)
      if (const TRef<ITool> tool = tools_.GetItem(i); test(tool->GetState())) return tool;
    return nullptr;
  };
  TRef<ITool> chosen;
  // If tool 7 was current and is merely enabled while tool 9 is checked, 9 is chosen. With nothing
  // down, 7 stays chosen even if another enabled tool comes before it.
  if (last && IsDown(last->GetState()))
    chosen = last;
  else if (TRef<ITool> down = firstWith(IsDown))
    chosen = down;
  else if (last && IsEnabled(last->GetState()))
    chosen = last;
  else
    chosen = firstWith(IsEnabled);
  chosenTool_ = chosen;
  return chosen;
}

bool TBaseFlyoutPanel::ChooseAgain() {
  // Taken first, because GetCurrentTool overwrites chosenTool_.
  const TRef<ITool> before = chosenTool_;
  return GetCurrentTool().get() != before.get();
}

void TBaseFlyoutPanel::SetCurrent(int32_t toolID) {
  // Setting the same id again neither marks the panel modified nor posts the tool.
  if (toolID == CurrentToolID) return;
  CurrentToolID = toolID;
  MarkModified();
  if (Services().PostCurrentTool) Services().PostCurrentTool(toolID);
}

bool TBaseFlyoutPanel::FinishUpdate() {
  if (Modified && FlyoutLevel > 0) laidOut_ = false;
  return Modified;
}

void TBaseFlyoutPanel::EnsureLayout() {
  if (laidOut_) return;
  laidOut_ = true;
  QWidget* window = Window();
  QWidget* parent = window->parentWidget();
  // The controls are moved while the window is hidden and detached from its parent.
  // QWidget::setParent leaves a widget hidden, hence the show at the end.
  window->hide();
  window->setParent(nullptr);
  Layout();
  window->setParent(parent);
  window->show();
}

void TBaseFlyoutPanel::Layout() {
  FreeSeparators();
  struct TPlaced {
    QWidget* Widget;
    TPanelItem Item;
    int32_t PosNo;
  };
  std::vector<TPlaced> placed;
  for (int32_t i = 0; i < tools_.GetCount(); ++i) {
    TPlaced entry{};
    ITool* tool = tools_.GetItem(i).get();
    if (!PanelItemOf(tool, entry.Widget, entry.Item, entry.PosNo)) continue;
    AdoptControl(tool, entry.Widget, Window());
    placed.push_back(entry);
  }
  // Equal position numbers keep the order of their tool ids.
  std::stable_sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) { return a.PosNo < b.PosNo; });
  std::vector<TPanelItem> items;
  for (const TPlaced& entry : placed) items.push_back(entry.Item);
  // Results are matched to controls by index, so placed and items must keep the same order from
  // here on.
  const TFlyoutLayout layout = LayoutFlyoutItems(items, Vertical, RowCount, FlyoutLevel == 0);
  for (const TPanelSeparator& separator : layout.Separators) AddSeparator(separator);
  for (size_t i = 0; i < placed.size(); ++i) {
    const TRect& r = layout.Items[i];
    placed[i].Widget->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  // A fly-out form hosting this window takes its own size from here when it opens.
  Window()->resize(layout.Width, layout.Height);
}

}  // namespace zn
