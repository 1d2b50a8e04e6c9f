/*
 * Turns a file name into a thumbnail bitmap. GetThumbnail lets only regular files through,
 * GetFileKind picks the reader by extension, and the reader's picture is then framed to the asked
 * size. A reader that cannot use its file returns null or throws, and GetThumbnail answers null
 * for both. The kind table is filled in the constructor and only read afterwards.
 */
#include "shell/file_dialog/file_viewer.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include <QImageReader>
#include <QPainter>

#include "document/file/doc_file_reader.h"
#include "document/file/doc_saver.h"
#include "drawing/qt_bridge.h"
#include "foundation/stream/file_read_stream.h"
#include "images/native_image_data.h"
#include "platform/qt/announced_picture.h"
#include "shell/file_dialog/clip_art_preview.h"
#include "shell/file_dialog/file_cache.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

constexpr QRgb kLightGrey = 0xFFF0F0F0;  // RGB(240, 240, 240)
constexpr int32_t kQuestionPictureSize = 120;

std::unique_ptr<TBitmap32> QuestionPicture() {
  auto bitmap = std::make_unique<TBitmap32>(kQuestionPictureSize, kQuestionPictureSize);
  // The image wraps the bitmap's own pixels, so what is painted here ends up in the bitmap
  // returned.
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
  // A file shorter than count sets eof and fail together; it is cut to the bytes really read and
  // still counts as success. A file that did not open has failed without eof and gives false.
  bytes.resize(size_t(file.gcount()));
  return bool(file) || file.eof();
}

bool RegularFile(const std::string& fileName) {
  std::error_code error;
  return fs::is_regular_file(fileName, error);
}

// The clip-art reader takes the whole file into memory.
bool SmallFile(const std::string& fileName) {
  std::error_code error;
  const uintmax_t size = fs::file_size(fileName, error);
  // The limit is 256 << 20, so a file of exactly 268435456 bytes still passes; a size that cannot
  // be read counts as too large.
  return !error && size <= uintmax_t(kMaxThumbnailSourceBytes);
}

}  // namespace

TStandardFileViewer::TStandardFileViewer() {
  // Keys are upper case with the leading dot, because GetFileKind looks them up by UpperExtension.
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
    // A folder named "x.png" exists and would get a kind from its extension; this stops it before
    // a reader opens it.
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
  // Tested before read(), so a picture announced as too large is refused before its pixels are
  // decoded.
  if (!ReadAnnouncedPicture(reader).Fits(kMaxImagePixels)) return {};
  const QSize full = reader.size();
  // Only ever reduces: 4000 x 3000 with a hint of 100 is read as 100 x 75, while 80 x 60 keeps its
  // size.
  if (sizeHint > 0 && full.isValid() && (full.width() > sizeHint || full.height() > sizeHint) &&
      reader.supportsOption(QImageIOHandler::ScaledSize))
    reader.setScaledSize(full.scaled(sizeHint, sizeHint, Qt::KeepAspectRatio));
  const QImage read = reader.read();
  if (read.isNull()) return {};
  // Takes the size of what was read, not of full: scaling changes it, and the auto-transform can
  // swap width and height.
  QImage image(read.size(), QImage::Format_ARGB32);
  image.fill(kLightGrey);
  QPainter(&image).drawImage(0, 0, read);
  return image;
}

std::unique_ptr<TBitmap32> ReadDocThumbnail(const std::string& fileName) {
  auto file = std::make_unique<TFileReadStream>(fileName);
  if (!file->IsOpen()) return nullptr;
  // The stream takes the file over, so IsOpen has to be asked before this move.
  TDataStream stream(std::move(file));
  auto reader = MakeRef<TznDocFileReader>();
  if (!reader->OpenDocumentStream(&stream) || reader->Trailer().DirectoryOffset == 0) return nullptr;
  if (reader->Directory()[kDirThumb32].Length <= 0) return QuestionPicture();
  return TznDocSaver::ReadThumbnail(&stream);
}

}  // namespace zn
