/*
 * Saves a bitmap as a 24-bit BMP file through Qt; an empty one fails.
 */
#include "images/image_file_writer.h"

#include <QImage>
#include <QString>

namespace zn {

bool WriteBitmapFile(const TBitmap32& bitmap, const std::string& fileName) {
  if (bitmap.Empty()) return false;
  // The view borrows the bitmap's pixels and copies nothing.
  const QImage view(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                    qsizetype(bitmap.Width()) * 4, QImage::Format_ARGB32);
  return view.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(fileName), "BMP");
}

}  // namespace zn
