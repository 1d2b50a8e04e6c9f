// Optimal line breaking of long paragraphs and free-span queries of a wrap
// shape built from many obstacle outlines: both run once per text line while
// box text is laid out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "text/layout/optimal_text_packer.h"
#include "text/layout/wrap_shape.h"

namespace {

using namespace zn;

// Words of 1 to 8 units separated by one-unit blanks, flexed the way the
// composer flexes them.
std::vector<TTextWord> Paragraph(int32_t words) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<int32_t> length(1, 8);
  std::vector<TTextWord> out;
  for (int32_t i = 0; i < 2 * words - 1; ++i) {
    TTextWord w;
    const bool space = i % 2 == 1;
    w.Natural = space ? 1.0f : static_cast<float>(length(rng));
    w.Class = space ? kWordSpace : kWordText;
    w.Stretch = space ? 2.0f : 0.1f * w.Natural;
    w.Shrink = space ? 0.66f : 0.1f * w.Natural;
    w.Trailing = space ? -w.Natural : 0;
    out.push_back(w);
  }
  return out;
}

void BM_OptimalBreaks(benchmark::State& state) {
  std::vector<TTextWord> words = Paragraph(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    TOptimalTextPacker packer(words);
    packer.Run(60, 60);
    benchmark::DoNotOptimize(packer.Lines().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OptimalBreaks)->Arg(50)->Arg(500)->Arg(5000);

// Circles of 32 points spread over a 1000 x 1000 frame.
TRef<TWrapShape> Obstacles(int32_t count) {
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> pos(0, 1000);
  auto shape = MakeRef<TWrapShape>();
  shape->BeginBuild();
  for (int32_t i = 0; i < count; ++i) {
    const float cx = pos(rng), cy = pos(rng);
    for (int32_t k = 0; k <= 32; ++k) {
      const float a = static_cast<float>(k % 32) * 6.2831853f / 32;
      shape->AddPoint(cx + 20 * std::cos(a), cy + 20 * std::sin(a));
    }
    shape->CloseContour();
  }
  shape->EndBuild(true);
  return shape;
}

void BM_FreeSpansPerLine(benchmark::State& state) {
  const TRef<TWrapShape> shape = Obstacles(static_cast<int32_t>(state.range(0)));
  for (auto _ : state)
    for (float top = 0; top < 1000; top += 12) benchmark::DoNotOptimize(shape->GetFreeSpans(1000, 0, top + 12, top));
}
BENCHMARK(BM_FreeSpansPerLine)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
