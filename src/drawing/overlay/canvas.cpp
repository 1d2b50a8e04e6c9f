#include "drawing/overlay/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zn {

namespace {

QColor Opaque(TColor32 color) { return QColor::fromRgb(color | 0xFF000000u); }

// The composition of each pen mode; pmCopy paints over, the others are
// raster operations on the pixels beneath (pmNop is never drawn).
constexpr QPainter::CompositionMode kModeComposition[] = {
    QPainter::RasterOp_ClearDestination,            // pmBlack
    QPainter::RasterOp_SetDestination,              // pmWhite
    QPainter::CompositionMode_Destination,          // pmNop
    QPainter::RasterOp_NotDestination,              // pmNot
    QPainter::CompositionMode_SourceOver,           // pmCopy
    QPainter::RasterOp_NotSource,                   // pmNotCopy
    QPainter::RasterOp_SourceOrNotDestination,      // pmMergePenNot
    QPainter::RasterOp_SourceAndNotDestination,     // pmMaskPenNot
    QPainter::RasterOp_NotSourceOrDestination,      // pmMergeNotPen
    QPainter::RasterOp_NotSourceAndDestination,     // pmMaskNotPen
    QPainter::RasterOp_SourceOrDestination,         // pmMerge
    QPainter::RasterOp_NotSourceAndNotDestination,  // pmNotMerge
    QPainter::RasterOp_SourceAndDestination,        // pmMask
    QPainter::RasterOp_NotSourceOrNotDestination,   // pmNotMask
    QPainter::RasterOp_SourceXorDestination,        // pmXor
    QPainter::RasterOp_NotSourceXorDestination,     // pmNotXor
};
static_assert(std::size(kModeComposition) == pmNotXor + 1);

constexpr QPainter::CompositionMode kCopyComposition[] = {
    QPainter::CompositionMode_Source,         // cmSrcCopy
    QPainter::RasterOp_SourceXorDestination,  // cmSrcInvert
    QPainter::RasterOp_SourceAndDestination,  // cmSrcAnd
    QPainter::RasterOp_SourceOrDestination,   // cmSrcPaint
};

// On and off lengths in pixels of the patterned pens, repeating along a
// line; empty for a solid one.
const std::vector<int32_t> kPenPatterns[] = {
    {},                  // psSolid
    {18, 6},             // psDash
    {3, 3},              // psDot
    {9, 6, 3, 6},        // psDashDot
    {9, 3, 3, 3, 3, 3},  // psDashDotDot
    {},                  // psClear
};

// Whether the pixel at Index along a line is drawn.
bool PatternOn(const std::vector<int32_t>& pattern, int64_t index) {
  if (pattern.empty()) return true;
  int64_t period = 0;
  for (int32_t length : pattern) period += length;
  int64_t at = index % period;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (at < pattern[i]) return i % 2 == 0;
    at -= pattern[i];
  }
  return false;
}

Qt::PenStyle ToQtPenStyle(TPenStyle style) {
  switch (style) {
    case psDash:
      return Qt::DashLine;
    case psDot:
      return Qt::DotLine;
    case psDashDot:
      return Qt::DashDotLine;
    case psDashDotDot:
      return Qt::DashDotDotLine;
    case psClear:
      return Qt::NoPen;
    case psSolid:
      break;
  }
  return Qt::SolidLine;
}

// The rectangle spanned by two corners, with left <= right and top <= bottom.
TRect Normalized(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

TCanvas::TCanvas(QPainter& painter, const TRect& bounds)
    : painter_(painter), bounds_(bounds), font_(std::make_unique<QFont>(painter.font())) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

TCanvas::~TCanvas() { painter_.restore(); }

QFont& TCanvas::Font() { return *font_; }
const QFont& TCanvas::Font() const { return *font_; }

TRect TCanvas::ClipRect() const {
  if (!painter_.hasClipping()) return bounds_;
  const QRect clip = painter_.clipBoundingRect().toAlignedRect();
  const TRect r{std::max(bounds_.Left, clip.left()), std::max(bounds_.Top, clip.top()),
                std::min(bounds_.Right, clip.right() + 1), std::min(bounds_.Bottom, clip.bottom() + 1)};
  return r.Left < r.Right && r.Top < r.Bottom ? r : TRect{};
}

bool TCanvas::ApplyMode(TPenMode mode) {
  if (mode == pmNop) return false;
  painter_.setCompositionMode(kModeComposition[mode]);
  return true;
}

void TCanvas::MoveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int32_t x, int32_t y) {
  const TPoint from = std::exchange(penPos_, TPoint{x, y});
  if (Pen.Style == psClear || !ApplyMode(Pen.Mode)) return;
  DrawLinePixels(from, {x, y});
}

