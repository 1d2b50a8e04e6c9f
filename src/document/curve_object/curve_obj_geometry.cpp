// The curve object's geometry: the cached curves of its fill style, bounds,
// transforms, hit testing, the curves it hands out and its text-wrap data.
#include <cmath>

#include "document/curve_object/zn_curve_obj.h"
#include "document/shapes/geo_utils.h"
#include "document/shapes/styled_object.h"
#include "foundation/checked_int.h"

namespace zn {

// Settles the cached curves in a fixed order: source curve, then warp, then outline. The style
// decides through NeedsSourceCurve whether it wants a source; if not, SetSourceCurve is handed
// null. Without a state or a curve nothing changes.
void TznCurveObj::UpdateGeometry(TCurveFillData *state) {
  if (!state || !Curve) return;
  TFillStyle &style = *state->FillStyle;
  // The flag lives on the shared curve but comes from State, so the state passed last decides it,
  // a preview copy included. It is set before CreateGeoCurve reads the curve.
  Curve->Closed = state->IsFilled();
  const bool warped = IsWarpChild();
  std::unique_ptr<TSharedGeo> source;
  if (style.NeedsSourceCurve(warped)) {
    TGeoCurvePtr geo = Curve->CreateGeoCurve();
    // Takes State's placement, not the curve's own matrix, which does not follow a preview until
    // it is committed.
    geo->SetMatrix(state->GetPlacement());
    source = std::make_unique<TSharedGeo>(std::move(geo));
  }
  style.SetSourceCurve(std::move(source), warped);
  // A warped curve that is already cached is kept. To force a new one it has to be freed first, as
  // StatusNotify does for lsInvalidWarpGeo.
  if (warped && !style.HasCurve(kWarpedCurve)) {
    if (const TRef<TWarpChain> chain = BuildWarpChain(this)) style.ApplyWarp(chain.get());
  }
  // Comes last, once the source and warped curves are settled.
  style.UpdateOutline();
}

const TGeoCurve *TznCurveObj::CachedFillCurve(const TCurveFillData &state) const {
  return state.FillStyle->GetCurve(kFillCurve);
}

TGeoCurvePtr TznCurveObj::MakeFillCurve(const TCurveFillData &state) const {
  // The caller gets a clone, so setting a style, colour or matrix on it leaves the cache alone.
  if (const TGeoCurve *cached = CachedFillCurve(state)) return cached->Clone();
  if (!Curve) return nullptr;
  TGeoCurvePtr geo = Curve->CreateGeoCurve();
  geo->SetMatrix(state.GetPlacement());
  return geo;
}

// ---- Bounds
// ------------------------------------------------------------------------

TRect2D TznCurveObj::GetDrawBounds(const IMatrix *matrix, float inflate) const {
  return StyleDrawBounds(*FillData->FillStyle, matrix, GetBounds(matrix), inflate);
}

TRect2D TznCurveObj::GetPreviewDrawBounds(const IMatrix *matrix, float inflate) const {
  if (!PreviewData) return GetDrawBounds(matrix, inflate);
  return StyleDrawBounds(*PreviewData->FillStyle, matrix, GetPreviewBounds(matrix), inflate);
}

TRect2D TznCurveObj::GetLocalBounds() const {
  if (!Curve || Curve->GetContourCount() == 0) return kEmptyShapeRect;
  return Curve->GetLocalBounds();
}

TRect2D TznCurveObj::GetBounds(const IMatrix *matrix) const {
  if (!Curve || Curve->GetContourCount() == 0) return kEmptyShapeRect;
  return matrix ? Curve->GetTransformedBounds(IMatrixToAffine(*matrix), true) : Curve->GetBounds();
}

TAffineMatrix TznCurveObj::GetPreviewPlacement() const {
  return (InPreview && PreviewData ? *PreviewData : *FillData).GetPlacement();
}

// The curve's matrix does not hold the preview placement, so the local rectangle is mapped instead
// of the nodes: first by the preview placement, then by the caller's matrix.
TRect2D TznCurveObj::GetPreviewBounds(const IMatrix *matrix) const {
  if (!InPreview || !PreviewData) return GetBounds(matrix);
  const TRect2D local = GetPreviewLocalBounds();
  if (!RectIsValid(local)) return kEmptyShapeRect;
  TAffineMatrix m = PreviewData->GetPlacement();
  if (matrix) m = AffineConcat(m, IMatrixToAffine(*matrix));
  return AffineToIMatrix(m)->TransformRect(local);
}

// ---- Transforms and hits
// -------------------------------------------------------------

void TznCurveObj::ApplyTransform(const IMatrix *matrix, int32_t flags) {
  if (!matrix) return;
  // During a preview only the copy is moved; the committed placement waits for CommitPreview.
  TCurveFillData &state = GetState(InPreview);
  state.FillStyle->TransformChanged(matrix, flags != 0);
  MarkStateStale();
  if (IsWarpChild()) {
    // The warp bends the outline on the page: the cached curves move.
    state.FillStyle->TransformCurves(matrix);
    // Placement and nodes stay as they are for a warp child, and UpdateGeometry is not needed
    // because the cached curves were moved directly.
    return;
  }
  // The old placement applies first and the new matrix after it, on the page. With a placement
  // that doubles and a matrix that shifts by 10, a local x of 3 goes to 6 and then to 16.
  state.SetPlacement(AffineConcat(state.GetPlacement(), IMatrixToAffine(*matrix)));
  // The curve's own matrix follows when the preview is committed.
  if (&state == FillData.get()) Curve->SetMatrix(state.GetPlacement());
  UpdateGeometry(&state);
}

uint8_t TznCurveObj::HitTest(uint8_t /*flags*/, const TPoint2D &p, float scale) {
  if (IsLocked() || IsHidden() || !Curve) return 0;
  // A cheap rejection before the curve itself is tested. The bounds grow by the pick radius times
  // the scale: at scale 0.5 the margin is 2.5.
  if (!PtInRect2D(p, GetDrawBounds(nullptr, kCurveHitRadius * scale), 0)) return 0;
  const TGeoCurve *cached = CachedFillCurve(*FillData);
  // The two HitTest calls take scale and radius in opposite order. The cached curve is preferred
  // because for a warp child it has the bent shape, which the nodes do not.
  const int32_t hit = cached ? cached->HitTest(p, scale, kCurveHitRadius) : Curve->HitTest(p, kCurveHitRadius, scale);
  // Codes 0, 2 and 3 pass through; every other value, such as 5 or -1, is reported as the plain
  // hit 1.
  return hit == 0 || hit == 2 || hit == 3 ? static_cast<uint8_t>(hit) : 1;
}

// ---- Curves handed out
// ---------------------------------------------------------------

TGeoCurveList TznCurveObj::GetCurves() {
  TGeoCurveList list;
  if (!Curve || Curve->GetControlPtCount() == 0) return list;
  TGeoCurvePtr copy = MakeFillCurve(*FillData);
  if (!copy) return list;
  copy->FillStyle = FillData->FillStyle->MakeSharedCopy();
  // Keeps the bits of the signed reference: -1 becomes 0xFFFFFFFF.
  copy->Color = static_cast<uint32_t>(FillData->GetFillRef());
  list.push_back(std::move(copy));
  return list;
}

TGeoCurveList TznCurveObj::GetCurvesIf(uint32_t caps) {
  // One requested bit outside the supported set gives an empty list. With caps of 7, a request of
  // 5 is served, 8 is not, and 0 is served.
  return (caps & ~GetCurveCaps()) == 0 ? GetCurves() : TGeoCurveList{};
}

uint32_t TznCurveObj::GetGeometryCRC() {
  uint32_t crc = 0;
  // Hashes the points together with the matrix they are placed by, so moving the object changes
  // the key as well as editing its nodes does.
  if (const TGeoCurve *cached = CachedFillCurve(*FillData))
    crc = cached->GetPointsHash() ^ CalcMatrixHash(cached->GetMatrix());
  else
    crc = (Curve ? Curve->GetNodeHash() : 0) ^ CalcMatrixHash(FillData->GetPlacement());
  return FinishGeometryKey(crc, IsWarpChild());
}

// A crc of 0 in a warp becomes 1 and then 2; a crc of 1 outside a warp also gives 2. The sum is
// unsigned, so 0xFFFFFFFF in a warp wraps to 0.
uint32_t FinishGeometryKey(uint32_t crc, bool warpChild) {
  if (warpChild) crc += 1;
  return crc == 1 ? 2 : crc;
}

// ---- Text wrap
// -------------------------------------------------------------------------

bool TznCurveObj::GetWrapInfo(TRect2D &bounds, float &distance, int32_t &key, int32_t &mode) {
  const TGeoParamGeneric &generic = FillData->Generic;
  const int32_t wrapMode = generic.GetInt(kGenericWrapMode);
  // Mode 0 means no wrapping, and the output arguments are left untouched.
  if (wrapMode == 0) return false;
  bounds = GetBounds(nullptr);
  distance = generic.GetFloat(kGenericWrapDistance);
  mode = wrapMode;
  // Only the low 24 bits of the scaled distance enter the key: 1.0 gives 0xFFFFFF, while 2.0 gives
  // 0x1FFFFFE and is cut to 0xFFFFFE. The sum below is unsigned so that it may wrap.
  const auto scaled = ClampedToInt<int64_t>(static_cast<double>(distance) * 16777215.0, 0, TIntRounding::Nearest);
  key = static_cast<int32_t>(GetGeometryCRC() + static_cast<uint32_t>(wrapMode) +
                             (static_cast<uint32_t>(scaled) & 0xFFFFFFu));
  return true;
}

TRef<TCompoundGeo> TznCurveObj::GetWrapOutline() { return CurvesOrBoundsOutline(GetCurves(), GetBounds(nullptr)); }

}  // namespace zn
