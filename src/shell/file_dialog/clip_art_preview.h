#pragma once
// The clip-art preview of the open dialog's thumbnails and preview panel:
// the paths of a clip-art file (import/clipart/clip_art_file.h) drawn into a
// square bitmap, supersampled for smooth edges.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// The largest preview side drawn (before supersampling).
inline constexpr int32_t kMaxClipPreviewSize = 1024;

// The file's paths at Size (drawn four times as large and box-filtered down
// when Supersample); null when the file gives no path or Size lies outside
// 1..kMaxClipPreviewSize.
std::unique_ptr<TBitmap32> RenderClipFile(const std::string& fileName, int32_t size, bool supersample);
std::unique_ptr<TBitmap32> RenderClipBytes(std::string_view bytes, int32_t size, bool supersample);

}  // namespace zn
