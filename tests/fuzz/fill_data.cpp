// ctest-label: document
// The fill-data block: whatever the bytes hold, reading gives true or false
// without throwing; a reference that reads back writes again and reads back
// as the same reference (an equal resource of the document is reused), or,
// for a colour that matches no colour, not even itself (an extra-ink colour
// with ink in its last two channels), as a new one that writes the same bytes.
#include <cstddef>
#include <cstdint>

#include "document/fill_data.h"
#include "foundation/resources/global_server_registry.h"
#include "fuzz/fuzz_check.h"
#include "resources/colour/uni_color_server.h"
#include "resources/gradient/gradient_server.h"
#include "resources/texture/texture_server.h"

namespace {

// The colour, texture and gradient servers, made once per process.
void RegisterServersOnce() {
  using namespace zn;
  static const bool registered = [] {
    TGlobalServerRegistry& registry = CreateGlobalServerRegistry();
    registry.AddServer(MakeRef<TGlobalUniColorServer>());
    registry.AddServer(MakeRef<TGlobalTexture32Server>());
    registry.AddServer(MakeRef<TGlobalGradientServer>());
    return true;
  }();
  (void)registered;
}

// A new empty document made current, so that inputs do not pile up.
void NewCurrentDocument() {
  using namespace zn;
  auto servers = MakeRef<TDocServer>();
  for (int32_t id : {kColorServerID, kTextureServerID, kGradientServerID}) servers->AddLocalServer(id);
  GlobalServerRegistry()->SetDocServer(servers.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  RegisterServersOnce();
  NewCurrentDocument();
  TDataStream in = fuzz::DataStreamOf(data, size);
  int32_t ref = 0;
  if (!ReadFillData(in, ref) || ref == -1) return 0;
  auto out = fuzz::NewWriter();
  if (!WriteFillData(ref, *out)) return 0;  // a texture, or a kind value no block carries
  const std::vector<uint8_t>& bytes = fuzz::WrittenBytes(*out);
  TDataStream again = fuzz::DataStreamOf(bytes.data(), bytes.size());
  int32_t back = 0;
  ZN_FUZZ_CHECK(ReadFillData(again, back));
  if (back == ref) return 0;
  auto outAgain = fuzz::NewWriter();
  ZN_FUZZ_CHECK(WriteFillData(back, *outAgain));
  ZN_FUZZ_CHECK(fuzz::WrittenBytes(*outAgain) == bytes);
  return 0;
}
