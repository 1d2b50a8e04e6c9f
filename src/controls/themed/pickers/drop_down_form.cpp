/*
 * Places, shows and closes a pop-up window and lets its borders be dragged. DropDownFor works out
 * a position and passes it to Popup, which runs DoDropDown, marks the window open and shows it.
 * Whatever hides the window, hideEvent leads to Finish, where open_ makes the closing work run
 * once per opening: focus goes back, deletion is queued if asked for, then DoCloseUp runs. The
 * mouse handlers share sizing_, set on press and cleared on release.
 */
#include "controls/themed/pickers/drop_down_form.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include "foundation/assertion.h"

namespace zn {

TfmDropDown::TfmDropDown() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  setMouseTracking(true);
  resize(151, 99);
}

TfmDropDown::~TfmDropDown() = default;

QPoint TfmDropDown::DropDownPosition(const QRect& controlRect, const QRect& screen, const QSize& size) {
  // A control partly off the screen is placed by its visible part; one wholly outside keeps its
  // own rectangle.
  const QRect shown = controlRect.intersected(screen);
  const QRect r = shown.isEmpty() ? controlRect : shown;
  // Exclusive bottom and right edges, as the platform counts rectangles.
  const int32_t bottom = r.y() + r.height();
  const int32_t screenRight = screen.x() + screen.width();
  const int32_t screenBottom = screen.y() + screen.height();
  const int32_t x = r.x() + size.width() < screenRight ? r.x() : screenRight - size.width();
  // An exact fit counts as no room. With the control's bottom at 720, a height of 99 and a screen
  // ending at 768, 819 is too far, so the window ends at the control's top edge instead.
  const int32_t y = bottom + size.height() < screenBottom ? bottom : r.y() - size.height();
  return {std::max(x, screen.x()), std::max(y, screen.y())};
}

TDropDownGrip TfmDropDown::GripAt(const QPoint& p, const QSize& size, int32_t grip) {
  const int32_t fromRight = size.width() - p.x();
  const int32_t fromBottom = size.height() - p.y();
  if (fromRight <= 2 * grip && fromBottom <= 2 * grip) return dgBottomRight;
  if (fromBottom <= grip) return dgBottom;
  if (fromRight <= grip) return dgRight;
  return dgNone;
}

void TfmDropDown::DropDownFor(QWidget* control) {
  ZN_ASSERT_MSG(control != nullptr, "DropDownForm must have a parent form.");
  const QRect r(control->mapToGlobal(QPoint(0, 0)), control->size());
  QScreen* screen = QGuiApplication::screenAt(r.center());
  if (!screen) screen = control->screen();
  const QPoint at = DropDownPosition(r, screen ? screen->availableGeometry() : r, size());
  Popup(control, at.x(), at.y());
}

void TfmDropDown::Popup(QWidget* control, int32_t x, int32_t y) {
  if (!CanDropDown()) {
    if (FreeOnClose) deleteLater();
    return;
  }
  ZN_ASSERT_MSG(control != nullptr, "DropDownForm must have a parent form.");
  control_ = control;
  previousFocus_ = QApplication::focusWidget();
  // Runs before the window is visible. DropDownFor has already used size() by now, so a resize
  // made here does not change the position.
  DoDropDown();
  open_ = true;
  move(x, y);
  show();
  activateWindow();
  setFocus(Qt::PopupFocusReason);
}

void TfmDropDown::CloseUp() {
  if (open_) close();
}

void TfmDropDown::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Finish();
}

void TfmDropDown::Finish() {
  if (!std::exchange(open_, false)) return;
  if (control_ && control_->isEnabled() && control_->focusPolicy() != Qt::NoFocus)
    control_->setFocus(Qt::PopupFocusReason);
  else if (previousFocus_)
    previousFocus_->setFocus(Qt::PopupFocusReason);
  control_ = nullptr;
  // deleteLater only queues the deletion, so the object still exists while DoCloseUp runs.
  if (FreeOnClose) deleteLater();
  DoCloseUp();
}

void TfmDropDown::DoDropDown() {
  if (OnDropDown) OnDropDown();
}

void TfmDropDown::DoCloseUp() {
  if (OnCloseUp) OnCloseUp();
}

void TfmDropDown::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  sizing_ = Sizeable && event->button() == Qt::LeftButton ? GripAt(p, size(), GripSize()) : dgNone;
  if (sizing_ == dgNone) return QWidget::mousePressEvent(event);
  sizingFrom_ = event->globalPosition().toPoint();
  sizingSize_ = size();
}

void TfmDropDown::mouseMoveEvent(QMouseEvent* event) {
  if (sizing_ == dgNone) {
    const TDropDownGrip grip = Sizeable ? GripAt(event->position().toPoint(), size(), GripSize()) : dgNone;
    // Indexed by the TDropDownGrip value, so the order must match that enum.
    static constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::SizeVerCursor, Qt::SizeHorCursor,
                                                  Qt::SizeFDiagCursor};
    setCursor(kShapes[grip]);
    return QWidget::mouseMoveEvent(event);
  }
  // Measured from the press point in screen coordinates and applied to the size at the press, so
  // successive moves do not add up.
  const QPoint delta = event->globalPosition().toPoint() - sizingFrom_;
  QSize sized = sizingSize_;
  if (sizing_ != dgBottom) sized.setWidth(std::max(20, sized.width() + delta.x()));
  if (sizing_ != dgRight) sized.setHeight(std::max(20, sized.height() + delta.y()));
  resize(sized);
}

void TfmDropDown::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(sizing_, dgNone) == dgNone) QWidget::mouseReleaseEvent(event);
}

}  // namespace zn
