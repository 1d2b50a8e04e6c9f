// The font server's part of program start: listing the installed families
// and building the catalogue (one font object per family), which a first
// start must finish well within a second; and reading the names of a font
// file, which installing the font library does per file. The families per
// second counter shows how the catalogue scales to hosts with many fonts.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/font_families.h"
#include "text/font_file_utils.h"
#include "text/font_server.h"

namespace {

void ListFamilies(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zn::ListFontFamilies());
}
BENCHMARK(ListFamilies)->Unit(benchmark::kMillisecond);

void LoadCatalogue(benchmark::State& state) {
  auto server = zn::MakeRef<zn::TFontObjServer>();
  for (auto _ : state) {
    server->LoadFonts();
    benchmark::DoNotOptimize(server->GetChoiceCount());
  }
  state.counters["families"] = server->GetChoiceCount();
  state.SetItemsProcessed(state.iterations() * server->GetChoiceCount());
  server->ClearServer();
}
BENCHMARK(LoadCatalogue)->Unit(benchmark::kMillisecond);

void ReadFileNames(benchmark::State& state) {
  const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (auto _ : state) {
    std::string name;
    benchmark::DoNotOptimize(zn::GetFontFamilyName(file, name));
  }
}
BENCHMARK(ReadFileNames)->Unit(benchmark::kMicrosecond);

}  // namespace
