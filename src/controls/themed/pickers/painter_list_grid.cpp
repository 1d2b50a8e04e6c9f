/*
 * Lays out a scrolling grid of equal cells, has the painter draw those in view, and turns mouse
 * and key input into selections and picks. LayOut has to run first: it fixes the row counts and
 * clears the scroll position and the selection. Hovering and the movement keys end in Select,
 * which scrolls the cell into view. Scrolling goes through the scroll bar, whose valueChanged
 * signal writes topRow_ back for painting and hit testing.
 */
#include "controls/themed/pickers/painter_list_grid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>


namespace zn {
namespace {

// Right and bottom are left + width and top + height because QRect::right() and bottom() lie one
// less: a cell at 10 of width 20 ends at 30 here, not 29.
TRect CellBox(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

TPainterListGrid::TPainterListGrid(int32_t flag, QWidget* parent)
    : QWidget(parent), scrollBar_(new QScrollBar(Qt::Vertical, this)), flag_(flag) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  scrollBar_->hide();
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
    topRow_ = value;
    update();
  });
}

bool TPainterListGrid::HasScrollBar() const { return fixedRows_ || rows_ > shownRows_; }

void TPainterListGrid::LayOut(int32_t itemWidth, int32_t count, int32_t maxRows, int32_t columns,
                              int32_t itemHeight, bool fixedRows) {
  itemWidth_ = std::max(itemWidth, 1);
  itemHeight_ = std::max(itemHeight, 1);
  columns_ = std::max(columns, 1);
  count_ = std::max(count, 0);
  fixedRows_ = fixedRows;
  // Rounds up so that a partly filled last row counts: 10 items in 4 columns make 3 rows.
  rows_ = (count_ + columns_ - 1) / columns_;
  shownRows_ = fixedRows ? std::max(maxRows, 0) : std::min(rows_, std::max(maxRows, 0));
  // Reset directly as well, since the path for an empty grid returns before the scroll bar is
  // touched. OnSelected is not told that the selection is gone.
  topRow_ = 0;
  selection_ = -1;
  const int32_t height = shownRows_ * itemHeight_;
  if (count_ <= 0 || height == 0) {
    setGeometry(pos().x(), pos().y(), 0, 0);
    hide();
    return;
  }
  const int32_t barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int32_t width = CellsWidth() + (HasScrollBar() ? barWidth : 0);
  resize(width, height);
  scrollBar_->setVisible(HasScrollBar());
  scrollBar_->setGeometry(CellsWidth(), 0, barWidth, height);
  scrollBar_->setRange(0, std::max(rows_ - shownRows_, 0));
  scrollBar_->setPageStep(std::max(shownRows_, 1));
  scrollBar_->setValue(0);
  show();
}

// Takes any position; rows scrolled off the top get a negative y.
QRect TPainterListGrid::CellRect(int32_t pos) const {
  return {(pos % columns_) * itemWidth_, (pos / columns_ - topRow_) * itemHeight_, itemWidth_, itemHeight_};
}

int32_t TPainterListGrid::PositionAt(const QPoint& p) const {
  // Negative points are refused before dividing, because integer division would round -3 / 20 to 0
  // and hit the first cell. The x limit leaves out the scroll bar.
  if (p.x() < 0 || p.y() < 0 || p.x() >= CellsWidth()) return -1;
  const int32_t row = p.y() / itemHeight_ + topRow_;
  if (row - topRow_ >= shownRows_) return -1;
  const int32_t pos = p.x() / itemWidth_ + row * columns_;
  return pos < count_ ? pos : -1;
}

void TPainterListGrid::ScrollTo(int32_t topRow) {
  scrollBar_->setValue(std::clamp(topRow, 0, std::max(rows_ - shownRows_, 0)));
}

bool TPainterListGrid::Select(int32_t pos, bool quiet) {
  if (pos < 0 || pos >= count_) return false;
  selection_ = pos;
  const int32_t row = pos / columns_;
  // Scrolls no further than needed: with 5 rows shown from row 0, selecting in row 7 makes row 3
  // the top one.
  if (row < topRow_) ScrollTo(row);
  else if (row >= topRow_ + shownRows_) ScrollTo(row - shownRows_ + 1);
  update();
  if (!quiet && OnSelected) OnSelected(pos);
  return true;
}

void TPainterListGrid::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  const QColor window = palette().color(QPalette::Base);
  for (int32_t row = 0; row < shownRows_; ++row)
    for (int32_t column = 0; column < columns_; ++column) {
      const int32_t pos = column + (row + topRow_) * columns_;
      const QRect cell = CellRect(pos);
      if (pos >= count_ || !painter_) {
        canvas.fillRect(cell, window);
        continue;
      }
      // The selection shows only while the grid has the focus, hence the repaint in both focus
      // handlers.
      const bool selected = hasFocus() && pos == selection_;
      canvas.save();
      canvas.setClipRect(cell);
      painter_->DrawItem(pos | flag_, canvas, CellBox(cell), selected, false, selected);
      canvas.restore();
    }
}

void TPainterListGrid::mouseMoveEvent(QMouseEvent* event) {
  const int32_t pos = PositionAt(event->position().toPoint());
  if (pos < 0) return;
  // The focus moves first, so OnFocusIn runs before OnSelected. Moving within the selected cell
  // tells nothing again.
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  if (pos != selection_) Select(pos);
}

void TPainterListGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int32_t pos = PositionAt(event->position().toPoint());
  if (pos >= 0 && OnPick) OnPick(pos);
}

void TPainterListGrid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // One row per wheel event, whatever the size of the delta.
  if (delta < 0 && topRow_ + shownRows_ < rows_) ScrollTo(topRow_ + 1);
  else if (delta > 0 && topRow_ > 0) ScrollTo(topRow_ - 1);
  event->accept();
}

void TPainterListGrid::keyPressEvent(QKeyEvent* event) {
  if (OnKey && OnKey(event)) return;
  int32_t next = -1;
  // Without a selection the moves start from position 0, so Right then selects position 1.
  const int32_t at = std::max(selection_, 0);
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (selection_ >= 0 && OnPick) OnPick(selection_);
      return;
    case Qt::Key_Left:
      next = at - 1;
      break;
    case Qt::Key_Right:
      next = at + 1;
      break;
    case Qt::Key_Up:
      next = at - columns_;
      break;
    case Qt::Key_Down:
      next = at + columns_;
      break;
    case Qt::Key_PageUp:
      // Stops in the top row of the same column: from 13 with 4 columns and 5 rows shown, max(-7,
      // 1) gives 1.
      next = std::max(at - columns_ * shownRows_, at % columns_);
      break;
    case Qt::Key_PageDown:
      next = std::min(at + columns_ * shownRows_, count_ - 1);
      break;
    case Qt::Key_Home:
      next = 0;
      break;
    case Qt::Key_End:
      next = count_ - 1;
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  // Select refuses positions out of range, so an arrow key at either end leaves the selection as
  // it is.
  Select(next);
}

void TPainterListGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  if (OnFocusIn) OnFocusIn();
}

void TPainterListGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace zn
