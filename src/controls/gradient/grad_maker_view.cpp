/*
 * Shows the picture with its line and turns the mouse into changes of line, zoom or pan. A press
 * records what is grabbed and where, moves work from that record, and the release ends the action
 * and reports it. Line ends are kept in picture pixels and pass through ToView for painting and
 * grabbing, so zooming does not alter the line. The view writes the line into the model itself but
 * leaves sampling and gradient making to its owner's callbacks.
 */
#include "controls/gradient/grad_maker_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/gradient/grad_paint.h"

namespace zn {
namespace {

void DrawCross(QPainter& p, const QPointF& c, double size) {
  p.drawLine(QPointF(c.x() - size, c.y()), QPointF(c.x() + size, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - size), QPointF(c.x(), c.y() + size));
}

}  // namespace

TGradMakerView::TGradMakerView(TGradMakerModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  // Without tracking, Qt sends moves only while a button is down, and the cursor could not follow
  // the hover test in mouseMoveEvent.
  setMouseTracking(true);
  setMinimumSize(200, 200);
}

QPointF TGradMakerView::ToView(const TPoint2D& p) const { return {p.X * Scale + Offset.x(), p.Y * Scale + Offset.y()}; }

TPoint2D TGradMakerView::ToPicture(const QPointF& v) const {
  return {static_cast<float>((v.x() - Offset.x()) / Scale), static_cast<float>((v.y() - Offset.y()) / Scale)};
}

void TGradMakerView::ZoomAll() {
  const int32_t pw = model_.Picture.Width();
  const int32_t ph = model_.Picture.Height();
  if (pw <= 0 || ph <= 0) return;
  // The max keeps the scale positive in a view smaller than its margins. A 200 x 100 picture in a
  // 440 x 340 view gets min(400 / 200, 300 / 100) = 2 and the offset (20, 70).
  Scale = std::min(std::max(1, width() - 40) / double(pw), std::max(1, height() - 40) / double(ph));
  Offset = QPointF((width() - pw * Scale) / 2, (height() - ph * Scale) / 2);
  update();
}

void TGradMakerView::ZoomBy(double factor) {
  const QPointF centre(width() / 2.0, height() / 2.0);
  // The offset's distance from the centre changes by the same factor as Scale, so the picture
  // point in the middle of the view stays there.
  Offset = centre + (Offset - centre) * factor;
  Scale *= factor;
  update();
}

void TGradMakerView::ZoomToRect(const TRect2D& r) {
  const double w = r.Right - r.Left;
  const double h = r.Bottom - r.Top;
  if (w <= 0 || h <= 0) return;
  // The lower bound keeps Scale above 0, which ToPicture divides by, even when the view is under
  // 20 pixels wide or high.
  Scale = std::clamp(std::min((width() - 20) / w, (height() - 20) / h), 1e-6, 100000.0);
  const QPointF centre((r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
  Offset = QPointF(width() / 2.0, height() / 2.0) - centre * Scale;
  update();
}

void TGradMakerView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(240, 240, 240));
  const TBitmap32& picture = model_.Picture;
  if (picture.Width() > 0 && picture.Height() > 0) {
    const QRectF target(ToView({0, 0}), QSizeF(picture.Width() * Scale, picture.Height() * Scale));
    PaintSoftShadow(p, target.toAlignedRect());
    // The image borrows the bitmap's memory without copying it, which relies on the rows following
    // one another from ScanLine(0) at four bytes a pixel.
    const QImage image(reinterpret_cast<const uchar*>(picture.ScanLine(0)), picture.Width(), picture.Height(),
                       picture.Width() * 4, QImage::Format_ARGB32);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, image);
  }
  if (model_.LineState > 0) {
    const QPointF e0 = ToView(model_.P0);
    const QPointF e1 = ToView(model_.P1);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(0, 128, 255), 1));
    p.drawLine(e0, e1);
    p.setPen(QPen(Qt::blue, 1));
    DrawCross(p, e0, 6);
    // Under exclusive-or a second cross at the same point would cancel the part of the first it
    // covers, so coinciding ends get one cross.
    if (model_.LineState > 1 && e0 != e1) DrawCross(p, e1, 4);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (zooming_) {
    const QRectF zoom = QRectF(ToView(down_), ToView(second_)).normalized();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(zoom);
  }
}

