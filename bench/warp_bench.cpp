// Bending outlines through the envelope warps: what a warp group does for
// each child after every change of the warp.
#include <benchmark/benchmark.h>

#include <cmath>

#include "effects/warp/warp_kinds.h"

namespace {

// A star-like closed outline of N straight sides inside the box, as
// lettering would be once placed in it.
zn::TRef<zn::TCompoundGeo> Outline(int n) {
  zn::TGeoCurvePtr curve = zn::TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n, r = i % 2 ? 60 : 95;
    curve->AddPoint({static_cast<float>(100 + r * std::cos(a)), static_cast<float>(100 + r * std::sin(a))});
  }
  curve->EndContour(true);
  curve->EndUpdate();
  auto geo = zn::TCompoundGeo::Create();
  geo->Add(std::move(curve));
  return geo;
}

void BM_BuildWarped(benchmark::State& state) {
  zn::TRef<zn::TWarpShape> warp = zn::NewWarpForCommand(static_cast<int32_t>(state.range(0)));
  warp->LoadPreset(2);
  warp->SetSource(Outline(static_cast<int>(state.range(1))));
  for (auto _ : state) benchmark::DoNotOptimize(warp->BuildWarped());
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
// Circle, envelope (preset 2), waves and perspective on 64 and 1024 sides.
BENCHMARK(BM_BuildWarped)->ArgsProduct({{1, 3, 6, 8}, {64, 1024}});

}  // namespace
