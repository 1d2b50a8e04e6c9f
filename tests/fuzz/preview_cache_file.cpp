// ctest-label: text
// Font preview cache files are read back from the cache folder: a file is
// refused or gives a bitmap of exactly the pixels the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/font_preview_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto bitmap = zn::ReadBitmap32File(bytes);
  if (!bitmap) return 0;
  const size_t pixels = size_t(bitmap->Width()) * size_t(bitmap->Height());
  if (pixels == 0 || pixels > size_t(zn::kMaxPreviewPixels) || size < zn::kPreviewFileHeaderSize + 4 * pixels)
    std::abort();
  for (size_t i = 0; i < pixels; ++i) {
    uint32_t stored;
    std::memcpy(&stored, data + zn::kPreviewFileHeaderSize + 4 * i, 4);
    if (bitmap->Bits()[i] != stored) std::abort();
  }
  return 0;
}
