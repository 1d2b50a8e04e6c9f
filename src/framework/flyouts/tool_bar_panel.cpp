/*
 * Keeps the tools of one tool bar and turns them into placed widgets. Adding or removing a tool,
 * or changing the width, marks the bar as modified; FinishUpdate then takes the window out of its
 * parent and runs Layout. Layout sorts the controls, leaves the arithmetic to LayoutToolBarItems
 * and applies the rectangles it returns. The window class chooses its background by the bar's
 * position in the holder.
 */
#include "framework/flyouts/tool_bar_panel.h"

#include <QPainter>
#include <algorithm>

#include "controls/core/gui_server.h"

namespace zn {
namespace {

// The first bar of the stack lies at the top of the holder.
constexpr int32_t kTopBarLimit = 4;

}  // namespace

// A bar at y 0 gets the themed band; one stacked below a 40-pixel bar starts at 42 and is filled
// with the palette colour, as is every bar without a theme.
void TToolbarClientPanel::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  const TRect r{0, -1, width(), height() + 1};
  if (theme_ && y() < kTopBarLimit)
    theme_->DrawRebarBackground(canvas, r);
  else
    canvas.fillRect(rect(), palette().window());
}

TBaseToolBarPanel::TBaseToolBarPanel(int32_t panelToolID, QWidget* host, const TPanelServices& services)
    : TMultiPanel(panelToolID, new TToolbarClientPanel(services.Theme), host, true, services),
      AvailableWidth(host ? host->width() : 0) {}

bool TBaseToolBarPanel::AddTool(ITool* tool) {
  if (!tool || tool->GetToolID() == PanelToolID || tools_.Find(tool->GetToolID())) return false;
  tools_.Add(tool->GetToolID(), tool);
  tool->CreateControl();
  if (!dynamic_cast<QWidget*>(tool->GetControl())) return false;
  MarkModified();
  return true;
}

bool TBaseToolBarPanel::RemoveTool(ITool* tool) {
  if (!tool || !tools_.Find(tool->GetToolID())) return false;
  // The list may hold the last reference, and the tool is still needed for FreeControl after it
  // has left the list.
  const TRef<ITool> keep(tool);
  if (Window()->isVisible()) Window()->hide();
  tools_.Remove(tool->GetToolID());
  tool->FreeControl();
  MarkModified();
  return true;
}

void TBaseToolBarPanel::RemoveAll() {
  BeginUpdate();
  while (tools_.GetCount() > 0) RemoveTool(tools_.GetItem(tools_.GetCount() - 1).get());
  EndUpdate();
  for (QObject* child : Window()->children())
    if (child->isWidgetType()) delete child;
}

void TBaseToolBarPanel::SetAvailableWidth(int32_t width) {
  if (width == AvailableWidth) return;
  AvailableWidth = width;
  MarkModified();
}

bool TBaseToolBarPanel::FinishUpdate() {
  if (Modified) {
    QWidget* window = Window();
    QWidget* parent = window->parentWidget();
    window->hide();
    window->setParent(nullptr);
    Layout();
    // Qt hides a widget whose parent changes, so show() has to come after this.
    window->setParent(parent);
    window->show();
  }
  return Modified;
}

void TBaseToolBarPanel::Layout() {
  FreeSeparators();
  struct TPlaced {
    ITool* Tool;
    QWidget* Widget;
    TPanelItem Item;
    int32_t PosNo;
  };
  std::vector<TPlaced> placed;
  for (int32_t i = 0; i < tools_.GetCount(); ++i) {
    TPlaced entry{tools_.GetItem(i).get()};
    if (PanelItemOf(entry.Tool, entry.Widget, entry.Item, entry.PosNo)) placed.push_back(entry);
  }
  // Tools with equal position numbers keep their list order: 3, 1, 3 becomes 1, first 3, second 3.
  std::stable_sort(placed.begin(), placed.end(), [](const TPlaced& a, const TPlaced& b) { return a.PosNo < b.PosNo; });
  std::vector<TPanelItem> items;
  for (const TPlaced& entry : placed) items.push_back(entry.Item);
  const TToolBarLayout layout = LayoutToolBarItems(items, AvailableWidth, Window()->y() < kTopBarLimit, Memory);
  QWidget* previous = nullptr;
  for (size_t i = 0; i < placed.size(); ++i) {
    QWidget* widget = placed[i].Widget;
    AdoptControl(placed[i].Tool, widget, Window());
    if (layout.Items[i].Hidden) {
      // Only moved out of sight; its visible flag is not touched here. Skipping the rest also
      // keeps it from becoming a link in the tab order, which joins its placed neighbours.
      widget->move(kToolBarHiddenLeft, widget->y());
      continue;
    }
    const TRect& r = layout.Items[i].Bounds;
    widget->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
  for (const TPanelSeparator& separator : layout.Separators) AddSeparator(separator);
  Window()->resize(layout.Width, layout.Height);
}

}  // namespace zn
