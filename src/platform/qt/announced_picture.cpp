#include "platform/qt/announced_picture.h"

#include <QIODevice>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>

namespace zn {
namespace {

// Bitmap (BMP) file layout: a 14-byte file header holding the offset of the
// rows, then an info header whose size tells its layout. Qt reads any size
// other than the Windows and OS/2 info headers as the old 12-byte core
// header, whose sides are 16-bit and which has no compression.
constexpr int kFileHeader = 14, kHeadBytes = 34;
constexpr int64_t kMinRowsAt = 26;
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3;

bool HasInfoHeader(uint32_t size) { return size == 40 || size == 64 || size == 108 || size == 124; }

// Whether a bitmap without run-length coding holds every row it declares
// after its row offset (an offset inside the headers counts from their end).
bool BitmapRowsFit(const QByteArray& head, int64_t fileBytes, int64_t width, int64_t height) {
  if (head.size() < kHeadBytes || head[0] != 'B' || head[1] != 'M') return false;
  const auto* b = reinterpret_cast<const uint8_t*>(head.constData());
  auto le16 = [b](int at) { return uint32_t(b[at] | b[at + 1] << 8); };
  auto le32 = [le16](int at) { return le16(at) | le16(at + 2) << 16; };
  const int64_t rowsAt = std::max<int64_t>(le32(10), kMinRowsAt);
  const bool info = HasInfoHeader(le32(kFileHeader));
  const uint32_t bitCount = le16(info ? 28 : 24);
  const uint32_t compression = info ? le32(30) : kBiRgb;
  const int64_t pixelBytes = fileBytes - rowsAt;
  if (pixelBytes <= 0) return false;
  // Run lengths may end the picture at once, leaving the rest blank.
  if (compression != kBiRgb && compression != kBiBitfields) return true;
  const int64_t stride = (width * std::max<int64_t>(bitCount, 1) + 31) / 32 * 4;
  return stride * height <= pixelBytes;
}

}  // namespace

TAnnouncedPicture ReadAnnouncedPicture(QImageReader& reader) {
  QIODevice* device = reader.device();
  if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) return {};
  // The header is peeked before the reader takes it in.
  const QByteArray head = device->peek(kHeadBytes);
  const int64_t fileBytes = device->size();
  const QSize size = reader.size();
  if (size == QSize()) return {};
  TAnnouncedPicture picture{std::abs(int64_t{size.width()}), std::abs(int64_t{size.height()})};
  picture.FitsFile = picture.Pixels() <= kMaxPixelsPerFileByte * fileBytes &&
                     (reader.format().toLower() != "bmp" ||
                      BitmapRowsFit(head, fileBytes, picture.Width, picture.Height));
  return picture;
}

}  // namespace zn
