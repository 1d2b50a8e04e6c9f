/*
 * Converts lights and bevel profiles to and from packed integers, and lights to and from points of
 * a disc. Packing rounds to the steps of the slot, so a round trip returns a nearby value, not
 * always the same one. The disc functions treat a point as the shadow of a unit hemisphere's
 * surface seen from above.
 */
#include "effects/raster/light_dir.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/checked_int.h"

namespace zn {
namespace {

constexpr float kLightTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kLightHalfPi = std::numbers::pi_v<float> / 2;
constexpr float kProfileSteps = 232;

uint32_t ProfileByte(float v) {
  // 1 becomes 232 and 0.5 becomes 116. Values are limited to 0 ... 1 first, so a byte cannot spill
  // into its neighbours.
  return ClampedToInt<uint32_t>(std::clamp(v, 0.0f, 1.0f) * kProfileSteps, 0, TIntRounding::HalfAway);
}
float ByteAt(int32_t packed, int32_t index) {
  // Shifted as unsigned, so that a set top bit does not drag sign bits down.
  return static_cast<float>((static_cast<uint32_t>(packed) >> (8 * index)) & 0xFF) / kProfileSteps;
}

}  // namespace

int32_t PackLightDir(float azimuth, float elevation) {
  // Brings the negative half of an atan2 result into 0 ... 2 pi: -pi / 2 becomes 3 pi / 2.
  if (azimuth < 0) azimuth += kLightTwoPi;
  const auto low = static_cast<uint32_t>(std::llround(azimuth * 65535 / kLightTwoPi)) & 0xFFFF;
  const float e = std::clamp(elevation, 0.0f, kLightHalfPi);
  const auto high = static_cast<uint32_t>(std::clamp<long long>(std::llround(e * 65535 / kLightHalfPi), 0, 65535));
  // Azimuth and elevation of pi / 2 give 0x4000 and 0xFFFF, together 0xFFFF4000. Steep lights are
  // thus negative as int32_t, which is why unpacking goes through uint32_t.
  return static_cast<int32_t>(low | high << 16);
}

TLightDir UnpackLightDir(int32_t packed) {
  const auto bits = static_cast<uint32_t>(packed);
  return {static_cast<float>(bits & 0xFFFF) * kLightTwoPi / 65535, static_cast<float>(bits >> 16) * kLightHalfPi / 65535};
}

TLightDir PointToLightDir(float x, float y) {
  const float r = std::hypot(x, y);
  // The height over the disc is sqrt(1 - r^2): the point (0.6, 0) has height 0.8 and an elevation
  // whose cosine is 0.6, which LightDirToPoint turns back into the point.
  if (r < 1) return {std::atan2(y, x), std::atan2(std::sqrt(1 - x * x - y * y), r)};
  return {std::atan2(y / r, x / r), 0};
}

TPoint2D LightDirToPoint(float azimuth, float elevation) {
  const float ground = std::cos(elevation);
  return {ground * std::cos(azimuth), ground * std::sin(azimuth)};
}

void PackEdgeProfile(const TEdgeProfilePoints& p, int32_t& a, int32_t& b) {
  a = static_cast<int32_t>(ProfileByte(p[1].X) | ProfileByte(p[1].Y) << 8 | ProfileByte(p[2].X) << 16 |
                           ProfileByte(p[2].Y) << 24);
  b = static_cast<int32_t>(ProfileByte(p[3].X) | ProfileByte(p[3].Y) << 8 | ProfileByte(p[0].Y) << 16 |
                           ProfileByte(p[4].X) << 24);
}

TEdgeProfilePoints UnpackEdgeProfile(int32_t a, int32_t b) {
  return {TPoint2D{0, ByteAt(b, 2)}, {ByteAt(a, 0), ByteAt(a, 1)}, {ByteAt(a, 2), ByteAt(a, 3)},
          {ByteAt(b, 0), ByteAt(b, 1)}, {ByteAt(b, 3), 1}};
}

}  // namespace zn
