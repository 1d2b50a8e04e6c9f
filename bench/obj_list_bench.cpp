// Rebuilding the object tree of a file from its ObjList records: a flat page
// of many objects, groups of ten, and records whose parents are all missing
// (the case that would scan the whole forest per record without the id
// index).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "document/persist/link_factory.h"
#include "document/persist/obj_list_reader.h"
#include "drawing/link_numbers.h"

namespace {

using namespace zn;

constexpr int32_t kBenchTypeCode = 901;

class TBenchLink : public TZnLink, public IPersistantLink {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }
  TObjDataRec* GetDataRec() override { return &DataRec; }
  TStreamKinds GetStreamKinds() const override { return 0; }
  bool SaveStream(TDataStream&, int32_t) override { return false; }
  bool LoadStream(TDataStream&, int32_t) { return true; }
  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server) {
    return LoadLinkByProtocol<TBenchLink>(rec, server, kBenchTypeCode, 0);
  }
  TObjDataRec DataRec;
};
const TLinkClass TBenchLink::LinkClass{"TBenchLink", &TZnLink::LinkClass, NewLinkOf<TBenchLink>};

class TNoBlocks : public TReleaseObj, public IDataBlockServer {
 public:
  TDataStream* GetBlockStream(int32_t) override { return nullptr; }
  void ReleaseBlockStream(TDataStream*) override {}
};

// Parent id of record Id (1-based) in each layout.
int32_t FlatParent(int32_t id) { return id == 1 ? 0 : 1; }
// A page, then groups on it, each followed by its ten children.
int32_t GroupedParent(int32_t id) {
  if (id == 1) return 0;
  const int32_t offset = (id - 2) % 11;
  return offset == 0 ? 1 : id - offset;
}
int32_t MissingParent(int32_t id) { return id + 1000000000; }

void BuildTree(benchmark::State& state, int32_t (*parentOf)(int32_t)) {
  CreatePersistantLinkFactory();
  RegisterLinkClass<TBenchLink>(kBenchTypeCode);
  TReleaseList<TObjDataRef> records;
  const auto count = static_cast<int32_t>(state.range(0));
  for (int32_t id = 1; id <= count; ++id)
    records.Add(new TObjDataRef(TObjDataRec{kBenchTypeCode, id, parentOf(id)}, id, 0));
  auto blocks = MakeRef<TNoBlocks>();
  for (auto _ : state) {
    ResetLinkNumbers();
    auto links = BuildLinks(records, blocks.get());
    benchmark::DoNotOptimize(links->Count());
    state.PauseTiming();
    for (TZnLink* link : *links) link->ClearChildren();
    links.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  FreePersistantLinkFactory();
}

void BM_BuildFlatPage(benchmark::State& state) { BuildTree(state, FlatParent); }
void BM_BuildGroupsOfTen(benchmark::State& state) { BuildTree(state, GroupedParent); }
void BM_BuildMissingParents(benchmark::State& state) { BuildTree(state, MissingParent); }

BENCHMARK(BM_BuildFlatPage)->Arg(1000)->Arg(100000);
BENCHMARK(BM_BuildGroupsOfTen)->Arg(1000)->Arg(100000);
BENCHMARK(BM_BuildMissingParents)->Arg(1000)->Arg(100000);

}  // namespace
