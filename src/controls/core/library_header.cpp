/*
 * Paints a fixed-height dialog header: white ground, grey ramp, then the two texts on top.
 */
#include "controls/core/library_header.h"

#include <QPainter>

namespace zn {
namespace {

constexpr int kHeaderHeight = 53;
constexpr int kRampWidth = 256;

}  // namespace

TLibraryHeader::TLibraryHeader(QString title, QString line, QColor titleColour, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), line_(std::move(line)), titleColour_(titleColour) {
  // Both 20-pixel text rows, 6 to 25 and 26 to 45, fit in this height.
  setFixedHeight(kHeaderHeight);
}

void TLibraryHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  for (int x = 0; x < kRampWidth && x < width(); ++x) {
    // At x = 128 this is (3200 + 58650) >> 8 = 241.
    const int grey = RampGrey(x);
    p.setPen(QColor(grey, grey, grey));
    p.drawLine(x, 0, x, height() - 1);
  }
  const int textWidth = width() - TextIndent - 12;
  // A bold copy leaves the widget's own font unchanged for the second line.
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(titleColour_);
  p.drawText(QRect(TextIndent, 6, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter, title_);
  p.setFont(font());
  p.setPen(Qt::black);
  p.drawText(QRect(TextIndent, 26, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter, line_);
}

}  // namespace zn
