// Placed pictures: storing a photograph-sized image (rows packed once),
// decoding it, and composing its display bitmap with and without a key
// colour (the lookup-table path), per pixel.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "images/bitmap_composer.h"
#include "images/native_image_data.h"

namespace zn {
namespace {

constexpr int32_t kComposeSide = 1000;

// A 24-bit picture with smooth areas and some noise, as photographs have.
TRef<TNativeImageData> Photo() {
  auto image = MakeRef<TNativeImageData>();
  image->SetSize(kComposeSide, kComposeSide, kImageRGB24);
  std::mt19937 random(3);
  TImageRow row(static_cast<size_t>(image->RowBytes));
  for (int32_t y = 0; y < kComposeSide; ++y) {
    for (int32_t x = 0; x < kComposeSide; ++x) {
      row[3 * size_t(x)] = static_cast<uint8_t>(x / 4 + random() % 4);
      row[3 * size_t(x) + 1] = static_cast<uint8_t>(y / 4);
      row[3 * size_t(x) + 2] = static_cast<uint8_t>((x + y) / 8);
    }
    image->SetRow(row.data(), y, true);
  }
  image->Packed = true;
  return image;
}

void BM_PackRows(benchmark::State& state) {
  const TRef<TNativeImageData> image = Photo();
  TImageRow row;
  (void)image->UnpackRow(image->Rows[0], row);
  for (auto _ : state) {
    for (int32_t y = 0; y < kComposeSide; ++y) benchmark::DoNotOptimize(image->PackRow(row.data()));
  }
  state.SetItemsProcessed(state.iterations() * kComposeSide * kComposeSide);
}
BENCHMARK(BM_PackRows)->Unit(benchmark::kMillisecond);

void BM_DecodeRows(benchmark::State& state) {
  const TRef<TNativeImageData> image = Photo();
  TImageRow scratch;
  for (auto _ : state) {
    for (int32_t y = 0; y < kComposeSide; ++y) benchmark::DoNotOptimize(image->DecodeRow(y, scratch));
  }
  state.SetItemsProcessed(state.iterations() * kComposeSide * kComposeSide);
}
BENCHMARK(BM_DecodeRows)->Unit(benchmark::kMillisecond);

void BM_Compose(benchmark::State& state) {
  auto data = MakeRef<TBitmapComposeData>();
  data->SetImage(Photo());
  data->Settings.KeyTolerance = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    data->Compose();
    benchmark::DoNotOptimize(data->Result->Bits());
  }
  state.SetItemsProcessed(state.iterations() * kComposeSide * kComposeSide);
}
BENCHMARK(BM_Compose)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zn
