// ctest-label: resources
// The stream form of a gradient: whatever the bytes hold, loading ends in
// true, false or the stream's read assertion; a gradient that loads saves
// and loads back equal, with its name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "resources/gradient/grad_range.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(data, static_cast<int64_t>(size));
  TDataStream in(std::move(memory));
  in.SetPosition(0);
  auto g = MakeRef<TGradRange>();
  try {
    if (!g->LoadFromStream(in)) return 0;
  } catch (const EAssertionFailed&) {
    return 0;
  }
  TDataStream out(std::make_unique<TMemoryStream>());
  g->SaveToStream(out);
  out.SetPosition(0);
  auto back = MakeRef<TGradRange>();
  if (!back->LoadFromStream(out) || !back->Equals(*g) || back->Name != g->Name) std::abort();
  for (int i = 0; i <= 16; ++i) g->GetColorAt(i / 16.0f);
  return 0;
}
