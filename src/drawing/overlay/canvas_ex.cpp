/*
 * Draws overlay shapes and text by setting pen, brush or copy mode on a TCanvas and then issuing
 * its primitive calls. The free functions act on a bare canvas, while TCanvasEx wraps one it does
 * not own and adds state. Its calls that take float points round them first, mostly handing on to
 * an integer version. A style saved by SaveStyle lasts until RestoreStyle or the destructor, while
 * a TStyleScope covers a single drawing call. Among the drawing calls, text and bitmaps widen the
 * drawn area by themselves; for other shapes the caller uses the Include methods.
 */
#include "drawing/overlay/canvas_ex.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"

namespace zn {

namespace {

// Nearest integer, halves to even (the default rounding mode).
int32_t RoundNearest(float v) { return int32_t(std::lrint(v)); }
// Each coordinate is rounded on its own: (2.5, 3.5) becomes (2, 4).
TPoint RoundNearest(const TPoint2D& p) { return {RoundNearest(p.X), RoundNearest(p.Y)}; }

}  // namespace

// ---- Routines on a plain canvas ------------------------------------------------

void SetCopyPenStyle(TCanvas& canvas, bool dotted) {
  canvas.Pen.Mode = pmCopy;
  canvas.Pen.Style = dotted ? psDot : psSolid;
  canvas.Brush.Style = bsSolid;
}

void SetNotXorPenStyle(TCanvas& canvas, TColor32 color, bool dotted) {
  canvas.Pen.Mode = pmNotXor;
  canvas.Pen.Color = color;
  canvas.Brush.Style = bsClear;
  canvas.Pen.Style = dotted ? psDot : psSolid;
}

void SetNotPenStyle(TCanvas& canvas, bool dotted) {
  canvas.Pen.Mode = pmNot;
  canvas.Pen.Style = dotted ? psDot : psSolid;
  canvas.Brush.Style = bsClear;
}

void XorTextOut(TCanvas& canvas, int32_t x, int32_t y, TColor32 color, const std::string& text) {
  if (text.empty()) return;
  const TTextExtent extent = canvas.TextExtent(text);
  // Black leaves the canvas alone under xor, so only the glyphs change it;
  // without antialiasing their pixels are all of one colour. They are drawn
  // in the inverse of Color, so that on white the text shows in Color.
  QImage image(extent.Width + 2, extent.Height + 2, QImage::Format_ARGB32);
  // The alpha byte is opaque; the three colour bytes are 0, and x xor 0 is x.
  image.fill(0xFF000000u);
  {
    QFont font = canvas.Font();
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&image);
    painter.setFont(font);
    // For red, 0xFFFF0000, the pen is 0xFF00FFFF; white xor that gives FF0000, red again.
    painter.setPen(QColor::fromRgb(~color | 0xFF000000u));
    painter.drawText(1, 1 + QFontMetrics(font).ascent(), QString::fromStdString(text));
  }
  const TCopyMode saved = canvas.CopyMode;
  canvas.CopyMode = cmSrcInvert;
  // The text starts one pixel inside the image, so shifting the image by -1 puts the text cell at
  // (x, y).
  canvas.Draw(x - 1, y - 1, image);
  canvas.CopyMode = saved;
}

void MoveOrLineToF(TCanvas& canvas, const TPoint2D& p, bool move) {
  // Halves go down here, unlike in PolylineF: 3.5 becomes 3 here and 4 there.
  const TPoint q = RoundPoint2D(p);
  if (move)
    canvas.MoveTo(q.X, q.Y);
  else
    canvas.LineTo(q.X, q.Y);
}

void FrameTransformedRectF(TCanvas& canvas, const TRect2D& r, const IMatrix& matrix) {
  const TPoint2D corners[] = {matrix.TransformXY(r.Left, r.Top), matrix.TransformXY(r.Left, r.Bottom),
                              matrix.TransformXY(r.Right, r.Bottom), matrix.TransformXY(r.Right, r.Top)};
  // Starting at the last corner lets the four LineTo calls below draw all four sides, the closing
  // one included.
  MoveOrLineToF(canvas, corners[3], true);
  for (const TPoint2D& corner : corners) MoveOrLineToF(canvas, corner, false);
}

