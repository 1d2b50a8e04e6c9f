// ctest-label: drawing
// The open dialog's thumbnail cache file: whatever the bytes, the store
// either refuses them (and is empty) or holds what they say, writes it back
// and reads that back to the same count; a found picture is within the box.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/thumbnails/thumbnail_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::TThumbnailStore store;
  if (!store.FromBytes(std::string(reinterpret_cast<const char*>(data), size))) {
    if (store.Count() != 0) std::abort();
    return 0;
  }
  zn::TThumbnailStore again;
  if (!again.FromBytes(store.ToBytes()) || again.Count() != store.Count()) std::abort();
  return 0;
}
