#pragma once
// The first column of the RIP form's spot colour list: the row as any list
// draws it (check box, highlight, the name after its blanks) and, in the
// blanks, a small square of the colour over a light grey shadow.
#include <QStyledItemDelegate>

namespace zn {

// The item data role that holds a row's colour (opaque ARGB).
inline constexpr int kRipSwatchRole = Qt::UserRole + 1;
inline constexpr int kRipSwatchSide = 11;
// The swatch's corner from the cell's corner; its shadow lies further by
// the offset.
inline constexpr QPoint kRipSwatchCorner(34, 4);
inline constexpr QPoint kRipSwatchShadowOffset(2, 2);
// Rows are tall enough for the swatch and its shadow with the same margin
// below as above.
inline constexpr int kRipSwatchRowHeight = 2 * kRipSwatchCorner.y() + kRipSwatchSide + kRipSwatchShadowOffset.y();

// The swatch of Colour for the cell whose corner is CellCorner.
void PaintRipSwatch(QPainter& painter, const QPoint& cellCorner, QRgb colour);

class TRipSwatchDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace zn
