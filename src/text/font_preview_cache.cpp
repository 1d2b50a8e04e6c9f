#include "text/font_preview_cache.h"

#include <system_error>

#include "foundation/stream/stream.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "text/font_preview_utils.h"

namespace zn {
namespace {

constexpr int32_t kBits32 = 32;

}  // namespace

std::string FontCacheFileName(const std::string& faceName, const std::string& folder, const char* extension) {
  const std::string base = !folder.empty() && folder.back() == '/' ? folder : folder + '/';
  return base + SanitiseFaceName(faceName) + extension;
}

std::string PreviewFileName(const std::string& faceName, const std::string& folder) {
  return FontCacheFileName(faceName, folder, ".FntPrv");
}

std::string GridFileName(const std::string& faceName, const std::string& folder) {
  return FontCacheFileName(faceName, folder, ".FntGrd");
}

bool SaveBitmap32File(const TBitmap32& bitmap, const std::string& fileName) {
  if (bitmap.Empty()) return false;
  TMemoryStream s;
  WriteLE(s, kPreviewFileMagic);
  WriteLE(s, kBits32);
  WriteLE(s, bitmap.Width());
  WriteLE(s, bitmap.Height());
  WriteLE(s, bitmap.Width() * bitmap.Height() * 4);
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) WriteLE(s, bitmap.Pixel(x, y));
  try {
    WriteFileAtomic(fileName, std::string_view(reinterpret_cast<const char*>(s.Bytes().data()), s.Bytes().size()));
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

std::unique_ptr<TBitmap32> ReadBitmap32File(const std::string& bytes) {
  if (bytes.size() < kPreviewFileHeaderSize) return nullptr;
  TMemoryStream s;
  s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  s.SetPosition(0);
  const uint32_t magic = ReadLE<uint32_t>(s);
  const int32_t bits = ReadLE<int32_t>(s);
  const int32_t width = ReadLE<int32_t>(s);
  const int32_t height = ReadLE<int32_t>(s);
  ReadLE<int32_t>(s);  // data size: follows from the size
  if (magic != kPreviewFileMagic || bits != kBits32 || width <= 0 || height <= 0) return nullptr;
  const int64_t pixels = int64_t(width) * height;
  if (pixels > kMaxPreviewPixels || s.Remaining() < pixels * 4) return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap->SetPixel(x, y, ReadLE<uint32_t>(s));
  return bitmap;
}

std::unique_ptr<TBitmap32> LoadBitmap32File(const std::string& fileName) {
  std::string bytes;
  return ReadFileBytes(fileName, bytes) ? ReadBitmap32File(bytes) : nullptr;
}

}  // namespace zn
