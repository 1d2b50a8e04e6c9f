// The screen layers of a text in edit: the blinking caret, the selection
// highlight and, while a new text is placed, guide lines through the caret.
// Each layer is built anew in view pixels and handed to the edit mode's
// view, which owns it from then on.
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"

namespace zn {
namespace {

constexpr QRgb kCaretColour = 0xFF0000FF;
constexpr QRgb kGuideColour = 0xFFC0C0C0;
constexpr QRgb kGuideCrossColour = 0xFF0080FF;
// The caret rests this long at each end of its blink.
constexpr int32_t kCaretBlinkMs = 666;
// Margins of the layers' bounds around what they show, in pixels.
constexpr int32_t kCaretMargin = 20;
constexpr int32_t kSelectionMargin = 3;
// Caret layer level: drawn on the view over everything.
constexpr uint8_t kCaretLevel = 4;
constexpr uint8_t kSelectionLevel = 3;

// The four corners of a bar two pixels wide along A-B (device points).
QPolygonF CaretQuad(const TPoint2D& a, const TPoint2D& b) {
  const float dx = b.X - a.X, dy = b.Y - a.Y;
  const float length = std::hypot(dx, dy);
  const float nx = length > 0 ? -dy / length : 1.0f, ny = length > 0 ? dx / length : 0.0f;
  return QPolygonF({QPointF(std::round(a.X + nx), std::round(a.Y + ny)), QPointF(std::round(b.X + nx), std::round(b.Y + ny)),
                    QPointF(std::round(b.X - nx), std::round(b.Y - ny)), QPointF(std::round(a.X - nx), std::round(a.Y - ny))});
}

TRect GrownBounds(const QRectF& r, int32_t margin) {
  return {static_cast<int32_t>(std::floor(r.left())) - margin, static_cast<int32_t>(std::floor(r.top())) - margin,
          static_cast<int32_t>(std::ceil(r.right())) + margin, static_cast<int32_t>(std::ceil(r.bottom())) + margin};
}

}  // namespace

bool TznTextBox::CaretLine(TPoint2D& a, TPoint2D& b) const {
  if (!TextStream || TextStream->SelectionCount() > 0) return false;
  const int32_t caret = TextStream->Caret();
  if (caret < 0 || caret > TextStream->GetLastPlacedIndex()) return false;
  const TTextChar* c = TextStream->GetChar(caret);
  if (!c || !c->GetCaretLine(a, b)) return false;
  const TAffineMatrix placement = GetPlacement();
  a = AffineTransformPt(placement, a);
  b = AffineTransformPt(placement, b);
  return true;
}

std::unique_ptr<TLayerObject> TznTextBox::CreateCaretLayer(const IMatrix& view) {
  TPoint2D a, b;
  if (!CaretLine(a, b)) return nullptr;
  const QPolygonF quad = CaretQuad(view.TransformPt(a), view.TransformPt(b));
  const bool placing = DragState && DragState->Kind == kTextDragCreation;
  const TRef<IViewLayer> viewLayer = EditView();
  const TRect client = viewLayer ? viewLayer->GetClientRect() : TRect{};
  auto layer = std::make_unique<TVectorLayer>(kTextCaretLayer, kCaretLevel);
  const TRect bounds = placing && viewLayer ? client : GrownBounds(quad.boundingRect(), kCaretMargin);
  QPainter& painter = layer->BeginPaint(bounds).Painter();
  if (placing) {
    // Guides across the view through the foot of the caret show where the
    // new text's baseline starts.
    const TPoint2D foot = view.TransformPt(b);
    painter.setPen(QColor::fromRgba(kGuideColour));
    painter.drawLine(QPointF(foot.X, client.Top), QPointF(foot.X, client.Bottom));
    painter.setPen(QColor::fromRgba(kGuideCrossColour));
    painter.drawLine(QPointF(client.Left, foot.Y), QPointF(client.Right, foot.Y));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kCaretColour));
  painter.drawPolygon(quad);
  layer->EndPaint();
  if (!placing) layer->StartFade(kCaretBlinkMs, 1, 0, 1, true);
  return layer;
}

std::unique_ptr<TLayerObject> TznTextBox::CreateSelectionLayer(const IMatrix& view) {
  if ((DragState && DragState->Kind == kTextDragCreation) || !TextStream || TextStream->SelectionCount() <= 0 ||
      !TextStream->BoundsValid())
    return nullptr;
  const TRect2D local = TextStream->CellBounds();
  const TAffineMatrix placement = GetPlacement();
  QRectF area;
  for (const TPoint2D& corner : {TPoint2D{local.Left, local.Top}, TPoint2D{local.Right, local.Top},
                                 TPoint2D{local.Right, local.Bottom}, TPoint2D{local.Left, local.Bottom}}) {
    const TPoint2D p = view.TransformPt(AffineTransformPt(placement, corner));
    area = area.united(QRectF(p.X, p.Y, 0.001, 0.001));
  }
  auto layer = std::make_unique<TVectorLayer>(kTextSelectionLayer, kSelectionLevel);
  DrawSelection(layer->BeginPaint(GrownBounds(area, kSelectionMargin)).Painter(), &view);
  layer->EndPaint();
  return layer;
}

void TznTextBox::RefreshEditLayers() {
  const TRef<IViewLayer> view = EditView();
  if (!view || EditModeID() != kTextEditTextMode) return;
  const TRef<IMatrix> matrix = view->GetMatrix();
  if (!matrix) return;
  view->BeginUpdate();
  view->SetLayer(kTextCaretLayer, CreateCaretLayer(*matrix));
  view->SetLayer(kTextSelectionLayer, CreateSelectionLayer(*matrix));
  view->SetLayer(kTextHandleLayer, CreateHandleLayer(*matrix));
  view->EndUpdate();
}

void TznTextBox::ExecuteEditCommand(int32_t mode, int32_t, IInterface*, int32_t, const TEditLayerCallback& callback) {
  if (!TextStream || (mode != kTextEditTextMode && mode != kTextEditNodeMode && mode != kTextEditObjectMode)) return;
  const TRef<IViewLayer> view = EditView();
  const TRef<IMatrix> matrix = view ? view->GetMatrix() : nullptr;
  if (!matrix) return;
  if (mode == kTextEditTextMode) {
    callback(kTextCaretLayer, CreateCaretLayer(*matrix));
    callback(kTextSelectionLayer, CreateSelectionLayer(*matrix));
  }
  callback(kTextHandleLayer, CreateHandleLayer(*matrix));
}

void TznTextBox::RefreshEditState(const TEditLayerCallback& callback, IInterface*) {
  for (const int32_t id : {kTextCaretLayer, kTextSelectionLayer, kTextHandleLayer}) callback(id, nullptr);
}

}  // namespace zn
