#include "effects/vector/effect_curves.h"

namespace zn {

void AddReversedHole(TGeoCurve& outer, const TGeoCurve& hole) {
  const TGeoCurvePtr reversed = hole.MakeReversedCopy();
  const TRef<IMatrix> own = AffineToIMatrix(reversed->GetMatrix());
  outer.BeginUpdate(kEffectMergeTol);
  outer.AddCurveMapped(reversed.get(), own.get());
  outer.EndUpdate();
}

TRef<TCompoundGeo> SingleCurveResult(TGeoCurvePtr curve, uint32_t fill) {
  if (!curve) return nullptr;
  curve->Color = fill;
  auto result = TCompoundGeo::Create();
  result->Add(std::move(curve));
  return result;
}

}  // namespace zn
