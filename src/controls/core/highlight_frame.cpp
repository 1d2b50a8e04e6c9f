/*
 * Frames a control with a sibling widget slightly larger than it. ShowHighlightFrame creates the
 * frame once, from the control's geometry at that moment, and frees it when turned off.
 */
#include "controls/core/highlight_frame.h"

#include <QPainter>

namespace zn {

THighlightFrame::THighlightFrame(QWidget* control) : QWidget(control->parentWidget()) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(control->geometry().adjusted(-2, -2, 2, 2));
}

void THighlightFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::red, 2));
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on its path, so an inset of 1 keeps both of its pixels inside the widget.
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void ShowHighlightFrame(std::unique_ptr<THighlightFrame>& frame, QWidget* control, bool on) {
  QWidget* parent = control->parentWidget();
  if (on && !frame && parent) {
    frame = std::make_unique<THighlightFrame>(control);
    frame->show();
  } else if (!on) {
    frame.reset();
  }
  if (parent && parent->isVisible()) parent->repaint();
}

}  // namespace zn
