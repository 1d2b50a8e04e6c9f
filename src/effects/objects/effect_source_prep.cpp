#include "effects/objects/effect_source_prep.h"

#include "curves/weld/geo_welder.h"
#include "geometry/curve/geo_contour.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// Relative tolerance of the spline reduction, in diagonals of a contour.
constexpr float kReduceTolerance = 0.002f;
constexpr float kQuadraticTolerance = 0.25f;
constexpr float kResultTolerance = 0.5f;

// Each step keeps the curve's colour and closed flag and fills it.
TGeoCurvePtr Keeping(TGeoCurvePtr curve, const TGeoCurve& from) {
  if (!curve) return nullptr;
  curve->Color = from.Color;
  curve->Closed = from.Closed;
  curve->Filled = true;
  return curve;
}

TGeoCurvePtr CleanClosed(weld::TGeoWelder& welder, const TGeoCurve& curve) {
  TGeoCurvePtr normal = Keeping(welder.NormalizeCurve(&curve), curve);
  if (!normal) return nullptr;
  TGeoCurvePtr reduced = Keeping(normal->MakeReducedCopyRel(false, kReduceTolerance), curve);
  if (!reduced) return nullptr;
  const TRef<IMatrix> own = AffineToIMatrix(reduced->GetMatrix());
  return Keeping(reduced->MakeQuadraticCopy(own.get(), kQuadraticTolerance), curve);
}

// Every contour of an open curve forward and back: a closed band of no
// width that is not filled.
TGeoCurvePtr DoubledBack(const TGeoCurve& open) {
  const TAffineMatrix& m = open.GetMatrix();
  TGeoCurvePtr band = TGeoCurve::Create(&m);
  for (int32_t i = 0; i < open.GetContourCount(); ++i) open.GetContour(i)->AddForwardAndBack(band.get(), nullptr);
  band->Closed = true;
  band->Filled = false;
  band->Color = open.Color;
  band->DoubledBack = true;
  return band;
}

}  // namespace

TRef<TCompoundGeo> PrepareSource(const TCompoundGeo& source) {
  auto prepared = TCompoundGeo::Create();
  weld::TGeoWelder welder;
  for (int32_t i = 0; i < source.GetCount(); ++i) {
    const TGeoCurve& curve = *source.GetCurve(i);
    TGeoCurvePtr clean = curve.Closed ? CleanClosed(welder, curve) : DoubledBack(curve);
    if (!clean) return nullptr;
    prepared->Add(std::move(clean));
  }
  TRef<TCompoundGeo> result = prepared->MakeQuadraticCopy(true, kResultTolerance);
  // The copies are made curve for curve; the bands keep their mark, by
  // which the effects grow them on both sides.
  for (int32_t i = 0; i < result->GetCount(); ++i)
    if (prepared->GetCurve(i)->DoubledBack) {
      TGeoCurve& band = *result->GetCurve(i);
      band.DoubledBack = true;
      band.Filled = false;
    }
  return result;
}

}  // namespace zn
