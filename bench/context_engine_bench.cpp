// The availability pass of a GUI rebuild: compiling the expressions of the
// action engines, one evaluation pass over every item, and the per-tool
// question answered from the memo.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "framework/contexts/context_engine.h"

namespace {

// An oracle with 200 published integers and an engine with state.range(0)
// expressions, each a pair of two atoms over those properties.
struct TRebuildSetup {
  explicit TRebuildSetup(int32_t expressionCount) {
    auto list = std::make_unique<zn::TPublishedDatalist>();
    for (int32_t id = 1; id <= 200; ++id) list->Add(std::make_unique<zn::TDataInt>(id, id % 3));
    oracle.PropDispatcher.Publish(std::move(list), nullptr);
    for (int32_t i = 0; i < expressionCount; ++i) {
      const std::string text = "(" + std::to_string(1 + i % 200) + "=1 AND !" + std::to_string(1 + (i * 7) % 200) +
                               ">=" + std::to_string(i % 3) + ")";
      ids.push_back(engine.CompileContext(text));
    }
    engine.BuildIndex();
  }
  zn::TPropertyOrical oracle;
  zn::TContextEngine engine{oracle};
  std::vector<int32_t> ids;
};

void BM_ContextEvaluateAll(benchmark::State& state) {
  TRebuildSetup setup(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) setup.engine.EvaluateAll();
  state.SetItemsProcessed(state.iterations() * setup.engine.ItemCount());
}

void BM_ContextAnswerFromMemo(benchmark::State& state) {
  TRebuildSetup setup(static_cast<int32_t>(state.range(0)));
  setup.engine.EvaluateAll();
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(setup.engine.GetContextValue(setup.ids[next]));
    if (++next == setup.ids.size()) next = 0;
  }
}

void BM_ContextCompile(benchmark::State& state) {
  zn::TPropertyOrical oracle;
  for (auto _ : state) {
    zn::TContextEngine engine(oracle);
    benchmark::DoNotOptimize(engine.CompileContext("{ContextStr_SingleImageSel}((161=1 AND 172=1) OR !100291?0)"));
  }
}

}  // namespace

BENCHMARK(BM_ContextEvaluateAll)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ContextAnswerFromMemo)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ContextCompile);
