#pragma once
// Helpers of the effect handles, and THandlePainter, which draws the
// handles and frames of an effect onto one
// overlay layer in view pixels. Points are given in the effect's local
// coordinates (through its placement and the view) or in document
// coordinates; everything drawn joins the layer's bounds, which Finish grows
// by 8 pixels. Pens default to the self-inverse not-xor mode.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/layer_object.h"
#include "geometry/affine_matrix.h"
#include "geometry/matrix_obj.h"

namespace zn {

class TGeoCurve;

// Whether Code is one of Codes.
inline bool AmongCodes(int32_t code, std::initializer_list<int32_t> codes) {
  for (const int32_t c : codes)
    if (c == code) return true;
  return false;
}
// The centre of R.
inline TPoint2D RectMiddle(const TRect2D& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// Colours of the handle overlays.
inline constexpr TColor32 kHandleAzure = 0xFF0080FF;  // RGB(0, 128, 255)
inline constexpr TColor32 kHandleBlue = 0xFF0000FF;
inline constexpr TColor32 kHandleNavy = 0xFF000080;
inline constexpr TColor32 kHandleSilver = 0xFFC0C0C0;
inline constexpr TColor32 kHandleRed = 0xFFFF0000;
inline constexpr TColor32 kHandleGreen = 0xFF008000;

class THandlePainter {
 public:
  THandlePainter(int32_t layerID, const TAffineMatrix& placement, const IMatrix& view);

  TCanvasEx& Canvas() { return canvas_; }
  // Local to view pixels, and document to view pixels.
  TPoint2D LocalToView(const TPoint2D& p) const;
  TPoint2D DocToView(const TPoint2D& p) const { return view_.TransformPt(p); }

  void Pen(TColor32 colour, bool dotted, TPenMode mode = pmNotXor) { canvas_.SetPenMode(mode, dotted, colour); }
  // Lines through view points, closed back to the first with Closed.
  void Polyline(std::initializer_list<TPoint2D> points, bool closed);
  // The closed outline of the local rectangle R.
  void Frame(const TRect2D& r);
  // The local segment A-B.
  void Segment(const TPoint2D& a, const TPoint2D& b);
  // Marks at view point P.
  void Square(const TPoint2D& p, int32_t r);
  void Circle(const TPoint2D& p, int32_t r);
  void Cross(const TPoint2D& p, int32_t s);
  void Text(const TPoint2D& p, const std::string& text, TColor32 colour);
  // Curve's outline placed by Placement then moved and mirrored by Local (a
  // local map applied first).
  void Curve(const TGeoCurve& curve, const TAffineMatrix& local);

  // The layer; null when nothing was drawn.
  std::unique_ptr<TVectorLayer> Finish();

 private:
  TAffineMatrix placement_;
  const IMatrix& view_;
  std::unique_ptr<TVectorLayer> layer_;
  TCanvasEx& canvas_;
};

}  // namespace zn
