#pragma once
// IViewLayer: what an edit window offers the helpers that draw on its view
// (live previews, rulers, the pan band): the cursor and status text, the
// view's matrix and extent, repaints, overlay layers and direct painting.
// The edit window implements it on its view box.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/draw_types.h"
#include "drawing/overlay/canvas.h"
#include "drawing/overlay/layer_object.h"
#include "foundation/release_obj.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

namespace zn {

class IViewLayer : public virtual IInterface {
 public:
  // A cursor id (see cursor_ids.h).
  virtual void SetCursor(int16_t index) = 0;
  virtual void ZoomToDocRect(const TRect2D& r) = 0;
  virtual void SetStatusText(const std::string& text, int32_t index) = 0;
  // A new reference to the view matrix (document to pixels).
  virtual TRef<IMatrix> GetMatrix() = 0;
  // The visible document rectangle.
  virtual TRect2D GetVisibleRect() = 0;
  // The view's pixels: (0, 0, width, height).
  virtual TRect GetClientRect() = 0;
  virtual void FlushPainting() = 0;
  virtual void ScrollIntoView(const TRect2D& r) = 0;
  virtual void InvalidateDocRect(const TRect2D& r, TDrawQualitys levels) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // The view takes Layer over and shows it under ID; null removes layer ID.
  virtual void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer) = 0;
  virtual void MergeLayer(int32_t id, bool remove, bool repaint) = 0;
  // A canvas on the view, or null when the view cannot paint directly.
  virtual TCanvas* BeginDirectPaint() = 0;
  virtual void EndDirectPaint(bool repaint) = 0;
  virtual void SetDirectPaintRect(const TRect& r) = 0;
};

}  // namespace zn
