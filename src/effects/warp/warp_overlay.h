#pragma once
// Drawing of a warp's guide lines and handles on an overlay canvas. Points
// are given in the frame space of the block being shown; the pen carries
// them through that block's frame and the view to the screen, and every
// point drawn joins the canvas's drawn area.
#include <cstdint>
#include <functional>

#include "drawing/overlay/canvas_ex.h"
#include "geometry/matrix_obj.h"

namespace zn {

// Colours of the warp overlays.
inline constexpr TColor32 kWarpActiveLine = 0xFF0080FF;    // RGB(0, 128, 255)
inline constexpr TColor32 kWarpInactiveLine = 0xFFC0C0C0;  // silver
inline constexpr TColor32 kWarpGridLine = 0xFFD2D2D2;
inline constexpr TColor32 kWarpGrey = 0xFF808080;

class TWarpOverlayPen {
 public:
  TWarpOverlayPen(TCanvasEx& canvas, const IMatrix& view, const TAffineMatrix& frame);

  TCanvasEx& Canvas() const { return canvas_; }
  const IMatrix& View() const { return view_; }
  // A frame-space point in the document and on the screen.
  TPoint2D ToDocument(const TPoint2D& p) const { return AffineTransformPt(frame_, p); }
  TPoint2D ToScreen(const TPoint2D& p) const { return view_.TransformPt(ToDocument(p)); }

  // Not-xor lines: dotted in the active colour, or in Color.
  void SetLinePen(bool dotted, TColor32 color) { canvas_.SetPenMode(pmNotXor, dotted, color); }
  void Line(const TPoint2D& a, const TPoint2D& b);
  // The polyline through Map(From + (To - From) i / Steps), i = 0 to Steps.
  void MappedLine(const std::function<TPoint2D(const TPoint2D&)>& map, const TPoint2D& from, const TPoint2D& to,
                  int32_t steps);
  // The circle of Radius around the frame origin.
  void Circle(float radius);

  // The line from A towards B, carried Pixels further on the screen; the
  // screen point where it ends.
  TPoint2D LineBeyond(const TPoint2D& a, const TPoint2D& b, float pixels);

  // Handle markers: a square (pen not, blue, 3 active and 2 not); a plus
  // cross of HalfSize in Mode and Color; a node's cross, half-size 7
  // not-xor in Color when active, else 5 pen not in grey; an inverted
  // square; a small filled square in the active line colour.
  void Square(const TPoint2D& p, bool active) { SquareOnScreen(ToScreen(p), active); }
  void SquareOnScreen(const TPoint2D& at, bool active);
  void Cross(const TPoint2D& p, TPenMode mode, TColor32 color, int32_t halfSize);
  void NodeCross(const TPoint2D& p, bool active, TColor32 color = kWarpActiveLine);
  void InvertedSquare(const TPoint2D& p, bool active);
  void FilledSquare(const TPoint2D& p);

 private:
  TPoint2D Include(const TPoint2D& p);

  TCanvasEx& canvas_;
  const IMatrix& view_;
  TAffineMatrix frame_;
};

}  // namespace zn
