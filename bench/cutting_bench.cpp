// Rectangle nesting and cut-path ordering: how the time grows with input.
#include <benchmark/benchmark.h>

#include <random>

#include "output/cutting/pack_list.h"
#include "output/cutting/site_list.h"

namespace zn {
namespace {

// Times placing rectangles on a sheet and ordering cut paths, both on random input from fixed
// seeds so that runs can be compared. Placement reuses one list for all its passes, while nesting
// and ordering build a new list inside the timed loop, so their figures include that work. The
// path improver is given a list already ordered by the greedy pass.
TPackList RandomItems(int32_t Count) {
  TPackList List(1200, 2000);
  std::mt19937 Rng(7);
  std::uniform_int_distribution<int32_t> Size(5, 120);
  // Both sides are drawn from 5 to 120 inclusive, so even the largest item fits the 1200 width ten
  // times.
  for (int32_t K = 0; K < Count; ++K) List.NewItem({0, 0, Size(Rng), Size(Rng)}, nullptr, 0, 0, false, false);
  return List;
}

// One placement pass: every item to the lowest free position, then compaction.
void BM_PackAndCompact(benchmark::State& State) {
  TPackList List = RandomItems(int32_t(State.range(0)));
  for (auto _ : State) {
    List.Pack();
    List.Compact();
    benchmark::DoNotOptimize(List.UsedLength);
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_PackAndCompact)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole search as the tiles run it: 20 arrangements, 10 generations.
void BM_Nest(benchmark::State& State) {
  for (auto _ : State) {
    // A new list for each pass keeps one search from starting on the arrangement left by another.
    TPackList List = RandomItems(int32_t(State.range(0)));
    benchmark::DoNotOptimize(List.Nest(20, 10));
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_Nest)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

TSiteList RandomSites(int32_t Count) {
  TSiteList List;
  std::mt19937 Rng(3);
  std::uniform_real_distribution<float> Coordinate(0, 1000);
  // Each site gets two independent random points and its index K, so its original place can still
  // be told after reordering.
  for (int32_t K = 0; K < Count; ++K)
    List.AddSite({Coordinate(Rng), Coordinate(Rng)}, {Coordinate(Rng), Coordinate(Rng)}, K);
  return List;
}

void BM_OrderSitesGreedy(benchmark::State& State) {
  for (auto _ : State) {
    TSiteList List = RandomSites(int32_t(State.range(0)));
    List.OrderSitesGreedy();
    benchmark::DoNotOptimize(List.Sites.data());
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_OrderSitesGreedy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ImproveOrder(benchmark::State& State) {
  for (auto _ : State) {
    // The number of sites stays at 10,000; the benchmark argument goes to ImproveOrder instead, so
    // the two timings show the effect of that setting and not of input size.
    TSiteList List = RandomSites(10000);
    List.OrderSitesGreedy();
    List.ImproveOrder(60000, int32_t(State.range(0)));
    benchmark::DoNotOptimize(List.Sites.data());
  }
}
BENCHMARK(BM_ImproveOrder)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zn
