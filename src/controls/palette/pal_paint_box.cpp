/*
 * Shows a picture its owner has already drawn: the owner fills Buffer and calls Repaint, and the
 * next paint event copies the buffer and outlines the focus rectangle. Input events go on to
 * whichever callbacks are set.
 */
#include "controls/palette/pal_paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "drawing/qt_bridge.h"

namespace zn {

TPalPaintBox::TPalPaintBox(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends move events only while a button is held down, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPalPaintBox::Repaint(std::optional<TRect> focus) {
  focus_ = focus;
  update();
}

void TPalPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (Buffer.Width() > 0 && Buffer.Height() > 0) painter.drawImage(0, 0, WrapBitmap(Buffer));
  if (!focus_) return;
  QPen pen(Qt::black);
  pen.setStyle(Qt::DotLine);
  painter.setPen(pen);
  // An outline covers one pixel more than the size given to drawRect, hence the -1: a cell from 1
  // to 17 gets its lines on pixels 1 and 16.
  painter.drawRect(focus_->Left, focus_->Top, focus_->Right - focus_->Left - 1, focus_->Bottom - focus_->Top - 1);
}

void TPalPaintBox::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TPalPaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TPalPaintBox::resizeEvent(QResizeEvent*) {
  if (OnResize) OnResize();
}

void TPalPaintBox::leaveEvent(QEvent*) {
  if (OnLeave) OnLeave();
}

}  // namespace zn
