/*
 * Draws the session's trace colours as a row of equal cells and turns clicks into callbacks.
 * Painting and hit testing share the same cell geometry, read afresh from the session, so the
 * strip keeps no colour state and its owner has only to repaint it after a change.
 */
#include "controls/vectorize/colour_strip.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "images/trace/vectorize_session.h"

namespace zn {

TTraceColourStrip::TTraceColourStrip(TVectorizeSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setMinimumHeight(24);
  setToolTip("Trace Colors (to be vectorized)");
}

// The index counts from 1. Whole-number division leaves a remainder at the right that belongs to
// no cell: 100 pixels for 3 colours give cells of 33, and x = 99 hits none.
QRect TTraceColourStrip::CellRect(int32_t index) const {
  const int32_t cols = std::max(session_.ColorCount(), 1);
  const int w = width() / cols;
  return {(index - 1) * w, 0, w, height()};
}

int32_t TTraceColourStrip::ColorAt(QPoint at) const {
  for (int32_t i = 1; i <= session_.ColorCount(); ++i)
    if (CellRect(i).contains(at)) return i;
  return 0;
}

void TTraceColourStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  for (int32_t i = 1; i <= session_.ColorCount(); ++i) {
    // drawRect reaches one pixel past the rectangle's size, so the cell shrinks to stay off its
    // neighbour.
    const QRect cell = CellRect(i).adjusted(0, 0, -1, -1);
    p.fillRect(cell, QColor::fromRgb(session_.DisplayColor(i)));
    p.setPen(Qt::black);
    p.drawRect(cell);
    if (session_.IsBackground(i)) {
      p.setPen(QPen(Qt::red, 1));
      p.drawLine(cell.topLeft(), cell.bottomRight());
      p.drawLine(cell.topRight(), cell.bottomLeft());
    }
    if (i == session_.CurrentColor()) {
      p.setPen(Qt::white);
      p.drawRect(cell.adjusted(1, 1, -1, -1));
      p.setPen(Qt::red);
      p.drawRect(cell.adjusted(2, 2, -2, -2));
      p.setPen(Qt::white);
      p.drawRect(cell.adjusted(3, 3, -3, -3));
    }
  }
}

void TTraceColourStrip::mousePressEvent(QMouseEvent* event) {
  const int32_t i = ColorAt(event->position().toPoint());
  if (i > 0 && OnPick) OnPick(i, event->button() == Qt::RightButton);
  update();
}

void TTraceColourStrip::mouseDoubleClickEvent(QMouseEvent* event) {
  if (ColorAt(event->position().toPoint()) > 0 && OnEditColour) OnEditColour();
}

}  // namespace zn
