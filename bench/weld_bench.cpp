// The welder front end on large inputs: the union of overlapping circles on
// a jittered grid (WeldGroup, one curve per circle) and the weld of
// text-like outlines, many small closed contours in one curve (WeldCurve).
// Counters: n the input segments, k the crossings between them, and the
// time per (n + k) log2 n, which stays flat when the cost grows no faster.
#include <benchmark/benchmark.h>

#include <cmath>

#include "curves/weld/geo_welder.h"
#include "weld_inputs.h"

namespace {

using namespace zn::weld::bench;

void SetCounters(benchmark::State& state, int64_t segments, int64_t crossings) {
  state.counters["n"] = static_cast<double>(segments);
  state.counters["k"] = static_cast<double>(crossings);
  const double work = static_cast<double>(segments + crossings) * std::log2(static_cast<double>(segments));
  state.counters["per_(n+k)logn"] =
      benchmark::Counter(work, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(segments + crossings);
}

void BM_WeldGroupOfCircles(benchmark::State& state) {
  const TCircleGrid grid = JitteredGrid(static_cast<int>(state.range(0)));
  zn::TRef<zn::TCompoundGeo> group = zn::TCompoundGeo::Create();
  for (const TPoint2D& c : grid.Centres) group->Add(Circle(c, kRadius));
  int32_t contours = 0;
  for (auto _ : state) {
    zn::weld::TGeoWelder welder;
    const zn::TGeoCurvePtr united = welder.WeldGroup(group.get(), 0);
    contours = united->GetContourCount();
    benchmark::DoNotOptimize(contours);
  }
  SetCounters(state, state.range(0) * kCirclePieces, CircleCrossings(grid));
  state.counters["contours"] = contours;
}
BENCHMARK(BM_WeldGroupOfCircles)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_WeldTextOutlines(benchmark::State& state) {
  const TText text = TextOutlines(static_cast<int>(state.range(0)));
  int32_t contours = 0;
  for (auto _ : state) {
    zn::weld::TGeoWelder welder;
    const zn::TGeoCurvePtr welded = welder.WeldCurve(text.Curve.get());
    contours = welded->GetContourCount();
    benchmark::DoNotOptimize(contours);
  }
  SetCounters(state, text.Segments, text.Crossings);
  state.counters["contours"] = contours;
}
BENCHMARK(BM_WeldTextOutlines)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
