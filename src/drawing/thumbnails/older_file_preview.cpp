#include "drawing/thumbnails/older_file_preview.h"

#include <cstdlib>

#include <QImage>

#include "drawing/thumbnails/thumbnail_frame.h"

namespace zn {

namespace {

// Qt's BMP reader allocates the declared picture before it reads a pixel
// and takes a file cut short, so a few damaged bytes could ask for a huge
// bitmap. The header of a preview therefore names no more pixels than a
// one-bit picture filling the byte limit, and uncompressed rows are all
// present.
bool PreviewBmpHeaderFits(std::string_view bmp) {
  constexpr size_t kFileHeader = 14, kCoreHeader = 12, kInfoHeader = 40;
  constexpr int64_t kMaxPixels = int64_t{8} * kMaxOlderPreviewBytes;
  constexpr uint32_t kBiRgb = 0, kBiBitfields = 3;
  const auto* b = reinterpret_cast<const uint8_t*>(bmp.data());
  auto le16 = [b](size_t at) { return uint32_t(b[at] | b[at + 1] << 8); };
  auto le32 = [le16](size_t at) { return le16(at) | le16(at + 2) << 16; };
  if (bmp.size() < kFileHeader + kCoreHeader || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t pixelsAt = le32(10), headerSize = le32(14);
  int64_t width = 0, height = 0;
  uint32_t bitCount = 0, compression = kBiRgb;
  if (headerSize == kCoreHeader) {
    width = le16(18);
    height = le16(20);
    bitCount = le16(24);
  } else if (headerSize >= kInfoHeader && bmp.size() >= kFileHeader + kInfoHeader) {
    width = int32_t(le32(18));
    height = std::llabs(int32_t(le32(22)));  // negative: rows top-down
    bitCount = le16(28);
    compression = le32(30);
  } else {
    return false;
  }
  if (width <= 0 || height <= 0 || width * height > kMaxPixels) return false;
  if (compression != kBiRgb && compression != kBiBitfields) return true;  // run lengths: the limit bounds them
  const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
  return int64_t{pixelsAt} + rowBytes * height <= int64_t(bmp.size());
}

}  // namespace

std::unique_ptr<TBitmap32> ReadOldFileThumbnail(std::string_view bytes) {
  if (bytes.size() < 6) return nullptr;
  uint32_t length = 0;
  for (size_t i = 0; i < 4; ++i) length |= uint32_t(uint8_t(bytes[2 + i])) << (8 * i);
  const int32_t stored = int32_t(length);
  if (stored < 0 || stored > kMaxOlderPreviewBytes || bytes.size() < 6 + size_t(stored)) return nullptr;
  const std::string_view bmp = bytes.substr(6, size_t(stored));
  if (!PreviewBmpHeaderFits(bmp)) return nullptr;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bmp.data()), stored, "BMP")) return nullptr;
  return CopyImageToBitmap(image);
}

}  // namespace zn
