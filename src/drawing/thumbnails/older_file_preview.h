#pragma once
// The preview bitmap stored at the start of an older-version file.
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// The largest stored preview bitmap of an older-version file.
inline constexpr int32_t kMaxOlderPreviewBytes = 80000;

// The preview of an older-version file's bytes: a 2-byte value, an int32
// length L (0..80,000) and L bytes of a Windows bitmap file. Null for a
// short or damaged preview, or one whose header names more pixels than its
// bytes can describe.
std::unique_ptr<TBitmap32> ReadOldFileThumbnail(std::string_view bytes);

}  // namespace zn
