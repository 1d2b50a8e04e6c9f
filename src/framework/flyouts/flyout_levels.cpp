/*
 * Turns button presses into clicks or openings and keeps the pop-ups of three linked levels in
 * step. A left press starts a hold timer in its level: a release while it is pending leads to
 * OnClick, its expiry to OnOpen. ShowAt picks the level for a panel, and that level finds or makes
 * the form and starts closing its previous one. Forms report deactivation, activation and release
 * back to their level, which passes closings along Parent and Child. Two flags steer this: armed_
 * lets entering a button open its fly-out, and AutoClose, when off, shields a level from
 * deactivations.
 */
#include "framework/flyouts/flyout_levels.h"

#include <QGuiApplication>
#include <algorithm>

#include "foundation/assertion.h"

namespace zn {

TBaseFlyoutMan::TBaseFlyoutMan(const TFlyoutServices& services, QWidget* homePanel, std::string levelName)
    : services_(services), homePanel_(homePanel), levelName_(std::move(levelName)) {}

TBaseFlyoutMan::~TBaseFlyoutMan() {
  holdTimer_.reset();
  CloseAll();
}

TFlyoutBaseForm* TBaseFlyoutMan::FindForm(const QWidget* control) const {
  for (TFlyoutBaseForm* form : forms_)
    if (form->HostedControl() == control) return form;
  return nullptr;
}

void TBaseFlyoutMan::ShowControl(QWidget* control, const TPoint& screenPoint, TRef<IFlyoutCloseNotify> closeNotify) {
  if (!control) {
    if (current_) current_->BeginClose();
    armed_ = true;
    return;
  }
  TFlyoutBaseForm* form = FindForm(control);
  if (form) {
    form->MoveTo(screenPoint);
  } else {
    const QString caption = QString::fromStdString(levelName_) + QString::number(forms_.size());
    form = new TFlyoutBaseForm(*this, homePanel_, control, caption, screenPoint);
    ZN_ASSERT(form);
    forms_.push_back(form);
  }
  form->SetCloseNotify(std::move(closeNotify));
  // The old form starts closing before current_ changes, because without a clock it is released
  // within this call and FormReleased clears current_ and armed_. With a clock it is released
  // later, no longer matches current_ and leaves the new form armed.
  if (current_ && current_ != form) current_->BeginClose();
  current_ = form;
  armed_ = true;
  form->Open();
}

void TBaseFlyoutMan::CloseCurrent() {
  armed_ = false;
  if (current_) current_->BeginClose();
}

void TBaseFlyoutMan::CloseForms(const QWidget* control) {
  // Iterates over a copy, since CloseNow makes the form erase itself from forms_ through
  // FormReleased.
  const std::vector<TFlyoutBaseForm*> forms = forms_;
  for (TFlyoutBaseForm* form : forms)
    if (!control || form->HostedControl() == control) form->CloseNow();
}

void TBaseFlyoutMan::CloseAll() {
  CloseCurrent();
  while (!forms_.empty()) forms_.back()->CloseNow();
}

void TBaseFlyoutMan::FormReleased(TFlyoutBaseForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (current_ == form) {
    current_ = nullptr;
    armed_ = false;
  }
}

// Arming is read from the top level even when a sub level is asked, so buttons in deeper panels
// open on entry as long as level 1 is armed.
bool TBaseFlyoutMan::IsActive() const {
  if (!Parent && OpenedByClick) return false;
  const TBaseFlyoutMan* top = this;
  while (top->Parent) top = top->Parent;
  return top->armed_;
}

bool TBaseFlyoutMan::PointerOver(IFlyoutBtn* button) const {
  return !services_.Pointer || services_.Pointer->WidgetUnderPointer() == button->Widget();
}

// Without a clock the hold counts as over at once, so a left press opens instead of clicking.
void TBaseFlyoutMan::StartHold(int32_t ms) {
  holdTimer_.reset();
  if (services_.Clock)
    holdTimer_ = services_.Clock->StartTimer(ms, TTimerHandler::Bind<&TBaseFlyoutMan::OpenPressed>(this));
  else
    OpenPressed();
}

void TBaseFlyoutMan::OpenPressed() {
  holdTimer_.reset();
  const TRef<IFlyoutBtn> button = pressed_;
  if (!button || !PointerOver(button.get())) return;
  if (OnRelease) OnRelease(button.get());
  OpenedByClick = false;
  if (OnOpen) OnOpen(button.get());
}

void TBaseFlyoutMan::ButtonDown(IFlyoutBtn* button, Qt::MouseButton mouseButton, int32_t x, int32_t y) {
  pressed_ = TRef<IFlyoutBtn>(button);
  if (mouseButton != Qt::LeftButton) {
    OpenPressed();
    return;
  }
  const bool onMark = OnHitTest && OnHitTest(x, y, button);
  StartHold(onMark ? kFlyoutMarkHoldMs : kFlyoutHoldMs);
}

void TBaseFlyoutMan::ButtonDownOpen(IFlyoutBtn* button) {
  pressed_ = TRef<IFlyoutBtn>(button);
  OpenPressed();
}

// A live hold timer means the fly-out has not opened yet. With the 180 ms hold, a release at 100
// ms still finds the timer and clicks; at 250 ms OpenPressed has cleared it and the release does
// nothing.
void TBaseFlyoutMan::ButtonUp(IFlyoutBtn* button, Qt::MouseButton mouseButton) {
  if (mouseButton != Qt::LeftButton || !holdTimer_) return;
  holdTimer_.reset();
  if (PointerOver(button) && OnClick) OnClick(button);
}

void TBaseFlyoutMan::ButtonEnter(IFlyoutBtn* button) {
  if (IsActive() && OnOpen) OnOpen(button);
}

void TBaseFlyoutMan::FormDeactivated(TFlyoutBaseForm*) {
  if ((services_.DropDownOpen && services_.DropDownOpen()) || services_.PlaybackRunning()) return;
  // Closing runs outward through the parents and stops at the first level with AutoClose off. If
  // level 3 is deactivated while level 1 has it off, levels 3 and 2 close and level 1 stays.
  for (TBaseFlyoutMan* level = this; level && level->AutoClose; level = level->Parent) level->CloseCurrent();
}

void TBaseFlyoutMan::FormMouseActivated(TFlyoutBaseForm* form) {
  // Activating this form can deactivate a child's form; with AutoClose off, the closing that
  // follows stops short of this level.
  AutoClose = false;
  form->activateWindow();
  form->setFocus();
  for (TBaseFlyoutMan* level = Child; level; level = level->Child) level->CloseCurrent();
  AutoClose = true;
  armed_ = true;
}

TMultiFlyoutManager::TMultiFlyoutManager(const TFlyoutServices& services, QWidget* homePanel) : services_(services) {
  for (int32_t i = 0; i < kFlyoutLevelCount; ++i)
    levels_[i] = std::make_unique<TBaseFlyoutMan>(services, homePanel, i == 0 ? "Main" : "sub");
  for (int32_t i = 0; i + 1 < kFlyoutLevelCount; ++i) {
    levels_[i]->Child = levels_[i + 1].get();
    levels_[i + 1]->Parent = levels_[i].get();
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // appWatch_ is the context object of the connection, so the handler is disconnected when it is
    // destroyed with the manager.
    QObject::connect(app, &QGuiApplication::applicationStateChanged, &appWatch_, [this](Qt::ApplicationState state) {
      if (state == Qt::ApplicationActive) return;
      for (auto& level : levels_) level->ApplicationDeactivated();
    });
  }
}

TMultiFlyoutManager::~TMultiFlyoutManager() {
  // Inner levels go first, because they and their forms follow Parent pointers to the outer ones.
  for (int32_t i = kFlyoutLevelCount - 1; i >= 0; --i) levels_[i].reset();
}

TBaseFlyoutMan& TMultiFlyoutManager::GetLevel(int32_t level) {
  ZN_ASSERT_MSG(level > 0, "no flyout level 0!");
  return *levels_[std::min(level, kFlyoutLevelCount) - 1];
}

void TMultiFlyoutManager::ShowAt(QWidget* control, const TPoint& screenPoint, TRef<IFlyoutCloseNotify> closeNotify,
                                 int32_t level) {
  services_.HideHint();
  currentLevel_ = 0;
  if (level <= 0) return;
  level = std::min(level, kFlyoutLevelCount);
  currentLevel_ = level;
  // Showing and focusing can deactivate forms that should stay, so the levels up to the target do
  // not auto-close until the end.
  for (int32_t i = 0; i < level; ++i) levels_[i]->AutoClose = false;
  TBaseFlyoutMan& target = *levels_[level - 1];
  auto focusForm = [](TBaseFlyoutMan& of) {
    TFlyoutBaseForm* form = of.CurrentForm();
    if (!form || !form->isVisible()) return false;
    form->activateWindow();
    form->setFocus();
    return true;
  };
  if (level == 1) {
    levels_[1]->ShowControl(nullptr, {}, nullptr);
    levels_[1]->CloseForms(control);
    target.ShowControl(control, screenPoint, std::move(closeNotify));
    if (!control && services_.MainForm) services_.MainForm->setFocus();
  } else if (control) {
    // An outer level may still host this control; closing that form at once gives the control back
    // before the target takes it.
    for (int32_t i = 0; i + 1 < level; ++i) levels_[i]->CloseForms(control);
    target.ShowControl(control, screenPoint, std::move(closeNotify));
  } else if (!focusForm(*levels_[level - 2]) && level == 3) {
    // With no visible form at level 2, focus falls back to level 1.
    focusForm(*levels_[0]);
  }
  for (int32_t i = 0; i < level; ++i) levels_[i]->AutoClose = true;
}

void TMultiFlyoutManager::CloseCurrent() {
  for (int32_t i = kFlyoutLevelCount - 1; i >= 0; --i) levels_[i]->CloseCurrent();
}

void TMultiFlyoutManager::CloseAll() {
  for (int32_t i = kFlyoutLevelCount - 1; i >= 0; --i) levels_[i]->CloseAll();
}

bool TMultiFlyoutManager::IsShownAt(const QWidget* window, int32_t level) const {
  if (level != currentLevel_ || level <= 0 || !window) return false;
  const auto* form = dynamic_cast<const TFlyoutBaseForm*>(window->parentWidget());
  return form && form == levels_[std::min(level, kFlyoutLevelCount) - 1]->CurrentForm();
}

void TMultiFlyoutManager::SetOnClick(TFlyoutButtonEvent callback) {
  for (auto& level : levels_) level->OnClick = callback;
}
void TMultiFlyoutManager::SetOnOpen(TFlyoutButtonEvent callback) {
  for (auto& level : levels_) level->OnOpen = callback;
}
void TMultiFlyoutManager::SetOnHitTest(TFlyoutHitTest callback) {
  for (auto& level : levels_) level->OnHitTest = callback;
}
void TMultiFlyoutManager::SetOnRelease(TFlyoutButtonEvent callback) {
  for (auto& level : levels_) level->OnRelease = callback;
}

}  // namespace zn
