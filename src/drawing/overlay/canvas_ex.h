#pragma once
// TCanvasEx: overlay drawing on a canvas for views, edit modes and painters:
// handles, crosses, circles, lines, outlines, text and bitmaps, mostly drawn
// inverted so that drawing twice restores the target, with saving and
// restoring of pen and brush and a running rectangle of what the text and
// bitmap operations drew, which the caller refreshes afterwards.
//
// Positions come as integers or as single-precision points. Points "rounded"
// below go to the nearest integer with halves down (RoundHalfDown); points
// "rounded to nearest" go to the nearest integer with halves to even.
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/overlay/canvas.h"
#include "foundation/bitmap/bitmap32.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

// ---- Pen set-ups and drawing routines on a plain canvas --------------------

// Pen mode pmCopy, dotted or solid; solid brush.
void SetCopyPenStyle(TCanvas& canvas, bool dotted);
// Pen mode pmNotXor in Color, dotted or solid; clear brush.
void SetNotXorPenStyle(TCanvas& canvas, TColor32 color, bool dotted);
// Pen mode pmNot, dotted or solid; clear brush.
void SetNotPenStyle(TCanvas& canvas, bool dotted);
// Text xor-ed onto the canvas with its cell's top-left at (X, Y): drawn
// without antialiasing in the inverse of Color into a black image one pixel
// larger on every side, which is xor-ed onto the canvas at (X - 1, Y - 1);
// on white the text thus shows in Color. Drawing the same text twice at the
// same place restores the pixels. Nothing for empty text.
void XorTextOut(TCanvas& canvas, int32_t x, int32_t y, TColor32 color, const std::string& text);
// MoveTo (Move) or LineTo to P rounded.
void MoveOrLineToF(TCanvas& canvas, const TPoint2D& p, bool move);
// The outline of R mapped through Matrix: corners (left, top), (left,
// bottom), (right, bottom), (right, top), closed.
void FrameTransformedRectF(TCanvas& canvas, const TRect2D& r, const IMatrix& matrix);
// Each segment of the polyline on its own (MoveTo, LineTo), points rounded
// to nearest.
void PolylineF(TCanvas& canvas, const std::vector<TPoint2D>& points);

// ---- TCanvasEx ---------------------------------------------------------------

// DrawnArea before anything was drawn: inverted, so that the first included
// rectangle becomes it.
inline constexpr TRect kNoDrawnArea{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};

class TCanvasEx {
 public:
  // Records the canvas's clip as ClipRect and InitialClip and saves its pen
  // and brush. The canvas is not owned.
  explicit TCanvasEx(TCanvas& canvas);
  // Puts the saved pen and brush back.
  ~TCanvasEx();
  TCanvasEx(const TCanvasEx&) = delete;
  TCanvasEx& operator=(const TCanvasEx&) = delete;

  TCanvas& Canvas() const { return canvas_; }
  // Grows with the text and bitmap operations and IncludeRect / IncludePoint;
  // kNoDrawnArea while nothing was included.
  const TRect& DrawnArea() const { return drawnArea_; }
  const TRect& ClipRect() const { return clipRect_; }
  const TRect& InitialClip() const { return initialClip_; }
  int32_t LastX() const { return lastX_; }
  int32_t LastY() const { return lastY_; }

  // Saves the current pen and brush (when not saved yet) / puts them back and
  // forgets them.
  void SaveStyle();
  void RestoreStyle();
  void SetPenColor(TColor32 color);
  // The pen colour; then pmNot, pmCopy and pmNotXor apply SetNotPenStyle,
  // SetCopyPenStyle and SetNotXorPenStyle; other modes change only the colour.
  void SetPenMode(TPenMode mode, bool dotted, TColor32 color);
  // Records R (the canvas itself is not clipped by it).
  void SetClipRect(const TRect& r);

  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void LineF(const TPoint2D& p1, const TPoint2D& p2);
  void LineXY(float x1, float y1, float x2, float y2);
  // Lines from (left, top) through (right, top), (right, bottom) and (left,
  // bottom) back to (left, top).
  void FrameRect(const TRect& r);
  void FrameRectF(const TRect2D& r);
  // MoveTo with Move; otherwise LineTo, skipped when (X, Y) is the last
  // point. (X, Y) becomes the last point either way.
  void DrawTo(int32_t x, int32_t y, bool move);
  void DrawToF(const TPoint2D& p, bool move);

