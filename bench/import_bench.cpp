// Reading plotter and DXF drawings of growing size into curve objects: the
// whole road of an import (reading, outlines, conversion) per file size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "import/dxf/dxf_loader.h"
#include "import/hpgl/plt_loader.h"
#include "import/model/mfp_converter.h"

namespace {

// Circles of 72 short moves each, as cutters plot them.
std::string PlotterCircles(int count) {
  std::string text = "IN;SP1;";
  for (int c = 0; c < count; ++c) {
    // Rows of 20 circles at a pitch of 3000; with a radius of 1000 this leaves gaps of 1000.
    const double cx = 3000.0 * (c % 20), cy = 3000.0 * (c / 20);
    // 73 points for 72 moves: the last repeats the first and closes the outline.
    for (int k = 0; k <= 72; ++k) {
      const double a = k * 2 * std::numbers::pi / 72;
      // The first point is a pen-up move, the second opens a pen-down command, and the rest extend
      // its coordinate list, giving PUx,y;PDx,y,x,y and so on up to the closing semicolon.
      text += k == 0 ? "PU" : k == 1 ? "PD" : ",";
      text += std::to_string(std::lround(cx + 1000 * std::cos(a))) + "," +
              std::to_string(std::lround(cy + 1000 * std::sin(a)));
      if (k == 0 || k == 72) text += ";";
    }
  }
  return text;
}

std::string DxfPolylines(int count) {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (int c = 0; c < count; ++c) {
    // Group 90 announces 36 vertices and must match the loop below; flag 1 in group 70 closes the
    // polyline, so the first vertex is not repeated.
    text += "0\nLWPOLYLINE\n90\n36\n70\n1\n";
    for (int k = 0; k < 36; ++k) {
      const double a = k * 2 * std::numbers::pi / 36;
      // Centres lie 1 apart with a radius of 1, so neighbouring outlines overlap.
      text += "10\n" + std::to_string(c + std::cos(a)) + "\n20\n" + std::to_string(std::sin(a)) + "\n";
    }
  }
  return text + "0\nENDSEC\n0\nEOF\n";
}

// The text is generated by the caller before timing; each pass uses a new loader and converter, so
// nothing read earlier is reused.
template <class TLoader>
void ImportText(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto loader = zn::MakeRef<TLoader>();
    if (!loader->LoadFromText(text) || !loader->BuildLogo()) state.SkipWithError("not loaded");
    auto bundle = zn::MakeRef<zn::TmfpLogoConverter>()->Convert(loader->Logo());
    benchmark::DoNotOptimize(bundle.get());
  }
  // Bytes of input text, which makes file sizes comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PlotterCircles(benchmark::State& state) {
  ImportText<zn::TPltLoader>(state, PlotterCircles(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PlotterCircles)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_DxfPolylines(benchmark::State& state) {
  ImportText<zn::TDxfLoader>(state, DxfPolylines(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DxfPolylines)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