void PolylineF(TCanvas& canvas, const std::vector<TPoint2D>& points) {
  // Starting at 1 means that no points or a single point draw nothing; three points give two
  // segments.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const TPoint a = RoundNearest(points[i - 1]), b = RoundNearest(points[i]);
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
  }
}

// ---- TCanvasEx -------------------------------------------------------------------

class TCanvasEx::TStyleScope {
 public:
  // Copies the whole pen and brush, so scopes can nest: DrawInvertedSquare opens one, and the one
  // inside DrawSquare puts back the inverted style before the outer puts back the caller's. The
  // canvas must outlive the scope.
  explicit TStyleScope(TCanvas& canvas) : canvas_(canvas), pen_(canvas.Pen), brush_(canvas.Brush) {}
  ~TStyleScope() {
    canvas_.Pen = pen_;
    canvas_.Brush = brush_;
  }
  TStyleScope(const TStyleScope&) = delete;
  TStyleScope& operator=(const TStyleScope&) = delete;

 private:
  TCanvas& canvas_;
  TCanvasPen pen_;
  TCanvasBrush brush_;
};

// The initial clip is copied from clipRect_, which works because the class declares clipRect_
// before initialClip_.
TCanvasEx::TCanvasEx(TCanvas& canvas)
    : canvas_(canvas), clipRect_(canvas.ClipRect()), initialClip_(clipRect_) {
  SaveStyle();
}

TCanvasEx::~TCanvasEx() {
  SetClipRect(initialClip_);
  RestoreStyle();
}

void TCanvasEx::SaveStyle() {
  penRecall_ = canvas_.Pen;
  brushRecall_ = canvas_.Brush;
}

// The saved copies are dropped after use, so a second call, such as the destructor's after an
// explicit one, leaves the canvas style as it is.
void TCanvasEx::RestoreStyle() {
  if (penRecall_) canvas_.Pen = *penRecall_;
  if (brushRecall_) canvas_.Brush = *brushRecall_;
  penRecall_.reset();
  brushRecall_.reset();
}

void TCanvasEx::SetPenColor(TColor32 color) { canvas_.Pen.Color = color; }

void TCanvasEx::SetPenMode(TPenMode mode, bool dotted, TColor32 color) {
  // Set before the switch because the pmNot and pmCopy helpers do not touch the colour. Those
  // helpers also change the brush style, so a caller that needs another brush sets it after this
  // call.
  canvas_.Pen.Color = color;
  switch (mode) {
    case pmNot:
      SetNotPenStyle(canvas_, dotted);
      break;
    case pmCopy:
      SetCopyPenStyle(canvas_, dotted);
      break;
    case pmNotXor:
      SetNotXorPenStyle(canvas_, color, dotted);
      break;
    default:
      break;
  }
}

void TCanvasEx::SetClipRect(const TRect& r) {
  if (r != clipRect_) clipRect_ = r;
}

void TCanvasEx::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  canvas_.MoveTo(x1, y1);
  canvas_.LineTo(x2, y2);
}

void TCanvasEx::LineF(const TPoint2D& p1, const TPoint2D& p2) {
  const TPoint a = RoundPoint2D(p1), b = RoundPoint2D(p2);
  Line(a.X, a.Y, b.X, b.Y);
}

void TCanvasEx::LineXY(float x1, float y1, float x2, float y2) { LineF({x1, y1}, {x2, y2}); }

void TCanvasEx::FrameRect(const TRect& r) {
  canvas_.MoveTo(r.Left, r.Top);
  canvas_.LineTo(r.Right, r.Top);
  canvas_.LineTo(r.Right, r.Bottom);
  canvas_.LineTo(r.Left, r.Bottom);
  canvas_.LineTo(r.Left, r.Top);
}

void TCanvasEx::FrameRectF(const TRect2D& r) { FrameRect(Rect2DToRect(r)); }