void TCanvas::PolyBezier(const TPoint (&p)[4]) {
  if (Pen.Style == psClear || !ApplyMode(Pen.Mode)) return;
  // Chords of N equal parameter steps stay within 3/4 d / N^2 of the curve,
  // d the larger second difference of the control points: N = Sqrt(3 d)
  // keeps them within a quarter pixel.
  auto second = [&p](int i) {
    return std::hypot(double(p[i].X) - 2.0 * p[i + 1].X + p[i + 2].X, double(p[i].Y) - 2.0 * p[i + 1].Y + p[i + 2].Y);
  };
  const double d = std::max(second(0), second(1));
  const int32_t steps = static_cast<int32_t>(std::clamp(std::ceil(std::sqrt(3 * d)), 1.0, 4096.0));
  TPoint from = p[0];
  int64_t drawn = 0;
  for (int32_t i = 1; i <= steps; ++i) {
    const double t = double(i) / steps, s = 1 - t;
    const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, e = t * t * t;
    const TPoint to{static_cast<int32_t>(std::lround(a * p[0].X + b * p[1].X + c * p[2].X + e * p[3].X)),
                    static_cast<int32_t>(std::lround(a * p[0].Y + b * p[1].Y + c * p[2].Y + e * p[3].Y))};
    if (to == from) continue;
    drawn += DrawLinePixels(from, to, drawn);
    from = to;
  }
}

