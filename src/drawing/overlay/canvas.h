#pragma once
// TCanvas: the pen-and-brush drawing that overlays use, in the manner of a
// GDI device context, over a QPainter (an image, a widget in its paint event,
// or a recorded picture).
//
// Its rules are the ones overlay code relies on:
// - lines leave out their end pixel, so that the segments of an outline meet
//   without touching a pixel twice;
// - Rectangle and Ellipse (X1, Y1, X2, Y2) cover the pixels from X1 to X2 - 1
//   and Y1 to Y2 - 1, the outline in the pen and the inside in the brush,
//   each pixel once;
// - the pen mode combines the pen (and the brush) with the pixels beneath,
//   so that the inverting modes draw self-inverse pictures: drawn twice, they
//   leave the target as it was. Raster modes act on opaque targets only.
// Colours are opaque ARGB; an alpha given with them is ignored.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/color32.h"
#include "platform/point_rect.h"

class QFont;
class QImage;
class QPainter;

namespace zn {

// How drawn pixels combine with the ones beneath: the sixteen binary raster
// mixes of pen P and destination D.
enum TPenMode : uint8_t {
  pmBlack,        // 0
  pmWhite,        // 1
  pmNop,          // D
  pmNot,          // not D
  pmCopy,         // P
  pmNotCopy,      // not P
  pmMergePenNot,  // P or not D
  pmMaskPenNot,   // P and not D
  pmMergeNotPen,  // not P or D
  pmMaskNotPen,   // not P and D
  pmMerge,        // P or D
  pmNotMerge,     // not (P or D)
  pmMask,         // P and D
  pmNotMask,      // not (P and D)
  pmXor,          // P xor D
  pmNotXor,       // not (P xor D)
};

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle : uint8_t { bsSolid, bsClear };

// How Draw puts an image onto the canvas: copied, or combined with the
// pixels beneath (cmSrcInvert is xor: drawn twice, it leaves them as they were).
enum TCopyMode : uint8_t { cmSrcCopy, cmSrcInvert, cmSrcAnd, cmSrcPaint };

inline constexpr TColor32 clBlack = 0xFF000000;
inline constexpr TColor32 clWhite = 0xFFFFFFFF;
inline constexpr TColor32 clBlue = 0xFF0000FF;
inline constexpr TColor32 clRed = 0xFFFF0000;
inline constexpr TColor32 clNavy = 0xFF000080;

// A pen and a brush are plain values: saving one is copying it, restoring it
// is assigning the copy back.
struct TCanvasPen {
  TColor32 Color = clBlack;
  TPenMode Mode = pmCopy;
  TPenStyle Style = psSolid;
  friend bool operator==(const TCanvasPen&, const TCanvasPen&) = default;
};

struct TCanvasBrush {
  TColor32 Color = clWhite;
  TBrushStyle Style = bsSolid;
  friend bool operator==(const TCanvasBrush&, const TCanvasBrush&) = default;
};

struct TTextExtent {
  int32_t Width = 0;
  int32_t Height = 0;
};

class TCanvas {
 public:
  // Draws through Painter, whose target covers Bounds (device pixels); the
  // painter's state is put back when the canvas goes.
  TCanvas(QPainter& painter, const TRect& bounds);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TCanvasPen Pen;
  TCanvasBrush Brush;
  TCopyMode CopyMode = cmSrcCopy;
  // The text colour.
  TColor32 FontColor = clBlack;
  QFont& Font();
  const QFont& Font() const;

  QPainter& Painter() { return painter_; }
  // The part of the target drawing may reach: Bounds cut to the painter's
  // clip.
  TRect ClipRect() const;
  TPoint PenPos() const { return penPos_; }

  void MoveTo(int32_t x, int32_t y);
  // A line from the pen position to (X, Y), without (X, Y) itself, which
  // becomes the pen position.
  void LineTo(int32_t x, int32_t y);
  // The cubic Bezier P[0] (start), P[1], P[2] (controls), P[3] (end) as a
  // line through points of the curve no more than a quarter pixel apart
  // from it, drawn like one LineTo (the end pixel left out, the pen pattern
  // running on). The pen position stays where it was.
  void PolyBezier(const TPoint (&p)[4]);
  void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  // The ellipse inscribed in the rectangle (X1, Y1, X2, Y2).
  void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // R filled with the brush, whatever the pen mode; nothing with a clear brush.
  void FillRect(const TRect& r);

  // Text (UTF-8) with its cell's top-left at (X, Y), in FontColor, on the
  // brush colour unless the brush is clear.
  void TextOut(int32_t x, int32_t y, const std::string& text);
  TTextExtent TextExtent(const std::string& text) const;

  // Image with its top-left at (X, Y), by CopyMode.
  void Draw(int32_t x, int32_t y, const QImage& image);

 private:
  // Sets the painter up for the pen mode; false for pmNop (nothing to draw).
  bool ApplyMode(TPenMode mode);
  // The pixels of a line in the pen's colour and pattern, without the end,
  // the pattern taken from its pixel PatternStart on; the pixel count.
  int64_t DrawLinePixels(const TPoint& from, const TPoint& to, int64_t patternStart = 0);
  // Fills the pixels of Mask (set where alpha is not 0) with Color at Origin.
  void FillMask(const QImage& mask, int32_t x, int32_t y, TColor32 color);

  QPainter& painter_;
  TRect bounds_;
  std::unique_ptr<QFont> font_;
  TPoint penPos_;
};

}  // namespace zn
