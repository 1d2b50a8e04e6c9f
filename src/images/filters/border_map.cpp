/*
 * Turns the trimap into a compact graph of nodes and spreads the seeds' values through it in two
 * phases. The constructor numbers the nodes, links neighbours both ways and then marks the seeds
 * as fixed; Solve runs Propagate to carry signs into the band and Relax to smooth them. Both write
 * NextValue from the old values and hand over to TakeNextValues, so the order of the nodes does
 * not affect a step.
 */
#include "images/filters/border_map.h"

#include <algorithm>
#include <cmath>

#include "images/filters/alpha_map.h"

namespace zn {

TBorderMap::TBorderMap(const TBitmap32& trimap, const TBitmap32& image) {
  const int32_t w = std::min(trimap.Width(), image.Width()), h = std::min(trimap.Height(), image.Height());
  std::vector<int32_t> nodeOf(size_t(std::max(w, 0)) * size_t(std::max(h, 0)), -1);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const TColor32 c = trimap.Pixel(x, y);
      if (c == kTrimapNone) continue;
      TFloatingPixel p;
      p.Index = x + y * w;
      p.Value = c == kTrimapInside ? 1.0f : c == kTrimapOutside ? -1.0f : 0.0f;
      nodeOf[size_t(p.Index)] = int32_t(Pixels.size());
      Pixels.push_back(p);
    }
  constexpr float kMaxDistance2 = 3.0f * 255 * 255;
  // Equal colours give weight 1 and a squared distance of half the maximum gives 0.5. Staying
  // within 0..1 means a value can only keep or lose strength across a link.
  const auto weight = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return std::clamp(1 - float(ColorDistance2(image.Pixel(x0, y0), image.Pixel(x1, y1))) / kMaxDistance2, 0.0f, 1.0f);
  };
  // Links run right and down from every node off the last row and column.
  for (int32_t y = 0; y < h - 1; ++y)
    for (int32_t x = 0; x < w - 1; ++x) {
      const int32_t n = nodeOf[size_t(x + y * w)];
      if (n < 0) continue;
      if (const int32_t r = nodeOf[size_t(x + 1 + y * w)]; r >= 0) {
        Pixels[size_t(n)].Right = r;
        Pixels[size_t(r)].Left = n;
        Pixels[size_t(n)].WeightRight = Pixels[size_t(r)].WeightLeft = weight(x, y, x + 1, y);
      }
      if (const int32_t d = nodeOf[size_t(x + (y + 1) * w)]; d >= 0) {
        Pixels[size_t(n)].Down = d;
        Pixels[size_t(d)].Up = n;
        Pixels[size_t(n)].WeightDown = Pixels[size_t(d)].WeightUp = weight(x, y, x, y + 1);
      }
    }
  // The sums need the finished links. A free node's sum is never negative, so -1 can only mean
  // fixed.
  for (TFloatingPixel& p : Pixels)
    p.WeightSum = p.Value != 0 ? -1.0f : p.WeightLeft + p.WeightRight + p.WeightUp + p.WeightDown;
}

namespace {

// Calls F(neighbour, weight) for the linked neighbours, left, right, up,
// down.
template <class F>
void ForNeighbours(const std::vector<TFloatingPixel>& pixels, const TFloatingPixel& p, F f) {
  const std::pair<int32_t, float> links[4] = {
      {p.Left, p.WeightLeft}, {p.Right, p.WeightRight}, {p.Up, p.WeightUp}, {p.Down, p.WeightDown}};
  for (const auto& [k, w] : links)
    if (k >= 0) f(pixels[size_t(k)], w);
}

float TakeNextValues(std::vector<TFloatingPixel>& pixels) {
  float change = 0;
  for (TFloatingPixel& p : pixels) {
    change += (p.NextValue - p.Value) * (p.NextValue - p.Value);
    p.Value = p.NextValue;
  }
  return change;
}

}  // namespace

float TBorderMap::Propagate() {
  for (TFloatingPixel& p : Pixels) {
    p.NextValue = p.Value;
    if (p.Fixed()) continue;
    // With neighbours +1 over weight 0.9 and -1 over 0.95 the node becomes -0.95. On equal
    // strength the earlier value stays.
    ForNeighbours(Pixels, p, [&p](const TFloatingPixel& k, float w) {
      if (std::abs(k.Value * w) > std::abs(p.NextValue)) p.NextValue = k.Value * w;
    });
  }
  return TakeNextValues(Pixels);
}

float TBorderMap::Relax(float rate) {
  const auto s = [](float v) { return (v + 1) / 2; };
  for (TFloatingPixel& p : Pixels) {
    p.NextValue = p.Value;
    if (p.Fixed()) continue;
    // The node itself counts with weight 1, so d cannot be 0 for a rate of 0 or more. A node at 0
    // with one neighbour at +1, weight 1 and rate 1 gives 1.5 / 2 = 0.75, which is 0.5 on the
    // signed scale.
    float n = s(p.Value), d = 1;
    ForNeighbours(Pixels, p, [&](const TFloatingPixel& k, float w) {
      n += w * rate * s(k.Value);
      d += rate * w;
    });
    p.NextValue = n / d * 2 - 1;
  }
  return TakeNextValues(Pixels);
}

void TBorderMap::Solve(float rate) {
  constexpr int32_t kMaxSteps = 50;
  constexpr float kSettled = 0.1f;
  for (int32_t i = 0; i < kMaxSteps; ++i)
    if (Propagate() < kSettled) break;
  for (int32_t i = 0; i < kMaxSteps; ++i)
    if (Relax(rate) < kSettled) break;
}

}  // namespace zn
