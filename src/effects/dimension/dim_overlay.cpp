// The dimension's edit decoration on the view's overlay: its extension and
// dimension lines dotted, and its handles (a cross marks a first point
// given in page coordinates).
#include "drawing/overlay/canvas_ex.h"
#include "drawing/view/view_layer.h"
#include "effects/dimension/dim_obj.h"

namespace zn {
namespace {

constexpr int32_t kEditDecorationLayer = 403;
constexpr int32_t kFocusLayer = 405;
constexpr int32_t kLayerLevel = 1;
constexpr int32_t kLayerMargin = 8;
constexpr TColor32 kSilver = 0xFFC0C0C0;
constexpr TColor32 kCrossColor = 0xFF0080FF;
constexpr int32_t kSquareRadius = -2;
constexpr int32_t kCrossReach = 5;

TRef<IMatrix> ModeViewMatrix(IInterface* context) {
  const TRef<IEditMode> mode = Supports<IEditMode>(context);
  const TRef<IMouseEditWindow> window = mode ? mode->GetMouseWindow() : nullptr;
  const TRef<IViewLayer> view = Supports<IViewLayer>(window.get());
  return view ? view->GetMatrix() : nullptr;
}

void DrawCross(TCanvasEx& canvas, const TPoint2D& p) {
  canvas.SetPenMode(pmNotXor, false, kCrossColor);
  const TPoint2D a{p.X - kCrossReach, p.Y - kCrossReach}, b{p.X + kCrossReach + 1, p.Y + kCrossReach + 1};
  canvas.LineF(a, b);
  canvas.LineF({a.X, b.Y}, {b.X, a.Y});
  canvas.IncludePointF(a);
  canvas.IncludePointF(b);
}

}  // namespace

std::unique_ptr<TLayerObject> TznDimObj::EditLayer(const IMatrix* matrix) {
  TDimPoints p;
  if (!matrix || !GetPoints(true, p)) return nullptr;
  for (TPoint2D& point : p) point = matrix->TransformPt(point);
  auto layer = std::make_unique<TVectorLayer>(kEditDecorationLayer, kLayerLevel);
  TCanvasEx& canvas = layer->BeginPaintEx({});
  const bool labelled = State->Params.GetBool(kDimShowLabel);
  if (!IsGuide() || labelled) {
    canvas.SetPenMode(pmNotXor, true, kSilver);
    canvas.LineF(p[0], p[5]);
    canvas.LineF(p[2], p[1]);
    canvas.LineF(p[4], p[3]);
  }
  if (labelled) {
    canvas.SetPenMode(pmNot, false, clBlue);
    for (int32_t i : {2, 1, 3}) canvas.DrawSquareF(p[i], kSquareRadius);
    if (GetState(true).Params.GetBool(kDimFirstAbsolute))
      DrawCross(canvas, p[5]);
    else
      canvas.DrawSquareF(p[5], kSquareRadius);
  }
  for (int32_t i : {0, 4, 5, 3}) canvas.IncludePointF(p[i]);
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  if (drawn.Left > drawn.Right) return nullptr;
  layer->Bounds = {drawn.Left - kLayerMargin, drawn.Top - kLayerMargin, drawn.Right + kLayerMargin,
                   drawn.Bottom + kLayerMargin};
  return layer;
}

void TznDimObj::RefreshOverlay() {
  const TRef<IViewLayer> view = EditState ? EditState->ViewLayer : nullptr;
  const TRef<IMatrix> matrix = view ? view->GetMatrix() : nullptr;
  if (!matrix) return;
  view->BeginUpdate();
  view->SetLayer(kEditDecorationLayer, EditLayer(matrix.get()));
  view->SetLayer(kFocusLayer, nullptr);
  view->EndUpdate();
}

void TznDimObj::ExecuteEditCommand(int32_t /*mode*/, int32_t /*param*/, IInterface* context, int32_t /*value*/,
                                   const TEditLayerCallback& callback) {
  const TRef<IMatrix> view = ModeViewMatrix(context);
  if (std::unique_ptr<TLayerObject> layer = EditLayer(view.get())) callback(kEditDecorationLayer, std::move(layer));
}

void TznDimObj::RefreshEditState(const TEditLayerCallback& callback, IInterface* /*context*/) {
  callback(kEditDecorationLayer, nullptr);
  callback(kFocusLayer, nullptr);
}

}  // namespace zn