  // Rectangle (X - R, Y - R, X + R, Y + R) in the current pen and brush, put
  // back afterwards; for a negative R (X + R, Y + R, X - R + 1, Y - R + 1).
  void DrawSquare(int32_t x, int32_t y, int32_t r);
  void DrawSquareF(const TPoint2D& p, int32_t r);
  // DrawSquare inverted: pen mode pmNot, solid brush.
  void DrawInvertedSquare(int32_t x, int32_t y, int32_t r);
  void DrawInvertedSquareF(const TPoint2D& p, int32_t r);
  // Rectangle (X - R, Y - R, X + R + 1, Y + R + 1) around P rounded to
  // nearest, for a negative R (X + R, Y + R, X - R, Y - R), filled with the
  // pen colour whatever the brush; the brush is put back afterwards.
  void FillSquareF(const TPoint2D& p, int32_t r);
  // Lines (X - S, Y)-(X + S + 1, Y) and (X, Y - S)-(X, Y + S + 1).
  void DrawCross(int32_t x, int32_t y, int32_t s);
  void DrawCrossF(const TPoint2D& p, int32_t s);
  void DrawCrossPt(const TPoint& p, int32_t s);
  // R = 1: a handle, a disc inverted with its inside (Ellipse (X - 3, Y - 3,
  // X + 4, Y + 4)).
  // Otherwise the circle of radius d = |R| (at least 1), (X - d, Y - d, X +
  // d, Y + d), one pixel larger to the right and below for a negative R.
  // With a clear brush; pen and brush put back afterwards.
  void DrawCircle(int32_t x, int32_t y, int32_t r);
  void DrawCircleF(const TPoint2D& p, int32_t r);
  // Ellipse (X - R, Y - R, X + R + 1, Y + R + 1) with a solid brush around P
  // rounded to nearest.
  void FillCircleF(const TPoint2D& p, int32_t r);

  // XorTextOut on the canvas; the text's extent at (X, Y) joins the drawn
  // area.
  void XorTextOut(int32_t x, int32_t y, const std::string& text, TColor32 color);
  void XorTextOutPt(const TPoint& p, const std::string& text, TColor32 color);
  void XorTextOutF(const TPoint2D& p, const std::string& text, TColor32 color);
  void XorTextOutXY(float x, float y, const std::string& text, TColor32 color);
  // The bitmap xor-ed onto the canvas with its centre on P (top-left P -
  // size / 2, rounded to nearest); its rectangle joins the drawn area. With
  // FreeBitmap the bitmap is freed and the pointer cleared. Nothing without
  // a bitmap.
  void XorBitmapF(const TPoint2D& p, std::unique_ptr<TBitmap32>& bitmap, bool freeBitmap);

  void IncludeRect(const TRect& r);
  void IncludePoint(int32_t x, int32_t y);
  void IncludePointXY(float x, float y);
  void IncludePointF(const TPoint2D& p);
  void IncludePt(const TPoint& p);

 private:
  // Keeps the pen and brush over one drawing operation and puts them back
  // after it, leaving the saved style of SaveStyle alone.
  class TStyleScope;

  TCanvas& canvas_;
  std::optional<TCanvasPen> penRecall_;
  std::optional<TCanvasBrush> brushRecall_;
  TRect drawnArea_ = kNoDrawnArea;
  int32_t lastX_ = 0;
  int32_t lastY_ = 0;
  TRect clipRect_;
  TRect initialClip_;
};

}  // namespace zn
