/*
 * Stores rendered font previews as small binary files and reads them back, as 32-bit colour
 * bitmaps or 8-bit grey maps. One writer template and one reader template hold the whole format;
 * the public functions only choose the bit depth and the function that moves a single pixel, so
 * both depths share the same header and checks. Saving builds the file in memory before anything
 * goes to disk. Loading checks the header and the length before it allocates the grid.
 */
#include "text/font_preview_cache.h"

#include <system_error>

#include "foundation/stream/stream.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "text/font_preview_utils.h"

namespace zn {
namespace {

constexpr int32_t kBits8 = 8;
constexpr int32_t kBits32 = 32;

// Header and pixels (each written by PutPixel) into FileName in one piece.
template <class F>
bool SavePreviewFile(const TBitmap32& bitmap, int32_t bits, const std::string& fileName, F&& putPixel) {
  if (bitmap.Empty()) return false;
  TMemoryStream s;
  WriteLE(s, kPreviewFileMagic);
  WriteLE(s, bits);
  WriteLE(s, bitmap.Width());
  WriteLE(s, bitmap.Height());
  // Size of the pixel data in bytes: a 220 x 26 bitmap gives 5720 at 8 bits and 22880 at 32 bits.
  WriteLE(s, bitmap.Width() * bitmap.Height() * (bits / 8));
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) putPixel(s, bitmap.Pixel(x, y));
  try {
    // Only system errors become false; another exception, such as running out of memory, passes
    // through to the caller.
    WriteFileAtomic(fileName, std::string_view(reinterpret_cast<const char*>(s.Bytes().data()), s.Bytes().size()));
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

// A grid of the file's size filled by GetPixel, or null when the header is
// not one of Bits per pixel, the size is out of range or the pixel data is
// shorter than the size says.
template <class TGrid, class F>
std::unique_ptr<TGrid> ReadPreviewFile(const std::string& bytes, int32_t bits, F&& getPixel) {
  if (bytes.size() < kPreviewFileHeaderSize) return nullptr;
  TMemoryStream s;
  s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing left the position at the end, so it must go back before the header is read.
  s.SetPosition(0);
  const uint32_t magic = ReadLE<uint32_t>(s);
  const int32_t fileBits = ReadLE<int32_t>(s);
  const int32_t width = ReadLE<int32_t>(s);
  const int32_t height = ReadLE<int32_t>(s);
  ReadLE<int32_t>(s);  // data size: follows from the size
  if (magic != kPreviewFileMagic || fileBits != bits || width <= 0 || height <= 0) return nullptr;
  // Widened before multiplying, since 65536 x 65536 would not fit 32 bits. The limit is tested
  // before the grid is allocated, so a damaged header cannot ask for a huge one. Bytes after the
  // last pixel are ignored.
  const int64_t pixels = int64_t(width) * height;
  if (pixels > kMaxPreviewPixels || s.Remaining() < pixels * (bits / 8)) return nullptr;
  auto grid = std::make_unique<TGrid>(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) grid->ScanLine(y)[x] = getPixel(s);
  return grid;
}

template <class TGrid, class F>
std::unique_ptr<TGrid> LoadPreviewFile(const std::string& fileName, int32_t bits, F&& getPixel) {
  std::string bytes;
  return ReadFileBytes(fileName, bytes) ? ReadPreviewFile<TGrid>(bytes, bits, getPixel) : nullptr;
}

void PutColour(TMemoryStream& s, TColor32 c) { WriteLE(s, c); }
// Keeps bits 16 to 23 only. That loses nothing for an opaque grey, whose three channels are equal:
// 0xFF7F7F7F is stored as 0x7F.
void PutRed(TMemoryStream& s, TColor32 c) { WriteLE(s, static_cast<uint8_t>(c >> 16)); }
TColor32 GetColour(TMemoryStream& s) { return ReadLE<uint32_t>(s); }
uint8_t GetGrey(TMemoryStream& s) { return ReadLE<uint8_t>(s); }

}  // namespace

std::string FontCacheFileName(const std::string& faceName, const std::string& folder, const char* extension) {
  // An empty folder would give a name in the root, which is why PreviewStrip asks for a name only
  // when it has a folder.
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
  return SavePreviewFile(bitmap, kBits32, fileName, PutColour);
}

std::unique_ptr<TBitmap32> ReadBitmap32File(const std::string& bytes) {
  return ReadPreviewFile<TBitmap32>(bytes, kBits32, GetColour);
}

std::unique_ptr<TBitmap32> LoadBitmap32File(const std::string& fileName) {
  return LoadPreviewFile<TBitmap32>(fileName, kBits32, GetColour);
}

bool SaveByteMapFile(const TBitmap32& bitmap, const std::string& fileName) {
  return SavePreviewFile(bitmap, kBits8, fileName, PutRed);
}

std::unique_ptr<TByteMap> ReadByteMapFile(const std::string& bytes) {
  return ReadPreviewFile<TByteMap>(bytes, kBits8, GetGrey);
}

std::unique_ptr<TByteMap> LoadByteMapFile(const std::string& fileName) {
  return LoadPreviewFile<TByteMap>(fileName, kBits8, GetGrey);
}

}  // namespace zn
