/*
 * Decodes the preview bitmap that follows a six-byte prefix, checking its length and announced
 * picture size before decoding pixels.
 */
#include "drawing/thumbnails/older_file_preview.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "drawing/thumbnails/thumbnail_frame.h"
#include "platform/qt/announced_picture.h"

namespace zn {

std::unique_ptr<TBitmap32> ReadOldFileThumbnail(std::string_view bytes) {
  if (bytes.size() < 6) return nullptr;
  uint32_t length = 0;
  // Lowest byte first on any host: bytes 10 27 00 00 (hex) give 10000.
  for (size_t i = 0; i < 4; ++i) length |= uint32_t(uint8_t(bytes[2 + i])) << (8 * i);
  const int32_t stored = int32_t(length);
  if (stored < 0 || stored > kMaxOlderPreviewBytes || bytes.size() < 6 + size_t(stored)) return nullptr;
  const std::string_view bmp = bytes.substr(6, size_t(stored));
  // Shares the caller's memory without copying, so bytes must stay alive until the image is read.
  QByteArray data = QByteArray::fromRawData(bmp.data(), stored);
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "BMP");
  // No more pixels than a one-bit picture filling the byte limit.
  if (!ReadAnnouncedPicture(reader).Fits(int64_t{8} * kMaxOlderPreviewBytes)) return nullptr;
  const QImage image = reader.read();
  return image.isNull() ? nullptr : CopyImageToBitmap(image);
}

}  // namespace zn
