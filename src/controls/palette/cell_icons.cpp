/*
 * Paints the palette bar's small pictures straight into a caller's bitmap. DrawCellIcon wraps the
 * bitmap as a QImage, moves the painter's origin to the wanted corner and hands over to one helper
 * per icon, so the helpers draw from (0, 0). The checkerboard needs no painter and sets its pixels
 * one by one.
 */
#include "controls/palette/cell_icons.h"

#include <QPainter>

#include "drawing/qt_bridge.h"

namespace zn {
namespace {

constexpr int kIconSize = 14;
constexpr int kUnderIconSize = 15;
constexpr uint32_t kCheckerLight = 0xFFFFFFFF;
constexpr uint32_t kCheckerDark = 0xFFE0E0E0;

void DrawClear(QPainter& p) {
  p.fillRect(0, 0, kIconSize, kIconSize, Qt::white);
  p.setPen(QPen(Qt::red, 2));
  p.drawLine(1, kIconSize - 1, kIconSize - 1, 1);
  p.setPen(Qt::gray);
  // A one-pixel outline covers one pixel more than the width given, so 13 reaches columns 0 to 13.
  // Drawn last, it covers the ends of the red stroke.
  p.drawRect(0, 0, kIconSize - 1, kIconSize - 1);
}

// A registration target: circle and cross hair.
void DrawCrop(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.drawEllipse(QRectF(2.5, 2.5, 9, 9));
  p.drawLine(QPointF(7, 0), QPointF(7, kIconSize));
  p.drawLine(QPointF(0, 7), QPointF(kIconSize, 7));
}

// A dashed magenta contour, the line the cutter follows.
void DrawCut(QPainter& p) {
  QPen pen(QColor(255, 0, 255), 1);
  pen.setStyle(Qt::DashLine);
  p.setPen(pen);
  p.drawRoundedRect(1, 1, kIconSize - 3, kIconSize - 3, 3, 3);
}

// A white block over a grey shadow: the white printed under the colours.
void DrawUnder(QPainter& p) {
  // The shadow takes pixels 3 to 14 and the block 0 to 11, so grey shows only at the right and
  // below.
  p.fillRect(3, 3, kUnderIconSize - 3, kUnderIconSize - 3, QColor(128, 128, 128));
  p.fillRect(0, 0, kUnderIconSize - 3, kUnderIconSize - 3, Qt::white);
  p.setPen(Qt::black);
  p.drawRect(0, 0, kUnderIconSize - 4, kUnderIconSize - 4);
}

}  // namespace

void DrawCellIcon(TBitmap32& bitmap, TCellIcon icon, int32_t x, int32_t y) {
  QImage image = WrapBitmap(bitmap);
  // A painter cannot work on a null image; the bitmap then stays as it was.
  if (image.isNull()) return;
  QPainter painter(&image);
  painter.translate(x, y);
  switch (icon) {
    case TCellIcon::Clear:
      DrawClear(painter);
      break;
    case TCellIcon::Crop:
      DrawCrop(painter);
      break;
    case TCellIcon::Cut:
      DrawCut(painter);
      break;
    case TCellIcon::Under:
      DrawUnder(painter);
      break;
  }
}

void DrawCheckerboard(TBitmap32& bitmap) {
  // At (8, 0) the sum of the square numbers is 1, dark; at (8, 8) it is 2, light again.
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x)
      bitmap.SetPixel(x, y, ((x / 8 + y / 8) % 2 == 0) ? kCheckerLight : kCheckerDark);
}

}  // namespace zn
