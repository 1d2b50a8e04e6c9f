// Saving a document into memory and loading it back, for documents of 100
// to 10,000 stored objects (pages, each one object with its state block).
#include <benchmark/benchmark.h>

#include "document/file/doc_saver.h"
#include "document/pages/page_obj.h"
#include "document/persist/link_factory.h"

namespace zn {
namespace {

// Builds documents of empty pages, saves them to memory and loads them from there. Saved serves
// both cases: it is the timed work when saving and supplies the input bytes when loading. Loading
// needs the link factory and the page class registered first, and each document is shut down when
// its case has finished with it.
TRef<TZnDocument> DocumentOf(int32_t objects) {
  auto doc = MakeRef<TZnDocument>();
  for (int32_t i = 0; i < objects; ++i) doc->AddPage({210, 297});
  return doc;
}

std::vector<uint8_t> Saved(TZnDocument* doc) {
  auto memory = std::make_unique<TMemoryStream>();
  // Taken before the move, because afterwards the pointer is empty; the object itself lives on
  // inside the stream.
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  // A failed save gives an empty vector, which the save case would show as a label of 0 bytes.
  if (!TznDocSaver::SaveDocumentStream(doc, &stream)) return {};
  return bytes.Bytes();
}

void BM_SaveDocument(benchmark::State& state) {
  TRef<TZnDocument> doc = DocumentOf(static_cast<int32_t>(state.range(0)));
  size_t size = 0;
  for (auto _ : state) size = Saved(doc.get()).size();
  state.SetLabel(std::to_string(size) + " bytes");
  doc->Shutdown();
}
BENCHMARK(BM_SaveDocument)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state) {
  CreatePersistantLinkFactory();
  RegisterPageLinkClass();
  TRef<TZnDocument> doc = DocumentOf(static_cast<int32_t>(state.range(0)));
  const std::vector<uint8_t> bytes = Saved(doc.get());
  // Only the saved bytes are needed from here on, so the source document is gone before timing
  // starts.
  doc->Shutdown();
  for (auto _ : state) {
    auto memory = std::make_unique<TMemoryStream>();
    memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    TDataStream stream(std::move(memory));
    TRef<TZnDocument> loaded = TznDocSaver::LoadDocumentStream(&stream);
    if (!loaded) state.SkipWithError("document not loaded");
    else loaded->Shutdown();
  }
  // Freed only after the loop, as every load in it runs with the factory in place.
  FreePersistantLinkFactory();
}
BENCHMARK(BM_LoadDocument)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zn
