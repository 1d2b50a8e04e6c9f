// Reading Illustrator text of growing size: the line passes and the logo
// builder alone, and the whole road into curve objects. Every line is
// looked at by six passes, so the reading must stay linear in the file.
#include <benchmark/benchmark.h>

#include <string>

#include "import/ai/ai_loader.h"
#include "import/model/mfp_converter.h"

namespace {

// Count circles, four Bezier quarters each, in groups of ten with their own
// colours, behind the setup block a real file carries.
std::string AiCircles(int count) {
  std::string text = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 2000 2000\n%%EndSetup\n";
  for (int c = 0; c < count; ++c) {
    if (c % 10 == 0) text += "u\n0.1 0.5 0 0 k\n0 0 0 1 K\n0.5 w\n";
    const int x = 100 * (c % 20), y = 100 * (c / 20);
    const std::string X = std::to_string(x), Y = std::to_string(y);
    text += std::to_string(x + 40) + " " + Y + " m\n";
    text += std::to_string(x + 40) + " " + std::to_string(y + 22) + " " + std::to_string(x + 22) + " " +
            std::to_string(y + 40) + " " + X + " " + std::to_string(y + 40) + " c\n";
    text += std::to_string(x - 22) + " " + std::to_string(y + 40) + " " + std::to_string(x - 40) + " " +
            std::to_string(y + 22) + " " + std::to_string(x - 40) + " " + Y + " c\n";
    text += std::to_string(x - 40) + " " + std::to_string(y - 22) + " " + std::to_string(x - 22) + " " +
            std::to_string(y - 40) + " " + X + " " + std::to_string(y - 40) + " c\n";
    text += std::to_string(x + 22) + " " + std::to_string(y - 40) + " " + std::to_string(x + 40) + " " +
            std::to_string(y - 22) + " " + std::to_string(x + 40) + " " + Y + " c\nb\n";
    if (c % 10 == 9) text += "U\n";
  }
  return text + "%%PageTrailer\n%%Trailer\n%%EOF\n";
}

// Reads Count circles into a logo and, with Convert, on into curve objects.
void ReadCircles(benchmark::State& state, bool convert) {
  const std::string text = AiCircles(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto loader = zn::MakeRef<zn::TAILoader>();
    loader->LoadFromBytes(text);
    if (!loader->BuildLogo()) state.SkipWithError("not loaded");
    if (convert) benchmark::DoNotOptimize(zn::MakeRef<zn::TmfpLogoConverter>()->Convert(loader->Logo()).get());
    benchmark::DoNotOptimize(loader->Logo());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_AiReadCircles(benchmark::State& state) { ReadCircles(state, false); }
BENCHMARK(BM_AiReadCircles)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AiImportCircles(benchmark::State& state) { ReadCircles(state, true); }
BENCHMARK(BM_AiImportCircles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