int64_t TCanvas::DrawLinePixels(const TPoint& from, const TPoint& to, int64_t patternStart) {
  // Bresenham steps along the longer axis, leaving out the end pixel; the
  // pixels come out in runs along that axis, each filled at once.
  const int64_t dx = std::abs(int64_t(to.X) - from.X), dy = std::abs(int64_t(to.Y) - from.Y);
  const int32_t sx = to.X < from.X ? -1 : 1, sy = to.Y < from.Y ? -1 : 1;
  const bool alongX = dx >= dy;
  const int64_t steps = alongX ? dx : dy, minor = alongX ? dy : dx;
  const std::vector<int32_t>& pattern = kPenPatterns[Pen.Style];
  const QColor color = Opaque(Pen.Color);
  int32_t px = from.X, py = from.Y, runX = px, runY = py, runLength = 0;
  const auto flush = [&] {
    if (runLength == 0) return;
    const int32_t left = alongX ? (sx > 0 ? runX : runX - runLength + 1) : runX;
    const int32_t top = alongX ? runY : (sy > 0 ? runY : runY - runLength + 1);
    painter_.fillRect(QRect(left, top, alongX ? runLength : 1, alongX ? 1 : runLength), color);
    runLength = 0;
  };
  int64_t error = 2 * minor - steps;
  for (int64_t i = 0; i < steps; ++i) {
    if (PatternOn(pattern, patternStart + i)) {
      if (runLength == 0) {
        runX = px;
        runY = py;
      }
      ++runLength;
    } else {
      flush();
    }
    if (error > 0) {
      flush();
      if (alongX)
        py += sy;
      else
        px += sx;
      error -= 2 * steps;
    }
    if (alongX)
      px += sx;
    else
      py += sy;
    error += 2 * minor;
  }
  flush();
  return steps;
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TRect r = Normalized(x1, y1, x2, y2);
  const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w < 1 || h < 1 || !ApplyMode(Pen.Mode)) return;
  if (Pen.Style == psClear) {
    // Without an outline the inside reaches one pixel short of the right and
    // bottom edges.
    if (Brush.Style == bsSolid) painter_.fillRect(QRect(r.Left, r.Top, w - 1, h - 1), Opaque(Brush.Color));
    return;
  }
  if (Brush.Style == bsSolid && w > 2 && h > 2)
    painter_.fillRect(QRect(r.Left + 1, r.Top + 1, w - 2, h - 2), Opaque(Brush.Color));
  if (Pen.Style == psSolid) {
    // The outline as strips that do not overlap, so that every pixel of it
    // is drawn once.
    const QColor pen = Opaque(Pen.Color);
    painter_.fillRect(QRect(r.Left, r.Top, w, 1), pen);
    if (h > 1) painter_.fillRect(QRect(r.Left, r.Bottom - 1, w, 1), pen);
    if (h > 2) {
      painter_.fillRect(QRect(r.Left, r.Top + 1, 1, h - 2), pen);
      if (w > 1) painter_.fillRect(QRect(r.Right - 1, r.Top + 1, 1, h - 2), pen);
    }
    return;
  }
  // A patterned outline as four lines that each leave out their end pixel.
  const TPoint corners[] = {
      {r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}};
  for (int i = 0; i < 4; ++i) DrawLinePixels(corners[i], corners[(i + 1) % 4]);
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TRect r = Normalized(x1, y1, x2, y2);
  const int32_t w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w < 1 || h < 1) return;
  // Outline and inside rendered apart into masks, so that the pixels of each
  // are drawn once by the pen mode.
  QImage outline(w, h, QImage::Format_ARGB32), inside(w, h, QImage::Format_ARGB32);
  outline.fill(0);
  inside.fill(0);
  {
    QPainter p(&outline);
    p.setPen(QPen(Qt::black, 0));
    p.drawEllipse(QRect(0, 0, w - 1, h - 1));
  }
  {
    QPainter p(&inside);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(0, 0, w, h));
  }
  const bool drawOutline = Pen.Style != psClear;
  for (int32_t y = 0; y < h; ++y) {
    auto* in = reinterpret_cast<QRgb*>(inside.scanLine(y));
    const auto* out = reinterpret_cast<const QRgb*>(outline.constScanLine(y));
    for (int32_t x = 0; x < w; ++x)
      if (drawOutline && out[x] != 0) in[x] = 0;
  }
  if (!ApplyMode(Pen.Mode)) return;
  if (Brush.Style == bsSolid) FillMask(inside, r.Left, r.Top, Brush.Color);
  if (drawOutline) {
    if (Pen.Style == psSolid) {
      FillMask(outline, r.Left, r.Top, Pen.Color);
    } else {
      painter_.setPen(QPen(Opaque(Pen.Color), 0, ToQtPenStyle(Pen.Style), Qt::FlatCap));
      painter_.setBrush(Qt::NoBrush);
      painter_.drawEllipse(QRect(r.Left, r.Top, w - 1, h - 1));
    }
  }
}

void TCanvas::FillMask(const QImage& mask, int32_t x, int32_t y, TColor32 color) {
  const QColor fill = Opaque(color);
  for (int32_t row = 0; row < mask.height(); ++row) {
    const auto* pixels = reinterpret_cast<const QRgb*>(mask.constScanLine(row));
    for (int32_t col = 0; col < mask.width();) {
      if (pixels[col] == 0) {
        ++col;
        continue;
      }
      const int32_t start = col;
      while (col < mask.width() && pixels[col] != 0) ++col;
      painter_.fillRect(QRect(x + start, y + row, col - start, 1), fill);
    }
  }
}

void TCanvas::FillRect(const TRect& r) {
  if (Brush.Style == bsClear || r.Right <= r.Left || r.Bottom <= r.Top) return;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), Opaque(Brush.Color));
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  const TTextExtent extent = TextExtent(text);
  FillRect({x, y, x + extent.Width, y + extent.Height});
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setFont(*font_);
  painter_.setPen(Opaque(FontColor));
  painter_.drawText(x, y + QFontMetrics(*font_).ascent(), QString::fromStdString(text));
  penPos_ = {x + extent.Width, y};
}

TTextExtent TCanvas::TextExtent(const std::string& text) const {
  const QFontMetrics metrics(*font_);
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void TCanvas::Draw(int32_t x, int32_t y, const QImage& image) {
  painter_.setCompositionMode(kCopyComposition[CopyMode]);
  painter_.drawImage(x, y, image);
}

}  // namespace zn
