// Whole-bitmap helpers on a 1024 x 768 bitmap: the alpha blur, whose cost
// must not grow with the radius, the byte-map box blur, and the shrinkers.
#include <benchmark/benchmark.h>

#include "foundation/bitmap/bitmap_blur.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"
#include "foundation/bitmap/bitmap_shrink.h"

namespace {

// Each case builds its bitmap or byte map before the timed loop and hands one helper's result to
// DoNotOptimize. The helpers that change their argument in place need care with repeated passes,
// and the alpha blur therefore gets a new copy of the source each time. The shrinkers return a new
// bitmap and can share one source.
constexpr int32_t kBitmapWidth = 1024;
constexpr int32_t kBitmapHeight = 768;

zn::TBitmap32 Sample() {
  zn::TBitmap32 b(kBitmapWidth, kBitmapHeight);
  // The casts keep the low byte, so the patterns repeat every 256 pixels and alpha takes every
  // value from 0 to 255.
  for (int32_t y = 0; y < kBitmapHeight; ++y)
    for (int32_t x = 0; x < kBitmapWidth; ++x)
      b.SetPixel(x, y, zn::Color32(uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(x + y)));
  return b;
}

void BM_BlurAlpha(benchmark::State& state) {
  const zn::TBitmap32 source = Sample();
  for (auto _ : state) {
    // The copy is made with the clock stopped: the blur overwrites its bitmap, and each pass must
    // meet the same unblurred alpha.
    state.PauseTiming();
    zn::TBitmap32 b = source;
    state.ResumeTiming();
    zn::BlurAlpha(b, int32_t(state.range(0)), 0);
    benchmark::DoNotOptimize(b.Bits());
  }
}
BENCHMARK(BM_BlurAlpha)->Arg(1)->Arg(8)->Arg(127)->Unit(benchmark::kMillisecond);

void BM_BoxBlurByteMap(benchmark::State& state) {
  zn::TByteMap map(kBitmapWidth, kBitmapHeight);
  for (int32_t y = 0; y < kBitmapHeight; ++y)
    for (int32_t x = 0; x < kBitmapWidth; ++x) map.SetValue(x, y, uint8_t(x * y));
  for (auto _ : state) {
    zn::BoxBlurByteMap(&map, int32_t(state.range(0)));
    benchmark::DoNotOptimize(map.Bits());
  }
}
BENCHMARK(BM_BoxBlurByteMap)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_Shrink(benchmark::State& state) {
  const zn::TBitmap32 source = Sample();
  for (auto _ : state) {
    // Only 4 selects ShrinkBy4; another argument added below would run ShrinkBy2.
    zn::TBitmap32 result = state.range(0) == 4 ? zn::ShrinkBy4(source) : zn::ShrinkBy2(source);
    benchmark::DoNotOptimize(result.Bits());
  }
}
BENCHMARK(BM_Shrink)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_LightenBitmap(benchmark::State& state) {
  zn::TBitmap32 b = Sample();
  for (auto _ : state) {
    zn::LightenBitmap(b, 2);
    benchmark::DoNotOptimize(b.Bits());
  }
}
BENCHMARK(BM_LightenBitmap)->Unit(benchmark::kMillisecond);

}  // namespace
