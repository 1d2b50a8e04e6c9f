#pragma once
// The parameter block of a 3-D logo (type ID 10, fifteen 32-bit slots) with
// the property ids under which each slot is published and applied.
#include <cstdint>
#include <memory>

#include "effects/raster/vec3.h"
#include "foundation/data/param_obj.h"

namespace zn {

inline constexpr int32_t kLogoParamTypeID = 10;
inline constexpr int32_t kLogoParamCount = 15;

// Slots.
enum : int32_t {
  kLogoBend = 0,            // radians (Single)
  kLogoDepth = 1,           // normalised units (Single)
  kLogoShadowDistance = 2,  // Single
  kLogoShadowMode = 3,      // 0 none, 1 wall, 2 floor
  kLogoPerspective = 4,     // Single
  kLogoRotationX = 5,       // radians (Single)
  kLogoRotationY = 6,       // radians (Single)
  kLogoLightAzimuth = 7,    // radians (Single)
  kLogoLightElevation = 8,  // radians (Single)
  kLogoLightMode = 9,       // 0 from the viewer, 1 fixed, 2 turning with the logo
  kLogoLightMix = 10,       // Single
  kLogoBrightness = 11,     // Single
  kLogoShadeMode = 12,      // 0 smooth, 1 two steps, 2 none
  kLogoSideFill = 13,       // fill reference of the side walls
  kLogoFrontColour = 14,    // RGB of every front face; 0 = each its own colour
};

// Property ids.
enum : int32_t {
  kPropLogoSideFillRef = 10210,
  kPropLogoDepth = 100424,
  kPropLogoBend = 100425,
  kPropLogoShadowDistance = 100426,
  kPropLogoShadowMode = 100427,
  kPropLogoPerspective = 100428,
  kPropLogoRotationX = 100429,
  kPropLogoRotationY = 100430,
  kPropLogoUnused = 100431,
  kPropLogoLightAzimuth = 100432,
  kPropLogoLightElevation = 100433,
  kPropLogoLightMode = 100434,
  kPropLogoLightMix = 100435,
  kPropLogoBrightness = 100436,
  kPropLogoShadeMode = 100437,
  kPropLogoSideColour = 100438,
  kPropLogoFrontColour = 100439,
};

class TGeoLogo3DParam : public TParamObj {
 public:
  TGeoLogo3DParam();
  void GetDefaultValues(TParamStream& values) const override;
  std::unique_ptr<TParamObj> Clone() const override;
  std::unique_ptr<TGeoLogo3DParam> CloneParams() const;

  // The light direction of the azimuth a and elevation b slots:
  // (cos b sin a, sin b, -cos b cos a).
  TVec3 LightVector() const;
};

}  // namespace zn
