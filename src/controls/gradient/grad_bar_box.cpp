/*
 * Draws the model's gradient and forwards the mouse to the model. The bar rectangle lives in the
 * model, so painting and hit testing share one geometry, which must follow the widget's size.
 * Presses, drags and double clicks produce a result that Report turns into a repaint and passes to
 * the owner; hovering bypasses Report and affects just the cursor and the hot node.
 */
#include "controls/gradient/grad_bar_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/core/cursor_table.h"
#include "controls/gradient/grad_paint.h"

namespace zn {
namespace {

// Stand-ins when the cursor table lacks the program's own pictures.
Qt::CursorShape FallbackShape(int16_t id) {
  switch (id) {
    case kGradCursorCopyColour:
      return Qt::CrossCursor;
    case kGradCursorNewNode:
      return Qt::UpArrowCursor;
    case kGradCursorOverNode:
      return Qt::SizeHorCursor;
    case kGradCursorInBar:
      return Qt::PointingHandCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

TGradBarBox::TGradBarBox(TGradEditModel& model, const TCursorTable* cursors, QWidget* parent)
    : QWidget(parent), model_(model), cursors_(cursors) {
  setFixedSize(kWidth, kHeight);
  // Without tracking, Qt sends moves only while a button is held, and hovering would never reach
  // the model.
  setMouseTracking(true);
  // Qt holds back the resize event until the widget is shown, so the model gets its bar here for
  // use before that.
  model_.Bar = TGradBar::OfClient(kWidth, kHeight);
}

void TGradBarBox::resizeEvent(QResizeEvent*) { model_.Bar = TGradBar::OfClient(width(), height()); }

void TGradBarBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const TGradBar& bar = model_.Bar;
  const TGradRange& g = model_.Gradient();
  p.fillRect(rect(), QColor(230, 230, 230));
  const QRect barRect(bar.Left, bar.Top, bar.Right - bar.Left, bar.Bottom - bar.Top);
  PaintChecker(p, barRect);
  PaintGradientStrip(p, barRect, g);

  // The transparency curve: dotted and inverted, left out between two
  // opaque nodes.
  p.save();
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.setPen(QPen(Qt::white, 1, Qt::DotLine));
  // The top byte is alpha: 255 lies on the bar's top edge, 0 on its bottom edge. With the bar from
  // 20 to 75, alpha 128 gives 20 + round(55 * 127 / 255) = 47.
  auto curveY = [&](uint32_t c) { return bar.Top + static_cast<int>(std::lround((bar.Bottom - bar.Top) * (255.0 - (c >> 24)) / 255.0)); };
  for (int32_t i = 0; i + 1 < g.GetStopCount(); ++i) {
    const TGradColor* a = g.GetStop(i);
    const TGradColor* b = g.GetStop(i + 1);
    if ((a->Color >> 24) == 255 && (b->Color >> 24) == 255) continue;
    p.drawLine(bar.XOf(a->Position), curveY(a->Color), bar.XOf(b->Position), curveY(b->Color));
  }
  p.restore();

  PaintSoftShadow(p, barRect);

  for (int32_t i = 0; i < g.GetStopCount(); ++i) {
    const TGradColor* stop = g.GetStop(i);
    const int32_t x = bar.XOf(stop->Position);
    if (i == model_.CurrentNode) {
      PaintNodeMarker(p, x, bar.Top - 4, bar.Top - 11, 7, stop->Color);
      p.save();
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.setPen(Qt::white);
      p.drawLine(x, bar.Top, x, bar.Bottom);
      p.restore();
    } else {
      PaintNodeMarker(p, x, bar.Top - 5, bar.Top - 10, 5, stop->Color);
    }
  }
  if (const TGradColor* hot = g.GetStop(model_.HotNode)) {
    const int32_t x = bar.XOf(hot->Position);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawLine(x, bar.Top, x, bar.Bottom);
  }
}

void TGradBarBox::Report(const TGradMouseResult& result) {
  // update() just queues the paint, so the owner hears of the change before the bar is drawn
  // again.
  if (result.Redraw) update();
  if (OnResult) OnResult(result);
}

void TGradBarBox::ShowCursor(int16_t id) {
  if (cursors_ && id != 0 && cursors_->HasOwnCursor(id))
    setCursor(cursors_->Cursor(id));
  else
    setCursor(FallbackShape(id));
}

void TGradBarBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Report(model_.MouseDown(at.x(), at.y(), event->button() == Qt::RightButton));
}

void TGradBarBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->buttons() == Qt::NoButton) {
    // Hover overwrites HotNode, so the old value is saved first; the comparison limits repaints to
    // moves that enter, leave or switch nodes.
    const int32_t hot = model_.HotNode;
    ShowCursor(model_.Hover(at.x(), at.y()));
    if (hot != model_.HotNode) update();
    return;
  }
  // Moves with only another button held arrive as leftDown false, and the model then changes
  // nothing.
  Report(model_.MouseMove(at.x(), at.y(), (event->buttons() & Qt::LeftButton) != 0));
}

void TGradBarBox::mouseReleaseEvent(QMouseEvent*) { model_.MouseUp(); }

// Qt delivers the second press here instead of to mousePressEvent, so the model works from the
// position that MouseDown stored at the first press.
void TGradBarBox::mouseDoubleClickEvent(QMouseEvent*) { Report(model_.DoubleClick()); }

}  // namespace zn
