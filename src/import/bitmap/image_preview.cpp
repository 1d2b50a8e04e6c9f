/*
 * Draws the preview of an image file: a checkered background, a page shadow and the scaled picture
 * centred on it. The picture may be decoded at a reduced size, but its full size is handed back
 * beside it, and both the layout and the size text work from that. A file that is missing or
 * cannot be read gives null before any callback of the request runs.
 */
#include "import/bitmap/image_preview.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "foundation/bitmap/bitmap_pixel_ops.h"
#include "foundation/bitmap/page_shadow.h"
#include "images/native_image_data.h"
#include "platform/qt/announced_picture.h"

namespace zn {
namespace {

constexpr int32_t kPreviewMargin = 20;

// The file's picture, read at no more than a few times the preview size so
// that a large photograph does not take the memory of its full size.
QImage LoadPreviewImage(const std::string& fileName, int32_t loadSize, QSize& fullSize) {
  QImageReader reader(QString::fromStdString(fileName));
  reader.setAutoTransform(true);
  // This test comes before read, so a picture announced as too large is refused before it is
  // decoded.
  if (!ReadAnnouncedPicture(reader).Fits(kMaxImagePixels)) return {};
  fullSize = reader.size();
  // For a preview of 200 pixels the limit is 800, and a picture of 4000 x 3000 is read at 800 x
  // 600.
  const int32_t limit = std::max(loadSize, 1) * 4;
  if (fullSize.isValid() && std::max(fullSize.width(), fullSize.height()) > limit)
    reader.setScaledSize(fullSize.scaled(limit, limit, Qt::KeepAspectRatio));
  QImage image = reader.read();
  // When the reader could not tell the size in advance, the decoded picture supplies it.
  if (!image.isNull() && !fullSize.isValid()) fullSize = image.size();
  return image;
}

std::string KindText(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  extension.erase(std::remove(extension.begin(), extension.end(), '.'), extension.end());
  return extension + " image";
}

}  // namespace

std::unique_ptr<TBitmap32> MakeImagePreview(const TPreviewRequest& request) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.FileName, error)) return nullptr;
  QSize size;
  const QImage image = LoadPreviewImage(request.FileName, std::max(request.Width, request.Height), size);
  if (image.isNull()) return nullptr;
  if (request.Progress) request.Progress(100);

  auto preview = std::make_unique<TBitmap32>(request.Width, request.Height);
  DrawCheckeredBackground(*preview, 0, 0);
  std::string sizeText, kindText, alphaText;
  if (size.width() > 0 && size.height() > 0 && request.Width > 0 && request.Height > 0) {
    sizeText = std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels";
    kindText = KindText(request.FileName);
    if (image.hasAlphaChannel()) alphaText = "*Has Alpha Channel";
    // A 400 x 200 picture in a 220 x 220 preview gets f = 0.5, so it is drawn at 200 x 100 with
    // its corner at 10, 60.
    const double f = std::min(double(request.Height - kPreviewMargin) / size.height(),
                              double(request.Width - kPreviewMargin) / size.width());
    const int32_t w = static_cast<int32_t>(std::lround(size.width() * f));
    const int32_t h = static_cast<int32_t>(std::lround(size.height() * f));
    // A preview side of 20 pixels or less makes f zero or negative, and a very thin picture can
    // round to zero; then only the background is drawn.
    if (w > 0 && h > 0) {
      const TRect frame{(request.Width - w) / 2, (request.Height - h) / 2, (request.Width - w) / 2 + w,
                        (request.Height - h) / 2 + h};
      DrawPageShadow(frame, *preview, false);
      const QImage scaled = image.scaled(w, h, Qt::IgnoreAspectRatio,
                                         f >= 1 ? Qt::FastTransformation : Qt::SmoothTransformation);
      // The target image wraps the preview's own pixels, so painting writes straight into the
      // preview. This relies on its rows following one another from ScanLine(0) at four bytes per
      // pixel.
      QImage target(reinterpret_cast<uchar*>(preview->ScanLine(0)), preview->Width(), preview->Height(),
                    preview->Width() * 4, QImage::Format_ARGB32);
      QPainter painter(&target);
      painter.drawImage(frame.Left, frame.Top, scaled);
    }
  }
  if (request.Info) request.Info(sizeText, kindText, alphaText);
  return preview;
}

}  // namespace zn
