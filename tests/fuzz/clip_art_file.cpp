// ctest-label: shell
// Clip-art files read for the open dialog's preview: every path read holds
// between 1 and 1,000,000 points with one type each, and small files draw
// into a bitmap of exactly the asked size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/file_dialog/clip_art_preview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto paths = zn::ReadClipPaths(bytes);
  size_t points = 0;
  for (const auto& path : paths) {
    if (path.Points.empty() || path.Points.size() > size_t(zn::kMaxClipPathPoints) ||
        path.Types.size() != path.Points.size())
      std::abort();
    points += path.Points.size();
  }
  if (points <= 4096) {
    const zn::TBitmap32 bitmap = zn::RenderClipPaths(paths, 16);
    if (bitmap.Width() != 16 || bitmap.Height() != 16) std::abort();
  }
  return 0;
}