void TGradMakerView::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  down_ = second_ = ToPicture(at);
  if (Tool == 1) {
    zooming_ = true;
  } else if (Tool == 2) {
    panFrom_ = at;
    panOffset_ = Offset;
  } else if (model_.LineState == 0) {
    // Both ends start at the press and the end counts as grabbed, so the drag that follows pulls
    // the line out from here.
    model_.P0 = model_.P1 = down_;
    model_.LineState = 2;
    target_ = glEnd;
    if (OnToolChanged) OnToolChanged(0, true);
  } else {
    // Tested in view pixels, so the grab distance on screen is the same at each zoom.
    target_ = HitLine({float(at.x()), float(at.y())}, {float(ToView(model_.P0).x()), float(ToView(model_.P0).y())},
                      {float(ToView(model_.P1).x()), float(ToView(model_.P1).y())}, model_.LineState > 1);
  }
}

void TGradMakerView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (!(event->buttons() & Qt::LeftButton)) {
    Qt::CursorShape shape = Qt::CrossCursor;
    if (Tool == 1) shape = Qt::SizeFDiagCursor;
    else if (Tool == 2) shape = Qt::OpenHandCursor;
    else if (model_.LineState > 0 &&
             HitLine({float(at.x()), float(at.y())}, {float(ToView(model_.P0).x()), float(ToView(model_.P0).y())},
                     {float(ToView(model_.P1).x()), float(ToView(model_.P1).y())}, model_.LineState > 1) != glNone)
      shape = Qt::SizeAllCursor;
    setCursor(shape);
    return;
  }
  const TPoint2D p = ToPicture(at);
  if (Tool == 1) {
    second_ = p;
    update();
    return;
  }
  if (Tool == 2) {
    // Measured in view pixels from the press, because picture points shift with Offset while it is
    // being changed.
    Offset = panOffset_ + (at - panFrom_);
    update();
    return;
  }
  const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
  if (target_ == glStart) {
    model_.P0 = ctrl ? AlignedEnd(p, model_.P1) : p;
  } else if (target_ == glEnd) {
    model_.P1 = ctrl ? AlignedEnd(p, model_.P0) : p;
  } else if (target_ == glWhole) {
    // Moves both ends by the step since the last event, which keeps the line's length and
    // direction; second_ must be updated after this, not before.
    const float dx = p.X - second_.X;
    const float dy = p.Y - second_.Y;
    model_.P0 = {model_.P0.X + dx, model_.P0.Y + dy};
    model_.P1 = {model_.P1.X + dx, model_.P1.Y + dy};
  }
  second_ = p;
  update();
  if (OnLineChanged) OnLineChanged();
}

void TGradMakerView::mouseReleaseEvent(QMouseEvent*) {
  if (Tool == 1) {
    zooming_ = false;
    const TRect2D r{std::min(down_.X, second_.X), std::min(down_.Y, second_.Y), std::max(down_.X, second_.X),
                    std::max(down_.Y, second_.Y)};
    // Measured in picture pixels. A drag under 10 in either direction counts as a click and zooms
    // in one step about the view's centre.
    if (r.Right - r.Left >= 10 && r.Bottom - r.Top >= 10)
      ZoomToRect(r);
    else
      ZoomBy(1.1);
    Tool = 0;
    if (OnToolChanged) OnToolChanged(0, false);
    return;
  }
  target_ = glNone;
  if (OnLineDone) OnLineDone();
}

}  // namespace zn
