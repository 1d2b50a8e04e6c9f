/*
 * Paints the owner's bitmap from the top left corner with the owner's overlay above it, and hands
 * resizes and mouse events to whichever callbacks are set.
 */
#include "shell/dialogs/preview_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "drawing/qt_bridge.h"

namespace zn {

TPreviewBox::TPreviewBox(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 200);
  // Without tracking, Qt reports moves only while a button is down, and hover read-outs would
  // stop.
  setMouseTracking(true);
}

void TPreviewBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.Empty()) painter.drawImage(0, 0, WrapBitmap(picture_));
  if (OnOverlay) OnOverlay(painter);
}

void TPreviewBox::resizeEvent(QResizeEvent*) {
  picture_.SetSize(width(), height());
  if (OnResized) OnResized();
}

void TPreviewBox::mousePressEvent(QMouseEvent* event) {
  if (OnMousePress) OnMousePress(event);
}

void TPreviewBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void TPreviewBox::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseRelease) OnMouseRelease(event);
}

}  // namespace zn
