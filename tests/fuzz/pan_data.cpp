// ctest-label: drawing
// The packed payload of pan commands: only a record of exactly its size with
// its marker decodes, and it encodes back to the same bytes.
#include "drawing/mouse_clients/pan_data.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const std::string_view bytes = fuzz::TextOf(data, size);
  const std::optional<TPanData> pan = DecodePanData(bytes);
  if (!pan) return 0;
  ZN_FUZZ_CHECK(size == kPanDataSize && pan->Marker == kPanDataMarker);
  ZN_FUZZ_CHECK(EncodePanData(*pan) == bytes);
  return 0;
}
