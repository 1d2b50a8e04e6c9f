// Colour conversion speed: whole pixel rows through the colour-space chains
// (image colour filters) and single colours through the converter's table
// and the ink model (swatches, pickers).
#include <benchmark/benchmark.h>

#include <random>

#include "resources/colour/colour_converter.h"
#include "resources/colour/real_colors.h"

namespace zn {
namespace {

TRealColorArray RandomRow(size_t count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  TRealColorArray row(count);
  for (TRGBFloat& c : row) c = {unit(random), unit(random), unit(random)};
  return row;
}

// A row of 4096 colours from RGB into Space and back.
void BM_ConvertRowThroughSpace(benchmark::State& state, TColorSpaceCode space) {
  const TRealColorArray source = RandomRow(4096);
  TRealColorArray row;
  for (auto _ : state) {
    row = source;
    ConvertColorSpace(row, csRGB, space);
    ConvertColorSpace(row, space, csRGB);
    benchmark::DoNotOptimize(row.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK_CAPTURE(BM_ConvertRowThroughSpace, XYZ, csXYZ);
BENCHMARK_CAPTURE(BM_ConvertRowThroughSpace, IPT, csIPT);
BENCHMARK_CAPTURE(BM_ConvertRowThroughSpace, HSB, csHSB);

void BM_LabColourToScreen(benchmark::State& state) {
  auto converter = MakeRef<TStandardColorConverter>();
  TUniColorRec lab;
  TStandardColorConverter::MakeLabColor(lab, 55, 20, -30);
  TRGBFloat rgb;
  for (auto _ : state) {
    converter->ColorToRGB(lab, rgb);
    benchmark::DoNotOptimize(rgb);
  }
}
BENCHMARK(BM_LabColourToScreen);

void BM_CMYKColourToScreen(benchmark::State& state) {
  auto converter = MakeRef<TStandardColorConverter>();
  TUniColorRec cmyk;
  TStandardColorConverter::MakeCMYKColor(cmyk, 0.2f, 0.5f, 0.1f, 0.3f);
  TRGBFloat rgb;
  for (auto _ : state) {
    converter->ColorToRGB(cmyk, rgb);
    benchmark::DoNotOptimize(rgb);
  }
}
BENCHMARK(BM_CMYKColourToScreen);

}  // namespace
}  // namespace zn
