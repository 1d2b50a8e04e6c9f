// Building the outline of a parametric shape happens on every parameter
// change and every step of a handle drag, so it must stay far below a
// frame's time: a ring segment, a concave frame and a rounded arrow.
#include <benchmark/benchmark.h>

#include "document/parametric/geo_arrow.h"
#include "document/parametric/geo_box.h"
#include "document/parametric/geo_circle.h"

namespace {

using namespace zn;

void BM_RingSegment(benchmark::State& state) {
  TGeoParamCircle p;
  p.SetFloat(TGeoParamCircle::kInnerBorder, 0.3f);
  p.SetFloat(TGeoParamCircle::kStartAngle, 0.2f);
  p.SetFloat(TGeoParamCircle::kEndAngle, 5.9f);
  for (auto _ : state) benchmark::DoNotOptimize(TGeoCircle::MakeCurve(p));
}
BENCHMARK(BM_RingSegment);

void BM_ConcaveFrame(benchmark::State& state) {
  TGeoParamBox p;
  p.SetFloat(0, 100);
  p.SetFloat(1, 50);
  p.SetFloat(TGeoParamBox::kCornerRadius, 10);
  p.SetInt(TGeoParamBox::kCornerStyle, static_cast<int32_t>(state.range(0)));
  p.SetFloat(TGeoParamBox::kInnerBorder, 0.2f);
  for (auto _ : state) benchmark::DoNotOptimize(TGeoBox::MakeCurve(p));
}
BENCHMARK(BM_ConcaveFrame)->Arg(0)->Arg(1)->Arg(2);

void BM_RoundedArrow(benchmark::State& state) {
  TGeoParamArrow p;
  p.SetFloat(TGeoParamArrow::kCornerRadius, 4);
  p.SetFloat(TGeoParamArrow::kTipRadius, 5);
  for (auto _ : state) benchmark::DoNotOptimize(TGeoArrow::MakeCurve(p));
}
BENCHMARK(BM_RoundedArrow);

}  // namespace
