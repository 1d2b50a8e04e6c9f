// Cubic-to-conic conversion and run merging, the work done for every curve
// that is imported, smoothed or re-fitted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/conic/qr_reducer.h"

namespace {

// A smooth closed-ish path of cubics with random bends (some S-shaped).
zn::TBzrArray RandomCubicPath(size_t n) {
  // The fixed seed gives the same path for the same n, so runs can be compared.
  std::mt19937 rng(21);
  // Bends reach 1.2 radians, about 69 degrees, to either side; handle lengths are fractions of the
  // chord length.
  std::uniform_real_distribution<float> step(20, 80), bend(-1.2f, 1.2f), handle(0.2f, 0.45f);
  zn::TBzrArray path(n);
  zn::TPoint2D p{0, 0};
  float heading = 0;
  for (auto& b : path) {
    const float len = step(rng);
    const float h0 = heading, h1 = heading + bend(rng);
    // The chord runs along the mean of the start and end headings. With h0 = 0, h1 = 1 and len =
    // 50 it points at 0.5 radians, and q lies about (43.9, 24.0) from p.
    const zn::TPoint2D q{p.X + len * std::cos((h0 + h1) / 2), p.Y + len * std::sin((h0 + h1) / 2)};
    b.P0 = p;
    b.P1 = {p.X + handle(rng) * len * std::cos(h0), p.Y + handle(rng) * len * std::sin(h0)};
    b.P2 = {q.X - handle(rng) * len * std::cos(h1), q.Y - handle(rng) * len * std::sin(h1)};
    b.P3 = q;
    // This must come after the four control points are set, as it works from them.
    zn::BezierCalcCoeffs(b);
    // The end point and heading become the next cubic's start, which leaves no gap in the path.
    p = q;
    heading = h1;
  }
  return path;
}

// The tolerances the curve smoother and the importers use.
constexpr float kTol = 1e-6f;
// Ten thousand times looser than kTol; both are passed with every cubic, here and in the timed
// conversion, so all cases work on pieces made under the same limits.
constexpr float kFitTol = 0.01f;

zn::TQRSplineList ConvertedPath(size_t n) {
  zn::TQRSplineList pieces;
  // The pieces of all cubics gather in one list in path order, which gives the merging cases
  // neighbouring runs to join.
  for (const auto& b : RandomCubicPath(n)) zn::TQRReducer().AddCubicBezier(b, pieces, kTol, kFitTol);
  return pieces;
}

void BM_AddCubicBezier(benchmark::State& state) {
  const auto path = RandomCubicPath(static_cast<size_t>(state.range(0)));
  zn::TQRReducer reducer;
  zn::TQRSplineList list;
  for (auto _ : state) {
    // Without this the list would grow with every pass, and the pieces counter would report the
    // sum of all passes.
    list.clear();
    for (const auto& b : path) reducer.AddCubicBezier(b, list, kTol, kFitTol);
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["pieces"] = static_cast<double>(list.size());
}
BENCHMARK(BM_AddCubicBezier)->Arg(100)->Arg(1000);

void BM_ReduceConics(benchmark::State& state) {
  const zn::TQRSplineList pieces = ConvertedPath(static_cast<size_t>(state.range(0)));
  zn::TQRReducer reducer;
  size_t merged = 0;
  for (auto _ : state) {
    const zn::TQRSplineList out = reducer.Reduce(pieces, 2.0f);
    merged = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // Items here are conic pieces, not cubics, so this rate can't be set directly against that of
  // BM_AddCubicBezier.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pieces.size()));
  state.counters["pieces"] = static_cast<double>(pieces.size());
  state.counters["merged"] = static_cast<double>(merged);
}
BENCHMARK(BM_ReduceConics)->Arg(100)->Arg(1000);

void BM_ReduceMonotone(benchmark::State& state) {
  const zn::TQRSplineList pieces = ConvertedPath(static_cast<size_t>(state.range(0)));
  zn::TQRReducer reducer;
  for (auto _ : state) {
    const zn::TQRSplineList out = reducer.ReduceMonotone(pieces, 0.5f);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pieces.size()));
}
BENCHMARK(BM_ReduceMonotone)->Arg(1000);

}  // namespace
