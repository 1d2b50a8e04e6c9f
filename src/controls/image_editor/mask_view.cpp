/*
 * Mouse events pass through Report, which records the pointer position and offers the event to
 * OwnMouse first; what that declines goes to the installed handler in picture coordinates.
 * Painting and mouse mapping share the zoom and offsets in view_. Fit recomputes them at each
 * paint until ManualZoom is set, so a click is mapped with the values of the last paint or zoom
 * step. paintEvent layers background, shadowed picture, tool marks and overlays, and in split mode
 * draws the picture again as a grey mask on the right.
 */
#include "controls/image_editor/mask_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "drawing/qt_bridge.h"
#include "drawing/qt_path.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"

namespace zn {

namespace {

constexpr int kSquare = 16;
constexpr int kMaskShadow = 8;
constexpr QRgb kMaskViewGrey = 0xFFF0F0F0;

// The mask as an opaque grey picture: the alpha byte of every pixel.
QImage MaskImage(const TBitmap32& work) {
  QImage grey(work.Width(), work.Height(), QImage::Format_ARGB32);
  for (int32_t y = 0; y < work.Height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int32_t x = 0; x < work.Width(); ++x) {
      const uint8_t a = AlphaComponent(work.Pixel(x, y));
      // qRgb sets full opacity, so the mask value shows only as brightness: alpha 128 becomes
      // 0xFF808080.
      row[x] = qRgb(a, a, a);
    }
  }
  return grey;
}

// Squares of 16 screen pixels under the picture: white where the column and
// row parities agree, grey elsewhere.
void PaintUnderlay(QPainter& painter, const QRect& r) {
  painter.save();
  // The squares at the right and bottom edges may overhang r by up to 15 pixels; the clip cuts
  // them off.
  painter.setClipRect(r);
  for (int y = r.top(); y <= r.bottom(); y += kSquare)
    for (int x = r.left(); x <= r.right(); x += kSquare) {
      // Parity is counted from the corner of r, not of the view, so the pattern moves with the
      // picture when panning. At offset (16, 0) the parities are 1 and 0, giving grey; at (16, 16)
      // both are 1, giving white.
      const bool light = ((x - r.left()) / kSquare) % 2 == ((y - r.top()) / kSquare) % 2;
      painter.fillRect(x, y, kSquare, kSquare, light ? QColor(255, 255, 255) : QColor(0xA0, 0xA0, 0xA0));
    }
  painter.restore();
}

}  // namespace

