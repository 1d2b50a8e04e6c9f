// ctest-label: import
// Clip-art files read into paths: reading never throws, every path read has
// a recorded path within the packed coordinate range, and the paths draw
// into a thumbnail of exactly the asked size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_check.h"
#include "import/clipart/clip_art_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<zn::TClipArtPaths> paths = zn::ReadClipArt(std::span(data, size));
  if (!paths) return 0;
  ZN_FUZZ_CHECK(!paths->empty());
  for (const zn::TRef<zn::TGDIPathStream>& path : *paths) {
    ZN_FUZZ_CHECK(path->Path);
    const zn::TRect2D r = path->GetBounds();
    ZN_FUZZ_CHECK(r.Left >= 0 && r.Right <= 200.01f && r.Top >= 0 && r.Bottom <= 200.01f);
  }
  const std::unique_ptr<zn::TBitmap32> thumbnail = zn::DrawClipArtThumbnail(*paths, 24);
  ZN_FUZZ_CHECK(thumbnail && thumbnail->Width() == 24 && thumbnail->Height() == 24);
  return 0;
}
