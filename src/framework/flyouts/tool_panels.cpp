/*
 * Sets up a panel's host window, counts nested change batches, draws separator lines and turns a
 * tool into a measured widget. UpdateCount joins BeginUpdate and EndUpdate, which must be paired.
 * PanelItemOf creates and measures a tool's control, while AdoptControl moves a widget into a
 * panel window and sets its visibility.
 */
#include "framework/flyouts/tool_panels.h"

#include <QFrame>

#include "controls/core/auto_theme_control.h"
#include "framework/tools/tool_hosts.h"

namespace zn {
namespace {

constexpr char kSeparatorName[] = "PanelSeparator";

}  // namespace

TMultiPanel::TMultiPanel(int32_t panelToolID, QWidget* window, QWidget* host, bool toolBarKind,
                         const TPanelServices& services)
    : PanelToolID(panelToolID), ToolBarKind(toolBarKind), window_(window), services_(services), live_(services.Counter) {
  window_->setAutoFillBackground(true);
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, QColor(230, 230, 230));
  window_->setPalette(palette);
  window_->setParent(host);
  window_->setVisible(true);
}

// Deleting the host window also deletes the widgets still parented to it.
TMultiPanel::~TMultiPanel() { delete window_; }

void TMultiPanel::StartUpdate() {
  Modified = false;
  Republish = false;
}

void TMultiPanel::BeginUpdate() {
  // Two nested pairs take UpdateCount 0, 1, 2, 1, 0: the flags are cleared at the first step and
  // FinishUpdate runs at the last.
  if (UpdateCount++ == 0) StartUpdate();
}

bool TMultiPanel::EndUpdate() {
  // An unmatched call leaves the count at 0; a negative count would make the next BeginUpdate skip
  // StartUpdate.
  if (UpdateCount <= 0) return false;
  return --UpdateCount == 0 ? FinishUpdate() : false;
}

void TMultiPanel::FreeSeparators() {
  // The name and the direct-children limit spare other frames, including those inside child
  // controls.
  for (QFrame* separator : window_->findChildren<QFrame*>(kSeparatorName, Qt::FindDirectChildrenOnly)) delete separator;
}

void TMultiPanel::AddSeparator(const TPanelSeparator& separator) {
  auto* bevel = new QFrame(window_);
  bevel->setObjectName(kSeparatorName);
  bevel->setFrameShape(separator.Kind == skTopLine ? QFrame::HLine : QFrame::VLine);
  bevel->setFrameShadow(QFrame::Sunken);
  const TRect& r = separator.Bounds;
  bevel->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  bevel->show();
}

bool ShowsControl(ITool* tool) {
  return (tool->GetState() & (kToolAvailable | kToolHidden)) == kToolAvailable;
}

void AdoptControl(ITool* tool, QWidget* widget, QWidget* window) {
  // Qt hides a widget when its parent changes, so visibility has to be set afterwards.
  if (widget->parentWidget() != window) widget->setParent(window);
  widget->setVisible(ShowsControl(tool));
}

bool PanelItemOf(ITool* tool, QWidget*& widget, TPanelItem& item, int32_t& posNo) {
  if (!tool) return false;
  tool->CreateControl();
  TToolControl* control = tool->GetControl();
  widget = dynamic_cast<QWidget*>(control);
  if (!widget) return false;
  item = TPanelItem{};
  posNo = 0;
  if (auto* themed = dynamic_cast<IAutoThemeControl*>(control)) {
    themed->UpdateMetrics();
    item.Width = themed->GetWidth();
    item.Height = themed->GetHeight();
    item.Themed = true;
    item.GroupNo = themed->GetLayoutGroup();
    item.Alignment = themed->GetExtraValue();
    item.DoubleRow = (themed->GetLayoutFlags() & tcoDoubleRow) != 0;
    posNo = themed->GetLayoutOrder();
  } else {
    item.Width = widget->width();
    item.Height = widget->height();
  }
  return true;
}

}  // namespace zn
