/*
 * Stores a float grid and blurs it in place with a recursive filter. Sigma is turned into four
 * coefficients; each cell is then filtered along its row and, with that result, against the three
 * neighbouring rows in the sweep's wake. The second sweep runs the opposite way on both axes,
 * which balances the one-sided smear of the first.
 */
#include "text/single_map.h"

#include <algorithm>
#include <cmath>

namespace zn {
namespace {

// The coefficients of one third-order recursion step:
// out = B in + c1 y1 + c2 y2 + c3 y3 (y1 the latest output).
struct TRecursion {
  float B, C1, C2, C3;

  float Step(float in, float y1, float y2, float y3) const { return B * in + C1 * y1 + C2 * y2 + C3 * y3; }
};

TRecursion RecursionFor(float sigma) {
  float q;
  if (sigma >= 2.5f) {
    q = 0.98711f * sigma - 0.96330f;
  } else {
    // The floor keeps q positive: 0.5 gives about 0.115, while a sigma of 0 would give about
    // -0.17.
    const float s = std::max(sigma, 0.5f);
    q = 3.97156f - 4.14554f * std::sqrt(1.0f - 0.26891f * s);
  }
  const float q2 = q * q;
  const float q3 = q2 * q;
  const float b0 = 1.57825f + 2.44413f * q + 1.4281f * q2 + 0.422205f * q3;
  const float b1 = 2.44413f * q + 2.85619f * q2 + 1.26661f * q3;
  const float b2 = -(1.4281f * q2 + 1.26661f * q3);
  const float b3 = 0.422205f * q3;
  // The four values add up to 1, so an area of constant value keeps its level.
  return {1.0f - (b1 + b2 + b3) / b0, b1 / b0, b2 / b0, b3 / b0};
}

}  // namespace

bool TSingleMap::SetSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return false;
  // Values keep their linear index, not their (X, Y): widening from 2 to 3 moves cell (0, 1) to
  // (2, 0).
  data_.resize(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
  width_ = width;
  height_ = height;
  return true;
}

void TSingleMap::Fill(float value) { std::fill(data_.begin(), data_.end(), value); }

void TSingleMap::GaussianBlur(float sigma, float border) {
  if (height_ < 4 || width_ == 0) return;
  const TRecursion r = RecursionFor(sigma);
  for (int32_t y = 3; y < height_; ++y) {
    float h1 = border, h2 = border, h3 = border;
    for (int32_t x = 0; x < width_; ++x) {
      const float h = r.Step(GetValue(x, y), h1, h2, h3);
      h3 = h2;
      h2 = h1;
      h1 = h;
      SetValue(x, y, r.Step(h, GetValue(x, y - 1), GetValue(x, y - 2), GetValue(x, y - 3)));
    }
  }
  for (int32_t y = height_ - 4; y >= 0; --y) {
    float h1 = 0, h2 = 0, h3 = 0;
    for (int32_t x = width_ - 1; x >= 0; --x) {
      const float h = r.Step(GetValue(x, y), h1, h2, h3);
      h3 = h2;
      h2 = h1;
      h1 = h;
      SetValue(x, y, r.Step(h, GetValue(x, y + 1), GetValue(x, y + 2), GetValue(x, y + 3)));
    }
  }
}

}  // namespace zn
