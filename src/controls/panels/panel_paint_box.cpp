/*
 * Passes a widget's painting and mouse events on to callbacks that its owner may leave unset.
 */
#include "controls/panels/panel_paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace zn {
namespace {

// The position is rounded to whole widget pixels; without a handler the event has no effect.
void Forward(const TPanelPaintBox::TMouseEvent& handler, const QMouseEvent& event, Qt::MouseButtons buttons) {
  const QPoint p = event.position().toPoint();
  if (handler) handler(p.x(), p.y(), buttons);
}

}  // namespace

void TPanelPaintBox::paintEvent(QPaintEvent*) {
  if (!OnPaint) return;
  QPainter painter(this);
  OnPaint(painter);
}

// buttons() holds all buttons down after this press, so a second press reports both.
void TPanelPaintBox::mousePressEvent(QMouseEvent* event) { Forward(OnMouseDown, *event, event->buttons()); }

void TPanelPaintBox::mouseMoveEvent(QMouseEvent* event) { Forward(OnMouseMove, *event, event->buttons()); }

void TPanelPaintBox::leaveEvent(QEvent*) {
  if (OnMouseLeave) OnMouseLeave();
}

// The released button, since no button is held any more.
void TPanelPaintBox::mouseReleaseEvent(QMouseEvent* event) { Forward(OnMouseUp, *event, event->button()); }

}  // namespace zn
