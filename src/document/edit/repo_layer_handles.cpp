// The handle layers of the transform frame: the handles drawn in view
// pixels on vector layers that the view shows over the document.
#include <climits>
#include <memory>

#include <QPainter>

#include "document/edit/repo_layer.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/view/view_layer.h"
#include "geometry/matrix_obj.h"
#include "platform/rect_ops.h"

namespace zn {
namespace {

// How far the layers reach beyond the rectangle, in pixels.
constexpr int32_t kSizeLayerMargin = 58;
constexpr int32_t kRotateLayerMargin = 28;
constexpr int32_t kOriginLayerSize = 56;
constexpr int32_t kHandleSquareRadius = 2;  // 5 pixels wide
constexpr TColor32 kHandleColor = 0xFF0000FF;

// Bitmap index of each rotate and skew handle.
struct THandleImage {
  uint16_t handle;
  int32_t image;
};
// Opposite edges share a bitmap, while each corner has its own. Every index must stay below
// kRepoDotCount.
constexpr THandleImage kRotateImages[] = {
    {kHandleTopLeft, 3},   {kHandleTopCentre, 4},  {kHandleBottomCentre, 4}, {kHandleTopRight, 5},
    {kHandleLeftCentre, 6}, {kHandleRightCentre, 6}, {kHandleBottomRight, 7}, {kHandleBottomLeft, 8},
};
constexpr uint16_t kSizeSquares[] = {kHandleTopLeft,   kHandleTopCentre,    kHandleTopRight,   kHandleLeftCentre,
                                     kHandleRightCentre, kHandleBottomLeft, kHandleBottomCentre, kHandleBottomRight};

// Inverts the image into the canvas with its middle on At. Integer halving puts an image 9 wide at
// X - 4 to X + 4; an even width reaches one pixel further left than right.
void DrawCentred(TCanvas& canvas, const QImage& image, const TPoint& at) {
  canvas.CopyMode = cmSrcInvert;
  canvas.Draw(at.X - image.width() / 2, at.Y - image.height() / 2, image);
}

// A small filled arrowhead with its tip at Tip, pointing left or up.
void DrawArrowHead(TCanvas& canvas, const TPoint& tip, bool left) {
  // Save and restore keep this pen and brush from leaking into later drawing with the same
  // painter.
  QPainter& p = canvas.Painter();
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(kHandleColor));
  const QPointF t(tip.X, tip.Y);
  const QPolygonF head = left ? QPolygonF{t, t + QPointF(6, -4), t + QPointF(6, 4)}
                              : QPolygonF{t, t + QPointF(-4, 6), t + QPointF(4, 6)};
  p.drawPolygon(head);
  p.restore();
}

}  // namespace

// Passing the inverse scale keeps a handle's distance from the rectangle a fixed number of pixels
// at any zoom.
TPoint TRepoLayer::GetHandlePixel(const IMatrix& view, uint16_t handle) const {
  if (!Active) return {INT_MAX, INT_MAX};
  return view.TransformPtRounded(GetHandlePoint(handle, view.GetInvScale()));
}

void TRepoLayer::ShowLayers(const IMatrix& view, bool fadeIn, IViewLayer& target) {
  LayersShown = true;
  const TRect frame = view.TransformRectRounded(Bounds);
  auto layer = std::make_unique<TVectorLayer>(kRepoHandleLayerID, kLayerInBase);
  if (Mode == 0) {
    // Handles may lie outside the frame, so the painted area is wider: a frame from 100 to 300
    // gives 42 to 358.
    TCanvasEx& canvas = layer->BeginPaintEx(InflateRect(frame, kSizeLayerMargin, kSizeLayerMargin));
    canvas.SetPenMode(pmNot, false, kHandleColor);
    // A handle is drawn only when all its bits are allowed. The bits combine: top centre (0x0A)
    // with left centre (0x11) makes 0x1B, which also contains top left (0x09).
    for (uint16_t h : kSizeSquares)
      if ((h & SizeHandles) == h) canvas.FillSquareF(PointToPoint2D(GetHandlePixel(view, h)), kHandleSquareRadius);
    if ((kHandleCentre & SizeHandles) == kHandleCentre)
      DrawCentred(canvas.Canvas(), HandleBitmaps[1], GetHandlePixel(view, kHandleCentre));
    if (SizeHandles & kHandleMoveH) DrawArrowHead(canvas.Canvas(), GetHandlePixel(view, kHandleMoveH), true);
    if (SizeHandles & kHandleMoveV) DrawArrowHead(canvas.Canvas(), GetHandlePixel(view, kHandleMoveV), false);
    if (SizeHandles & kHandleRotate) DrawCentred(canvas.Canvas(), HandleBitmaps[5], GetHandlePixel(view, kHandleRotate));
    layer->EndPaintEx();
  } else {
    TCanvasEx& canvas = layer->BeginPaintEx(InflateRect(frame, kRotateLayerMargin, kRotateLayerMargin));
    for (const THandleImage& hi : kRotateImages)
      if ((hi.handle & RotateHandles) == hi.handle)
        DrawCentred(canvas.Canvas(), HandleBitmaps[static_cast<size_t>(hi.image)], GetHandlePixel(view, hi.handle));
    layer->EndPaintEx();
  }
  // The fade has to start before SetLayer, because the move leaves layer null. The origin layer
  // gets no fade.
  if (fadeIn) layer->StartFade(kRepoFadeDelay, 0, 255, 255, false);
  target.SetLayer(kRepoHandleLayerID, std::move(layer));
  if (Mode == 1) ShowOriginLayer(view, target);
}

// Draws the origin under its own layer ID, so it can be shown anew without rebuilding the handles.
// An origin at 200 gives a square from 172 to 228.
void TRepoLayer::ShowOriginLayer(const IMatrix& view, IViewLayer& target) {
  const TPoint at = GetHandlePixel(view, kHandleOrigin);
  const int32_t half = kOriginLayerSize / 2;
  auto layer = std::make_unique<TVectorLayer>(kRepoOriginLayerID, kLayerInBase);
  TCanvas& canvas = layer->BeginPaint({at.X - half, at.Y - half, at.X + half, at.Y + half});
  DrawCentred(canvas, HandleBitmaps[2], at);
  layer->EndPaint();
  target.SetLayer(kRepoOriginLayerID, std::move(layer));
}

// Mode must still be what it was when ShowLayers ran, since the origin layer is withdrawn only in
// mode 1.
void TRepoLayer::HideLayers(IViewLayer& target) {
  LayersShown = false;
  target.SetLayer(kRepoHandleLayerID, nullptr);
  if (Mode == 1) target.SetLayer(kRepoOriginLayerID, nullptr);
}

}  // namespace zn
