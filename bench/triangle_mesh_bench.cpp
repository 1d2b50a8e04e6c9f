// Textured triangles over a 1024 x 1024 target: the image of a warp mesh
// drawn as Divisions x Divisions cells of two triangles each, sampled
// nearest or bilinear from a 512 x 512 source scaled up twice.
#include <benchmark/benchmark.h>

#include "foundation/bitmap/triangle_mesh.h"

namespace {

constexpr int32_t kTargetSize = 1024;
constexpr int32_t kSourceSize = 512;

void BM_DrawTexturedTriangle(benchmark::State& state) {
  const bool bilinear = state.range(0) != 0;
  const auto divisions = int32_t(state.range(1));
  zn::TBitmap32 source(kSourceSize, kSourceSize);
  for (int32_t y = 0; y < kSourceSize; ++y)
    for (int32_t x = 0; x < kSourceSize; ++x)
      source.SetPixel(x, y, zn::Color32(uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(x + y)));
  zn::TBitmap32 target(kTargetSize, kTargetSize);

  const float cell = float(kTargetSize) / float(divisions);
  const float scale = float(kSourceSize) / float(kTargetSize);
  const auto at = [&](int32_t col, int32_t row) {
    const float x = float(col) * cell;
    const float y = float(row) * cell;
    return zn::TMeshVertex{x, y, x * scale, y * scale};
  };
  for (auto _ : state) {
    for (int32_t col = 0; col < divisions; ++col) {
      for (int32_t row = 0; row < divisions; ++row) {
        zn::DrawTexturedTriangle({at(col, row), at(col + 1, row), at(col, row + 1)}, source, target,
                                 bilinear);
        zn::DrawTexturedTriangle({at(col + 1, row + 1), at(col + 1, row), at(col, row + 1)}, source,
                                 target, bilinear);
      }
    }
    benchmark::DoNotOptimize(target.Bits());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kTargetSize) * kTargetSize);
}
BENCHMARK(BM_DrawTexturedTriangle)
    ->ArgNames({"bilinear", "divisions"})
    ->ArgsProduct({{0, 1}, {1, 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
