// ctest-label: resources
// The stream form of a document's colour server: whatever the bytes hold,
// loading ends normally or in the stream's read assertion, and what loaded
// saves and loads back with the same colours and spot colours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "resources/colour/local_colour_server.h"
#include "resources/colour/uni_color_server.h"

namespace {

zn::TRef<zn::TLocalUniColorServer> NewLocal(zn::TGlobalUniColorServer& server) {
  return zn::TRef<zn::TLocalUniColorServer>(
      dynamic_cast<zn::TLocalUniColorServer*>(server.CreateLocalServer().get()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  auto server = MakeRef<TGlobalUniColorServer>();
  auto local = NewLocal(*server);
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(data, static_cast<int64_t>(size));
  TDataStream in(std::move(memory));
  in.SetPosition(0);
  bool complete = true;
  try {
    local->LoadFromStream(in);
  } catch (const EAssertionFailed&) {
    complete = false;
  }
  if (complete) {
    TDataStream out(std::make_unique<TMemoryStream>());
    local->SaveToStream(out);
    out.SetPosition(0);
    auto back = NewLocal(*server);
    back->LoadFromStream(out);
    if (back->GetCount() != local->GetCount() || back->SpotColors->GetCount() != local->SpotColors->GetCount())
      std::abort();
    for (int32_t i = 0; i < local->GetCount(); ++i)
      if (back->GetColor(i)->Color.ToBytes() != local->GetColor(i)->Color.ToBytes()) std::abort();
  }
  local.Reset();
  server->ClearServer();
  return 0;
}
