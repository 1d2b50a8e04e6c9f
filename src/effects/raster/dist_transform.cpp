/*
 * Run copies each column, then each row, of the map into f_, lets Transform1D fill d_ and writes
 * that back, so the row pass works on the squared distances of the column pass. The four buffers
 * are scratch space shared by both passes. Transform1D relies on Run having sized them for the
 * longer side.
 */
#include "effects/raster/dist_transform.h"

#include <algorithm>
#include <cmath>

namespace zn {
namespace {

// What a cell that is not 0 starts with: farther than any real distance.
constexpr float kFar = 2147483648.0f;
constexpr int32_t kEnvelopeEnd = 2147483647;

}  // namespace

void TDistTransform::Run() {
  const int32_t w = map_.Width(), h = map_.Height();
  if (w <= 0 || h <= 0) return;
  const auto n = static_cast<std::size_t>(std::max(w, h));
  f_.assign(n, 0.0f);
  d_.assign(n, 0.0f);
  v_.assign(n, 0);
  z_.assign(n + 1, 0);
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < h; ++y) f_[y] = map_.GetValue(x, y) != 0.0f ? kFar : 0.0f;
    Transform1D(h);
    for (int32_t y = 0; y < h; ++y) map_.SetValue(x, y, d_[y]);
  }
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) f_[x] = map_.GetValue(x, y);
    Transform1D(w);
    for (int32_t x = 0; x < w; ++x) map_.SetValue(x, y, d_[x]);
  }
  f_ = {};
  d_ = {};
  v_ = {};
  z_ = {};
}

void TDistTransform::Transform1D(int32_t n) {
  const auto crossing = [this](int32_t q, int32_t k) {
    const double vk = v_[k];
    return ((double(q) * q + f_[q]) - (vk * vk + f_[v_[k]])) / (2.0 * q - 2.0 * vk);
  };
  int32_t k = 0;
  v_[0] = 0;
  z_[0] = -kEnvelopeEnd;
  z_[1] = kEnvelopeEnd;
  // A parabola is dropped when the new one overtakes it at or before its own start. For F = 0,
  // far, far, 0 the last one meets the first at 9 / 6 = 1.5, stored as 1, so D becomes 0, 1, 1, 0.
  for (int32_t q = 1; q < n; ++q) {
    double s = crossing(q, k);
    // The first parabola reaches to minus infinity: it is never dropped.
    while (k > 0 && s <= z_[k]) s = crossing(q, --k);
    ++k;
    v_[k] = q;
    // Clamped in double, because float cannot hold 2147483647 exactly and casting an out-of-range
    // value is undefined.
    z_[k] = static_cast<int32_t>(std::clamp(std::trunc(s), double(-kEnvelopeEnd), double(kEnvelopeEnd)));
    z_[k + 1] = kEnvelopeEnd;
  }
  k = 0;
  for (int32_t q = 0; q < n; ++q) {
    while (z_[k + 1] < q) ++k;
    const double dq = q - v_[k];
    d_[q] = static_cast<float>(dq * dq + f_[v_[k]]);
  }
}

}  // namespace zn
