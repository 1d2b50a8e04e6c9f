#pragma once
// TPainterListGrid: one grid of a pick list, drawn cell by cell by a
// resource server's list painter: the active items of the document or the
// catalogue. Positions run row by row; Flag (0 or kChoiceRefFlag) marks the
// grid's positions for the painter. Hovering selects a cell and takes the
// focus; a release of the left button or Enter picks the selected cell;
// the wheel scrolls by rows. What the grid does not handle itself (moving
// between grids, type-ahead) its owner sees first through OnKey.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "drawing/dynamic_painter.h"

class QScrollBar;

namespace zn {

class TPainterListGrid final : public QWidget {
 public:
  TPainterListGrid(int32_t flag, QWidget* parent);

  void SetPainter(IDynamicPainter* painter) { painter_ = painter; }
  int32_t Flag() const { return flag_; }
  // Count items of ItemWidth x ItemHeight in Columns columns, at most
  // MaxRows rows shown (always MaxRows with FixedRows, which also always
  // keeps the scroll bar). Hidden with empty bounds when there are none.
  void LayOut(int32_t itemWidth, int32_t count, int32_t maxRows, int32_t columns, int32_t itemHeight,
              bool fixedRows = false);
  int32_t Count() const { return count_; }
  int32_t Columns() const { return columns_; }
  int32_t RowCount() const { return rows_; }
  int32_t ShownRows() const { return shownRows_; }
  int32_t TopRow() const { return topRow_; }
  bool HasScrollBar() const;
  // The selected position (without Flag), -1 when none.
  int32_t Selection() const { return selection_; }
  // Selects a position below the count (scrolled into view); others are
  // refused. Tells OnSelected unless Quiet.
  bool Select(int32_t pos, bool quiet = false);
  // The position under a point, -1 where no item is.
  int32_t PositionAt(const QPoint& p) const;
  QRect CellRect(int32_t pos) const;
  void ScrollTo(int32_t topRow);

  // A cell became the selection (not told for quiet selections).
  std::function<void(int32_t pos)> OnSelected;
  std::function<void(int32_t pos)> OnPick;
  // True when the owner handled the key.
  std::function<bool(QKeyEvent* key)> OnKey;
  std::function<void()> OnFocusIn;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int32_t CellsWidth() const { return columns_ * itemWidth_; }

  IDynamicPainter* painter_ = nullptr;
  QScrollBar* scrollBar_;
  int32_t flag_;
  int32_t itemWidth_ = 1;
  int32_t itemHeight_ = 1;
  int32_t count_ = 0;
  int32_t columns_ = 1;
  int32_t rows_ = 0;
  int32_t shownRows_ = 0;
  int32_t topRow_ = 0;
  int32_t selection_ = -1;
  bool fixedRows_ = false;
};

}  // namespace zn
