// The group's geometry: bounds gathered from the children, drawing with the
// clip modes, hit testing, edit decorations, curves and fill attributes.
#include <QPainter>
#include <QPainterPath>


#include "document/fill_swatch.h"
#include "document/group/child_geometry.h"
#include "document/group/zn_group_obj.h"
#include "document/shapes/app_draw_options.h"
#include "drawing/draw_surface.h"
#include "drawing/qt_path.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// Edit flags of a plain group and of a locked one (which holds the hidden
// bit already).
constexpr uint16_t kGroupEditFlags = 194;
constexpr uint16_t kLockedGroupEditFlags = 4290;
constexpr uint16_t kHiddenEditFlag = 0x1000;
// How finely mask outlines are flattened into the clip path, in device units.
constexpr float kMaskFlatness = 0.25f;

template <class I, class F>
TRect2D UnionOfChildren(const TZnLink& link, F&& boundsOf) {
  TRect2D r = kEmptyShapeRect;
  for (int32_t i = 0; i < link.GetChildCount(); ++i)
    if (const TRef<I> child = Supports<I>(link.GetChildObj(i))) r = RectUnion(r, boundsOf(*child));
  return r;
}

bool IsMaskChild(TZnLink* child) {
  const TRef<IFilledObj> filled = Supports<IFilledObj>(child);
  return filled && IsMaskFillRef(filled->GetFillRef(false));
}

// The bounding box of R's corners taken through M; empty for an empty R.
TRect2D MapCorners(const TRect2D& r, const TAffineMatrix& m) {
  if (!RectIsValid(r)) return kEmptyShapeRect;
  TRect2D out = kEmptyShapeRect;
  for (const TPoint2D& p : {TPoint2D{r.Left, r.Top}, TPoint2D{r.Right, r.Top}, TPoint2D{r.Right, r.Bottom},
                            TPoint2D{r.Left, r.Bottom}}) {
    const TPoint2D q = AffineTransformPt(m, p);
    out = RectUnion(out, {q.X, q.Y, q.X, q.Y});
  }
  return out;
}

// Puts the painter's state back however drawing ends.
class TPainterStateGuard {
 public:
  explicit TPainterStateGuard(QPainter* painter) : painter_(painter) {
    if (painter_) painter_->save();
  }
  ~TPainterStateGuard() { Restore(); }
  void Restore() {
    if (painter_) painter_->restore();
    painter_ = nullptr;
  }

 private:
  QPainter* painter_;
};

}  // namespace

// ---- Bounds --------------------------------------------------------------------

TRect2D TZnGroupObj::GetBounds(const IMatrix* matrix) const {
  return UnionOfChildren<ISizeable>(*this, [matrix](ISizeable& c) { return c.GetBounds(matrix); });
}

TRect2D TZnGroupObj::GetPreviewBounds(const IMatrix* matrix) const {
  return UnionOfChildren<ISizeable>(*this, [matrix](ISizeable& c) { return c.GetPreviewBounds(matrix); });
}

TRect2D TZnGroupObj::GetPreviewLocalBounds() const {
  return UnionOfChildren<ISizeable>(*this, [](ISizeable& c) { return c.GetPreviewLocalBounds(); });
}

TRect2D TZnGroupObj::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  const TRect2D r =
      UnionOfChildren<IDrawBounds>(*this, [&](IDrawBounds& c) { return c.GetDrawBounds(matrix, inflate); });
  return RectIsValid(r) ? RectInflate(r, inflate) : r;
}

TRect2D TZnGroupObj::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  return UnionOfChildren<IDrawBounds>(*this,
                                      [&](IDrawBounds& c) { return c.GetPreviewDrawBounds(matrix, inflate); });
}

TRect2D TZnGroupObj::GetLocalBounds() const {
  const TAffineMatrix& m = State->Matrix;
  if (std::fabs(m.M11 * m.M22 - m.M12 * m.M21) < 1e-10f) return kEmptyShapeRect;
  return MapCorners(GetBounds(nullptr), AffineInvert(m));
}

void TZnGroupObj::ApplyTransform(const IMatrix* matrix, int32_t flags) {
  if (matrix) {
    TMatrixElements e;
    matrix->GetElements(e);
    TGroupData& current = GetState(InPreview);
    current.Matrix = AffineConcat(current.Matrix, ElementsToAffine(e));
  }
  MarkStreamStale();
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<ISizeable> child = Supports<ISizeable>(GetChildObj(i))) child->ApplyTransform(matrix, flags);
}

bool TZnGroupObj::GetGroupAttrs(bool preview, TGroupAttrs& attrs) const {
  const TGroupData& state = GetState(preview);
  attrs = TGroupAttrs{};
  attrs.FillRef = state.Fill.GetFillRef();
  attrs.FillFlags = state.Fill.GetFillFlags();
  attrs.Transparency = state.Fill.GetTransparency();
  attrs.FillMatrix = state.Fill.GetFillMatrix();
  // The children measured in the group's own frame.
  const TRef<TMatrixObj> back = TMatrixObj::CreateFromElements(AffineToElements(AffineInvert(state.Matrix)));
  attrs.Bounds = GetBounds(back.get());
  attrs.TextureBounds = SquareRect(attrs.Bounds);
  attrs.ObjectMatrix = state.Matrix;
  return true;
}

