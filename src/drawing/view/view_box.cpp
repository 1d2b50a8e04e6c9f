/*
 * Translates a widget's paint and pointer events for the view window it owns. ScreenChanged
 * collects areas whose pixels are already up to date, and paintEvent subtracts them from its own
 * region to find what the window must paint before the pixels are shown. Pointer events become
 * button, shift state and client position, then records for the input delegates. The zone found at
 * a press is kept for the moves and the release that follow.
 */
#include "drawing/view/view_box.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "drawing/qt_bridge.h"

namespace zn {

namespace {

constexpr TShiftState kButtonBits = ShiftBit(ssLeft) | ShiftBit(ssRight) | ShiftBit(ssMiddle);

// QRect::right() is left + width - 1, while TRect's right edge is exclusive: left 10 and width 5
// must give 15, not 14.
TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

std::optional<TMouseButton> ButtonFromQt(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return mbLeft;
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      return std::nullopt;
  }
}

TPoint EventPos(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

}  // namespace

TShiftState ShiftFromQt(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons) {
  TShiftState shift = 0;
  if (keys & Qt::ShiftModifier) shift |= ShiftBit(ssShift);
  if (keys & Qt::AltModifier) shift |= ShiftBit(ssAlt);
  if (keys & Qt::ControlModifier) shift |= ShiftBit(ssCtrl);
  if (buttons & Qt::LeftButton) shift |= ShiftBit(ssLeft);
  if (buttons & Qt::RightButton) shift |= ShiftBit(ssRight);
  if (buttons & Qt::MiddleButton) shift |= ShiftBit(ssMiddle);
  return shift;
}

TShiftState CurrentShiftState() {
  return ShiftFromQt(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

TShiftState ShiftWithButton(TShiftState shift, TMouseButton button) {
  // Indexed by TMouseButton, so the order must match that enum.
  static constexpr TShiftStateBit kBits[] = {ssLeft, ssRight, ssMiddle};
  // Qt's buttons() no longer holds the button on its release, so its bit is put in here; releasing
  // right while left is held gives ssRight alone.
  return static_cast<TShiftState>((shift & ~kButtonBits) | ShiftBit(kBits[button]));
}

TViewBox::TViewBox(TBackgroundPainter& painter, QWidget* parent, const IPerfCounter& clock)
    : QWidget(parent), Window(std::make_unique<TViewWindow>(painter, clock)) {
  // Moves arrive without a button too, as the edit modes follow the pointer.
  setMouseTracking(true);
  // A click gives the view the keys, which the keyboard bridge hands to
  // the edit mode.
  setFocusPolicy(Qt::ClickFocus);
  // Qt no longer clears the background first, so Paint must cover the whole clip, with a plain
  // fill when the window shows nothing.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Window->SetViewBox(this);
  Window->SetSize(Window->ClientRect());
  Window->Resize();
}

// Members die in reverse order, so changed_ and painting_ would go before Window; resetting it
// here keeps them alive for any ScreenChanged during its teardown.
TViewBox::~TViewBox() { Window.reset(); }

void TViewBox::ScreenChanged(const TRect& r) {
  const QRect area = ToQRect(r);
  // The paint under way shows it anyway.
  if (!painting_.isEmpty() && (QRegion(area) - painting_).isEmpty()) return;
  // Without this record paintEvent would take the area for lost and have it painted again.
  changed_ += area;
  update(area);
}

void TViewBox::paintEvent(QPaintEvent* event) {
  // Must precede the subtraction below, which would otherwise make the whole event count as lost.
  // With an event over x 0 to 100 and changes over 0 to 40, only 40 to 100 is painted afresh.
  const QRegion lost = event->region() - changed_;
  changed_ -= event->region();
  // Set before Window->Paint, so that a ScreenChanged inside this region returns early instead of
  // scheduling another paint.
  painting_ = event->region();
  for (const QRect& r : lost) Window->Paint(FromQRect(r));
  QPainter painter(this);
  Paint(painter, FromQRect(event->rect()));
  painting_ = QRegion();
}

void TViewBox::Paint(QPainter& painter, const TRect& clip) {
  if (!Window->ShowScreen(painter, clip)) painter.fillRect(ToQRect(clip), palette().window());
}

void TViewBox::resizeEvent(QResizeEvent*) { Window->Resize(); }

// P is set even when the result is false; newCenter is written only with true.
bool TViewBox::GetAutoScroll(TPoint2D& p, TPoint2D& newCenter) const {
  const QPoint client = mapFromGlobal(QCursor::pos());
  p = Window->PixelToDoc(static_cast<float>(client.x()), static_cast<float>(client.y()));
  const TPoint2D v = Window->GetAutoScrollVector(p);
  if (PtIsZero(v)) return false;
  newCenter = VecAdd(Window->GetCenter(), v);
  return true;
}

void TViewBox::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (FocusEdit && FocusEdit->isVisible()) FocusEdit->setFocus();
  if (!OnMouseDownInput) return;
  Captured = true;
  CapturedZoneID = Window->ZoneIDAt(x, y);
  const TMouseData data = Window->MakeMouseData(CapturedZoneID, x, y, meMouseDown, ShiftWithButton(shift, button));
  OnMouseDownInput(data, this);
}

void TViewBox::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  if (!OnMouseMoveInput) return;
  // A drag stays with the zone it began in, even when the pointer leaves it.
  const int32_t zone = Captured ? CapturedZoneID : Window->ZoneIDAt(x, y);
  OnMouseMoveInput(Window->MakeMouseData(zone, x, y, meMouseMove, shift), this);
}

void TViewBox::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (!OnMouseUpInput) return;
  const TMouseData data = Window->MakeMouseData(CapturedZoneID, x, y, meMouseUp, ShiftWithButton(shift, button));
  // The capture ends before the handler runs, so a move arriving from within it looks up its zone
  // anew.
  CapturedZoneID = 0;
  Captured = false;
  OnMouseUpInput(data, this);
}

void TViewBox::Press(QMouseEvent* event, TShiftState extra) {
  const std::optional<TMouseButton> button = ButtonFromQt(event->button());
  if (!button) return;
  const TPoint p = EventPos(event);
  MouseDown(*button, ShiftFromQt(event->modifiers(), event->buttons()) | extra, p.X, p.Y);
}

void TViewBox::mousePressEvent(QMouseEvent* event) { Press(event, 0); }

// Qt sends this in place of the second press, so it must also go down the MouseDown road.
void TViewBox::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, ShiftBit(ssDouble)); }

void TViewBox::mouseMoveEvent(QMouseEvent* event) {
  const TPoint p = EventPos(event);
  MouseMove(ShiftFromQt(event->modifiers(), event->buttons()), p.X, p.Y);
}

void TViewBox::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<TMouseButton> button = ButtonFromQt(event->button());
  if (!button) return;
  const TPoint p = EventPos(event);
  MouseUp(*button, ShiftFromQt(event->modifiers(), event->buttons()), p.X, p.Y);
}

void TViewBox::enterEvent(QEnterEvent*) {
  MouseInside = true;
  if (OnEnter) OnEnter(this);
}

void TViewBox::leaveEvent(QEvent*) {
  MouseInside = false;
  if (OnExit) OnExit(this);
}

}  // namespace zn
