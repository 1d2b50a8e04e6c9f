/*
 * Shows the items of a painter as a scrolling grid and submits the one the user picks. Three
 * numbers name an item: its position in the grid, its server index and its ID; PositionOfValue and
 * SubmitPosition convert between them through the painter. selection_ is the position under the
 * mouse or keyboard and moves freely, while current_ is the ID last given to DisplayData. A submit
 * does not change current_. Layout runs from FitColumns through SetItemCount to SelectPosition,
 * which scrolls the selection into view.
 */
#include "controls/gradient/static_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "controls/gradient/static_grid_layout.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/item_reference.h"

namespace zn {

TStaticGrid::TStaticGrid(QWidget* parent) : QWidget(parent) {
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setRange(0, 127);
  QObject::connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int v) { ScrollBarMoved(v); });
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

TStaticGrid::~TStaticGrid() = default;

void TStaticGrid::SetCtrlInfo(const TCtrlInfo& info) {
  OwnerID = info.OwnerID;
  PropertyID = info.PropertyID;
  ToolID = info.ToolID;
  CtrlID = info.CtrlID;
}

void TStaticGrid::SetPainter(TRef<IDynamicPainter> painter) {
  // The old painter's change count means nothing for the new one, so it is dropped and
  // RefreshFromPainter compares afresh.
  seenChanges_ = -1;
  painter_ = std::move(painter);
  if (painter_) {
    ++updating_;
    // Sizes of at least 1 keep the divisions in VisibleRows and PositionAt from dividing by zero.
    cellWidth_ = std::max(1, painter_->GetItemWidth());
    cellHeight_ = std::max(1, painter_->GetItemHeight());
    --updating_;
    FitColumns();
    RefreshFromPainter();
  }
  update();
}

// The payload is the current item's ID, not the position under the mouse. It is null without a
// painter or while no ID is set.
std::unique_ptr<TData> TStaticGrid::GetPayload() {
  if (!painter_ || current_ < 0) return nullptr;
  return std::make_unique<TDataInt>(PropertyID, current_);
}

void TStaticGrid::DisplayData(const TData* data) {
  bool changed = false;
  if (data) {
    int32_t value = 0;
    if (data->GetInt(value)) {
      changed = value != current_;
      current_ = value;
    }
  }
  // The refresh comes before the selection, because a changed catalogue resets the selection to
  // position 0 and would undo it.
  RefreshFromPainter();
  if (painter_) {
    const int32_t p = PositionOfValue(current_);
    if (p >= 0) SelectPosition(p);
  }
  if (changed) update();
}

// Plays a pick on screen without submitting it. For position 5 the selection shows at 2, steps
// through 2, 3 and 4 with a click each and ends on 5; position 0 has nothing before it and is
// selected directly.
void TStaticGrid::SimulateCmd(IUserCmd* cmd) {
  if (!cmd || !painter_ || !cmd->GetPayload() || !HasWindow(parentWidget())) return;
  int32_t id = 0;
  if (!cmd->GetPayload()->GetInt(id)) return;
  const int32_t p = PositionOfValue(id);
  if (p < 0) return;
  // The selection comes in over the (up to) three positions before P.
  SelectPosition(-1);
  const int32_t first = std::max(0, p - 3);
  if (first < p) {
    ShowPosition(first);
    setFocus();
    Services.Wait(150);
    for (int32_t q = first; q < p; ++q) {
      ShowPosition(q);
      Services.Play(gsClick, false);
      Services.Wait(80);
    }
  } else {
    SelectPosition(p);
    setFocus();
  }
  // setFocus can run focusInEvent, which moves the selection to the current item. Showing P again
  // here makes sure the selection ends on it.
  ShowPosition(p);
  Services.Play(gsClick, false);
  Services.Wait(350);
  Services.Play(gsWhoosh, false);
  Services.Wait(50);
}

void TStaticGrid::ShowPosition(int32_t p) {
  SelectPosition(p);
  // repaint() draws at once. An update() would only queue the paint, and the step might not be
  // seen during the wait that follows.
  repaint();
}

TShowCtrlRes TStaticGrid::DisplayCtrl(const TData*) {
  TShowCtrlRes result = ShowCtrlRes(this);
  if (!result.Shown) return result;
  // The scroll bar's width is taken off first, so the anchor is the centre of the cells and not of
  // the whole control.
  result.Bounds.Right -= scrollBar_->isVisible() ? scrollBar_->width() : 0;
  result.Anchor = TPoint{(result.Bounds.Left + result.Bounds.Right) / 2, (result.Bounds.Top + result.Bounds.Bottom) / 2};
  return result;
}

