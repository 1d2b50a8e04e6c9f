/*
 * Paints one view of the trace session and reports the mouse in picture coordinates. Painting, hit
 * testing and mouse reports take their geometry from one mapping, built from the current zoom, pan
 * and widget size, so what is drawn and what is clicked agree. The setters store a value and ask
 * for a redraw; painting then shows the edge map if edge rows are set, or else the chosen content
 * and the outline. The session and the trace result belong to others and have to stay alive while
 * they are shown.
 */
#include "controls/vectorize/trace_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "geometry/conic/conic_utils.h"
#include "geometry/spline/bezier_utils.h"
#include "images/trace/trace_job.h"
#include "images/trace/vectorize_session.h"

namespace zn {

namespace {

// The fitted picture leaves 20 pixels on every side; clicks this near the
// view's edges miss.
constexpr int kFitMargin = 40;
constexpr int kEdgeDeadZone = 10;
const QColor kOutside(235, 235, 235);

// The image shares the bitmap's pixels without copying them, so it may be used only while the
// bitmap lives. Rows are taken as tightly packed, 4 bytes a pixel.
QImage ImageOf(const TBitmap32& b) {
  return QImage(reinterpret_cast<const uchar*>(b.Bits()), b.Width(), b.Height(), b.Width() * 4,
                QImage::Format_ARGB32);
}

const QColor kSetupBack(220, 220, 220);

void PaintChecker(QPainter& p, const QRectF& r) {
  p.fillRect(r, Qt::white);
  const QColor grey(0xE0, 0xE0, 0xE0);
  for (int y = 0; y * 8 < r.height(); ++y)
    for (int x = 0; x * 8 < r.width(); ++x)
      if ((x + y) % 2) p.fillRect(QRectF(r.left() + x * 8, r.top() + y * 8, 8, 8).intersected(r), grey);
}

// The picture faded towards light grey, so curves over it stand out.
QImage DimmedImage(const TBitmap32& b) {
  QImage dimmed(b.Width(), b.Height(), QImage::Format_ARGB32);
  for (int32_t y = 0; y < b.Height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(dimmed.scanLine(y));
    for (int32_t x = 0; x < b.Width(); ++x) line[x] = DimmedTracePixel(b.Pixel(x, y));
  }
  return dimmed;
}

// A sunken frame: shadow along the top and left, highlight along the
// bottom and right.
void PaintSunkenBorder(QPainter& p, const QRectF& r, const QPalette& palette) {
  const QRectF f = r.adjusted(-1, -1, 0, 0);
  p.setPen(palette.color(QPalette::Dark));
  p.drawLine(f.topLeft(), f.topRight());
  p.drawLine(f.topLeft(), f.bottomLeft());
  p.setPen(palette.color(QPalette::Light));
  p.drawLine(f.bottomLeft(), f.bottomRight());
  p.drawLine(f.topRight(), f.bottomRight());
}

QPointF Q(const TPoint2D& p) { return {p.X, p.Y}; }

// A conic as cubics close to it within Tol (squared, picture pixels).
void AddConic(QPainterPath& path, const TPoint2D& p0, const TPoint2D& p1, const TPoint2D& p2, float w, float tol2,
              int depth) {
  // Each level halves the conic, so the depth limit of 6 caps one conic at 64 cubics even where
  // the tolerance is not met.
  TCubicBezier b;
  ConicToCubic(p0, p1, p2, w, b);
  if (depth >= 6 || ConicCubicDeviation(p0, p1, p2, w, b) <= tol2) {
    path.cubicTo(Q(b.P1), Q(b.P2), Q(b.P3));
    return;
  }
  TPoint2D a0, a1, a2, c0, c1, c2;
  float wa = 0, wb = 0;
  ConicSplitHalf(p0, p1, p2, w, a0, a1, a2, c0, c1, c2, wa, wb);
  AddConic(path, a0, a1, a2, wa, tol2, depth + 1);
  AddConic(path, c0, c1, c2, wb, tol2, depth + 1);
}

// Only end points are added after the first move, so each segment has to start where the one
// before it ended.
void AddChain(QPainterPath& path, const TRealSegFrag& chain, float tol2) {
  if (chain.Segments.empty()) return;
  path.moveTo(Q(chain.Segments.front()->StartPt));
  for (const TQRSegmentPtr& s : chain.Segments) {
    if (s->IsLine) path.lineTo(Q(s->EndPt));
    else AddConic(path, s->StartPt, s->CtrlPt, s->EndPt, s->Weight, tol2, 0);
  }
  path.closeSubpath();
}

}  // namespace

TTracePreview::TTracePreview(const TVectorizeSession& session, QWidget* parent) : QWidget(parent), session_(session) {
  setMouseTracking(true);
  setMinimumSize(200, 160);
}

void TTracePreview::SetContent(TPreviewContent content) {
  content_ = content;
  update();
}

// Each channel is divided by 8 and its top three bits are set: black becomes 0xE0, 0x80 becomes
// 0xF0 and white stays white. Bits shifted in from the neighbouring channel land in those three
// bits and vanish under the mask; alpha comes out as 0xFF.
uint32_t DimmedTracePixel(uint32_t pixel) { return (pixel >> 3) | 0xFFE0E0E0u; }

void TTracePreview::SetLook(TCurvesLook look) {
  look_ = look;
  update();
}

void TTracePreview::SetResult(const TTraceResult* result) {
  result_ = result;
  update();
}

void TTracePreview::SetView(float zoom, float panX, float panY) {
  zoom_ = zoom;
  panX_ = panX;
  panY_ = panY;
  update();
}

// The tighter side decides: a 440 by 340 view and an 800 by 600 picture give 400 / 800 and 300 /
// 600, so 0.5. The floor keeps the zoom positive in a view smaller than the margin, as Mapping
// divides by it.
float TTracePreview::FitZoom() const {
  const TBitmap32& b = session_.Bitmap();
  if (b.Empty()) return 1;
  const float zoom = std::min(float(height() - kFitMargin) / b.Height(), float(width() - kFitMargin) / b.Width());
  return std::max(zoom, 0.01f);
}

TRealCanvas TTracePreview::Mapping() const {
  const TBitmap32& b = session_.Bitmap();
  TRealCanvas map(nullptr);
  map.Scale = Zoom();
  // The origin is the picture point at the view's left edge. An 800 pixel wide picture at zoom 0.5
  // in a 440 pixel view without pan gives 400 - 440 = -40, which puts the picture 20 view pixels
  // in.
  map.OriginX = float(b.Width()) / 2 + panX_ - float(width()) / 2 / map.Scale;
  map.OriginY = float(b.Height()) / 2 + panY_ - float(height()) / 2 / map.Scale;
  return map;
}

QRectF TTracePreview::PictureRect() const {
  const TBitmap32& b = session_.Bitmap();
  if (b.Empty()) return {};
  const TRealCanvas map = Mapping();
  const TPoint2D a = map.ImageToScreen(0, 0), c = map.ImageToScreen(float(b.Width()), float(b.Height()));
  return {a.X, a.Y, c.X - a.X, c.Y - a.Y};
}

bool TTracePreview::PixelAt(QPointF at, int32_t& x, int32_t& y) const {
  const TBitmap32& b = session_.Bitmap();
  if (b.Empty() || at.x() < kEdgeDeadZone || at.y() < kEdgeDeadZone || at.x() >= width() - kEdgeDeadZone ||
      at.y() >= height())
    return false;
  TRealCanvas map = Mapping();
  const TPoint2D p = map.ScreenToImage(float(at.x()), float(at.y()));
  // Tested before the cast, as truncation would turn -0.5 into pixel 0. On failure x and y keep
  // what the caller put in them.
  if (p.X < 0 || p.Y < 0 || p.X >= b.Width() || p.Y >= b.Height()) return false;
  x = int32_t(p.X);
  y = int32_t(p.Y);
  return true;
}

void TTracePreview::SetEdgeRows(int32_t rows) {
  edgeRows_ = rows;
  // repaint draws at once, where update would wait for the event loop to come round while the
  // setup is still busy.
  repaint();
}

void TTracePreview::SetOutline(std::optional<QRectF> pictureRect) {
  outline_ = pictureRect;
  update();
}

void TTracePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kOutside);
  const QRectF r = PictureRect();
  if (r.isEmpty()) return;
  if (edgeRows_ >= 0) {
    // While the picture is set up: the checkerboard over the view, the
    // picture's place in grey, the edges found so far.
    PaintChecker(p, QRectF(rect()));
    p.fillRect(r, kSetupBack);
    const TByteMap& edges = session_.Vectorizer().EdgeMap;
    const int32_t rows = std::min(edgeRows_, edges.Height());
    if (rows > 0) {
      QImage grey(edges.Width(), rows, QImage::Format_RGB32);
      for (int32_t y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int32_t x = 0; x < edges.Width(); ++x) {
          const int v = 255 - edges.Value(x, y);
          line[x] = qRgb(v, v, v);
        }
      }
      p.drawImage(QRectF(r.left(), r.top(), r.width(), r.height() * rows / edges.Height()), grey);
    }
    return;
  }
  p.fillRect(r.translated(3, 3), QColor(160, 160, 160));
  switch (content_) {
    case TPreviewContent::Picture: p.drawImage(r, ImageOf(session_.Bitmap())); break;
    case TPreviewContent::DimmedPicture: p.drawImage(r, DimmedImage(session_.Bitmap())); break;
    case TPreviewContent::Classes: PaintClasses(p, r); break;
    case TPreviewContent::Curves: PaintCurves(p, r); break;
  }
  PaintSunkenBorder(p, r, palette());
  if (outline_) {
    const TRealCanvas map = Mapping();
    const TPoint2D a = map.ImageToScreen(float(outline_->left()), float(outline_->top()));
    const TPoint2D c = map.ImageToScreen(float(outline_->right()), float(outline_->bottom()));
    // White drawn by exclusive or inverts the colours under it, so the dots show on light and dark
    // pictures alike.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(a.X, a.Y), QPointF(c.X, c.Y)).normalized());
  }
}

