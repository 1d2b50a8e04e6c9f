/*
 * Draws small icons in code from a few shared shapes. Each public function picks shapes by number
 * and hands a drawing function to Picture, which supplies the transparent canvas. Shapes are
 * painted back to front and leave their pen and brush set, so code that follows one must set its
 * own.
 */
#include "shell/dialogs/output_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace zn {
namespace {

constexpr int kSize = 16;
const QColor kOutline(80, 80, 80);
const QColor kPaper(255, 255, 255);
const QColor kCutBlue(0, 128, 255);

// Draw runs before this returns, and painting ends before the icon takes the pixmap.
QIcon Picture(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  p.end();
  return QIcon(pixmap);
}

// A sheet with a folded corner whose top-left is at (X, Y).
void Sheet(QPainter& p, qreal x, qreal y, qreal w = 10, qreal h = 13) {
  // The half-pixel offsets centre the one-pixel pen on whole pixels: a sheet 10 wide at x = 3 runs
  // from 3.5 to 12.5.
  QPainterPath sheet;
  sheet.moveTo(x + 0.5, y + 0.5);
  sheet.lineTo(x + w - 3, y + 0.5);
  sheet.lineTo(x + w - 0.5, y + 3.5);
  sheet.lineTo(x + w - 0.5, y + h - 0.5);
  sheet.lineTo(x + 0.5, y + h - 0.5);
  sheet.closeSubpath();
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kPaper);
  p.drawPath(sheet);
}

void SelectionFrame(QPainter& p) {
  p.setPen(QPen(kOutline, 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(2.5, 2.5, 11, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  // Handles reach 1.5 beyond the frame's corners, from 1 to 15, and so stay inside the 16 pixels.
  for (const QPointF& c : {QPointF(2.5, 2.5), QPointF(13.5, 2.5), QPointF(2.5, 13.5), QPointF(13.5, 13.5)})
    p.drawRect(QRectF(c.x() - 1.5, c.y() - 1.5, 3, 3));
}

void AllPages(QPainter& p) {
  // Each filled sheet covers part of the one before; the front one ends at y = 16, the icon's
  // lower edge.
  Sheet(p, 5, 0);
  Sheet(p, 3, 1.5);
  Sheet(p, 1, 3);
}

void KnifeLine(QPainter& p) {
  p.setPen(QPen(kCutBlue, 1.5, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
}

}  // namespace

QIcon PrinterPicture() {
  return Picture([](QPainter& p) {
    Sheet(p, 4, 0, 8, 7);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(0.5, 5.5, 15, 7), 1.5, 1.5);
    p.setBrush(kPaper);
    // Drawn after the body, so the printed sheet lies over its lower edge.
    p.drawRect(QRectF(3.5, 10.5, 9, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 40));
    p.drawEllipse(QRectF(12, 7, 2, 2));
  });
}

// Kind 2 gives the selection frame, 0 the sheet with the letter, and other kinds a plain sheet.
QIcon PrintItemPicture(int32_t kind) {
  return Picture([kind](QPainter& p) {
    if (kind == 2) {
      SelectionFrame(p);
      return;
    }
    Sheet(p, 3, 1);
    if (kind != 0) return;
    // A master page: the letter M in red.
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    p.drawPolyline(QPolygonF({QPointF(5, 11), QPointF(5, 5), QPointF(8, 8.5), QPointF(11, 5), QPointF(11, 11)}));
  });
}

QIcon PrintRangePicture(int32_t item) {
  return Picture([item](QPainter& p) {
    switch (item) {
      case 1: Sheet(p, 3, 1); break;
      case 2:
        Sheet(p, 3, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(kCutBlue);
        p.drawEllipse(QRectF(5, 5, 5, 5));
        break;
      case 3: SelectionFrame(p); break;
      // Unlisted numbers, 0 among them, show the stack of pages.
      default: AllPages(p); break;
    }
  });
}

QIcon RipMethodPicture(int32_t method) {
  if (method == 0) return PrinterPicture();
  return Picture([method](QPainter& p) {
    if (method == 1) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(230, 60, 60));
      p.drawEllipse(QRectF(4, 4, 8, 8));
    }
    // The dashed circle comes last and has no fill, so the red disc of method 1 shows inside it.
    KnifeLine(p);
  });
}

}  // namespace zn