TMaskView::TMaskView(TMaskEditSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  // Without tracking, Qt sends moves only while a button is down, and the brush outline and border
  // cursor must follow a free pointer too.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

// Split view leaves an 8-pixel gap: at width 800 the main view is 396 wide and the mask pane
// starts at 404.
int TMaskView::MainWidth() const {
  return session_.Settings.ViewMode == TMaskViewMode::Split ? width() / 2 - 4 : width();
}

void TMaskView::Fit() {
  const TBitmap32* work = session_.WorkBitmap();
  if (!view_.ManualZoom && work)
    view_.ZoomAll(MainWidth(), height(), work->Width(), work->Height(), kMaskFitMargin);
}

void TMaskView::ZoomAll() {
  // Clearing the flag is enough: the Fit call in the next paint computes the scale.
  view_.ManualZoom = false;
  update();
}

void TMaskView::ZoomBy(bool in) {
  // Must run before ManualZoom is set, since Fit does nothing afterwards; the step then starts
  // from the scale that fits the present widget size.
  Fit();
  view_.ManualZoom = true;
  if (in)
    view_.ZoomIn(MainWidth(), height());
  else
    view_.ZoomOut(MainWidth(), height());
  update();
}

void TMaskView::StartZoomRect(std::function<void()> done) {
  zoomRect_ = true;
  zoomRectDone_ = std::move(done);
  setCursor(Qt::CrossCursor);
}

void TMaskView::StopZoomRect() {
  zoomRect_ = false;
  zoomRectDone_ = nullptr;
  setCursor(Qt::ArrowCursor);
}

bool TMaskView::OnPanBorder(const QPointF& p) const {
  // An automatic fit leaves nothing to pan, as the next paint would set the offsets again.
  if (!view_.ManualZoom) return false;
  const double w = MainWidth(), h = height();
  // In a 400-pixel-wide main view the border covers x below 20 and x from 380 on. In split view
  // everything right of the main view satisfies the same test.
  return p.x() < kMaskPanBorder || p.y() < kMaskPanBorder || p.x() >= w - kMaskPanBorder || p.y() >= h - kMaskPanBorder;
}

bool TMaskView::OwnMouse(QMouseEvent* event) {
  const QPointF p = event->position();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (event->button() == Qt::MiddleButton) return true;
      if (!zoomRect_ && !OnPanBorder(p)) return false;
      // An armed zoom rectangle takes precedence, so a drag starting on the border draws the
      // rectangle instead of panning.
      panning_ = !zoomRect_;
      dragging_ = true;
      dragStart_ = dragLast_ = p;
      return true;
    case QEvent::MouseMove:
      if (!dragging_) {
        setCursor(zoomRect_ ? Qt::CrossCursor : OnPanBorder(p) ? Qt::SizeAllCursor : Qt::ArrowCursor);
        // While the rectangle is armed the tool gets no moves. A plain hover over the pan border
        // only changes the cursor and still reaches the handler.
        return zoomRect_;
      }
      // Pans by the distance since the previous event, not since the press: moving from x 100 to
      // 103 and then 105 pans by 3, then 2.
      if (panning_) view_.Pan(int32_t(std::lround(p.x() - dragLast_.x())), int32_t(std::lround(p.y() - dragLast_.y())));
      dragLast_ = p;
      return true;
    case QEvent::MouseButtonRelease: {
      if (!dragging_) return zoomRect_;
      dragging_ = false;
      if (panning_) {
        panning_ = false;
        return true;
      }
      // Disarmed before the callback runs, so ZoomingToRect() already answers false there.
      zoomRect_ = false;
      setCursor(Qt::ArrowCursor);
      const QPointF d = p - dragStart_;
      // Both sides must be short to count as a click: 3 by 3 pixels zooms in one step, while 3 by
      // 40 is taken as a rectangle.
      if (std::abs(d.x()) < kMaskZoomRectMinDrag && std::abs(d.y()) < kMaskZoomRectMinDrag) {
        ZoomBy(true);
      } else {
        // Both corners are converted with the mapping the user dragged in, before ZoomToRect
        // replaces it.
        const TPoint2D a = view_.ViewToImage({float(dragStart_.x()), float(dragStart_.y())});
        const TPoint2D b = view_.ViewToImage({float(p.x()), float(p.y())});
        view_.ManualZoom = true;
        view_.ZoomToRect({a.X, a.Y, b.X, b.Y}, MainWidth(), height(), kMaskZoomRectMargin);
      }
      if (zoomRectDone_) zoomRectDone_();
      return true;
    }
    default: return false;
  }
}

