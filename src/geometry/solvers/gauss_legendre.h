#pragma once
// Fixed Gauss-Legendre rules for arc lengths of cubic and conic pieces: a
// fixed rule is exact enough for these smooth speeds and far cheaper than
// adaptive integration. Nodes, weights and the sum are singles, so every
// length routine gives the same value for the same piece.

namespace zn {

inline constexpr float kGaussNodes10[5] = {0.14887434f, 0.43339539f, 0.67940956f, 0.86506337f, 0.97390652f};
inline constexpr float kGaussWeights10[5] = {0.29552424f, 0.26926672f, 0.21908636f, 0.14945135f, 0.06667134f};

// Integral of Speed over [T0, T1] by the 10-point rule.
template <class F>
float GaussLegendre10(float t0, float t1, F&& speed) {
  const float mid = (t0 + t1) / 2;
  const float half = (t1 - t0) / 2;
  float sum = 0;
  for (int i = 0; i < 5; ++i) {
    const float dt = half * kGaussNodes10[i];
    sum += kGaussWeights10[i] * (speed(mid - dt) + speed(mid + dt));
  }
  return half * sum;
}

// Integral of Speed over [0, T] by the 3-point rule, for quick partial lengths.
template <class F>
float GaussLegendre3To(float t, F&& speed) {
  return t / 2 * (5.0f / 9 * speed(0.887299f * t) + 8.0f / 9 * speed(0.5f * t) + 5.0f / 9 * speed(0.112702f * t));
}

}  // namespace zn
