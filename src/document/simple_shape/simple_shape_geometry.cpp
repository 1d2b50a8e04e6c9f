// The simple shape's geometry: the shape's outline handed to the fill style
// for its outline and warp caches, bounds, transforms, hit testing, the
// curves it hands out and its text-wrap data.
#include "document/shapes/styled_object.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "geometry/fill/fill_placement.h"

namespace zn {
namespace {

// Mode ranges of the text-wrap setting.
bool WrapsOutline(int32_t mode) { return (mode >= 1 && mode <= 4) || mode == 9; }
// The bounding rectangle, not the outline, is what GetWrapOutline hands out for these modes; a
// mode in neither range yields no outline at all.
bool WrapsRectangle(int32_t mode) { return mode >= 5 && mode <= 8; }

const TGeoCurve* ShapeCurve(const TSimpleShapeData& state) {
  const TSharedGeo* geo = state.GetShape().GetGeometry();
  return geo ? geo->GetCurve() : nullptr;
}

// Keeps an invalid rectangle from reaching the callers of the bounds methods: they get
// kEmptyShapeRect instead. GetGroupAttrs reads the curve bounds directly and skips this step.
TRect2D ValidOrEmpty(const TRect2D& r) { return RectIsValid(r) ? r : kEmptyShapeRect; }

}  // namespace

// Works from the parameters outward: the shape computes its outline, the style takes a copy as its
// source curve, a warp child gets its warp, and the style's outline is refreshed last. The steps
// feed one another, so their order matters. A null state is ignored.
void TznSimpleShape::UpdateGeometry(TSimpleShapeData* state) {
  if (!state) return;
  TGeoShape& shape = state->GetShape();
  shape.EnsureGeometry();
  TFillStyle& style = *state->FillStyle;
  const bool warped = IsWarpChild();
  const TSharedGeo* geo = shape.GetGeometry();
  // The style receives a clone, so the shape and the style each hold a curve of their own. A shape
  // without geometry hands over null.
  style.SetSourceCurve(geo ? geo->Clone() : nullptr, warped);
  // The warp chain is built only while the style has no warped curve. StatusNotify relies on this:
  // it frees that curve first to have the warp applied again here.
  if (warped && !style.HasCurve(kWarpedCurve)) {
    if (const TRef<TWarpChain> chain = BuildWarpChain(this)) style.ApplyWarp(chain.get());
  }
  style.UpdateOutline();
}

const TGeoCurve* TznSimpleShape::FillCurve(const TSimpleShapeData& state) const {
  // The result is borrowed from the state, so GetCurves and BuildOutputNode clone it before they
  // pass it on.
  if (const TGeoCurve* cached = state.FillStyle->GetCurve(kFillCurve)) return cached;
  return ShapeCurve(state);
}

// ---- Bounds
// ------------------------------------------------------------------------

TRect2D TznSimpleShape::GetDrawBounds(const IMatrix* matrix, float inflate) const {
  // Measures the committed state even while a preview runs, which is why DrawShape does not apply
  // its overlap test to the preview state.
  return StyleDrawBounds(*State->FillStyle, matrix, GetBounds(matrix), inflate);
}

TRect2D TznSimpleShape::GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const {
  return StyleDrawBounds(*GetState(true).FillStyle, matrix, GetPreviewBounds(matrix), inflate);
}

TRect2D TznSimpleShape::GetLocalBounds() const { return ValidOrEmpty(State->GetShape().GetCurveBounds()); }

TRect2D TznSimpleShape::GetBounds(const IMatrix* matrix) const {
  return ValidOrEmpty(State->GetShape().GetBounds(matrix));
}

TRect2D TznSimpleShape::GetPreviewLocalBounds() const {
  if (!InPreview || !PreviewState) return GetLocalBounds();
  return ValidOrEmpty(PreviewState->GetShape().GetCurveBounds());
}

TAffineMatrix TznSimpleShape::GetPreviewPlacement() const {
  return GetState(InPreview).GetShape().GetPlacement();
}

TRect2D TznSimpleShape::GetPreviewBounds(const IMatrix* matrix) const {
  if (!InPreview || !PreviewState) return GetBounds(matrix);
  return ValidOrEmpty(PreviewState->GetShape().GetBounds(matrix));
}

// ---- Transforms and hits
// -------------------------------------------------------------

void TznSimpleShape::ApplyTransform(const IMatrix* matrix, int32_t flags) {
  if (!matrix) return;
  // While a preview copy exists the transform goes to that copy, and the committed state stays as
  // it was until the commit.
  TSimpleShapeData& state = GetState(true);
  MarkStateStale();
  state.FillStyle->TransformChanged(matrix, flags != 0);
  if (IsWarpChild()) {
    // The warp bends the outline on the page: the cached curves move.
    state.FillStyle->TransformCurves(matrix);
  } else {
    // Without a warp the shape itself is transformed, and UpdateGeometry below passes its outline
    // on to the style again.
    state.GetShape().Transform(*matrix, flags != 0);
  }
  UpdateGeometry(&state);
}

uint8_t TznSimpleShape::HitTest(uint8_t /*flags*/, const TPoint2D& p, float scale) {
  if (IsLocked() || IsHidden()) return 0;
  // The bounds are tested first, so the curve is consulted only for near points. The margin is
  // scaled from pixels: at a scale of 0.5 the 2 pixels widen the bounds by 1 unit.
  const TRect2D r = GetBounds(nullptr);
  if (!RectIsValid(r) || !PtInRect2D(p, RectInflate(r, kShapeHitMargin * scale), 0)) return 0;
  State->GetShape().EnsureGeometry();
  const TGeoCurve* curve = ShapeCurve(*State);
  const int32_t hit = curve ? curve->HitTest(p, scale, kShapeHitRadius) : 0;
  // Within the bounds a miss of the outline still picks the shape.
  return hit == 2 || hit == 3 ? static_cast<uint8_t>(hit) : 1;
}

// ---- Curves handed out
// ---------------------------------------------------------------

TGeoCurveList TznSimpleShape::GetCurves() {
  TGeoCurveList list;
  // The caches are refreshed before FillCurve is read, because the pointer it returns belongs to
  // them or to the shape's geometry.
  UpdateGeometry(State.get());
  const TGeoCurve* curve = FillCurve(*State);
  if (!curve) return list;
  TGeoCurvePtr copy = curve->Clone();
  copy->FillStyle = State->FillStyle->MakeSharedCopy();
  // The colour field carries the fill reference cast to unsigned, not a resolved colour.
  copy->Color = static_cast<uint32_t>(State->GetFillRef());
  list.push_back(std::move(copy));
  return list;
}

TGeoCurveList TznSimpleShape::GetCurvesIf(uint32_t caps) {
  // Every requested bit must be among the offered ones. A request of 7 against caps of 5 leaves
  // bit 2 over and yields an empty list; against 7 nothing is left and the curves are returned. A
  // hidden shape offers 0, so any nonzero request fails.
  return (caps & ~GetCurveCaps()) == 0 ? GetCurves() : TGeoCurveList{};
}

uint32_t TznSimpleShape::GetCurveCaps() {
  if (IsHidden()) return 0;
  return State->Generic.GetBool(kGenericSecondFlag) ? kShapeCurveCapsFull : kShapeCurveCaps;
}

uint32_t TznSimpleShape::GetGeometryCRC() {
  // The matrix hash is mixed in so that a change of the curve's matrix counts as well as a change
  // of its points. GetWrapInfo uses the result as its key.
  const TGeoCurve* curve = FillCurve(*State);
  return curve ? curve->GetPointsHash() ^ CalcMatrixHash(curve->GetMatrix()) : 0;
}

// ---- Text wrap
// -------------------------------------------------------------------------

bool TznSimpleShape::GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) {
  const TGeoParamGeneric& generic = State->Generic;
  const int32_t wrapMode = generic.GetInt(kGenericWrapMode);
  // With wrapping off the output arguments are left untouched, so callers must check the result
  // before reading them.
  if (wrapMode == 0) return false;
  bounds = GetBounds(nullptr);
  distance = generic.GetFloat(kGenericWrapDistance);
  key = static_cast<int32_t>(GetGeometryCRC());
  mode = wrapMode;
  return true;
}

TRef<TCompoundGeo> TznSimpleShape::GetWrapOutline() {
  const int32_t mode = State->Generic.GetInt(kGenericWrapMode);
  if (WrapsOutline(mode)) {
    TGeoCurveList curves = GetCurves();
    if (curves.empty()) return nullptr;
    TRef<TCompoundGeo> outline = TCompoundGeo::Create();
    for (TGeoCurvePtr& c : curves) outline->Add(std::move(c));
    return outline;
  }
  if (!WrapsRectangle(mode)) return nullptr;
  TGeoCurvePtr box = TGeoCurve::Create();
  box->BeginUpdate(0.0001f);
  // The box comes from the bounds in document space, so a rotated shape gets the rectangle around
  // it rather than a rotated one.
  box->AddRect(GetBounds(nullptr));
  box->EndUpdate();
  TRef<TCompoundGeo> outline = TCompoundGeo::Create();
  outline->Add(std::move(box));
  return outline;
}

}  // namespace zn
