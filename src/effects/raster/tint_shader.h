#pragma once
// TTintMapShader: lights a bevelled shape from its distance map with two
// directional lights (diffuse and highlight) and writes a tint layer: a
// premultiplied grey bitmap whose alpha darkens and whose grey brightens
// whatever fill lies under it, so the same shading works on any colour,
// gradient or texture. Painted over a fill a pixel gives
// fill (1 - A) + S: darkening where unlit, a white highlight where lit.
#include <array>
#include <atomic>

#include "effects/raster/bump_surface.h"
#include "effects/raster/dist_map32.h"
#include "effects/raster/reflection_map.h"
#include "effects/raster/vec3.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/byte_map.h"

namespace zn {

struct TLightSrc {
  TVec3 Dir;  // towards the light
  float Intensity = 0;
};

class TTintMapShader {
 public:
  float Ambient = 0.1f;
  float Diffuse = 0.5f;
  float Specular = 1.0f;
  float Gloss = 0.35f;
  // Factor of the reflected picture.
  float ReflectStrength = 0;
  std::array<TLightSrc, 2> Lights{};

  // Shades the inner pixels of Dest (the outermost frame stays as it is);
  // Mask marks the filled shape (non-zero inside). False, with nothing
  // written, unless the three have one size of at least 3 x 3. Bump (null:
  // none) tilts the normals and must have that size too; Refl (null: none)
  // is mirrored in the surface. Stops before the next row once *Abort turns
  // non-zero.
  bool Shade(const TDistMap32& map, const TByteMap& mask, const TBumpSurface* bump, const TReflectionMap* refl,
             TBitmap32& dest, const std::atomic<uint8_t>* abort = nullptr) const;
};

}  // namespace zn
