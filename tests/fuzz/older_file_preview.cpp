// ctest-label: drawing
// The preview bitmap stored at the start of an older-version file: refused,
// or a picture no larger than its stored bytes can describe, which the file
// dialog then frames as it shows it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "drawing/thumbnails/older_file_preview.h"
#include "drawing/thumbnails/thumbnail_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bitmap = zn::ReadOldFileThumbnail(std::string_view(reinterpret_cast<const char*>(data), size));
  if (bitmap && (bitmap->Width() < 1 || bitmap->Height() < 1 ||
                 int64_t(bitmap->Width()) * bitmap->Height() > int64_t(8) * zn::kMaxOlderPreviewBytes))
    std::abort();
  if (bitmap) zn::FrameThumbnail(*bitmap, zn::kThumbnailBox / 2);
  return 0;
}
