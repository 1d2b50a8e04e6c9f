// Lookup-list Find by bisection against Find through the jump index.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "foundation/lookup_list.h"

namespace {

// A list of state.range(0) random keys, the keys in random probe order, and
// the jump index built when WithIndex.
void FindKeys(benchmark::State& state, bool withIndex) {
  const auto count = static_cast<int32_t>(state.range(0));
  std::mt19937 random(1);
  std::uniform_int_distribution<int32_t> anyKey(INT32_MIN, INT32_MAX);
  std::vector<int32_t> keys;
  while (static_cast<int32_t>(keys.size()) < count) {
    keys.push_back(anyKey(random));
    if (static_cast<int32_t>(keys.size()) == count) {
      std::sort(keys.begin(), keys.end());
      keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    }
  }
  // Ascending keys are appended, which keeps building fast.
  zn::TLookupList<int32_t> list;
  for (int32_t& key : keys) list.Add(key, &key);
  std::shuffle(keys.begin(), keys.end(), random);
  if (withIndex) list.BuildJumpIndex(0);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.Find(keys[next]));
    if (++next == keys.size()) next = 0;
  }
}

void BM_LookupFindBisection(benchmark::State& state) { FindKeys(state, false); }
void BM_LookupFindJumpIndex(benchmark::State& state) { FindKeys(state, true); }
BENCHMARK(BM_LookupFindBisection)->Arg(16)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_LookupFindJumpIndex)->Arg(16)->Arg(1000)->Arg(100000)->Arg(1000000);

}  // namespace
