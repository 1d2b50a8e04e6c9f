// The font server's part of program start: listing the installed families
// and building the catalogue (one font object per family), which a first
// start must finish well within a second; and reading the names of a font
// file, which installing the font library does per file. The items per
// second of the many-families case show how far the catalogue scales
// (opening a face costs most of a millisecond; signatures and previews are
// not made at start).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/font_families.h"
#include "text/font_file_utils.h"
#include "text/font_server.h"

namespace {

// The very first catalogue of the process, host font matching not yet
// initialised: what a first program start pays (run once).
void FirstStart(benchmark::State& state) {
  for (auto _ : state) {
    auto server = zn::MakeRef<zn::TFontObjServer>();
    server->LoadFonts();
    benchmark::DoNotOptimize(server->GetChoiceCount());
    server->ClearServer();
  }
}
BENCHMARK(FirstStart)->Iterations(1)->Unit(benchmark::kMillisecond);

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

// A host with many families: every name opens a face (the closest
// installed family stands in), as real families would.
std::vector<std::string> ManyFamilies() {
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) names.push_back("Family " + std::to_string(i));
  return names;
}

void LoadCatalogueOfManyFamilies(benchmark::State& state) {
  auto server = zn::MakeRef<zn::TFontObjServer>();
  server->FamilyLister = ManyFamilies;
  for (auto _ : state) {
    server->LoadFonts();
    benchmark::DoNotOptimize(server->GetChoiceCount());
  }
  state.SetItemsProcessed(state.iterations() * server->GetChoiceCount());
  server->ClearServer();
}
BENCHMARK(LoadCatalogueOfManyFamilies)->Unit(benchmark::kMillisecond);

void ReadFileNames(benchmark::State& state) {
  const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  for (auto _ : state) {
    std::string name;
    benchmark::DoNotOptimize(zn::GetFontFamilyName(file, name));
  }
}
BENCHMARK(ReadFileNames)->Unit(benchmark::kMicrosecond);

}  // namespace
