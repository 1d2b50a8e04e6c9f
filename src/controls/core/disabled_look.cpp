/*
 * Greys a picture through the application's style where a QApplication exists and pixel by pixel
 * otherwise; a null image comes back unchanged.
 */
#include "controls/core/disabled_look.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace zn {

QImage DisabledLook(const QImage& image) {
  if (image.isNull()) return image;
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QStyleOption option;
    option.palette = QApplication::palette();
    const QPixmap pixmap =
        app->style()->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), &option);
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  }
  QImage faded = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < faded.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(faded.scanLine(y));
    for (int x = 0; x < faded.width(); ++x) {
      // Half the grey plus 128 stays within 128 to 255: black becomes 128 and white 255, while
      // alpha drops to half.
      const int grey = 128 + qGray(row[x]) / 2;
      row[x] = qRgba(grey, grey, grey, qAlpha(row[x]) / 2);
    }
  }
  return faded;
}

}  // namespace zn