void TStaticGrid::HighlightCtrl(bool isHighlighted) {
  if (isHighlighted == highlighted_) return;
  highlighted_ = isHighlighted;
  QPalette colours = palette();
  colours.setColor(QPalette::Base, isHighlighted ? QColor(255, 236, 217) : QApplication::palette().color(QPalette::Base));
  setPalette(colours);
  ShowHighlightFrame(frame_, this, isHighlighted);
}

int32_t TStaticGrid::CatalogueCount() const { return painter_ ? painter_->GetChoiceCount() : 0; }

bool TStaticGrid::ValidPosition(int32_t p) const { return painter_ && p >= 0 && p < CatalogueCount(); }

// Goes from ID to server index to list position and gives -1 if either step fails. The list index
// must carry kChoiceRefFlag; masking with kNoItemRef then removes the flag and leaves the plain
// position.
int32_t TStaticGrid::PositionOfValue(int32_t id) const {
  if (!painter_) return -1;
  const int32_t index = painter_->IndexOfServerID(id, false);
  if (index < 0 || index == kNoItemRef) return -1;
  const int32_t r = painter_->ServerToListIndex(index | kChoiceRefFlag);
  if (r < 0 || (r & kChoiceRefFlag) == 0 || (r & kNoItemRef) == kNoItemRef) return -1;
  return r & kNoItemRef;
}

void TStaticGrid::RefreshFromPainter() {
  if (!painter_) return;
  painter_->CheckServerChanged();
  const int32_t changes = painter_->GetChoiceChangeCount();
  // With an unchanged count the method stops here, which keeps the user's selection and scroll
  // position.
  if (changes == seenChanges_) return;
  seenChanges_ = changes;
  SetItemCount(CatalogueCount());
  SelectPosition(0);
  update();
}

int32_t TStaticGrid::VisibleRows() const { return std::max(0, height() / cellHeight_); }

// SetItemCount goes back to the top row, so the selection is set again afterwards to scroll it
// into view under the new column count.
void TStaticGrid::FitColumns() {
  if (!painter_ || updating_ > 0) return;
  const int32_t edge = 0;
  columns_ = FitGridColumns(width(), scrollBar_->sizeHint().width(), edge, cellWidth_, GridLineWidth);
  SetItemCount(CatalogueCount());
  SelectPosition(selection_);
}

void TStaticGrid::SetItemCount(int32_t n) {
  ++updating_;
  topRow_ = 0;
  rows_ = GridRowCount(n, columns_);
  const TGridScrollRange range = GridScrollRange(rows_, VisibleRows());
  // The blocked signals keep these writes from reaching ScrollBarMoved while the layout is being
  // set.
  QSignalBlocker block(scrollBar_);
  scrollBar_->setRange(0, range.Max - range.Page);
  scrollBar_->setPageStep(range.Page);
  scrollBar_->setValue(0);
  --updating_;
}

void TStaticGrid::ScrollTo(int32_t topRow) {
  const int32_t last = std::max(0, rows_ - VisibleRows());
  topRow_ = std::clamp(topRow, 0, last);
  QSignalBlocker block(scrollBar_);
  // The bar has its own scale, so the row is converted in proportion. With a maximum of 10 and a
  // last top row of 14, row 5 gives 3, which would convert back to row 4; the blocked signal keeps
  // topRow_ at 5.
  scrollBar_->setValue(last == 0 ? 0 : scrollBar_->maximum() * topRow_ / last);
  update();
}

void TStaticGrid::ScrollBarMoved(int32_t value) {
  const int32_t last = std::max(0, rows_ - VisibleRows());
  const int32_t max = std::max(1, scrollBar_->maximum());
  // Adding half of max rounds to the nearest row: value 5 of 10 with a last top row of 14 gives 75
  // / 10, so row 7.
  topRow_ = std::clamp((value * last + max / 2) / max, 0, last);
  update();
}

// Scrolls no further than needed. With 5 columns, 3 visible rows and top row 0, position 17 is in
// row 3, so the top row becomes 1 and rows 1 to 3 show. At least one row counts as visible even in
// a very low control.
void TStaticGrid::EnsureVisible(int32_t p) {
  if (p < 0) return;
  const int32_t row = p / columns_;
  if (row < topRow_) ScrollTo(row);
  else if (row >= topRow_ + std::max(1, VisibleRows())) ScrollTo(row - std::max(1, VisibleRows()) + 1);
}

void TStaticGrid::SelectPosition(int32_t p) {
  // A position outside the catalogue becomes -1, which clears the selection and the hint and does
  // not scroll.
  selection_ = ValidPosition(p) ? p : -1;
  EnsureVisible(selection_);
  setToolTip(selection_ < 0 ? QString() : QString::fromStdString(painter_->GetItemHint(selection_ | kChoiceRefFlag)));
  update();
}

