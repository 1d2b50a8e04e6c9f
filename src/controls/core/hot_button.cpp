/*
 * Turns mouse events, shortcuts and timer checks into a few flags and paints the button from them.
 * hot_ follows the pointer, tracking_ lasts from an accepted press until release or CancelPress,
 * and down_ is the lasting state the owner sets. paintEvent hands them to PaintState, which calls
 * the owner's drawing events or draws the icon itself. Painting a hot button arms the hover check,
 * which goes on until the pointer is gone. Clicks by mouse and by shortcut both pass through
 * Click.
 */
#include "controls/core/hot_button.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include "controls/core/image_list.h"

namespace zn {

ThotButton::ThotButton(const TControlServices& services, QWidget* parent) : QWidget(parent), services_(services) {
  setAttribute(Qt::WA_Hover, false);
  setAttribute(Qt::WA_NoSystemBackground, transparent_);
  // Without tracking, Qt reports moves only while a mouse button is held, and mouseMoveEvent could
  // not notice a pointer already over the button.
  setMouseTracking(true);
  resize(23, 22);
}

// The timer's handler is bound to this object, so the timer goes before any other member.
ThotButton::~ThotButton() { hoverTimer_.reset(); }

int32_t ThotButton::_Release() {
  // The count is copied first, because the member is gone once the button has deleted itself.
  const int32_t count = --refCount_;
  if (count < 1) delete this;
  return count;
}

// With a count of 1 the button is freed here. With 2 the count becomes 1 and the remaining
// holder's _Release frees it later.
void ThotButton::Drop() {
  if (refCount_ <= 1 || QCoreApplication::closingDown()) {
    delete this;
    return;
  }
  --refCount_;
  dropped_ = true;
}

void ThotButton::SetCaption(const QString& value) {
  if (caption_ != value) {
    releaseShortcut(0);
    caption_ = value;
    // A caption of "&Open" yields Alt+O; the grabbed key arrives in event() as a Shortcut event.
    const QKeySequence accelerator = QKeySequence::mnemonic(caption_);
    if (!accelerator.isEmpty()) grabShortcut(accelerator);
  }
  update();
}

void ThotButton::SetDown(bool value) {
  if (value == down_) return;
  down_ = value;
  if (value) {
    if (buttonState_ == bsUp) update();
    buttonState_ = bsExclusive;
  } else {
    buttonState_ = bsUp;
    repaint();
  }
}

void ThotButton::SetFlat(bool value) {
  if (value == flat_) return;
  flat_ = value;
  update();
}

void ThotButton::SetTransparent(bool value) {
  transparent_ = value;
  setAttribute(Qt::WA_NoSystemBackground, value);
  setAutoFillBackground(!value);
  update();
}

void ThotButton::SetLayout(THotButtonLayout value) {
  if (value == layout_) return;
  layout_ = value;
  update();
}

void ThotButton::SetSpacing(int32_t value) {
  if (value == spacing_) return;
  spacing_ = value;
  update();
}

void ThotButton::SetMargin(int32_t value) {
  if (value == margin_ || value < -1) return;
  margin_ = value;
  update();
}

void ThotButton::SetIconIndex(int32_t value) {
  if (value == iconIndex_) return;
  iconIndex_ = value;
  update();
}

void ThotButton::SetHotIconIndex(int32_t value) {
  if (value == hotIconIndex_) return;
  hotIconIndex_ = value;
  update();
}

void ThotButton::SetHighlighted(bool value) {
  if (value == highlighted_) return;
  highlighted_ = value;
  update();
  UpdateParentNow();
}

void ThotButton::SetPressedLook(bool value) {
  pressedLook_ = value;
  update();
}

// The request flag is what mousePressEvent looks at once OnMouseDown returns; the second part ends
// a press that is already being tracked.
void ThotButton::CancelPress() {
  cancelRequested_ = true;
  if (tracking_) {
    tracking_ = false;
    update();
  }
}

void ThotButton::UpdateParentNow() {
  QWidget* parent = parentWidget();
  if (parent && parent->isVisible()) parent->repaint();
}

// Only shows a press and does not call Click, so OnClick is not raised. The looks are repainted at
// once through the parent, as a queued update might not appear before the wait or the sound. The
// button must stay alive throughout, since it is used again after each wait.
void ThotButton::SimulateClick(ThotButton* button) {
  if (!button) return;
  const TControlServices& services = button->services_;
  services.Wait(50);
  button->SetPressedLook(true);
  button->UpdateParentNow();
  services.Play(gsClick, false);
  services.Wait(100);
  button->SetPressedLook(false);
  button->UpdateParentNow();
  services.Wait(100);
}

int32_t ThotButton::StateWord(bool down, bool hot, bool pressed, bool enabled) const {
  const QWidget* parent = parentWidget();
  // A disabled parent also gives the disabled state, whatever the enabled argument says.
  const bool disabled = !enabled || (parent && !parent->isEnabled());
  return MakeStateFlags(down, hot, pressed, disabled, highlighted_);
}

void ThotButton::PaintState(QPainter& canvas, bool down, bool hot, bool pressed, bool enabled) {
  const int32_t state = StateWord(down, hot, pressed, enabled);
  const TRect rect{0, 0, width(), height()};
  if (OnRenderFrame) OnRenderFrame(canvas, rect, state);
  // A hot button without a hot picture keeps its normal one rather than
  // losing its picture under the pointer.
  const int32_t iconNo = hot && hotIconIndex_ >= 0 ? hotIconIndex_ : iconIndex_;
  // An owner's face handler replaces the built-in icon. Otherwise the icon is centred and moves 1
  // pixel right and down when pressed: a 16-pixel picture in a width of 23 starts at 3, or at 4
  // when pressed.
  if (OnRenderFace) {
    OnRenderFace(canvas, rect, state, iconNo, margin_, gap_, images_, caption_);
  } else if (iconNo >= 0 && images_) {
    const int32_t shift = pressed ? 1 : 0;
    images_->Draw(canvas, iconNo, (width() - images_->Width()) / 2 + shift, (height() - images_->Height()) / 2 + shift,
                  enabled);
  }
  if (OnAfterPaint) OnAfterPaint(canvas, rect, state);
}

void ThotButton::Click() {
  if (OnClick) OnClick(this);
}

void ThotButton::paintEvent(QPaintEvent*) {
  if (!isVisible()) return;
  if (hot_) StartHoverCheck();
  QPainter canvas(this);
  PaintState(canvas, down_, hot_ || highlighted_, tracking_ || pressedLook_, isEnabled());
}

// Dropping the old timer first keeps a single check pending, however often a hot button is
// painted. With no clock the hot look is not checked.
void ThotButton::StartHoverCheck() {
  hoverTimer_.reset();
  if (services_.Clock)
    hoverTimer_ = services_.Clock->StartTimer(kHoverCheckMs, TTimerHandler::Bind<&ThotButton::HoverCheck>(this));
}

void ThotButton::HoverCheck() {
  // Freeing the timer from its own handler is allowed by the clock.
  hoverTimer_.reset();
  if (!hot_ || !flat_ || !isEnabled()) return;
  const bool hot = UnderPointer();
  if (hot != hot_) {
    hot_ = hot;
    repaint();
  }
  // Each check runs once, so it is started anew only while the pointer is still over the button.
  if (hot_) StartHoverCheck();
}

bool ThotButton::UnderPointer() { return services_.Pointer && services_.Pointer->WidgetUnderPointer() == this; }

void ThotButton::EnterButton() {
  if (flat_ && !hot_ && isEnabled() && !QWidget::mouseGrabber()) {
    hot_ = true;
    repaint();
  }
  if (OnEnter) OnEnter(this);
}

void ThotButton::LeaveButton() {
  // During a tracked press the hot look stays even when the pointer leaves; the release settles
  // it.
  if (flat_ && hot_ && isEnabled() && !tracking_) hot_ = false;
  if (OnExit) OnExit(this);
  update();
}

void ThotButton::UpdateTracking() {
  if (!flat_ || !isEnabled()) return;
  // Set to the opposite of the wanted value on purpose: EnterButton and LeaveButton act only on a
  // change. With the pointer over the button, hot_ becomes false and EnterButton then turns it on,
  // repaints and raises OnEnter.
  hot_ = !UnderPointer();
  if (hot_) LeaveButton();
  else EnterButton();
}

void ThotButton::enterEvent(QEnterEvent*) { EnterButton(); }

void ThotButton::leaveEvent(QEvent*) { LeaveButton(); }

bool ThotButton::Inside(const QPoint& point) const {
  // The bottom edge counts as inside, as it always did for these buttons.
  return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() <= height();
}

void ThotButton::SetButtonState(TButtonState state) {
  if (state == buttonState_) return;
  buttonState_ = state;
  update();
}

void ThotButton::mousePressEvent(QMouseEvent* event) {
  cancelRequested_ = false;
  // Raised before the button is checked, so the handler hears of right and middle presses too, and
  // can call CancelPress to refuse tracking.
  if (OnMouseDown) OnMouseDown(this);
  if (cancelRequested_) {
    tracking_ = false;
    return;
  }
  if (event->button() != Qt::LeftButton || !isEnabled()) return;
  if (!down_) buttonState_ = bsDown;
  tracking_ = true;
  repaint();
}

void ThotButton::mouseMoveEvent(QMouseEvent* event) {
  if (tracking_) {
    // Dragging out and back switches between up and down, while a button that is down keeps its
    // exclusive state.
    SetButtonState(down_ ? bsExclusive : Inside(event->position().toPoint()) ? bsDown : bsUp);
  } else if (!hot_) {
    UpdateTracking();
  }
}

void ThotButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tracking_) return;
  tracking_ = false;
  buttonState_ = down_ ? bsExclusive : bsUp;
  // Cleared so that the repaint before the click shows neither the pressed nor the hot look;
  // UpdateTracking finds the true state afterwards.
  hot_ = false;
  repaint();
  // Members are used again after this call, so a click handler must not free the button.
  if (Inside(event->position().toPoint())) Click();
  UpdateTracking();
}

void ThotButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click starts as a press; the handler hears only of a button
  // that is down.
  mousePressEvent(event);
  if (down_ && OnDblClick) OnDblClick(this);
}

void ThotButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // Has an effect only on enabling, when the pointer may already be over the button; for a
    // disabled one it returns at once.
    UpdateTracking();
    update();
  } else if (event->type() == QEvent::FontChange) {
    update();
  }
  QWidget::changeEvent(event);
}

bool ThotButton::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    const QWidget* parent = parentWidget();
    // A shortcut clicks without any pressed look, and only when the button could be seen and used;
    // otherwise the event is reported as not handled.
    if (isEnabled() && isVisible() && (!parent || parent->isVisible())) {
      Click();
      return true;
    }
    return false;
  }
  return QWidget::event(event);
}

}  // namespace zn
