#include "shell/file_dialog/file_viewer.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

#include <QImageReader>
#include <QPainter>

#include "document/file/doc_file_reader.h"
#include "document/file/doc_saver.h"
#include "drawing/qt_bridge.h"
#include "foundation/bitmap/page_shadow.h"
#include "foundation/stream/file_read_stream.h"
#include "shell/file_dialog/clip_art_preview.h"
#include "shell/file_dialog/file_cache.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

constexpr QRgb kLightGrey = 0xFFF0F0F0;  // RGB(240, 240, 240)
constexpr int32_t kQuestionPictureSize = 120;

std::unique_ptr<TBitmap32> QuestionPicture() {
  auto bitmap = std::make_unique<TBitmap32>(kQuestionPictureSize, kQuestionPictureSize);
  QImage image = WrapBitmap(*bitmap);
  image.fill(kLightGrey);
  QPainter canvas(&image);
  canvas.setPen(Qt::black);
  canvas.drawText(QRect(20, 20, kQuestionPictureSize - 20, kQuestionPictureSize - 20), Qt::AlignLeft | Qt::AlignTop,
                  QStringLiteral("?"));
  return bitmap;
}

// The first Count bytes of a regular file not larger than the limit.
bool ReadHead(const std::string& fileName, size_t count, std::string& bytes) {
  std::ifstream file(fileName, std::ios::binary);
  bytes.assign(count, '\0');
  file.read(bytes.data(), std::streamsize(count));
  bytes.resize(size_t(file.gcount()));
  return bool(file) || file.eof();
}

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
  auto le32 = [b, le16](size_t at) { return le16(at) | le16(at + 2) << 16; };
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

bool RegularFile(const std::string& fileName) {
  std::error_code error;
  return fs::is_regular_file(fileName, error);
}

// The clip-art reader takes the whole file into memory.
bool SmallFile(const std::string& fileName) {
  std::error_code error;
  const uintmax_t size = fs::file_size(fileName, error);
  return !error && size <= uintmax_t(kMaxThumbnailSourceBytes);
}

}  // namespace

TStandardFileViewer::TStandardFileViewer() {
  for (const char* ext : {".ZDOC", ".~ZDOC", ".ZLOGO", ".~ZLOGO"}) kinds_[ext] = fkDocument;
  for (const char* ext : {".ZJB", ".ZCF", ".ZNP", ".ZNO", ".BAK"}) kinds_[ext] = fkOlder;
  kinds_[".ZCLIP"] = fkClipArt;
  for (const char* ext : {".BMP", ".PNG", ".JPG", ".JPEG", ".TIF", ".TIFF", ".TGA", ".PSD", ".GIF", ".ICO"})
    kinds_[ext] = fkImage;
}

int32_t TStandardFileViewer::GetFileKind(const std::string& fileName) const {
  std::error_code error;
  if (!fs::exists(fileName, error)) return fkMissing;
  const auto kind = kinds_.find(UpperExtension(fileName));
  return kind == kinds_.end() ? fkOther : kind->second;
}

std::unique_ptr<TBitmap32> TStandardFileViewer::GetThumbnail(const std::string& fileName, int32_t size) const {
  try {
    if (!RegularFile(fileName)) return nullptr;
    std::unique_ptr<TBitmap32> raw;
    switch (GetFileKind(fileName)) {
      case fkDocument: raw = ReadDocThumbnail(fileName); break;
      case fkOlder: {
        std::string head;
        if (ReadHead(fileName, 6 + kMaxOlderPreviewBytes, head)) raw = ReadOldFileThumbnail(head);
        break;
      }
      case fkClipArt:
        if (SmallFile(fileName)) raw = RenderClipFile(fileName, kThumbnailBox, true);
        break;
      case fkImage: raw = ImageThumbnail(LoadImage(fileName, kThumbnailBox)); break;
      default: break;
    }
    if (!raw || size == 0) return raw;
    return FrameThumbnail(*raw, size);
  } catch (const std::exception&) {
    return nullptr;  // a reader that gave up: the entry simply has no picture
  }
}

QImage TStandardFileViewer::LoadImage(const std::string& fileName, int32_t sizeHint) {
  QImageReader reader(QString::fromStdString(fileName));
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (sizeHint > 0 && full.isValid() && (full.width() > sizeHint || full.height() > sizeHint) &&
      reader.supportsOption(QImageIOHandler::ScaledSize))
    reader.setScaledSize(full.scaled(sizeHint, sizeHint, Qt::KeepAspectRatio));
  const QImage read = reader.read();
  if (read.isNull()) return {};
  QImage image(read.size(), QImage::Format_ARGB32);
  image.fill(kLightGrey);
  QPainter(&image).drawImage(0, 0, read);
  return image;
}

std::unique_ptr<TBitmap32> ReadDocThumbnail(const std::string& fileName) {
  auto file = std::make_unique<TFileReadStream>(fileName);
  if (!file->IsOpen()) return nullptr;
  TDataStream stream(std::move(file));
  auto reader = MakeRef<TznDocFileReader>();
  if (!reader->OpenDocumentStream(&stream) || reader->Trailer().DirectoryOffset == 0) return nullptr;
  if (reader->Directory()[kDirThumb32].Length <= 0) return QuestionPicture();
  return TznDocSaver::ReadThumbnail(&stream);
}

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

std::unique_ptr<TBitmap32> CopyImageToBitmap(const QImage& image) {
  if (image.isNull()) return nullptr;
  auto bitmap = std::make_unique<TBitmap32>(image.width(), image.height());
  QImage target = WrapBitmap(*bitmap);
  target.fill(Qt::transparent);
  QPainter canvas(&target);
  canvas.setCompositionMode(QPainter::CompositionMode_Source);
  canvas.drawImage(0, 0, image);
  return bitmap;
}

std::unique_ptr<TBitmap32> ImageThumbnail(const QImage& image) {
  if (image.isNull() || image.width() < 1 || image.height() < 1) return nullptr;
  const double scale = std::min(double(kThumbnailBox) / image.width(), double(kThumbnailBox) / image.height());
  const int w = int(std::lround(image.width() * scale)), h = int(std::lround(image.height() * scale));
  auto bitmap = std::make_unique<TBitmap32>(std::max(w, 1), std::max(h, 1));
  QImage target = WrapBitmap(*bitmap);
  target.fill(Qt::white);
  if (w > 4 && h > 4) {
    QPainter canvas(&target);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
    canvas.drawImage(QRect(0, 0, w, h), image);
  }
  return bitmap;
}

std::unique_ptr<TBitmap32> FrameThumbnail(const TBitmap32& bitmap, int32_t size) {
  auto framed = std::make_unique<TBitmap32>(kThumbnailBox, kThumbnailBox);
  QImage target = WrapBitmap(*framed);
  target.fill(Qt::white);
  const int32_t x = (kThumbnailBox - bitmap.Width()) / 2, y = (kThumbnailBox - bitmap.Height()) / 2;
  DrawPageShadow({x, y, x + bitmap.Width(), y + bitmap.Height()}, *framed, false);
  {
    QPainter canvas(&target);
    canvas.drawImage(x, y, WrapBitmap(bitmap));
  }
  if (size == kThumbnailBox || size < 1) return framed;
  const QImage stretched = target.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return CopyImageToBitmap(stretched);
}

}  // namespace zn
