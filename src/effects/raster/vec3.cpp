/*
 * Normalises by the squared length, taking the root only for vectors that need scaling.
 */
#include "effects/raster/vec3.h"

namespace zn {

TVec3 Vec3Normalize(const TVec3& v) {
  const float s = v.X * v.X + v.Y * v.Y + v.Z * v.Z;
  if (std::fabs(s - 1) <= 1e-7f) return v;
  if (std::fabs(s) <= 1e-8f) return {0, 0, 1};
  const float k = 1 / std::sqrt(s);
  return {v.X * k, v.Y * k, v.Z * k};
}

}  // namespace zn
