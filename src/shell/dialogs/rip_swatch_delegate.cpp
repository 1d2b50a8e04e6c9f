/*
 * Adds a colour square to the first column of a list row on top of the standard item painting, and
 * keeps each row tall enough for it.
 */
#include "shell/dialogs/rip_swatch_delegate.h"

#include <QPainter>
#include <algorithm>

namespace zn {

void PaintRipSwatch(QPainter& painter, const QPoint& cellCorner, QRgb colour) {
  const QSize size(kRipSwatchSide, kRipSwatchSide);
  const QPoint corner = cellCorner + kRipSwatchCorner;
  // The shadow goes first, so the square leaves only its 2-pixel right and bottom edges visible.
  painter.fillRect(QRect(corner + kRipSwatchShadowOffset, size), QColor(220, 220, 220));
  painter.fillRect(QRect(corner, size), QColor::fromRgb(colour));
}

void TRipSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const QVariant colour = index.data(kRipSwatchRole);
  if (index.column() != 0 || !colour.isValid()) return;
  painter->save();
  PaintRipSwatch(*painter, option.rect.topLeft(), QRgb(colour.toUInt()));
  painter->restore();
}

QSize TRipSwatchDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize size = QStyledItemDelegate::sizeHint(option, index);
  // The minimum is 2 * 4 + 11 + 2 = 21 pixels.
  return {size.width(), std::max(size.height(), kRipSwatchRowHeight)};
}

}  // namespace zn
