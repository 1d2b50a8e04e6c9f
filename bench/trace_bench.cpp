// Tracing a scanned-logo-sized picture: the colour classification of the
// vectorizer, and the whole trace run (row scan, contour assembly, curve
// generation) in the fine and the raw trace.
#include <benchmark/benchmark.h>

#include <cmath>

#include "images/trace/trace_run.h"

namespace {

// White paper with a red ring, a blue bar and a green disc, N x N pixels.
zn::TBitmap32 LogoPicture(int32_t n) {
  zn::TBitmap32 bmp(n, n);
  const float c = n / 2.0f;
  for (int32_t y = 0; y < n; ++y)
    for (int32_t x = 0; x < n; ++x) {
      const float r = std::hypot(x - c, y - c);
      zn::TColor32 color = 0xFFFFFFFFu;
      if (r > n * 0.3f && r < n * 0.42f) color = 0xFFE01010u;
      else if (y > n * 0.45f && y < n * 0.55f && x > n * 0.15f && x < n * 0.85f) color = 0xFF1020E0u;
      else if (std::hypot(x - c, y - n * 0.3f) < n * 0.08f) color = 0xFF10A020u;
      bmp.SetPixel(x, y, color);
    }
  return bmp;
}

void BM_Classify(benchmark::State& state) {
  const zn::TBitmap32 bmp = LogoPicture(int32_t(state.range(0)));
  for (auto _ : state) {
    zn::TVectorizer v;
    v.SetBitmap(&bmp);
    benchmark::DoNotOptimize(v.IndexMap.Bits());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_Classify)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_TraceRun(benchmark::State& state) {
  const zn::TBitmap32 bmp = LogoPicture(int32_t(state.range(0)));
  zn::TTraceSettings settings;
  settings.RawTrace = state.range(1) != 0;
  for (auto _ : state) {
    zn::TVectorizer v;
    v.SetBitmap(&bmp);
    zn::TTraceRun run(v, settings);
    run.Run();
    benchmark::DoNotOptimize(run.Groups().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_TraceRun)->Args({256, 0})->Args({512, 0})->Args({512, 1})->Unit(benchmark::kMillisecond);

}  // namespace
