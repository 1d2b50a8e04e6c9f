/*
 * Turns mouse drags on a thin bar into a new size for the sibling widget beside it. A press looks
 * the sibling up and fixes the upper limit, a move recomputes size and line offset through
 * ComputeSplit and passes the size to DoCanResize, and the release applies the last accepted size.
 * A drag is running exactly while control_ is set, so moves, releases and Escape leave the layout
 * alone without it.
 */
#include "framework/panels/splitter_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace zn {
namespace {

constexpr char kSplitAlignProperty[] = "znSplitAlign";

// The sibling's alignment mark, or -1 without one.
int SplitAlignOf(const QWidget* widget) {
  const QVariant value = widget->property(kSplitAlignProperty);
  return value.isValid() ? value.toInt() : -1;
}

}  // namespace

void SetSplitAlign(QWidget* widget, TSplitAlign align) { widget->setProperty(kSplitAlignProperty, int(align)); }

// Qt removes a dynamic property that is set to an invalid QVariant, so SplitAlignOf gives -1
// again, which equals no TSplitAlign value.
void ClearSplitAlign(QWidget* widget) { widget->setProperty(kSplitAlignProperty, QVariant()); }

TBWSplitter::TBWSplitter(QWidget* parent, TSplitAlign align) : QWidget(parent), align_(align) {
  SetAlign(align);
  resize(3, 3);
  setFocusPolicy(Qt::ClickFocus);
}

TBWSplitter::~TBWSplitter() = default;

void TBWSplitter::SetAlign(TSplitAlign align) {
  align_ = align;
  // The bar marks itself as well, so LargestSize counts its thickness as space already taken.
  SetSplitAlign(this, align);
  setCursor(Vertical() ? Qt::SplitVCursor : Qt::SplitHCursor);
}

QWidget* TBWSplitter::FindControl() const {
  QWidget* parent = parentWidget();
  if (!parent) return nullptr;
  // The probe is the pixel just outside the bar on the controlled side; the sibling whose
  // rectangle covers it is the candidate.
  QPoint probe;
  switch (align_) {
    case saTop: probe = {x(), y() - 1}; break;
    case saBottom: probe = {x(), y() + height()}; break;
    case saLeft: probe = {x() - 1, y()}; break;
    case saRight: probe = {x() + width(), y()}; break;
  }
  const bool before = align_ == saTop || align_ == saLeft;
  QWidget* found = nullptr;
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget == this || widget->isWindow() || widget->isHidden() || !widget->isEnabled()) continue;
    QRect r = widget->geometry();
    // A collapsed control still answers on the bar's side.
    if (r.width() == 0) r.adjust(before ? -1 : 0, 0, before ? 0 : 1, 0);
    if (r.height() == 0) r.adjust(0, before ? -1 : 0, 0, before ? 0 : 1);
    if (!r.contains(probe)) continue;
    if (Vertical() ? widget->width() != width() : widget->height() != height()) continue;
    // A collapsed control wins at once over other matches. With one bar on rows 124 to 127 and a
    // zero-height pane at 128, the next bar, also at 128, probes row 127: both the first bar and
    // the stretched pane cover it, and the pane is the one to reopen.
    if (Extent(widget) == 0) return widget;
    found = widget;
  }
  return found;
}

// Sums the visible siblings marked for this axis, including the bar and the marked control itself.
// Needs a parent and a set control_, which mousePressEvent ensures.
int32_t TBWSplitter::LargestSize() const {
  const QWidget* parent = parentWidget();
  int32_t others = 0;
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isHidden()) continue;
    const int align = SplitAlignOf(widget);
    const bool onAxis = Vertical() ? (align == saTop || align == saBottom) : (align == saLeft || align == saRight);
    if (onAxis) others += Extent(widget);
  }
  return LargestSplitSize(Extent(parent), MinSize, others, Extent(control_));
}

