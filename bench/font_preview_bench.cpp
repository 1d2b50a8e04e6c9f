// The font pickers' previews: rendering a face's name strip against loading
// it from its cache file (the cache is what lets a picker show hundreds of
// faces), and the float map's blur, whose cost per cell must not grow with
// the blur's width.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "text/font_preview_cache.h"
#include "text/font_preview_render.h"
#include "text/single_map.h"

namespace {

constexpr char kFace[] = "DejaVu Sans";

void RenderStrip(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zn::RenderTextPreview(kFace, kFace, 0, 220, 14, 6));
}
BENCHMARK(RenderStrip)->Unit(benchmark::kMicrosecond);

void LoadCachedStrip(benchmark::State& state) {
  const std::string folder = (std::filesystem::temp_directory_path() / "zn-preview-bench").string();
  std::filesystem::create_directories(folder);
  zn::EnsurePreviewFile(kFace, folder);
  const std::string file = zn::PreviewFileName(kFace, folder);
  for (auto _ : state) benchmark::DoNotOptimize(zn::LoadByteMapFile(file));
  std::filesystem::remove_all(folder);
}
BENCHMARK(LoadCachedStrip)->Unit(benchmark::kMicrosecond);

// Cells per second at blur widths 1, 4 and 16.
void Blur(benchmark::State& state) {
  zn::TSingleMap map;
  map.SetSize(256, 256);
  for (auto _ : state) {
    map.Fill(1);
    map.SetValue(128, 128, 100);
    map.GaussianBlur(static_cast<float>(state.range(0)), 0);
    benchmark::DoNotOptimize(map.GetValue(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(Blur)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
