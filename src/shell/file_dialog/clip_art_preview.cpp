/*
 * Turns clip-art bytes into a bitmap by reading their paths and drawing them, with null passed on
 * when either step fails. The file variant only puts reading the bytes in front.
 */
#include "shell/file_dialog/clip_art_preview.h"

#include <span>

#include "foundation/bitmap/bitmap_shrink.h"
#include "import/clipart/clip_art_loader.h"
#include "platform/file_bytes.h"

namespace zn {

std::unique_ptr<TBitmap32> RenderClipBytes(std::string_view bytes, int32_t size, bool supersample) {
  // The limit holds before enlarging: a size of 1024 is drawn at 4096 when supersampled, then
  // shrunk by four.
  if (size < 1 || size > kMaxClipPreviewSize) return nullptr;
  std::optional<TClipArtPaths> paths =
      ReadClipArt(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!paths) return nullptr;
  std::unique_ptr<TBitmap32> drawn = DrawClipArtThumbnail(*paths, supersample ? size * 4 : size);
  // A failed drawing must leave here, since the shrink dereferences it.
  if (!drawn || !supersample) return drawn;
  return std::make_unique<TBitmap32>(ShrinkBy4(*drawn));
}

std::unique_ptr<TBitmap32> RenderClipFile(const std::string& fileName, int32_t size, bool supersample) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return nullptr;
  return RenderClipBytes(bytes, size, supersample);
}

}  // namespace zn
