#include "controls/image_editor/mask_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"

namespace zn {

namespace {

constexpr int kSquare = 16;
constexpr int kShadow = 8;
constexpr QRgb kMaskViewGrey = 0xFFF0F0F0;

// The mask as an opaque grey picture: the alpha byte of every pixel.
QImage MaskImage(const TBitmap32& work) {
  QImage grey(work.Width(), work.Height(), QImage::Format_ARGB32);
  for (int32_t y = 0; y < work.Height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int32_t x = 0; x < work.Width(); ++x) {
      const uint8_t a = AlphaComponent(work.Pixel(x, y));
      row[x] = qRgb(a, a, a);
    }
  }
  return grey;
}

// Squares of 16 screen pixels under the picture: white where the column and
// row parities agree, grey elsewhere.
void PaintUnderlay(QPainter& painter, const QRect& r) {
  painter.save();
  painter.setClipRect(r);
  for (int y = r.top(); y <= r.bottom(); y += kSquare)
    for (int x = r.left(); x <= r.right(); x += kSquare) {
      const bool light = ((x - r.left()) / kSquare) % 2 == ((y - r.top()) / kSquare) % 2;
      painter.fillRect(x, y, kSquare, kSquare, light ? QColor(255, 255, 255) : QColor(0xA0, 0xA0, 0xA0));
    }
  painter.restore();
}

}  // namespace

TMaskView::TMaskView(TMaskEditSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

int TMaskView::MainWidth() const {
  return session_.Settings.ViewMode == TMaskViewMode::Split ? width() / 2 - 4 : width();
}

void TMaskView::Fit() {
  const TBitmap32* work = session_.WorkBitmap();
  if (!view_.ManualZoom && work)
    view_.ZoomAll(MainWidth(), height(), work->Width(), work->Height(), kMaskFitMargin);
}

void TMaskView::ZoomAll() {
  view_.ManualZoom = false;
  update();
}

void TMaskView::ZoomBy(bool in) {
  Fit();
  view_.ManualZoom = true;
  if (in)
    view_.ZoomIn(MainWidth(), height());
  else
    view_.ZoomOut(MainWidth(), height());
  update();
}

void TMaskView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TBitmap32 checker(width(), height());
  DrawCheckeredBackground(checker, 0, 0);
  painter.drawImage(0, 0, WrapBitmap(std::as_const(checker)));
  TBitmap32* work = session_.WorkBitmap();
  if (!work) return;
  session_.WriteDirty();
  Fit();
  const TRect v = view_.RectToView(0, 0, float(work->Width()), float(work->Height()));
  const QRect r(v.Left, v.Top, v.Right - v.Left, v.Bottom - v.Top);
  const TMaskViewMode mode = session_.Settings.ViewMode;
  auto drawPicture = [&](const QRect& target, bool asMask) {
    painter.fillRect(target.translated(kShadow, kShadow), QColor(128, 128, 128));
    if (asMask) {
      painter.drawImage(target, MaskImage(*work));
      return;
    }
    if (session_.Settings.Checkered)
      PaintUnderlay(painter, target);
    else
      painter.fillRect(target, QColor::fromRgba(background_ | 0xFF000000u));
    painter.drawImage(target, WrapBitmap(std::as_const(*work)));
  };
  painter.save();
  painter.setClipRect(0, 0, MainWidth(), height());
  drawPicture(r, mode == TMaskViewMode::Mask);
  // Brush outline and cross where the mouse is.
  if (session_.Settings.Tool == TMaskTool::MagicBrush || session_.Settings.Tool == TMaskTool::Eraser) {
    const double radius = 0.8 * session_.Settings.Brush.Size;
    painter.setPen(QColor(0, 0, 255));
    painter.drawEllipse(hover_, radius, radius);
    painter.drawLine(hover_ - QPointF(8, 0), hover_ + QPointF(8, 0));
    painter.drawLine(hover_ - QPointF(0, 8), hover_ + QPointF(0, 8));
  }
  const TLinGrad& grad = session_.Gradient();
  if (session_.Settings.Tool == TMaskTool::LinearGradient && grad.Defined) {
    const TPoint2D a = view_.ImageToView(grad.Start), b = view_.ImageToView(grad.End);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 80), 14, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(a.X + 4, a.Y + 4), QPointF(b.X + 4, b.Y + 4));
    painter.setPen(QPen(QColor(0, 200, 0, 180), 14, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(a.X, a.Y), QPointF(b.X, b.Y));
    painter.setPen(QColor(0, 128, 255));
    painter.drawLine(QPointF(a.X, a.Y), QPointF(b.X, b.Y));
    painter.drawEllipse(QPointF(a.X, a.Y), 6, 6);
    painter.drawEllipse(QPointF(b.X, b.Y), 4, 4);
  }
  painter.restore();
  if (mode == TMaskViewMode::Split) {
    const int left = MainWidth() + 8;
    painter.fillRect(left, 0, width() - left, height(), QColor::fromRgba(kMaskViewGrey));
    drawPicture(r.translated(left, 0), true);
  }
}

void TMaskView::Report(QMouseEvent* event) {
  hover_ = event->position();
  if (mouse_)
    mouse_(*event, view_.ViewToImage({float(event->position().x()), float(event->position().y())}));
  update();
}

void TMaskView::mousePressEvent(QMouseEvent* event) { Report(event); }
void TMaskView::mouseMoveEvent(QMouseEvent* event) { Report(event); }
void TMaskView::mouseReleaseEvent(QMouseEvent* event) { Report(event); }

}  // namespace zn
