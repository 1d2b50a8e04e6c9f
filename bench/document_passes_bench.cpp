// The document's status passes over pages full of objects: the update after
// a change that touched one object (the passes descend only into the branch
// that carries the flag), and the full rebuild of a freshly opened document.
#include <benchmark/benchmark.h>

#include "document/pages/page_obj.h"
#include "document/zn_document.h"

namespace zn {
namespace {

// Pages with Groups groups of ten objects each.
TRef<TZnDocument> FilledDocument(int32_t pages, int32_t groups, std::vector<TZnLink*>& leaves) {
  auto doc = MakeRef<TZnDocument>();
  for (int32_t p = 0; p < pages; ++p) {
    TznPageObj* page = doc->AddPage({210, 297});
    for (int32_t g = 0; g < groups; ++g) {
      auto* group = new TZnLink();
      page->AddChild(group, -1, false);
      for (int32_t i = 0; i < 10; ++i) {
        auto* leaf = new TZnLink();
        group->AddChild(leaf, -1, false);
        leaves.push_back(leaf);
      }
    }
  }
  return doc;
}

void BM_UpdateAfterOneChange(benchmark::State& state) {
  std::vector<TZnLink*> leaves;
  TRef<TZnDocument> doc = FilledDocument(4, static_cast<int32_t>(state.range(0)), leaves);
  size_t next = 0;
  for (auto _ : state) {
    leaves[next++ % leaves.size()]->ChangeStatus({lsChangedGeo, lsChangedLink}, true, true);
    doc->UpdateState(kUpdateAfterChange);
  }
  state.SetLabel(std::to_string(leaves.size()) + " objects");
  doc->Shutdown();
}
BENCHMARK(BM_UpdateAfterOneChange)->Arg(10)->Arg(100)->Arg(1000);

void BM_FullRebuild(benchmark::State& state) {
  std::vector<TZnLink*> leaves;
  TRef<TZnDocument> doc = FilledDocument(4, static_cast<int32_t>(state.range(0)), leaves);
  for (auto _ : state) {
    doc->ModifyChildrenStatus({lsAdded}, true, true, true);
    doc->UpdateState(kUpdateRebuild);
  }
  state.SetLabel(std::to_string(leaves.size()) + " objects");
  doc->Shutdown();
}
BENCHMARK(BM_FullRebuild)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace zn
