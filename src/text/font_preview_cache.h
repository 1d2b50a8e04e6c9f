#pragma once
// The preview cache files of the font pickers, one per face in the font
// cache folder: ".FntPrv" for the one-line strip, ".FntGrd" for the large
// preview. Little-endian: magic 0x12345678, bits per pixel, width, height,
// data size, then the pixels row by row from the top (32-bit pixels as
// blue, green, red, alpha bytes).
//
// Unreadable or invalid files count as missing: loading answers null and
// the caller renders the preview again.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/bitmap/byte_map.h"

namespace zn {

inline constexpr uint32_t kPreviewFileMagic = 0x12345678;
inline constexpr int32_t kPreviewFileHeaderSize = 20;
inline constexpr int64_t kMaxPreviewPixels = 10000000;

// Folder, "/" (unless it ends in one), the sanitised face name and
// Extension: the one naming rule of every font cache file.
std::string FontCacheFileName(const std::string& faceName, const std::string& folder, const char* extension);
// The strip and the large preview: ".FntPrv" and ".FntGrd".
std::string PreviewFileName(const std::string& faceName, const std::string& folder);
std::string GridFileName(const std::string& faceName, const std::string& folder);

// Writes a 32-bit preview file; false (nothing written) when the bitmap is
// empty or the file cannot be written.
bool SaveBitmap32File(const TBitmap32& bitmap, const std::string& fileName);
// The 32-bit preview file as a bitmap; null when it is missing, its magic
// or pixel size differ, its pixel count is not within 1..10,000,000 or it
// holds fewer pixels than its header says.
std::unique_ptr<TBitmap32> LoadBitmap32File(const std::string& fileName);
// The same from the file's bytes.
std::unique_ptr<TBitmap32> ReadBitmap32File(const std::string& bytes);

// The 8-bit grey map files of the strips: the red channel of Bitmap;
// false (nothing written) as for SaveBitmap32File.
bool SaveByteMapFile(const TBitmap32& bitmap, const std::string& fileName);
// The 8-bit file as a grey map; null as for LoadBitmap32File.
std::unique_ptr<TByteMap> LoadByteMapFile(const std::string& fileName);
std::unique_ptr<TByteMap> ReadByteMapFile(const std::string& bytes);

}  // namespace zn
