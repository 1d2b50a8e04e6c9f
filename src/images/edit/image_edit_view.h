#pragma once
// The zoom and pan of the image editor's views: how a picture of w x h
// pixels maps into a view of W x H pixels, and the rendering of one view
// (checkerboard, frame, shadow, the picture scaled nearest-neighbour and
// blended by its alpha).
#include <cstdint>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

namespace zn {

// The grey around the picture and of the checkerboard's dark squares.
inline constexpr TColor32 kEditViewBackground = 0xFFE0E0E0;
// What fitting leaves free around the picture in the image editor (the mask
// editor leaves more).
inline constexpr int32_t kEditFitMargin = 40;

class TImageEditView {
 public:
  // Fits a w x h picture into a W x H view less Margin and centres it;
  // scale 1 at the origin when either size is empty or the view leaves no
  // room.
  void ZoomAll(int32_t viewW, int32_t viewH, int32_t picW, int32_t picH, int32_t margin = kEditFitMargin);
  // Scale 1, the picture centred.
  void ActualSize(int32_t viewW, int32_t viewH, int32_t picW, int32_t picH);
  // Scale by 1.1 (or 1 / 1.1) keeping the picture point under the view's
  // centre in place.
  void ZoomIn(int32_t viewW, int32_t viewH) { ZoomBy(1.1f, viewW, viewH); }
  void ZoomOut(int32_t viewW, int32_t viewH) { ZoomBy(1.0f / 1.1f, viewW, viewH); }
  // The picture rectangle R (normalised here) fills the view less Margin,
  // centred; the scale stays within 1e-6 .. 100000.
  void ZoomToRect(const TRect2D& r, int32_t viewW, int32_t viewH, int32_t margin);
  // Moves the picture by (DX, DY) view pixels.
  void Pan(int32_t dx, int32_t dy) {
    OffsetX += dx;
    OffsetY += dy;
  }

  TPoint2D ImageToView(const TPoint2D& p) const { return {p.X * Zoom + float(OffsetX), p.Y * Zoom + float(OffsetY)}; }
  TPoint2D ViewToImage(const TPoint2D& p) const {
    return {(p.X - float(OffsetX)) * InvZoom, (p.Y - float(OffsetY)) * InvZoom};
  }
  // A picture rectangle in view pixels, rounded.
  TRect RectToView(float left, float top, float right, float bottom) const;

  float Zoom = 1;
  float InvZoom = 1;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  // False: every rendering fits the picture into the view first.
  bool ManualZoom = false;

 private:
  void ZoomBy(float factor, int32_t viewW, int32_t viewH);
  void SetZoom(float zoom);
};

// Renders Picture into Target (the whole view) under View: grey, a
// checkerboard behind the picture's rectangle with an 8-pixel shadow and a
// black frame, and the picture blended over it. Returns the picture's
// rectangle in the view (empty when nothing was drawn).
TRect RenderEditView(TBitmap32& target, const TBitmap32* picture, const TImageEditView& view);

}  // namespace zn
