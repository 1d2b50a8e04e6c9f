/*
 * Reads a picture file through Qt and, on request, copies it into a TBitmap32. A missing file
 * gives null, while one that exists but cannot be decoded throws, so callers can tell the two
 * apart.
 */
#include "drawing/picture_loader.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "platform/qt/announced_picture.h"

namespace zn {

QImage LoadPictureAsBitmap(const std::string& fileName, const TProgressEvent& onProgress) {
  const QString name = QString::fromStdString(fileName);
  if (fileName.empty() || !QFileInfo(name).isFile()) return {};
  if (onProgress) onProgress(psStarting, 0, {});
  QImageReader reader(name);
  // Checked before the read, so a file that fails here is never decoded.
  if (!ReadAnnouncedPicture(reader).FitsFile)
    throw EInvalidGraphic("Cannot load the picture " + fileName + ": the file is damaged");
  QImage image = reader.read();
  if (image.isNull())
    throw EInvalidGraphic("Cannot load the picture " + fileName + ": " + reader.errorString().toStdString());
  if (onProgress) onProgress(psEnding, 100, {});
  return image;
}

std::unique_ptr<TBitmap32> LoadPictureAsBitmap32(const std::string& fileName,
                                                 const TProgressEvent& onProgress) {
  const QImage picture = LoadPictureAsBitmap(fileName, onProgress);
  if (picture.isNull()) return nullptr;
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  auto bitmap = std::make_unique<TBitmap32>(argb.width(), argb.height());
  // Copied row by row, because the two images may pad their rows differently.
  for (int32_t y = 0; y < argb.height(); ++y)
    std::memcpy(bitmap->ScanLine(y), argb.constScanLine(y), std::size_t(argb.width()) * sizeof(TColor32));
  // Asks the source picture, since the ARGB32 copy has an alpha channel in every case.
  if (picture.hasAlphaChannel()) bitmap->SetDrawMode(dmBlend);
  return bitmap;
}

}  // namespace zn
