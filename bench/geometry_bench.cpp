// Inner-loop routines of hit testing and snapping.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "geometry/vector2d.h"

namespace {

// Builds a jagged ring of vertices around the origin, in order of angle, which one benchmark tests
// for containing a point and the other scans segment by segment for the nearest point. The fixed
// seed gives the same ring on every run.
zn::TPoint2DArray RandomPolygon(size_t n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(0.8f, 1.2f);
  zn::TPoint2DArray pts(n);
  for (size_t i = 0; i < n; ++i) {
    const double a = 2 * 3.14159265358979 * i / n;
    pts[i] = {static_cast<float>(100 * jitter(rng) * std::cos(a)), static_cast<float>(100 * jitter(rng) * std::sin(a))};
  }
  return pts;
}

void BM_PtInPolygon(benchmark::State& state) {
  const auto pts = RandomPolygon(static_cast<size_t>(state.range(0)));
  // The probe lies 5 units from the centre, while the vertices are at least 80 away.
  for (auto _ : state) benchmark::DoNotOptimize(zn::PtInPolygon(pts, 3.0f, 4.0f));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PtInPolygon)->Arg(64)->Arg(4096);

void BM_NearestPointScan(benchmark::State& state) {
  const auto pts = RandomPolygon(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // Reset on each pass; the huge start distance lets the first segment replace it, and later
    // ones compete with the best so far.
    float best = 1e30f, t = 0, x = 0, y = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) zn::UpdateNearestPtOnSegment(pts[i], pts[i + 1], {1, 2}, best, t, x, y);
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NearestPointScan)->Arg(4096);

}  // namespace
