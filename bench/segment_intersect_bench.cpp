// Crossings of segment pairs in the 2^24 grid, the inner loop of welding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/segment/qr_segment.h"

namespace {

constexpr int kPairs = 10000;

// Pairs of lines and conics around a shared centre, sized from 2000 units to
// half the grid, so that most pairs come close and many cross.
zn::TQRSegmentList RandomPairs(double lineShare) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(0, 16777216.0f), logSize(std::log(2000.0f), std::log(8e6f)),
      logWeight(std::log(0.25f), std::log(4.0f)), offset(-1, 1);
  std::bernoulli_distribution isLine(lineShare);
  zn::TQRSegmentList segs;
  segs.reserve(2 * kPairs);
  for (int i = 0; i < kPairs; ++i) {
    const zn::TPoint2D centre{coord(rng), coord(rng)};
    const float size = std::exp(logSize(rng));
    for (int k = 0; k < 2; ++k) {
      auto pt = [&] {
        return zn::TPoint2D{std::nearbyint(centre.X + size * offset(rng)),
                            std::nearbyint(centre.Y + size * offset(rng))};
      };
      const zn::TPoint2D a = pt(), c = pt(), b = pt();
      if (isLine(rng))
        segs.push_back(zn::TQRSegment::CreateLine(a, b, 1));
      else
        segs.push_back(zn::TQRSegment::CreateConic(a, c, b, 1, std::exp(logWeight(rng))));
    }
  }
  return segs;
}

void IntersectPairs(benchmark::State& state, double lineShare, bool checkOverlap) {
  const zn::TQRSegmentList segs = RandomPairs(lineShare);
  int64_t crossings = 0;
  for (auto _ : state) {
    crossings = 0;
    for (size_t i = 0; i < segs.size(); i += 2) crossings += segs[i]->Intersect(*segs[i + 1], checkOverlap).Count();
    benchmark::DoNotOptimize(crossings);
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
  state.counters["crossings"] = static_cast<double>(crossings);
}

// Each iteration intersects all 10,000 pairs.
void BM_Intersect10000MixedPairs(benchmark::State& state) { IntersectPairs(state, 0.4, true); }
void BM_Intersect10000ConicPairs(benchmark::State& state) { IntersectPairs(state, 0, false); }
void BM_Intersect10000LinePairs(benchmark::State& state) { IntersectPairs(state, 1, false); }
BENCHMARK(BM_Intersect10000MixedPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Intersect10000ConicPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Intersect10000LinePairs)->Unit(benchmark::kMillisecond);

}  // namespace
