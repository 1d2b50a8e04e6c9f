// ctest-label: controls_core
// Icon file bytes: the directory and image checks before the decoder, then
// the decoder on exactly the checked bytes. Whatever the bytes, the reader
// gives an image no larger than an icon or refuses them with EInvalidIcon.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/core/icon_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  try {
    const QImage image = zn::ReadIconImage(bytes);
    if (image.isNull() || image.width() > 256 || image.height() > 256) std::abort();
  } catch (const zn::EInvalidIcon&) {
  }
  return 0;
}
