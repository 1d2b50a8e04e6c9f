#pragma once
// 3-D directions and unit normals of the shading. The view direction of all
// shading is (0, 0, 1): a normal that faces the viewer.
#include <cmath>
#include <cstdint>

namespace zn {

struct TVec3 {
  float X = 0;
  float Y = 0;
  float Z = 0;
  friend bool operator==(const TVec3&, const TVec3&) = default;
};

inline TVec3 Vec3Add(const TVec3& a, const TVec3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline TVec3 Vec3Sub(const TVec3& a, const TVec3& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline float Vec3Dot(const TVec3& a, const TVec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
inline TVec3 Vec3Cross(const TVec3& a, const TVec3& b) {
  return {a.Y * b.Z - b.Y * a.Z, a.Z * b.X - b.Z * a.X, b.Y * a.X - a.Y * b.X};
}
// V mirrored about the axis N: with V the direction to a light and N a unit
// normal, the direction the light is reflected in.
inline TVec3 Vec3Reflect(const TVec3& v, const TVec3& n) {
  const float k = 2 * Vec3Dot(v, n);
  return {n.X * k - v.X, n.Y * k - v.Y, n.Z * k - v.Z};
}
// V scaled to length 1; left alone when it has that length already (within
// 1e-7 of the square), (0, 0, 1) when it has almost none.
TVec3 Vec3Normalize(const TVec3& v);
// A + B normalised: the half vector of a light and a view direction.
inline TVec3 Vec3Half(const TVec3& a, const TVec3& b) { return Vec3Normalize(Vec3Add(a, b)); }
// The unit direction of an azimuth (from the X axis towards Y) and an
// elevation above the picture plane, in radians.
inline TVec3 AnglesToVec3(float azimuth, float elevation) {
  return {std::cos(elevation) * std::cos(azimuth), std::cos(elevation) * std::sin(azimuth), std::sin(elevation)};
}
// Rounds to nearest with ties to even (2.5 gives 2, 3.5 gives 4).
inline int32_t FastRound(float x) { return static_cast<int32_t>(std::nearbyint(x)); }

}  // namespace zn
