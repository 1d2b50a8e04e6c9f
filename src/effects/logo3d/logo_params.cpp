/*
 * Fills the logo's parameter block with its defaults, copies it and turns two of its angles into a
 * light direction. The defaults are listed by position, so their order must follow the slot enum.
 */
#include "effects/logo3d/logo_params.h"

#include <cmath>

#include "document/parametric/geo_param_obj.h"
#include "foundation/assertion.h"

namespace zn {

TGeoLogo3DParam::TGeoLogo3DParam() : TParamObj(kLogoParamTypeID, kLogoParamCount) { ResetToDefaults(); }

void TGeoLogo3DParam::GetDefaultValues(TParamStream& values) const {
  values = {
      FloatSlot(0),           FloatSlot(0.15f), FloatSlot(0.05f), 2,
      FloatSlot(0.5f),        FloatSlot(-0.3f), FloatSlot(0.5f),  FloatSlot(0),
      FloatSlot(1.5707964f),  0,                FloatSlot(1.0f),  FloatSlot(1.2f),
      0,                      0x10C0C0C0,       0,
  };
  ZN_ASSERT(values.size() == kLogoParamCount);
}

std::unique_ptr<TParamObj> TGeoLogo3DParam::Clone() const { return CloneParams(); }

std::unique_ptr<TGeoLogo3DParam> TGeoLogo3DParam::CloneParams() const {
  auto copy = std::make_unique<TGeoLogo3DParam>();
  copy->Assign(*this);
  return copy;
}

// The result has length 1. The defaults, azimuth 0 and elevation 1.5707964, give about (0, 1, 0).
TVec3 TGeoLogo3DParam::LightVector() const {
  const float a = GetFloat(kLogoLightAzimuth), b = GetFloat(kLogoLightElevation);
  return {std::cos(b) * std::sin(a), std::sin(b), -std::cos(b) * std::cos(a)};
}

}  // namespace zn