void TTracePreview::PaintClasses(QPainter& p, const QRectF& r) const {
  PaintChecker(p, r);
  const TByteMap& map = session_.Vectorizer().IndexMap;
  QImage classes(map.Width(), map.Height(), QImage::Format_ARGB32);
  for (int32_t y = 0; y < map.Height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(classes.scanLine(y));
    for (int32_t x = 0; x < map.Width(); ++x) {
      // The class number is in the low six bits. Protected classes get alpha 0, so the
      // checkerboard shows through.
      const int32_t i = map.Value(x, y) & 0x3F;
      line[x] = session_.IsProtected(i) ? 0u : session_.DisplayColor(i);
    }
  }
  p.drawImage(r, classes);
}

void TTracePreview::PaintCurves(QPainter& p, const QRectF& r) const {
  const TBitmap32& b = session_.Bitmap();
  if (look_ == TCurvesLook::Solid) PaintChecker(p, r);
  else if (look_ == TCurvesLook::Wire) p.fillRect(r, Qt::white);
  else p.drawImage(r, DimmedImage(b));
  if (!result_ || !result_->Run) return;
  const TTraceRun& run = *result_->Run;
  const double scale = r.width() / b.Width();
  // A quarter of a view pixel in picture units: 0.25 at scale 1, 0.0625 at scale 4. Curves get
  // finer as the view zooms in.
  const float tol = float(0.25 / scale);
  const float minArea = float(run.MinSize() * run.MinSize());
  const bool solidOnly = run.Settings().SolidOnly;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(r);
  p.translate(r.topLeft());
  p.scale(scale, scale);
  for (const TRealSegGroup& g : run.Groups()) {
    const float area = g.Outer->GetArea();
    // The outer contour's sign counts as well as its size: with SolidOnly a group of zero or
    // negative area is left out. Otherwise only contours below the minimum size squared are
    // dropped.
    if ((solidOnly && area <= 0) || minArea > std::abs(area)) continue;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AddChain(path, *g.Outer, tol * tol);
    if (!solidOnly)
      for (TRealSegFrag* hole : g.Holes)
        if (std::abs(hole->GetArea()) >= minArea) AddChain(path, *hole, tol * tol);
    const QColor colour = QColor::fromRgb(run.DisplayColor(g.Outer->Colors));
    // Holes stay open by the odd-even rule when filled. The pen of width 0 is cosmetic, so wire
    // lines keep one pixel at any zoom.
    if (look_ == TCurvesLook::Solid) p.fillPath(path, colour);
    else p.strokePath(path, QPen(colour, 0));
  }
  p.restore();
}

void TTracePreview::Report(QMouseEvent* event) {
  if (!OnMouse) return;
  int32_t x = 0, y = 0;
  const bool inside = PixelAt(event->position(), x, y);
  // The position is passed on even outside the picture, so a drag can run past its edges.
  TRealCanvas map = Mapping();
  OnMouse(*event, map.ScreenToImage(float(event->position().x()), float(event->position().y())), inside);
}

void TTracePreview::mousePressEvent(QMouseEvent* event) { Report(event); }
void TTracePreview::mouseMoveEvent(QMouseEvent* event) { Report(event); }
void TTracePreview::mouseReleaseEvent(QMouseEvent* event) { Report(event); }

void TTracePreview::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (OnLeave) OnLeave();
}

}  // namespace zn
