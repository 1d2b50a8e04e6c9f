/*
 * Precomputes a linear pixel mapping and a deflection table, so that MapPoint needs only one
 * lookup and a few multiplications per pixel. Setup derives the spread, curve and scale values,
 * and BuildTable folds them into the table and the kx_ ... cy_ constants. A later Setup therefore
 * has no effect on MapPoint until BuildTable runs again.
 */
#include "effects/raster/env_map.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/raster/vec3.h"

namespace zn {
namespace {

constexpr float kEnvHalfPi = std::numbers::pi_v<float> / 2;

}  // namespace

void TEnvironmentMap::Setup(float objectWidth, float objectHeight, float offsetX, float offsetY, float mapWidth,
                            float mapHeight, float maxAngle, float viewDistance) {
  objectWidth_ = objectWidth;
  objectHeight_ = objectHeight;
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  mapWidth_ = mapWidth;
  mapHeight_ = mapHeight;
  maxAngle_ = maxAngle;
  viewDistance_ = viewDistance;
  Update();
}

void TEnvironmentMap::Update() {
  const float spread = (std::tan(maxAngle_) + 1) * viewDistance_;
  invSpread_ = 1 / spread;
  halfMapWidth_ = mapWidth_ / 2;
  halfMapHeight_ = mapHeight_ / 2;
  // The largest angle as a fraction of a right angle shapes the cubic that
  // bends the deflection towards the rims.
  const float d = std::fabs(maxAngle_ / kEnvHalfPi);
  // With these factors the cubic p(m) = A m^3 + B m^2 + m leaves 0 with slope 1 and reaches
  // exactly d at m = 1 with slope 0.
  curveA_ = 1 - 2 * d;
  curveB_ = 3 * d - 2;
  scaleX_ = 2 / objectWidth_;
  scaleY_ = 2 / objectHeight_;
  biasX_ = offsetX_ * scaleX_ - 1;
  biasY_ = offsetY_ * scaleY_ - 1;
}

void TEnvironmentMap::BuildTable(int32_t count) {
  count_ = std::max(count, 1);
  table_.assign(static_cast<size_t>(count_) + 1, 0.0f);
  kx_ = halfMapWidth_ * scaleX_ * invSpread_;
  // For an object 200 wide, an image 100 wide, no offset and invSpread_ 0.5, x = 0 lands on 25 and
  // x = 200 on 75.
  cx_ = halfMapWidth_ * biasX_ * invSpread_ + halfMapWidth_;
  ky_ = halfMapHeight_ * scaleY_ * invSpread_;
  cy_ = halfMapHeight_ * biasY_ * invSpread_ + halfMapHeight_;
  for (int32_t i = 0; i <= count_; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count_);  // the normal's Z
    const float s = std::sqrt(std::max(1 - t * t, 0.0f));                // its X-Y length
    const float a = std::clamp(std::fabs(std::atan2(t, s)) / kEnvHalfPi, 0.0f, 1.0f);
    const float m = 1 - a;
    const float p = m * (m * (m * curveA_ + curveB_) + 1);
    // At the rim p is d, so for a positive largest angle c is the view distance times its tangent.
    const float c = viewDistance_ / std::tan((1 - p) * kEnvHalfPi);
    // MapPoint multiplies by nx and ny, whose length is s; dividing by s here leaves a pure
    // direction. A normal facing the viewer has none and gets no deflection.
    const float r = s == 0 ? 0.0f : 1 / s;
    table_[static_cast<size_t>(i)] = r * c * halfMapWidth_ * invSpread_;
  }
}

void TEnvironmentMap::MapPoint(float& x, float& y, float nx, float ny, float nz) const {
  if (table_.empty()) return;
  const float at = static_cast<float>(count_) * nz;
  // Limited before rounding, so the index stays inside the table; a Z of 0 or less takes the rim
  // entry.
  const int32_t k = at > 0 ? std::min(FastRound(std::min(at, static_cast<float>(count_))), count_) : 0;
  const float f = table_[static_cast<size_t>(k)];
  x = kx_ * x + cx_ + f * nx;
  y = ky_ * y + cy_ + f * ny;
}

}  // namespace zn
