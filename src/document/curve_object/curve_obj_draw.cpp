// Drawing of a curve object: its fill path (the cached fill curve, else the
// editable curve itself) and the separate path of its outline, painted in
// the fill style through the shape drawing helpers. Painters run on worker
// threads too, so drawing reads the object under the document's read lock
// and holds its own reference to the state it draws.
#include <QPainterPath>

#include "document/curve_object/zn_curve_obj.h"
#include "document/shapes/shape_draw.h"
#include "drawing/draw_surface.h"
#include "drawing/qt_path.h"
#include "foundation/document_lock.h"

namespace zn {
namespace {

// Squared deviation of drawn cubics from their conics, in device pixels.
constexpr float kDrawFlatness = 0.25f;

}  // namespace

void TznCurveObj::DrawNormal(TDrawSurface &surface) {
  if (surface.Quality < dqDraft) {
    DrawDraft(surface);
    return;
  }
  if (surface.IsAborted() || !Curve) return;
  TDocumentReadGuard lock(DocumentLock());
  const TRef<TCurveFillData> state = FillData;
  DrawCurve(*state, surface, false);
}

void TznCurveObj::DrawPreview(TDrawSurface &surface) {
  if (!InPreview) {
    DrawNormal(surface);
    return;
  }
  if (surface.Quality < dqDraft) {
    DrawDraft(surface);
    return;
  }
  TDocumentReadGuard lock(DocumentLock());
  const TRef<TCurveFillData> state = PreviewData ? PreviewData : FillData;
  DrawCurve(*state, surface, true);
}

void TznCurveObj::DrawCurve(const TCurveFillData &state, TDrawSurface &surface, bool preview) const {
  if (surface.IsAborted() || !Curve) return;
  const IMatrix *m2 = surface.Matrix2 ? surface.Matrix2.get() : surface.Matrix.get();
  // Previews always draw; otherwise only what meets the painted area.
  if (!preview && !RectsOverlap(GetDrawBounds(nullptr, m2->GetInvScale()), surface.DocRectF, 0)) return;
  const TFillStyle &style = *state.FillStyle;
  if (!IsFillDrawable(style.GetFillRef(), &surface)) return;
  const_cast<TznCurveObj *>(this)->PrepareGraphics(surface);

  TShapePaths paths;
  paths.Main = std::make_unique<QPainterPath>();
  TQtPathSink mainSink(*paths.Main);
  // Conics wholly outside the painted area go in as their control polygons;
  // the pieces are compared in device pixels.
  const TRect2D clip = surface.Matrix->TransformRect(surface.DocRectF);
  if (const TGeoCurve *cached = CachedFillCurve(state)) {
    cached->MakeGPPathClipped(mainSink, clip, false, kDrawFlatness, m2);
  } else if (preview) {
    // The nodes sit under the committed placement; the preview shows them
    // under the preview placement.
    const TAffineMatrix draw =
        AffineConcat(AffineConcat(Curve->GetInvMatrix(), state.GetPlacement()), IMatrixToAffine(*surface.Matrix));
    const TRef<IMatrix> map = AffineToIMatrix(draw);
    Curve->GetPathInRect(mainSink, clip, false, map.get(), true, kDrawFlatness);
  } else {
    Curve->GetPathInRect(mainSink, clip, false, m2, true, kDrawFlatness);
  }
  if (const TGeoCurve *outline = style.GetCurve(kOutlineCurve)) {
    paths.Outline = std::make_unique<QPainterPath>();
    TQtPathSink outlineSink(*paths.Outline);
    outline->MakeGPPathClipped(outlineSink, clip, false, kDrawFlatness, m2);
    paths.Outline->setFillRule(Qt::WindingFill);
  }
  const TGeoParamGeneric &generic = state.Generic;
  DrawShapePaths(&surface, &style, const_cast<TznCurveObj *>(this), true, generic.GetBool(kGenericShown),
                 generic.GetBool(kGenericSecondFlag), state.IsFilled(), paths);
}

}  // namespace zn