void TMaskView::PaintOverlays(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  TAffineMatrix toView;
  AffineScaleOffset(toView, view_.Zoom, view_.Zoom, float(view_.OffsetX), float(view_.OffsetY));
  // The clip outline: the traced one when there is one, else the image's.
  const TBaseCurve* clip = session_.NewClipCurve();
  if (!clip && session_.Source()) clip = session_.Source()->GetClipCurve();
  if (clip && clip->GetContourCount() > 0) {
    TGeoCurvePtr outline = clip->CreateGeoCurve();
    // The outline gets this matrix here; the zoom and offsets enter through toView when the path
    // is made.
    outline->SetMatrix(TAffineMatrix{0, 0, 1, 0, 0, 1});
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(GeoCurveToPath(*outline, AffineToIMatrix(toView).get(), 0.25f));
  }
  if (session_.Settings.Tool == TMaskTool::FatLine) session_.FatLine().DrawOverlay(painter, toView);
  if (view_.ManualZoom) {
    // The frame runs 10 pixels inside the main view, along the middle of the 20-pixel border, and
    // turns red while the pointer is on that border.
    painter.setPen(QPen(OnPanBorder(hover_) ? QColor(255, 0, 0) : QColor(0, 0, 0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(kMaskPanBorder / 2.0, kMaskPanBorder / 2.0, MainWidth() - kMaskPanBorder,
                            height() - kMaskPanBorder));
  }
  if (zoomRect_ && dragging_) {
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    // A drag up or to the left gives a negative width or height; normalized() swaps the edges.
    painter.drawRect(QRectF(dragStart_, dragLast_).normalized());
  }
  painter.restore();
}

void TMaskView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TBitmap32 checker(width(), height());
  DrawCheckeredBackground(checker, 0, 0);
  painter.drawImage(0, 0, WrapBitmap(std::as_const(checker)));
  TBitmap32* work = session_.WorkBitmap();
  if (!work) return;
  // Comes before any picture pixels are drawn. Fit has to precede RectToView, which uses the scale
  // and offsets it sets.
  session_.WriteDirty();
  Fit();
  const TRect v = view_.RectToView(0, 0, float(work->Width()), float(work->Height()));
  const QRect r(v.Left, v.Top, v.Right - v.Left, v.Bottom - v.Top);
  const TMaskViewMode mode = session_.Settings.ViewMode;
  auto drawPicture = [&](const QRect& target, bool asMask) {
    painter.fillRect(target.translated(kMaskShadow, kMaskShadow), QColor(128, 128, 128));
    if (asMask) {
      // The grey image is opaque, so this branch needs no underlay.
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
  // Keeps the picture, its shadow and the overlays out of the mask pane; the clip is lifted again
  // before that pane is drawn.
  painter.setClipRect(0, 0, MainWidth(), height());
  drawPicture(r, mode == TMaskViewMode::Mask);
  // Brush outline and cross where the mouse is.
  if (session_.Settings.Tool == TMaskTool::MagicBrush || session_.Settings.Tool == TMaskTool::Eraser) {
    // Measured in view pixels, independent of the zoom: size 50 draws a radius of 40. Until the
    // first mouse event hover_ is (-1000, -1000), far outside the view.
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
    // The larger circle marks the start of the gradient and the smaller one its end, so the
    // direction can be read.
    painter.drawEllipse(QPointF(a.X, a.Y), 6, 6);
    painter.drawEllipse(QPointF(b.X, b.Y), 4, 4);
  }
  PaintOverlays(painter);
  painter.restore();
  if (mode == TMaskViewMode::Split) {
    const int left = MainWidth() + 8;
    painter.fillRect(left, 0, width() - left, height(), QColor::fromRgba(kMaskViewGrey));
    // The same rectangle is only shifted, so both panes share one zoom and pan position.
    drawPicture(r.translated(left, 0), true);
  }
}

void TMaskView::Report(QMouseEvent* event) {
  // Stored before OwnMouse decides, because the overlays read it in the repaint that follows
  // either way.
  hover_ = event->position();
  if (OwnMouse(event)) {
    update();
    return;
  }
  if (mouse_)
    mouse_(*event, view_.ViewToImage({float(event->position().x()), float(event->position().y())}));
  update();
}

void TMaskView::mousePressEvent(QMouseEvent* event) { Report(event); }
void TMaskView::mouseDoubleClickEvent(QMouseEvent* event) { Report(event); }
void TMaskView::mouseMoveEvent(QMouseEvent* event) { Report(event); }
void TMaskView::mouseReleaseEvent(QMouseEvent* event) { Report(event); }

}  // namespace zn