int32_t TStaticGrid::PositionAt(QPoint p) const {
  if (!painter_ || p.x() < 0 || p.y() < 0) return -1;
  // The line after a cell counts as part of it: with cells 80 wide and lines of 1, x = 80 is still
  // column 0 and x = 81 is column 1.
  const int32_t column = p.x() / (cellWidth_ + GridLineWidth);
  if (column >= columns_) return -1;
  const int32_t row = topRow_ + p.y() / (cellHeight_ + GridLineWidth);
  const int32_t pos = column + row * columns_;
  return ValidPosition(pos) ? pos : -1;
}

void TStaticGrid::SubmitPosition(int32_t p) {
  if (!OnSubmitData || !painter_ || !ValidPosition(p)) return;
  // The painter names items by server index, so the position is converted before its ID is read.
  const int32_t ref = painter_->ListToServerIndex(p | kChoiceRefFlag);
  SubmitControlCmd(OnSubmitData, GetCtrlInfo(), std::make_unique<TDataInt>(PropertyID, painter_->GetItemID(ref)),
                   ctDynList);
}

void TStaticGrid::paintEvent(QPaintEvent*) {
  if (!painter_) return;
  QPainter canvas(this);
  const bool focused = hasFocus();
  for (int32_t row = topRow_; row < rows_; ++row) {
    const int32_t top = (row - topRow_) * (cellHeight_ + GridLineWidth);
    if (top >= height()) break;
    for (int32_t column = 0; column < columns_; ++column) {
      const int32_t p = column + row * columns_;
      if (!ValidPosition(p)) break;
      const int32_t left = column * (cellWidth_ + GridLineWidth);
      const bool isSelected = p == selection_;
      // The selection shows only while the grid has the focus or the mouse is over it; the mark of
      // the current item does not depend on either.
      const bool selected = isSelected && (focused || hover_);
      const bool pressed = isSelected && focused && pressed_;
      // The painter draws by list position and names items by server index.
      const bool current = painter_->GetItemID(painter_->ListToServerIndex(p | kChoiceRefFlag)) == current_;
      painter_->DrawItem(p | kChoiceRefFlag, canvas, TRect{left, top, left + cellWidth_, top + cellHeight_},
                         selected, pressed, current);
    }
  }
}

void TStaticGrid::resizeEvent(QResizeEvent*) {
  const int32_t w = scrollBar_->sizeHint().width();
  scrollBar_->setGeometry(width() - w, 0, w, height());
  FitColumns();
}

void TStaticGrid::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  update();
}

void TStaticGrid::mouseReleaseEvent(QMouseEvent* event) {
  pressed_ = false;
  update();
  if (event->button() != Qt::LeftButton) return;
  const int32_t p = PositionAt(event->position().toPoint());
  if (p < 0) return;
  // The pick is made on release, at the cell under the mouse at that moment. Releasing outside the
  // cells submits nothing.
  SelectPosition(p);
  SubmitPosition(p);
}

void TStaticGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (PositionAt(event->position().toPoint()) >= 0 && OnDoubleClick) OnDoubleClick();
}

void TStaticGrid::mouseMoveEvent(QMouseEvent* event) {
  const int32_t p = PositionAt(event->position().toPoint());
  if (p < 0) {
    QToolTip::hideText();
    setToolTip(QString());
    return;
  }
  // The selection follows the mouse. The check avoids setting the hint and repainting for each
  // move within one cell.
  if (p != selection_) SelectPosition(p);
}

void TStaticGrid::wheelEvent(QWheelEvent* event) {
  if (event->angleDelta().y() < 0) {
    if (topRow_ + VisibleRows() < rows_) ScrollTo(topRow_ + 1);
  } else if (topRow_ > 0) {
    ScrollTo(topRow_ - 1);
  }
  event->accept();
}

void TStaticGrid::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selection_ >= 0)
    SubmitPosition(selection_);
  QWidget::keyPressEvent(event);
}

void TStaticGrid::showEvent(QShowEvent*) {
  // The catalogue may have another size by now, so rows and scroll range are worked out again and
  // the view starts at the top.
  if (painter_) SetItemCount(CatalogueCount());
}

void TStaticGrid::hideEvent(QHideEvent*) {
  if (painter_) SetItemCount(CatalogueCount());
}

void TStaticGrid::enterEvent(QEnterEvent*) {
  hover_ = true;
  update();
}

void TStaticGrid::leaveEvent(QEvent*) {
  hover_ = false;
  update();
}

void TStaticGrid::focusInEvent(QFocusEvent*) {
  // Keyboard use starts from the current item, or from the first one if the current ID is not in
  // the catalogue.
  const int32_t p = PositionOfValue(current_);
  SelectPosition(p >= 0 ? p : 0);
}

}  // namespace zn
