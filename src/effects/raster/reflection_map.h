#pragma once
// TReflectionMap: a square grey picture mirrored on a shaded surface
// through an environment map. The reflectance grows from Reflectivity where
// the surface faces the viewer to 1 where it lies in the picture plane.
#include <cstdint>

#include "effects/raster/env_map.h"
#include "effects/raster/vec3.h"
#include "foundation/bitmap/byte_map.h"

namespace zn {

class TReflectionMap : public TByteMap {
 public:
  // Reflectance of a surface that faces the viewer.
  float Reflectivity = 0.15f;

  // The map becomes a square copy of the centre of Src through a tone
  // curve: the smooth step with Smooth, then the power Gamma.
  void LoadFromByteMap(const TByteMap& src, bool smooth, float gamma);
  // Fits the picture to a shaded area of that size whose pixels are
  // offset by (OffsetX, OffsetY); Reflectivity is read here.
  void SetViewport(float objectWidth, float objectHeight, float offsetX, float offsetY);
  // The reflected grey value (0 to 1) for normal N at pixel (X, Y) of the
  // area, and its weight. An empty map reflects nothing.
  void GetReflection(const TVec3& n, float& value, float x, float y, float& weight) const;

 private:
  void UpdateParams();

  int32_t maxIndex_ = -1;
  float baseReflectance_ = 0.15f;
  float reflectanceRange_ = 0.85f;
  TEnvironmentMap envMap_;
};

}  // namespace zn
