// Drawing of a simple shape: the fill path (the fill style's cached curve,
// else the shape's outline) and the separate path of its line, painted in
// the fill style through the shape drawing helpers; and the quick form
// shown while the shape is edited. Painters run on worker threads too, so
// drawing reads the object under the document's read lock, holds its own
// reference to the state it draws and only reads the caches that the GUI
// thread built when the state changed.
#include <QPainter>
#include <QPainterPath>

#include "document/fill_brush.h"
#include "document/fill_ref_names.h"
#include "document/shapes/app_draw_options.h"
#include "document/shapes/shape_draw.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "drawing/draw_surface.h"
#include "drawing/qt_path.h"
#include "foundation/document_lock.h"

namespace zn {
namespace {

// Squared deviation of drawn cubics from their conics, in device pixels.
constexpr float kDrawFlatness = 0.25f;

// Curve through Map as a path, conics wholly outside Clip as lines.
std::unique_ptr<QPainterPath> PathOf(const TGeoCurve& curve, const TRect2D& clip, const IMatrix* map, bool winding) {
  auto path = std::make_unique<QPainterPath>();
  TQtPathSink sink(*path);
  curve.MakeGPPathClipped(sink, clip, false, kDrawFlatness, map);
  if (winding) path->setFillRule(Qt::WindingFill);
  return path;
}

QPen HairlinePen(uint32_t color) {
  QPen pen(QColor::fromRgba(color));
  pen.setWidth(0);
  return pen;
}

}  // namespace

void TznSimpleShape::DrawNormal(TDrawSurface& surface) {
  TDocumentReadGuard lock(DocumentLock());
  const TRef<TSimpleShapeData> state = State;
  DrawShape(*state, surface);
}

void TznSimpleShape::DrawPreview(TDrawSurface& surface) {
  if (IsHidden()) return;
  TDocumentReadGuard lock(DocumentLock());
  const TRef<TSimpleShapeData> state(&GetState(true));
  DrawInteractiveShape(*state, surface);
}

void TznSimpleShape::DrawInteractive(TDrawSurface& surface) {
  if (IsHidden()) return;
  if (surface.Quality >= dqDraft)
    DrawPreview(surface);
  else
    DrawDraft(surface);
}

void TznSimpleShape::DrawShape(const TSimpleShapeData& state, TDrawSurface& surface) const {
  if (surface.IsAborted()) return;
  const TGeoCurve* fill = FillCurve(state);
  if (!fill) return;
  const IMatrix* m2 = surface.Matrix2 ? surface.Matrix2.get() : surface.Matrix.get();
  // Previews always draw; otherwise only what meets the painted area.
  if (&state != PreviewState.get() &&
      !RectsOverlap(GetDrawBounds(nullptr, m2->GetInvScale()), surface.DocRectF, 0))
    return;
  const TFillStyle& style = *state.FillStyle;
  if (!IsFillDrawable(style.GetFillRef(), &surface)) return;
  auto* self = const_cast<TznSimpleShape*>(this);
  self->PrepareGraphics(surface);
  const TRect2D clip = surface.Matrix->TransformRect(surface.DocRectF);
  TShapePaths paths;
  paths.Main = PathOf(*fill, clip, m2, false);
  if (const TGeoCurve* outline = style.GetCurve(kOutlineCurve)) paths.Outline = PathOf(*outline, clip, m2, true);
  DrawShapePaths(&surface, &style, self, true, state.Generic.GetBool(kGenericShown),
                 state.Generic.GetBool(kGenericSecondFlag), true, paths);
}

void TznSimpleShape::DrawInteractiveShape(const TSimpleShapeData& state, TDrawSurface& surface) const {
  if (surface.IsAborted()) return;
  auto* self = const_cast<TznSimpleShape*>(this);
  self->PrepareGraphics(surface);
  QPainter* graphics = surface.Graphics.get();
  const TGeoCurve* fill = FillCurve(state);
  if (!graphics || !fill) return;
  const TFillStyle& style = *state.FillStyle;
  const bool outlineView = GetAppDrawOptions().Wireframe || style.GetLineMode();
  const IMatrix* m2 = surface.Matrix2 ? surface.Matrix2.get() : surface.Matrix.get();
  const TRect2D clip = surface.Matrix->TransformRect(surface.DocRectF);
  const std::unique_ptr<QPainterPath> main = PathOf(*fill, clip, m2, false);
  const TGeoCurve* outline = outlineView ? nullptr : style.GetCurve(kOutlineCurve);
  const std::unique_ptr<QPainterPath> line = outline ? PathOf(*outline, clip, m2, true) : nullptr;
  const TGeoCurve* shape = state.GetShape().GetGeometry() ? state.GetShape().GetGeometry()->GetCurve() : nullptr;
  if (outlineView || (shape && !shape->Filled)) {
    uint32_t color = 0;
    LinkFillRefToColor(self, style.GetFillRef(), color);
    graphics->strokePath(*main, HairlinePen(color));
  } else {
    const TRect2D device = m2->TransformRect(fill->GetBounds());
    if (const TRef<TBorrowedFillBrush> brush = CreateFillBrush(self, &state == PreviewState.get(), device, m2))
      brush->FillPath(graphics, main.get());
  }
  if (!line) return;
  uint32_t lineColor = 0;
  LinkFillRefToColor(self, style.GetLineColor(), lineColor);
  graphics->fillPath(*line, QColor::fromRgba(lineColor));
  graphics->strokePath(*line, HairlinePen(lineColor));
}

}  // namespace zn
