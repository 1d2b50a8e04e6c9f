#pragma once
// Overlay layers drawn once: a vector layer whose picture is what Draw puts
// on a canvas over Area (screen pixels), bounded by the drawn area grown by
// Margin pixels; null when nothing was drawn.
#include <cstdint>
#include <memory>

#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/layer_object.h"
#include "platform/rect_ops.h"

namespace zn {

template <class Draw>
std::unique_ptr<TVectorLayer> DrawVectorLayer(int32_t id, uint8_t level, const TRect& area, int32_t margin,
                                              Draw&& draw) {
  auto layer = std::make_unique<TVectorLayer>(id, level);
  TCanvasEx& canvas = layer->BeginPaintEx(area);
  draw(canvas);
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  if (drawn == kNoDrawnArea) return nullptr;
  layer->Bounds = InflateRect(drawn, margin, margin);
  return layer;
}

}  // namespace zn
