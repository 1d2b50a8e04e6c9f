// ctest-label: text
// Font preview cache files are read back from the cache folder: a file is
// refused or gives a bitmap (32 bits a pixel) or grey map (8 bits) of
// exactly the pixels the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/font_preview_cache.h"

namespace {

// Pixels within the limits and no more than the file holds.
void CheckSize(int32_t width, int32_t height, size_t size, size_t bytesPerPixel) {
  const size_t pixels = size_t(width) * size_t(height);
  if (pixels == 0 || pixels > size_t(zn::kMaxPreviewPixels) ||
      size < zn::kPreviewFileHeaderSize + bytesPerPixel * pixels)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto bitmap = zn::ReadBitmap32File(bytes)) {
    CheckSize(bitmap->Width(), bitmap->Height(), size, 4);
    for (size_t i = 0; i < size_t(bitmap->Width()) * size_t(bitmap->Height()); ++i) {
      uint32_t stored;
      std::memcpy(&stored, data + zn::kPreviewFileHeaderSize + 4 * i, 4);
      if (bitmap->Bits()[i] != stored) std::abort();
    }
  }
  if (const auto map = zn::ReadByteMapFile(bytes)) {
    CheckSize(map->Width(), map->Height(), size, 1);
    if (std::memcmp(map->Bits(), data + zn::kPreviewFileHeaderSize, size_t(map->Width()) * size_t(map->Height())))
      std::abort();
  }
  return 0;
}
