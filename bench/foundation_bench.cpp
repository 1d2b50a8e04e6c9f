// ID-sorted list lookups and the rounding used by ruler ticks.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/general_utils.h"
#include "foundation/ref_obj_list.h"

namespace {

// Times a lookup by ID over a growing list, and float rounding under a changed rounding mode that
// is restored afterwards.
void BM_FindRefObjIndex(benchmark::State& state) {
  std::vector<zn::TRefObj*> list;
  for (int32_t i = 0; i < state.range(0); ++i) {
    auto* obj = new zn::TRefObj;
    // IDs rise by 3, so the list is already in ID order, and every probe below, built by the same
    // formula, hits.
    obj->ID = 0x4000000 + i * 3;
    list.push_back(obj);
  }
  int32_t probe = 0;
  for (auto _ : state) {
    int32_t index;
    benchmark::DoNotOptimize(zn::FindRefObjIndex(list, 0x4000000 + (probe++ % state.range(0)) * 3, index));
  }
  zn::ReleaseListItems(list);
}
BENCHMARK(BM_FindRefObjIndex)->Arg(100)->Arg(100000);

void BM_RoundHalfDownFast(benchmark::State& state) {
  const uint8_t previous = zn::SetRoundModeUp();
  float x = 0.25f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zn::RoundHalfDownFast(x));
    x += 0.5f;
  }
  // Left changed, the mode could carry over into benchmarks run later.
  zn::SetRoundMode(previous);
}
BENCHMARK(BM_RoundHalfDownFast);

}  // namespace
