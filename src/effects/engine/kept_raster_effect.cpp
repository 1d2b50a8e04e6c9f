/*
 * Keeps a raster effect's stored values through the base class, adding only its kind, defaults and
 * cloning.
 */
#include "effects/engine/kept_raster_effect.h"

#include "foundation/assertion.h"

namespace zn {

TGeoKeptRasterEffect::TGeoKeptRasterEffect(int32_t kind, TRef<TCompoundGeo> source)
    : TGeoEffect(std::make_unique<TParamObj>(kParamTypeID, kSlotCount), std::move(source)), kind_(kind) {
  ZN_ASSERT(IsRasterEffectKind(kind));
  SetDefaultParams();
}

TRef<TGeoEffect> TGeoKeptRasterEffect::Clone() const {
  // The constructor writes defaults, so CopyInto must come after it.
  auto copy = MakeRef<TGeoKeptRasterEffect>(kind_, Source);
  CopyInto(*copy);
  return copy;
}

}  // namespace zn
