/*
 * Maps points between image units and screen pixels by one zoom factor and origin; the two point
 * conversions undo each other while Scale is nonzero.
 */
#include "images/trace/real_canvas.h"

#include <cmath>

namespace zn {

TPoint2D TRealCanvas::ScreenToImage(float x, float y) {
  if (Scale == 0) Scale = 1;
  return {x / Scale + OriginX, y / Scale + OriginY};
}

TRect TRealCanvas::RectToScreen(float x1, float y1, float x2, float y2) const {
  const TPoint2D a = ImageToScreen(x1, y1), b = ImageToScreen(x2, y2);
  auto round = [](float v) { return int32_t(std::nearbyint(v)); };
  return {round(a.X), round(a.Y), round(b.X), round(b.Y)};
}

}  // namespace zn
