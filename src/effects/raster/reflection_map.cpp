/*
 * Turns the centre of a grey picture into a toned square, then answers per pixel which grey value
 * a surface normal mirrors and how strongly. The picture is loaded first, SetViewport then builds
 * the lookup table for its size, and GetReflection reads both. Loading a picture of another size
 * therefore calls for a new SetViewport.
 */
#include "effects/raster/reflection_map.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zn {
namespace {

// 80 degrees: the largest deflection, and how far the picture is zoomed out.
constexpr float kMaxAngle = 1.3962634f;
constexpr float kViewDistance = 0.33f;
constexpr int32_t kReflectionTableSize = 1024;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L)); }

}  // namespace

void TReflectionMap::LoadFromByteMap(const TByteMap& src, bool smooth, float gamma) {
  const int32_t cx = src.Width() / 2, cy = src.Height() / 2;
  // A 300 x 200 source gives r = 100 and a 200 x 200 map taken from columns 50 to 249.
  const int32_t r = std::min(src.Width(), src.Height()) / 2;
  const int32_t size = 2 * r;
  SetSize(size, size);
  std::array<uint8_t, 256> tone{};
  for (int32_t i = 0; i < 256; ++i) {
    const float x = static_cast<float>(i) / 255;
    float v = smooth ? static_cast<float>(ToByte(3 * x * x - 2 * x * x * x)) / 255 : x;
    if (gamma != 1) v = std::pow(v, gamma);
    tone[static_cast<size_t>(i)] = ToByte(v);
  }
  for (int32_t y = 0; y < size; ++y) {
    const uint8_t* from = src.ScanLine(y + cy - r) + (cx - r);
    uint8_t* to = ScanLine(y);
    for (int32_t x = 0; x < size; ++x) to[x] = tone[from[x]];
  }
  UpdateParams();
}

void TReflectionMap::UpdateParams() {
  maxIndex_ = std::min(Width(), Height()) - 1;
  baseReflectance_ = Reflectivity;
  reflectanceRange_ = 1 - Reflectivity;
}

void TReflectionMap::SetViewport(float objectWidth, float objectHeight, float offsetX, float offsetY) {
  UpdateParams();
  envMap_.Setup(objectWidth, objectHeight, offsetX, offsetY, static_cast<float>(Width()),
                static_cast<float>(Height()), kMaxAngle, kViewDistance);
  envMap_.BuildTable(kReflectionTableSize);
}

void TReflectionMap::GetReflection(const TVec3& n, float& value, float x, float y, float& weight) const {
  const float z = std::max(n.Z, 0.0f);
  // For a unit normal with Z = 0.5 and the default Reflectivity this gives 0.85 * 0.25 + 0.15 =
  // 0.3625.
  weight = reflectanceRange_ * (1 - z) * (1 - z) + baseReflectance_;
  if (maxIndex_ < 0) {
    value = 0;
    return;
  }
  envMap_.MapPoint(x, y, n.X, n.Y, z);
  const auto index = [&](float v) {
    // A NaN would pass through the clamp, so values that are not finite take index 0.
    return std::isfinite(v) ? FastRound(std::clamp(v, 0.0f, static_cast<float>(maxIndex_))) : 0;
  };
  value = static_cast<float>(Value(index(x), index(y))) / 255;
}

}  // namespace zn