// The last point is kept here and not read from the canvas, so Line and the shapes do not change
// it. After a move to (5, 5), a line to (5, 5) is skipped and one to (6, 5) is drawn. It starts as
// (0, 0), so a first call without a move to that point draws nothing.
void TCanvasEx::DrawTo(int32_t x, int32_t y, bool move) {
  if (move)
    canvas_.MoveTo(x, y);
  else if (x != lastX_ || y != lastY_)
    canvas_.LineTo(x, y);
  lastX_ = x;
  lastY_ = y;
}

void TCanvasEx::DrawToF(const TPoint2D& p, bool move) {
  const TPoint q = RoundPoint2D(p);
  DrawTo(q.X, q.Y, move);
}

void TCanvasEx::DrawSquare(int32_t x, int32_t y, int32_t r) {
  const TStyleScope style(canvas_);
  // The sign of r selects the size: at (10, 10), r = 3 gives (7, 7, 13, 13) and r = -3 gives (7,
  // 7, 14, 14).
  if (r >= 0)
    canvas_.Rectangle(x - r, y - r, x + r, y + r);
  else
    canvas_.Rectangle(x + r, y + r, x - r + 1, y - r + 1);
}

void TCanvasEx::DrawSquareF(const TPoint2D& p, int32_t r) {
  const TPoint q = RoundPoint2D(p);
  DrawSquare(q.X, q.Y, r);
}

void TCanvasEx::DrawInvertedSquare(int32_t x, int32_t y, int32_t r) {
  const TStyleScope style(canvas_);
  SetPenMode(pmNot, false, clBlue);
  // Must follow SetPenMode, which has just made the brush clear; otherwise the inside would stay
  // unfilled.
  canvas_.Brush.Style = bsSolid;
  DrawSquare(x, y, r);
}

void TCanvasEx::DrawInvertedSquareF(const TPoint2D& p, int32_t r) {
  const TPoint q = RoundPoint2D(p);
  DrawInvertedSquare(q.X, q.Y, r);
}

void TCanvasEx::FillSquareF(const TPoint2D& p, int32_t r) {
  const TPoint q = RoundNearest(p);
  // Filled whatever the brush style; the brush is put back afterwards.
  const TCanvasBrush brush = canvas_.Brush;
  // The pen colour is read at this moment, so the square follows the last SetPenColor or
  // SetPenMode.
  canvas_.Brush = {canvas_.Pen.Color, bsSolid};
  // The larger size belongs to the non-negative r, the reverse of DrawSquare: at (10, 10), r = 2
  // gives (8, 8, 13, 13) and r = -2 gives (8, 8, 12, 12).
  if (r >= 0)
    canvas_.Rectangle(q.X - r, q.Y - r, q.X + r + 1, q.Y + r + 1);
  else
    canvas_.Rectangle(q.X + r, q.Y + r, q.X - r, q.Y - r);
  canvas_.Brush = brush;
}

void TCanvasEx::DrawCross(int32_t x, int32_t y, int32_t s) {
  // The end coordinate lies one further out than the start: x = 10 and s = 2 run from 8 to 13.
  Line(x - s, y, x + s + 1, y);
  Line(x, y - s, x, y + s + 1);
}

void TCanvasEx::DrawCrossF(const TPoint2D& p, int32_t s) {
  const TPoint q = RoundPoint2D(p);
  DrawCross(q.X, q.Y, s);
}

void TCanvasEx::DrawCrossPt(const TPoint& p, int32_t s) { DrawCross(p.X, p.Y, s); }

void TCanvasEx::DrawCircle(int32_t x, int32_t y, int32_t r) {
  const TStyleScope style(canvas_);
  canvas_.Brush.Style = bsClear;
  if (r == 1) {
    // A handle: a disc inverted outline and inside.
    canvas_.Pen.Color = clBlack;
    canvas_.Pen.Mode = pmNot;
    canvas_.Brush = {clWhite, bsSolid};
    canvas_.Ellipse(x - 3, y - 3, x + 4, y + 4);
    return;
  }
  // r = 0 is drawn like radius 1. For r = -4, d is 4 and grow is 1, so the box runs from x - 4 to
  // x + 5.
  const int32_t d = std::max(std::abs(r), 1);
  const int32_t grow = r < 0 ? 1 : 0;
  canvas_.Ellipse(x - d, y - d, x + d + grow, y + d + grow);
}

