// Image editing on a photograph-sized bitmap: building the adjusted lookup
// table (filters sampled on 4914 colours, never per pixel), adjusting
// colours, stretching, colour reduction and a neighbourhood effect.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "images/bitmap_composer.h"
#include "images/filters/bitmap_resample.h"
#include "images/filters/colour_adjust.h"
#include "images/filters/colour_quantiser.h"
#include "images/filters/image_effects.h"

namespace zn {
namespace {

// Each benchmark prepares its input once and repeats a single image operation on it. All but the
// lookup table one share the synthetic picture from FilterPhoto and report a rate per pixel.
constexpr int32_t kFilterSide = 1000;

TBitmap32 FilterPhoto() {
  TBitmap32 bitmap(kFilterSide, kFilterSide);
  // A fixed seed keeps the noise, and so the work of the colour-dependent operations, the same
  // between runs.
  std::mt19937 random(3);
  // The gradients fit a byte without wrapping: (999 + 999) / 8 is 249, 999 / 4 is 249, and noise
  // of up to 3 brings the last channel to 252.
  for (int32_t y = 0; y < kFilterSide; ++y)
    for (int32_t x = 0; x < kFilterSide; ++x)
      bitmap.SetPixel(x, y, Color32(uint8_t((x + y) / 8), uint8_t(y / 4), uint8_t(x / 4 + random() % 4)));
  return bitmap;
}

void BM_AdjustedLookupTable(benchmark::State& state) {
  auto data = MakeRef<TBitmapComposeData>();
  auto image = MakeRef<TNativeImageData>();
  // A single pixel makes the per-pixel part of Compose negligible, leaving the cost of the table.
  image->SetSize(1, 1, kImageRGB24);
  data->SetImage(image);
  data->Settings.Brightness = 0.1f;
  data->Settings.Saturation = 0.5f;
  data->Settings.DuotoneOn = true;
  for (auto _ : state) data->Compose();
}
BENCHMARK(BM_AdjustedLookupTable)->Unit(benchmark::kMillisecond);

void BM_AdjustBitmap(benchmark::State& state) {
  const TBitmap32 photo = FilterPhoto();
  TImageAdjustments adjust;
  adjust.Temperature = 0.3f;
  adjust.Bands[0] = 0.5f;
  for (auto _ : state) benchmark::DoNotOptimize(AdjustBitmap(photo, adjust));
  state.SetItemsProcessed(state.iterations() * kFilterSide * kFilterSide);
}
BENCHMARK(BM_AdjustBitmap)->Unit(benchmark::kMillisecond);

void BM_Stretch(benchmark::State& state) {
  const TBitmap32 photo = FilterPhoto();
  const auto filter = TStretchFilter(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(StretchBitmap(photo, 1500, 1500, filter));
  // Counted in output pixels, 1500 x 1500, not in pixels of the 1000 x 1000 source.
  state.SetItemsProcessed(state.iterations() * 1500 * 1500);
}
// DenseRange includes its upper end, hence the minus one. The argument is cast straight to
// TStretchFilter, so the filters must be numbered from 0 without gaps.
BENCHMARK(BM_Stretch)->DenseRange(0, kStretchFilterCount - 1)->Unit(benchmark::kMillisecond);

void BM_ReduceColours(benchmark::State& state) {
  const TBitmap32 photo = FilterPhoto();
  TBitmap32 result;
  for (auto _ : state) {
    // A new palette for each pass, so no colours are left from the previous one; the result bitmap
    // is reused.
    TColorPallete palette;
    ReduceColorCount(photo, int32_t(state.range(0)), palette, result);
  }
  state.SetItemsProcessed(state.iterations() * kFilterSide * kFilterSide);
}
BENCHMARK(BM_ReduceColours)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_SmoothEffect(benchmark::State& state) {
  const TBitmap32 photo = FilterPhoto();
  for (auto _ : state) {
    // The effect works in place, so each pass starts from a fresh copy; otherwise it would smooth
    // an already smoothed picture. The copy is included in the time.
    TBitmap32 work = photo;
    ApplyImageEffect(work, TImageEffect::Smooth, 0);
    benchmark::DoNotOptimize(work.Bits());
  }
  state.SetItemsProcessed(state.iterations() * kFilterSide * kFilterSide);
}
BENCHMARK(BM_SmoothEffect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zn
