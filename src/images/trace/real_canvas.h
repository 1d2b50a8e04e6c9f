#pragma once
// TRealCanvas: the view mapping of a trace preview. It binds a painter of
// the preview area (not owned) to a zoom factor and an image origin and
// converts between image coordinates (one unit per image pixel) and screen
// pixels. The owner writes Scale and the origin whenever the view is zoomed
// or scrolled.
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

class TRealCanvas {
 public:
  explicit TRealCanvas(QPainter* canvas) : Canvas(canvas) {}

  // A zero scale is taken as 1 (and stays 1).
  TPoint2D ScreenToImage(float x, float y);
  TPoint2D ImageToScreen(float x, float y) const {
    return {(x - OriginX) * Scale, (y - OriginY) * Scale};
  }
  TPoint2D PointToScreen(const TPoint2D& p) const { return ImageToScreen(p.X, p.Y); }
  // Both corners mapped and rounded (halves to even); the corners are not
  // reordered.
  TRect RectToScreen(float x1, float y1, float x2, float y2) const;

  QPainter* Canvas;
  float Scale = 1;  // screen pixels per image unit
  float OriginX = 0;
  float OriginY = 0;
};

}  // namespace zn
