/*
 * Paints a plain tool panel with a nestable redraw lock, and a group box that leaves its looks to
 * the button drawer.
 */
#include "controls/core/static_tool_bar.h"

#include <QPainter>

namespace zn {

TStaticToolBar::TStaticToolBar(QWidget* parent) : QWidget(parent) {
  // Qt paints widgets double-buffered already.
  setAutoFillBackground(false);
}

void TStaticToolBar::BeginUpdate() {
  // Only the outermost call switches updates off; nested calls just count.
  if (updateCount_ == 0) setUpdatesEnabled(false);
  ++updateCount_;
}

void TStaticToolBar::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) {
    // Updates must be on again before repaint(), which does nothing while they are off.
    setUpdatesEnabled(true);
    repaint();
  }
}

void TStaticToolBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
}

void TStaticToolBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Skipped under the redraw lock, as EndUpdate repaints the whole panel anyway.
  if (updatesEnabled() && isVisible()) repaint();
}

void TStaticToolBar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (updatesEnabled() && isVisible()) repaint();
}

TStaticGroupBox::TStaticGroupBox(const TControlServices& services, QWidget* parent)
    : QGroupBox(parent), services_(services) {}

void TStaticGroupBox::paintEvent(QPaintEvent* event) {
  IBtnDrawer* drawer = services_.BtnDrawer();
  // Without a drawer Qt paints the group box in its own style.
  if (!drawer) {
    QGroupBox::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawer->PaintBackground(this, painter);
  drawer->DrawGroupBox(painter, TRect{0, 0, width(), height()}, isEnabled(), title(), font());
}

}  // namespace zn
