/*
 * Sizes and paints a tool button with an optional flyout mark and reports its mouse events to a
 * slot manager. The base button handles each event first, then the handler, if there is one, is
 * told. IsExternal selects the layout throughout: a drop-down strip at the right edge with the
 * popup below, or else a corner mark with the popup beside the button.
 */
#include "framework/flyouts/flyout_btn.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "controls/core/button_metrics.h"
#include "controls/core/gui_server.h"
#include "framework/flyouts/flyout_slot_man.h"

namespace zn {

TBaseFlyoutBtn::TBaseFlyoutBtn(const TControlServices& services, THotButtonStyle style, int32_t iconSize,
                               TBaseFlyoutSlotMan* handler)
    : ThotButton(services), Style(style), IconSize(iconSize), handler_(handler), live_(services.Counter) {
  setVisible(false);
}

void TBaseFlyoutBtn::SetShowFlyoutMark(bool value) {
  if (ShowFlyoutMark == value) return;
  ShowFlyoutMark = value;
  update();
}

void TBaseFlyoutBtn::SetOpen(bool value) {
  isOpen_ = value;
  update();
}

TRef<IFlyoutCloseNotify> TBaseFlyoutBtn::GetCloseNotify() {
  // Made on first use and then reused, so repeated calls return the same object, bound to this
  // button's Closed.
  if (!closeNotify_)
    closeNotify_ = MakeRef<TFlyoutCloseNotify>(TFlyoutCloseNotify::THandler::Bind<&TBaseFlyoutBtn::Closed>(this));
  return closeNotify_;
}

bool TBaseFlyoutBtn::HitTestFlyoutPart(int32_t x, int32_t y) {
  const TRect client{0, 0, width(), height()};
  // The right and bottom edges are exclusive: in a button 100 wide, x = 99 is the last column that
  // hits.
  if (IsExternal) return x >= client.Right - kDropDownPartWidth && x < client.Right && y >= 0 && y < client.Bottom;
  return TGUI_Server::HitTestCornerMark(x, y, client);
}

void TBaseFlyoutBtn::ReleasePress() {
  CancelPress();
  SetPressedLook(false);
  // Only a grab held by this button is released; another widget's grab stays.
  if (QWidget::mouseGrabber() == this) releaseMouse();
}

TRect TBaseFlyoutBtn::GetPopupRect(int32_t w, int32_t h) {
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  const QRect button(topLeft, size());
  const QScreen* screen = QGuiApplication::screenAt(button.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Without any screen the button's own rectangle stands in for the monitor.
  const QRect monitor = screen ? screen->geometry() : button;
  // Clipping aligns the popup with the visible part of a button that is partly off the screen.
  const QRect r = button.intersected(monitor);
  // Right and bottom edges exclusive, as the windowing layer counts them.
  const int32_t rRight = r.x() + r.width(), rBottom = r.y() + r.height();
  const int32_t mRight = monitor.x() + monitor.width(), mBottom = monitor.y() + monitor.height();
  int32_t left, top;
  if (IsExternal) {
    // On a monitor spanning 0 to 1920, a button at x = 1800 with a popup 300 wide gives 2100, so
    // the popup moves left to 1620. If the space below is too small it opens above the button.
    left = r.x() + w < mRight ? r.x() : std::max<int32_t>(monitor.x(), mRight - w);
    top = rBottom + h < mBottom ? rBottom : std::max<int32_t>(monitor.y(), r.y() - h);
  } else {
    // With the same numbers and a button 100 wide, the right side would need 1900 + 300, so the
    // popup flips to the left and starts at 1500.
    left = rRight + w < mRight ? rRight : std::max<int32_t>(monitor.x(), r.x() - w);
    const int32_t t = r.y() + kPopupTopOffset;
    top = t + h < mBottom ? t : std::max<int32_t>(monitor.y(), t - h);
  }
  return TRect{left, top, left + w, top + h};
}

bool TBaseFlyoutBtn::UpdateMetrics() {
  // A caption of one space counts as none and adds no width.
  const QString caption = Caption() == QStringLiteral(" ") ? QString() : Caption();
  const int32_t captionWidth =
      caption.isEmpty() ? 0 : QFontMetrics(TGUI_Server::ThemeFont()).horizontalAdvance(caption);
  TButtonMetrics metrics = GetButtonMetrics(captionWidth, IconSize, Style);
  // Fallback when no usable metrics come back: a square 8 larger than the icon, such as 32 for an
  // icon of 24.
  if (metrics.Width <= 0 || metrics.Height <= 0) metrics.Width = metrics.Height = IconSize + 8;
  if (IsExternal && !caption.isEmpty()) metrics.Width += kDropDownPartWidth + 1;
  SetMargin(metrics.Margin);
  SetGap(metrics.Gap);
  // Margin and gap are already applied here, so they take effect even when the size stays the
  // same; true reports a changed size only.
  if (metrics.Width == width() && metrics.Height == height()) return false;
  resize(metrics.Width, metrics.Height);
  return true;
}

void TBaseFlyoutBtn::PaintState(QPainter& canvas, bool down, bool hot, bool pressed, bool enabled) {
  // An open flyout keeps the button looking pressed after the mouse is released.
  ThotButton::PaintState(canvas, down, hot, pressed || isOpen_, enabled);
  if (!ShowFlyoutMark) return;
  const TRect client{0, 0, width(), height()};
  const int32_t flags = StateWord(down, false, pressed || isOpen_, enabled);
  if (IsExternal)
    TGUI_Server::DrawSplitMark(canvas, client, flags);
  else
    TGUI_Server::DrawCornerMark(canvas, client, flags);
}

void TBaseFlyoutBtn::mousePressEvent(QMouseEvent* event) {
  ThotButton::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (handler_) handler_->ButtonMouseDown(this, event->button(), at.x(), at.y());
}

void TBaseFlyoutBtn::mouseReleaseEvent(QMouseEvent* event) {
  const TRef<IFlyoutBtn> keep(this);  // a click may free the tool's control
  ThotButton::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  if (handler_) handler_->ButtonMouseUp(this, event->button(), at.x(), at.y());
}

void TBaseFlyoutBtn::enterEvent(QEnterEvent* event) {
  ThotButton::enterEvent(event);
  // An external button with a positive ChildID does not report the pointer entering it.
  if (handler_ && !(IsExternal && ChildID > 0)) handler_->ButtonEnter(this);
}

}  // namespace zn
