#pragma once
// TGeoKeptRasterEffect: a raster effect (soft shadow, glow, shading, fire,
// reflection) as stored: its kind, units, size reference and 27 parameter
// slots are read, kept and written back unchanged. It computes and draws
// nothing.
#include "effects/engine/geo_effect.h"

namespace zn {

class TGeoKeptRasterEffect final : public TGeoEffect {
 public:
  static constexpr int32_t kParamTypeID = 6;
  static constexpr int32_t kSlotCount = 27;

  // Kind must be a raster kind.
  TGeoKeptRasterEffect(int32_t kind, TRef<TCompoundGeo> source);

  int32_t GetEffectKind() const override { return kind_; }
  TRef<TGeoEffect> Clone() const override;
  void SetDefaultParams() override { Params->ResetToDefaults(); }

 private:
  const int32_t kind_;
};

}  // namespace zn
