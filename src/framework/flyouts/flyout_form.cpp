/*
 * Runs the life of one pop-up from taking in a panel window to handing it back. Opening goes from
 * fsHidden through fsOpening to fsOpen, closing goes through fsClosing to the release, and Tick
 * completes both. Release returns the hosted control, makes the level forget the form and
 * schedules its deletion, so the form must not be reused after that. Presses outside the form and
 * close requests are passed to the levels, which decide what closes.
 */
#include "framework/flyouts/flyout_form.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include "framework/flyouts/flyout_levels.h"

namespace zn {

TFlyoutBaseForm::TFlyoutBaseForm(TBaseFlyoutMan& level, QWidget* homePanel, QWidget* control, const QString& caption,
                                 const TPoint& screenPoint)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      level_(&level),
      homePanel_(homePanel),
      control_(control) {
  setWindowTitle(caption);
  setAttribute(Qt::WA_DeleteOnClose, false);
  if (control_) {
    control_->setParent(this);
    control_->move(0, 0);
    control_->show();
  }
  FitToControl();
  MoveTo(screenPoint);
}

// The control has to leave before the QWidget destructor runs, which would delete it as a child.
// Release clears level_, so a form that was already released is not reported to its level again.
TFlyoutBaseForm::~TFlyoutBaseForm() {
  timer_.reset();
  GiveBack();
  if (level_) level_->FormReleased(this);
}

void TFlyoutBaseForm::FitToControl() {
  if (control_) resize(control_->size());
}

void TFlyoutBaseForm::MoveTo(const TPoint& screenPoint) { move(screenPoint.X, screenPoint.Y); }

// Without a clock the tick runs at once, so BeginClose can return with the form already released
// and level_ null.
void TFlyoutBaseForm::StartTimer() {
  const TFlyoutServices& services = level_->Services();
  if (services.Clock) {
    startTime_ = services.Clock->Now();
    timer_ = services.Clock->StartTimer(kFlyoutFormTickMs, TTimerHandler::Bind<&TFlyoutBaseForm::Tick>(this));
  } else {
    Tick();
  }
}

void TFlyoutBaseForm::Open() {
  if (!level_) return;
  level_->Services().HideHint();
  FitToControl();
  switch (state_) {
    case fsHidden:
    case fsClosing:
      // A form caught while closing still hosts its control, so dropping the pending tick is
      // enough to reuse it.
      timer_.reset();
      show();
      raise();
      activateWindow();
      setFocus();
      state_ = fsOpening;
      StartTimer();
      break;
    case fsOpening:
    case fsOpen:
      setFocus();
      break;
  }
}

void TFlyoutBaseForm::BeginClose() {
  NotifyClosing();
  if (state_ != fsOpening && state_ != fsOpen) return;
  timer_.reset();
  state_ = fsClosing;
  hide();
  StartTimer();
}

void TFlyoutBaseForm::Tick() {
  if (state_ == fsOpening) {
    timer_.reset();
    state_ = fsOpen;
  } else if (state_ == fsClosing) {
    timer_.reset();
    state_ = fsHidden;
    hide();
    Release();
  }
}

void TFlyoutBaseForm::CloseNow() {
  timer_.reset();
  state_ = fsHidden;
  hide();
  NotifyClosing();
  Release();
}

void TFlyoutBaseForm::NotifyClosing() {
  if (closeNotify_) closeNotify_->Notify(this);
}

void TFlyoutBaseForm::GiveBack() {
  if (!control_) return;
  // A control that has since been moved to another parent is left alone.
  if (control_->parentWidget() == this) {
    if (homePanel_) {
      control_->hide();
      control_->setParent(homePanel_);
    } else {
      delete control_;  // a control without a home has no one else to free it
    }
  }
  control_ = nullptr;
}

void TFlyoutBaseForm::Release() {
  GiveBack();
  if (level_) level_->FormReleased(this);
  level_ = nullptr;
  deleteLater();
}

void TFlyoutBaseForm::mousePressEvent(QMouseEvent* event) {
  if (!level_ || rect().contains(event->position().toPoint())) {
    QWidget::mousePressEvent(event);
    return;
  }
  // A pop-up sees every press: one on a form of a parent level activates
  // that level, any other one deactivates this form.
  const QPoint global = event->globalPosition().toPoint();
  for (TBaseFlyoutMan* parent = level_->Parent; parent; parent = parent->Parent) {
    TFlyoutBaseForm* form = parent->CurrentForm();
    if (form && form->isVisible() && form->geometry().contains(global)) {
      parent->FormMouseActivated(form);
      return;
    }
  }
  level_->FormDeactivated(this);
}

// Ignoring the event keeps Qt from hiding the form by itself. The level decides instead, and it
// leaves the form open while a drop-down is open or playback is running.
void TFlyoutBaseForm::closeEvent(QCloseEvent* event) {
  // Closed from outside (the windowing system, Escape): a deactivation.
  event->ignore();
  if (level_ && (state_ == fsOpening || state_ == fsOpen)) level_->FormDeactivated(this);
}

}  // namespace zn