// ---- Drawing -------------------------------------------------------------------

void TZnGroupObj::DrawChildren(TDrawSurface& surface, bool masks, bool others) {
  for (int32_t i = 0; i < GetChildCount() && !surface.IsAborted(); ++i) {
    TZnLink* child = GetChildObj(i);
    const TRef<IDrawable> drawable = Supports<IDrawable>(child);
    if (!drawable) continue;
    if (IsMaskChild(child) ? masks : others) drawable->Draw(surface);
  }
}

void TZnGroupObj::Draw(TDrawSurface& surface) {
  if (surface.IsAborted() || surface.Quality <= dqRealtime) return;
  const TAppDrawOptions options = GetAppDrawOptions();
  const int32_t clipMode = State->GetClipMode();
  if ((surface.DrawFlags & kDrawFlagPreview) != 0 || options.Wireframe || clipMode == kClipNone) {
    PrepareGraphics(surface);
    DrawChildren(surface, true, true);
  } else {
    QPainter* painter = surface.Graphics.get();
    const bool clips = painter && (clipMode == kClipInside || clipMode == kClipOutside);
    TPainterStateGuard guard(clips ? painter : nullptr);
    if (clips) {
      QPainterPath masks;
      masks.setFillRule(Qt::OddEvenFill);
      if (const TRef<TCompoundGeo> geo = GetMaskGeometry())
        for (int32_t i = 0; i < geo->GetCount(); ++i)
          masks = masks.united(GeoCurveToPath(*geo->GetCurve(i), surface.Matrix.get(), kMaskFlatness));
      if (clipMode == kClipInside) {
        painter->setClipPath(masks, Qt::IntersectClip);
      } else {
        // Outside the masks: what the present clip allows less the masks.
        const TRect2D& d = surface.DeviceRectF;
        QPainterPath all;
        all.addRect(QRectF(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top));
        painter->setClipPath(all.subtracted(masks), Qt::IntersectClip);
      }
    }
    PrepareGraphics(surface);
    DrawChildren(surface, false, true);
    if (options.ShowMasks) {
      guard.Restore();
      DrawChildren(surface, true, false);
    }
  }
  if (options.FillFrame && !surface.IsAborted())
    DrawFillFrame(this, PreviewState != nullptr, surface.Graphics.get(), surface.Matrix.get());
}

// ---- Editing -------------------------------------------------------------------

uint16_t TZnGroupObj::GetEditFlags() {
  const TGeoParamGeneric& generic = State->Generic;
  uint16_t flags = generic.GetBool(kGenericLocked) ? kLockedGroupEditFlags : kGroupEditFlags;
  if (!generic.GetBool(kGenericShown)) flags |= kHiddenEditFlag;
  return flags;
}

bool TZnGroupObj::SupportsEditMode(int32_t mode) {
  return mode == 1 || mode == 3 || mode == 4 || mode == 5 || mode == 41;
}

uint8_t TZnGroupObj::HitTest(uint8_t flags, const TPoint2D& p, float tolerance) {
  const TGeoParamGeneric& generic = State->Generic;
  if (generic.GetBool(kGenericLocked) || !generic.GetBool(kGenericShown)) return 0;
  uint8_t best = 0;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IEditable> child = Supports<IEditable>(GetChildObj(i)))
      best = std::max(best, child->HitTest(flags, p, tolerance));
  return best;
}

void TZnGroupObj::DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) {
  if (kind == 2 && GetChildCount() > 1) kind = 1;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IEditable> child = Supports<IEditable>(GetChildObj(i)))
      child->DrawEditDecoration(kind, canvas, matrix);
}

bool TZnGroupObj::PaintEditOverlay(int32_t stage, TCanvasEx& canvas, const IMatrix* matrix, void* userData,
                                   const TEditPaintCheck& check) {
  bool all = true;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const TRef<IEditable> child = Supports<IEditable>(GetChildObj(i)))
      all = child->PaintEditOverlay(stage, canvas, matrix, userData, check) && all;
  return all;
}

// ---- Curves --------------------------------------------------------------------

TGeoCurveList TZnGroupObj::GatherCurves(bool masksOnly, std::optional<uint32_t> mask) const {
  return GatherChildCurves(*this, mask, masksOnly ? IsMaskChild : nullptr);
}

TRef<TCompoundGeo> TZnGroupObj::GetMaskGeometry() const {
  TGeoCurveList curves = GatherCurves(true, std::nullopt);
  if (curves.empty()) return nullptr;
  auto geo = TCompoundGeo::Create();
  for (TGeoCurvePtr& curve : curves) geo->Add(std::move(curve));
  return geo;
}

TGeoCurveList TZnGroupObj::GetCurves() { return GatherCurves(false, std::nullopt); }

TGeoCurveList TZnGroupObj::GetCurvesIf(uint32_t mask) { return GatherCurves(false, mask); }

uint32_t TZnGroupObj::GetGeometryCRC() { return ChildGeometryCRC(*this); }

}  // namespace zn
