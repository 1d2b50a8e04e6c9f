/*
 * Shows the cut view on screen and turns Qt mouse events into the events the mouse tools take. A
 * repaint sizes the bitmap, lets the model prepare its view, has the painter fill the bitmap,
 * copies it to the widget and lays the drag feedback on top, so the feedback is not part of the
 * stored picture. Presses, drags and releases go to the mouse object, which shares the model with
 * the painter; moves without a button only update the cursor and the status text.
 */
#include "output/cut_dialog/cut_view_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "drawing/qt_bridge.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cut_dialog/cut_view_painter.h"
#include "output/cutting/bounding_box.h"
#include "output/printing/preview_rulers.h"

namespace zn {

namespace {

uint32_t ShiftOf(const QMouseEvent& event) {
  uint32_t shift = 0;
  if (event.modifiers() & Qt::ShiftModifier) shift |= csShift;
  if (event.modifiers() & Qt::ControlModifier) shift |= csCtrl;
  // On a release Qt has already taken the button out of buttons(), so button() is added to let the
  // release event still carry csLeft or csRight.
  const Qt::MouseButtons buttons = event.buttons() | event.button();
  if (buttons & Qt::LeftButton) shift |= csLeft;
  if (buttons & Qt::RightButton) shift |= csRight;
  return shift;
}

// Maps the corners one by one, so under a turned view the marquee is drawn as a tilted
// quadrilateral instead of its upright bounds.
QPolygonF MarqueePolygon(const TAffineMatrix& m, const TRect2D& r) {
  QPolygonF polygon;
  for (TPoint2D p : {TPoint2D{r.Left, r.Top}, TPoint2D{r.Right, r.Top}, TPoint2D{r.Right, r.Bottom},
                     TPoint2D{r.Left, r.Bottom}}) {
    const TPoint2D q = AffineTransformPt(m, p);
    polygon << QPointF(q.X, q.Y);
  }
  return polygon;
}

}  // namespace

TCutViewWidget::TCutViewWidget(TCutDialogModel& model, QWidget* parent)
    : QWidget(parent), model_(model), mouse_(model), rulers_(MakePreviewRulers(model.WorkSpace)) {
  // Without tracking, Qt sends moves only while a button is held, and the cursor and status text
  // would not follow a hovering pointer.
  setMouseTracking(true);
  // Qt no longer clears the background first, so paintEvent has to cover the whole widget; the
  // bitmap is sized to it for that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
}

TCutViewWidget::~TCutViewWidget() = default;

void TCutViewWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isVisible()) model_.Redraw();
}

void TCutViewWidget::paintEvent(QPaintEvent*) {
  picture_.SetSize(width(), height());
  model_.PrepareView();
  TCutViewPainter(model_, rulers_.get()).Paint(picture_);
  QPainter p(this);
  p.drawImage(0, 0, WrapBitmap(picture_));
  DrawFeedback(p);
}

void TCutViewWidget::DrawFeedback(QPainter& p) const {
  const TCutGroupViewer* viewer = model_.Viewer();
  if (!viewer || !mouse_.DragStarted()) return;
  const int32_t mode = mouse_.DragMode();
  const TAffineMatrix& world = viewer->ArrangeMode ? viewer->ScreenMatrix : viewer->ViewMatrix;
  if (mode == cdMarquee || mode == cdZoomMarquee) {
    QPen pen(mode == cdMarquee ? QColor(Qt::blue) : QColor(Qt::black), 0, Qt::DotLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawPolygon(MarqueePolygon(world, mouse_.MarqueeRect()));
  } else if (mode == cdMove) {
    // Unlike the marquee, this rectangle is drawn without a matrix, so it has to be in widget
    // pixels already.
    const TRect2D f = mouse_.FocusRect();
    QPen pen(Qt::black, 0, Qt::DotLine);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawRect(QRectF(QPointF(f.Left, f.Top), QPointF(f.Right, f.Bottom)));
  } else if ((mode == cdHorzSplit || mode == cdVertSplit) && model_.CurrentGroup()) {
    const TPoint2D at = mouse_.LastEvent().Screen;
    const bool across = mode == cdVertSplit;
    auto line = [&](float offset) {
      if (across)
        p.drawLine(QPointF(at.X + offset, 0), QPointF(at.X + offset, height()));
      else
        p.drawLine(QPointF(0, at.Y + offset), QPointF(width(), at.Y + offset));
    };
    p.setPen(QColor(Qt::blue));
    line(0);
    const float bleed = model_.CurrentGroup()->Bleed.X * PixelsPerUnit(viewer->ViewMatrix);
    if (bleed > 1) {
      p.setPen(QColor(0xC0, 0xC0, 0xC0));
      line(-bleed);
      line(bleed);
    }
  }
}

TCutMouseEvent TCutViewWidget::EventOf(int32_t kind, const QMouseEvent& event, uint32_t extra) const {
  const QPointF at = event.position();
  return mouse_.EventAt(kind, {static_cast<float>(at.x()), static_cast<float>(at.y())}, ShiftOf(event) | extra);
}

void TCutViewWidget::mousePressEvent(QMouseEvent* event) {
  mouse_.Press(EventOf(cmPress, *event));
  update();
}

void TCutViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second press of a double click as this event in place of a press, so it is
  // passed on as a press marked csDouble.
  mouse_.Press(EventOf(cmPress, *event, csDouble));
  update();
}

void TCutViewWidget::mouseMoveEvent(QMouseEvent* event) {
  const TCutMouseEvent e = EventOf(cmMove, *event);
  if (event->buttons() != Qt::NoButton) {
    if (mouse_.Move(e)) update();
    return;
  }
  UpdateCursor(e);
  const TCutGroupViewer* viewer = model_.Viewer();
  if (!viewer || !OnStatus) return;
  // Arrange mode reports job space, tile mode media space.
  const TPoint2D p = viewer->ArrangeMode ? AffineTransformPt(viewer->JobMatrix, e.World) : e.World;
  OnStatus(QString::fromStdString(model_.FormatSize(p.X, p.Y)));
}

void TCutViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  mouse_.Release(EventOf(cmRelease, *event));
  update();
}

void TCutViewWidget::UpdateCursor(const TCutMouseEvent& e) {
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (model_.ToolMode) {
    case ctZoom: shape = Qt::CrossCursor; break;
    case ctPan: shape = Qt::OpenHandCursor; break;
    case ctAlignMark: shape = Qt::CrossCursor; break;
    default:
      if (model_.ArrangeMode()) {
        if (model_.HitTestCurve(e.World, e.Scale) >= 0) shape = Qt::PointingHandCursor;
      } else if (const TGeoCutTile* tile = model_.CurrentTile(); tile && PtInRect2D(e.World, tile->TileRect, 0)) {
        shape = Qt::PointingHandCursor;
      }
  }
  setCursor(shape);
}

}  // namespace zn