void TCanvasEx::DrawCircleF(const TPoint2D& p, int32_t r) {
  const TPoint q = RoundPoint2D(p);
  DrawCircle(q.X, q.Y, r);
}

void TCanvasEx::FillCircleF(const TPoint2D& p, int32_t r) {
  const TStyleScope style(canvas_);
  // Only the brush style is forced; its colour and the outline pen are the caller's.
  canvas_.Brush.Style = bsSolid;
  const TPoint q = RoundNearest(p);
  canvas_.Ellipse(q.X - r, q.Y - r, q.X + r + 1, q.Y + r + 1);
}

void TCanvasEx::XorTextOut(int32_t x, int32_t y, const std::string& text, TColor32 color) {
  // The zn:: qualifier selects the free function; without it the name would find this class's own
  // member.
  zn::XorTextOut(canvas_, x, y, color, text);
  // Leaves before IncludeRect, so an empty text does not stretch the drawn area to (x, y).
  if (text.empty()) return;
  const TTextExtent extent = canvas_.TextExtent(text);
  IncludeRect({x, y, x + extent.Width, y + extent.Height});
}

void TCanvasEx::XorTextOutPt(const TPoint& p, const std::string& text, TColor32 color) {
  XorTextOut(p.X, p.Y, text, color);
}

void TCanvasEx::XorTextOutF(const TPoint2D& p, const std::string& text, TColor32 color) {
  const TPoint q = RoundNearest(p);
  XorTextOut(q.X, q.Y, text, color);
}

void TCanvasEx::XorTextOutXY(float x, float y, const std::string& text, TColor32 color) {
  XorTextOutF({x, y}, text, color);
}

void TCanvasEx::XorBitmapF(const TPoint2D& p, std::unique_ptr<TBitmap32>& bitmap, bool freeBitmap) {
  if (!bitmap) return;
  const int32_t w = bitmap->Width(), h = bitmap->Height();
  // An odd size puts the corner on a half: width 5 centred on 10 gives 7.5, rounded to 8, and
  // centred on 11 gives 8.5, also 8.
  const TPoint topLeft = RoundNearest({p.X - float(w) / 2.0f, p.Y - float(h) / 2.0f});
  const TCopyMode saved = canvas_.CopyMode;
  canvas_.CopyMode = cmSrcInvert;
  canvas_.Draw(topLeft.X, topLeft.Y, WrapBitmap(std::as_const(*bitmap)));
  canvas_.CopyMode = saved;
  IncludeRect({topLeft.X, topLeft.Y, topLeft.X + w, topLeft.Y + h});
  // Freed last, since the draw above still reads its pixels.
  if (freeBitmap) bitmap.reset();
}

void TCanvasEx::IncludeRect(const TRect& r) {
  // Each side moves outwards only: {10, 10, 20, 20} joined with the point (5, 30) becomes {5, 10,
  // 20, 30}.
  drawnArea_.Left = std::min(drawnArea_.Left, r.Left);
  drawnArea_.Top = std::min(drawnArea_.Top, r.Top);
  drawnArea_.Right = std::max(drawnArea_.Right, r.Right);
  drawnArea_.Bottom = std::max(drawnArea_.Bottom, r.Bottom);
}

// A point goes in as a rectangle without width or height, so on its own it leaves an empty drawn
// area.
void TCanvasEx::IncludePoint(int32_t x, int32_t y) { IncludeRect({x, y, x, y}); }

void TCanvasEx::IncludePointXY(float x, float y) { IncludePointF({x, y}); }

void TCanvasEx::IncludePointF(const TPoint2D& p) { IncludePt(RoundNearest(p)); }

void TCanvasEx::IncludePt(const TPoint& p) { IncludePoint(p.X, p.Y); }

}  // namespace zn
