/*
 * Builds ready-made overlay layers and returns them to the caller, who owns them. Outlines are
 * drawn into a vector layer between BeginPaint and EndPaint; buttons and hints are first rendered
 * to a bitmap, which then passes through CreateBitmapLayer into an alpha layer.
 */
#include "drawing/overlay/layer_factories.h"

#include "drawing/overlay/alpha_button.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/hint_balloon.h"
#include "foundation/assertion.h"

namespace zn {

namespace {

std::unique_ptr<TVectorLayer> CreateOutlineLayer(int32_t layerID, uint8_t level, const TRect2D& r,
                                                 const IMatrix& matrix, TColor32 color, const IPerfCounter& clock) {
  auto layer = std::make_unique<TVectorLayer>(layerID, level, clock);
  TRect bounds = matrix.TransformRectRounded(r);
  // The outline runs along the mapped right and bottom edges, which the rectangle itself leaves
  // out: edges at 20 need bounds up to 21.
  ++bounds.Right;
  ++bounds.Bottom;
  TCanvas& canvas = layer->BeginPaint(bounds);
  SetNotXorPenStyle(canvas, color, true);
  FrameTransformedRectF(canvas, r, matrix);
  canvas.Pen.Mode = pmCopy;
  canvas.Pen.Style = psSolid;
  layer->EndPaint();
  return layer;
}

}  // namespace

std::unique_ptr<TVectorLayer> CreateRectLayer(int32_t layerID, const TRect2D& r, const IMatrix& matrix, TColor32 color,
                                              const IPerfCounter& clock) {
  return CreateOutlineLayer(layerID, kLayerInBase, r, matrix, color, clock);
}

std::unique_ptr<TVectorLayer> CreateScreenRectLayer(int32_t layerID, const TRect2D& r, const IMatrix& matrix,
                                                    TColor32 color, const IPerfCounter& clock) {
  return CreateOutlineLayer(layerID, kLayerOnScreen, r, matrix, color, clock);
}

std::unique_ptr<TAlphaLayer> CreateBitmapLayer(int32_t layerID, std::unique_ptr<TBitmap32> bitmap, const TRect& r,
                                               bool fadeIn, const IPerfCounter& clock) {
  ZN_ASSERT(bitmap);
  // The draw mode is set before the bitmap is moved into its shared holder below, after which this
  // pointer is empty.
  bitmap->SetDrawMode(dmBlend);
  auto layer = std::make_unique<TAlphaLayer>(layerID, kLayerComposed, clock);
  layer->SetBitmap(MakeRef<TSharedBM32>(std::move(bitmap)), r);
  if (fadeIn) layer->FadeIn();
  return layer;
}

std::unique_ptr<TAlphaLayer> CreateButtonLayer(int32_t layerID, const std::string& caption, int32_t flags,
                                               const IPerfCounter& clock) {
  TAlphaButton button(caption, flags);
  button.Render();
  // The bitmap is moved out of the local button, so it outlives it.
  auto layer = CreateBitmapLayer(layerID, std::move(button.Bitmap), button.Bounds, false, clock);
  // A layer that does not scroll keeps its place when TLayerManager::Scroll shifts the others.
  layer->Scrolls = false;
  return layer;
}

std::unique_ptr<TAlphaLayer> CreateHintBalloonLayer(int32_t layerID, const TPoint& p, const TRect& area, uint8_t flags,
                                                    const std::string& text, const IPerfCounter& clock) {
  // Returning here also keeps an empty text from RenderHint, which asserts on it.
  if (text.empty()) return nullptr;
  THintBalloon balloon;
  balloon.RenderHint(text, p, (flags & kHintPreferRight) != 0, area);
  auto layer = CreateBitmapLayer(layerID, std::move(balloon.Bitmap), balloon.Bounds, true, clock);
  layer->Scrolls = false;
  // Must come after CreateBitmapLayer has started the fade; it takes away the wait before it.
  layer->FadeDelay = 0;
  return layer;
}

}  // namespace zn