void TBWSplitter::CalcSplit(const QPoint& at) {
  // The pointer position is relative to the bar and the size starts from the control's present
  // extent. When a live update moves bar and control together, the next move therefore measures
  // only the distance still left.
  const int32_t delta = Vertical() ? at.y() - down_.y() : at.x() - down_.x();
  const TSplitDrag drag = ComputeSplit(align_, Extent(control_), delta, MinSize, maxSize_);
  newSize_ = drag.NewSize;
  split_ = drag.Split;
}

bool TBWSplitter::DoCanResize(int32_t& newSize) {
  if (OnCanResize && !OnCanResize(newSize)) return false;
  // Snapping comes last, so a size changed by OnCanResize can still collapse the control; it is
  // not clamped again.
  newSize = SnapSplitSize(newSize, MinSize, AutoSnap);
  return true;
}

void TBWSplitter::UpdateControlSize(int32_t newSize) {
  if (control_) {
    QRect r = control_->geometry();
    switch (align_) {
      case saTop: r.setHeight(newSize); break;
      // The far edge stays put: a control on rows 100 to 199 given 60 pixels gets top 199 + 1 - 60
      // = 140. QRect's bottom is the last row inside, hence the 1.
      case saBottom: r.setTop(r.bottom() + 1 - newSize); break;
      case saLeft: r.setWidth(newSize); break;
      case saRight: r.setLeft(r.right() + 1 - newSize); break;
    }
    control_->setGeometry(r);
  }
  if (OnMoved) OnMoved();
}

void TBWSplitter::ShowLine(bool show) {
  if (!show) {
    if (line_) line_->hide();
    return;
  }
  // The line is a child of the parent because a child of the bar would be clipped to the bar. It
  // is created once and then reused.
  if (!line_) line_ = new QRubberBand(QRubberBand::Line, parentWidget());
  line_->setGeometry(geometry().translated(Vertical() ? QPoint(0, split_) : QPoint(split_, 0)));
  line_->show();
  line_->raise();
}

void TBWSplitter::StopSizing() {
  ShowLine(false);
  control_ = nullptr;
  if (OnMoved) OnMoved();
}

void TBWSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  control_ = FindControl();
  down_ = event->position().toPoint();
  if (!control_) return;
  maxSize_ = LargestSize();
  // A zero movement fills newSize_ and split_, so a release without any move has values to work
  // with.
  CalcSplit(down_);
  // Escape reaches keyPressEvent only while the bar has the focus.
  setFocus();
  if (DrawsLine()) ShowLine(true);
}

void TBWSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !control_) return;
  const int32_t oldSize = newSize_, oldSplit = split_;
  CalcSplit(event->position().toPoint());
  int32_t size = newSize_;
  if (!DoCanResize(size)) {
    // A refused size must leave no trace, since the release applies newSize_ as it stands.
    newSize_ = oldSize;
    split_ = oldSplit;
    return;
  }
  newSize_ = size;
  if (ResizeStyle == rsUpdate) UpdateControlSize(newSize_);
  if (DrawsLine()) ShowLine(true);
}

void TBWSplitter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !control_) return;
  ShowLine(false);
  UpdateControlSize(newSize_);
  // OnMoved has already run in UpdateControlSize and runs again here, so a handler must bear being
  // called twice.
  StopSizing();
}

void TBWSplitter::keyPressEvent(QKeyEvent* event) {
  if (control_ && event->key() == Qt::Key_Escape) {
    StopSizing();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TBWSplitter::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  if (OnPaint) {
    OnPaint(canvas, rect());
    return;
  }
  canvas.fillRect(rect(), palette().button());
  if (!Beveled) return;
  // On a horizontal bar 4 pixels high this spans rows 1 and 2: the light line goes on row 1, the
  // dark one on row 2.
  const QRect edge = Vertical() ? rect().adjusted(0, 1, -1, -1) : rect().adjusted(1, 0, -1, -1);
  canvas.setPen(palette().light().color());
  canvas.drawLine(edge.topLeft(), Vertical() ? edge.topRight() : edge.bottomLeft());
  canvas.setPen(palette().dark().color());
  canvas.drawLine(Vertical() ? edge.bottomLeft() : edge.topRight(), edge.bottomRight());
}

}  // namespace zn
