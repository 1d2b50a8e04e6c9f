/*
 * Shows a pixel buffer that others draw into through Buffer(), and passes mouse events with their
 * float positions to one optional handler.
 */
#include "controls/image_editor/image_view_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "drawing/qt_bridge.h"

namespace zn {

TImageViewBox::TImageViewBox(QWidget* parent) : QWidget(parent) {
  // Moves arrive even with no button held.
  setMouseTracking(true);
  // Qt skips erasing the background, hence the fill for an empty buffer.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TBitmap32& TImageViewBox::Buffer() {
  // Equal sizes skip SetSize, keeping the reference's bitmap as drawn.
  if (buffer_.Width() != width() || buffer_.Height() != height()) buffer_.SetSize(width(), height());
  return buffer_;
}

void TImageViewBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (buffer_.Empty()) {
    painter.fillRect(rect(), palette().button());
    return;
  }
  painter.drawImage(0, 0, WrapBitmap(std::as_const(buffer_)));
}

void TImageViewBox::Report(TBoxMouse kind, QMouseEvent* event) {
  if (mouse_) mouse_(kind, {float(event->position().x()), float(event->position().y())}, *event);
}

void TImageViewBox::mousePressEvent(QMouseEvent* event) { Report(TBoxMouse::Press, event); }
void TImageViewBox::mouseMoveEvent(QMouseEvent* event) { Report(TBoxMouse::Move, event); }
void TImageViewBox::mouseReleaseEvent(QMouseEvent* event) { Report(TBoxMouse::Release, event); }

}  // namespace zn
