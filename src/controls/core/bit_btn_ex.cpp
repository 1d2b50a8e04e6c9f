/*
 * Tracks the hot, pressed, checked and transparent state of a push button and leaves all painting
 * to the subclass's DrawItem. Setters and event handlers store the new state before asking for a
 * repaint, and the mouse events still reach QPushButton.
 */
#include "controls/core/bit_btn_ex.h"

#include <QMouseEvent>
#include <QPainter>

namespace zn {

TBitBtnEx::TBitBtnEx(QWidget* parent) : QPushButton(parent) {}

void TBitBtnEx::SetSpacing(int32_t value) {
  spacing_ = value;
  update();
}

void TBitBtnEx::SetMargin(int32_t value) {
  if (value < -1) return;
  margin_ = value;
  update();
}

void TBitBtnEx::SetChecked(bool value) {
  checked_ = value;
  update();
}

void TBitBtnEx::SetTransparent(bool value) {
  transparent_ = value;
  setAttribute(Qt::WA_NoSystemBackground, value);
  setAutoFillBackground(!value);
  update();
}

void TBitBtnEx::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  DrawItem(canvas);
}

void TBitBtnEx::enterEvent(QEnterEvent* event) {
  // No hot look while some widget holds the mouse, as when a drag passes over.
  if (isEnabled() && !QWidget::mouseGrabber()) {
    hot_ = true;
    repaint();
  }
  QPushButton::enterEvent(event);
}

void TBitBtnEx::leaveEvent(QEvent* event) {
  hot_ = false;
  repaint();
  QPushButton::leaveEvent(event);
}

void TBitBtnEx::mousePressEvent(QMouseEvent* event) {
  // Set before the base class handles the press, so a repaint it causes already sees the flag.
  if (event->button() == Qt::LeftButton) mousePressed_ = true;
  QPushButton::mousePressEvent(event);
}

void TBitBtnEx::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    mousePressed_ = false;
    if (!hot_) update();
  }
  QPushButton::mouseReleaseEvent(event);
}

void TBitBtnEx::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click is a second press.
  mousePressEvent(event);
}

void TBitBtnEx::changeEvent(QEvent* event) {
  // DrawItem's result can depend on both, so either change needs a repaint.
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
  QPushButton::changeEvent(event);
}

}  // namespace zn
