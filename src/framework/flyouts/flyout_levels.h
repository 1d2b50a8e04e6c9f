#pragma once
// The three nesting levels of fly-outs. A level (TBaseFlyoutMan) shows panel
// windows in its own pop-up forms, one current at a time, and turns presses
// on fly-out buttons into a click (short press) or an opening (hold, or a
// press on the fly-out mark). TMultiFlyoutManager owns the three levels and
// decides what closes when a panel is shown at one of them.
//
// The owner installs four callbacks: OnClick runs a button's default action,
// OnOpen opens its fly-out, OnHitTest tells whether a client point lies on
// its fly-out mark or drop-down part, OnRelease ends its press.
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/flyouts/flyout_form.h"
#include "framework/flyouts/flyout_services.h"

namespace zn {

inline constexpr int32_t kFlyoutHoldMs = 180;
inline constexpr int32_t kFlyoutMarkHoldMs = 1;
inline constexpr int32_t kFlyoutLevelCount = 3;

using TFlyoutButtonEvent = std::function<void(IFlyoutBtn* button)>;
using TFlyoutHitTest = std::function<bool(int32_t x, int32_t y, IFlyoutBtn* button)>;

class TBaseFlyoutMan {
 public:
  // Level names: "Main" for level 1, "sub" for the others.
  TBaseFlyoutMan(const TFlyoutServices& services, QWidget* homePanel, std::string levelName);
  ~TBaseFlyoutMan();
  TBaseFlyoutMan(const TBaseFlyoutMan&) = delete;
  TBaseFlyoutMan& operator=(const TBaseFlyoutMan&) = delete;

  // Shows Control (null: closes the current form) in a form of this level
  // at ScreenPoint; the form it already has moves there.
  void ShowControl(QWidget* control, const TPoint& screenPoint, TRef<IFlyoutCloseNotify> closeNotify);
  TFlyoutBaseForm* FindForm(const QWidget* control) const;
  void CloseCurrent();
  // Closes at once the forms hosting Control (all forms for null).
  void CloseForms(const QWidget* control);
  void CloseAll();
  // The top level is armed; false asked of level 1 opened by a click.
  bool IsActive() const;

  void ButtonDown(IFlyoutBtn* button, Qt::MouseButton mouseButton, int32_t x, int32_t y);
  void ButtonDownOpen(IFlyoutBtn* button);
  void ButtonUp(IFlyoutBtn* button, Qt::MouseButton mouseButton);
  void ButtonEnter(IFlyoutBtn* button);
  bool HoldPending() const { return holdTimer_ != nullptr; }

  // From the level's forms.
  void FormDeactivated(TFlyoutBaseForm* form);
  void FormMouseActivated(TFlyoutBaseForm* form);
  void FormReleased(TFlyoutBaseForm* form);
  // Every level closes its current form when the application goes inactive.
  void ApplicationDeactivated() { CloseCurrent(); }

  TFlyoutBaseForm* CurrentForm() const { return current_; }
  int32_t FormCount() const { return static_cast<int32_t>(forms_.size()); }
  const TFlyoutServices& Services() const { return services_; }
  const std::string& LevelName() const { return levelName_; }
  QWidget* HomePanel() const { return homePanel_; }
  bool Armed() const { return armed_; }

  TFlyoutButtonEvent OnClick;
  TFlyoutButtonEvent OnOpen;
  TFlyoutHitTest OnHitTest;
  TFlyoutButtonEvent OnRelease;
  bool AutoClose = true;
  bool OpenedByClick = false;
  TBaseFlyoutMan* Parent = nullptr;
  TBaseFlyoutMan* Child = nullptr;

 private:
  void StartHold(int32_t ms);
  void OpenPressed();
  bool PointerOver(IFlyoutBtn* button) const;

  const TFlyoutServices& services_;
  QWidget* homePanel_;
  std::string levelName_;
  std::vector<TFlyoutBaseForm*> forms_;  // released by the level
  TFlyoutBaseForm* current_ = nullptr;
  bool armed_ = false;
  std::unique_ptr<IPreviewTimer> holdTimer_;
  TRef<IFlyoutBtn> pressed_;
};

class TMultiFlyoutManager {
 public:
  // Services (borrowed) must outlive the manager.
  TMultiFlyoutManager(const TFlyoutServices& services, QWidget* homePanel);
  ~TMultiFlyoutManager();
  TMultiFlyoutManager(const TMultiFlyoutManager&) = delete;
  TMultiFlyoutManager& operator=(const TMultiFlyoutManager&) = delete;

  // Levels above 3 give level 3; 0 or less fails "no flyout level 0!".
  TBaseFlyoutMan& GetLevel(int32_t level);
  // Shows Control at Level (1 to 3; above 3 counts as 3), closing what
  // hosts it elsewhere; a null Control closes that level's fly-out.
  void ShowAt(QWidget* control, const TPoint& screenPoint, TRef<IFlyoutCloseNotify> closeNotify, int32_t level);
  void CloseCurrent();
  void CloseAll();
  // Level is the current level and Window is in its current form.
  bool IsShownAt(const QWidget* window, int32_t level) const;
  int32_t CurrentLevel() const { return currentLevel_; }

  void SetOnClick(TFlyoutButtonEvent callback);
  void SetOnOpen(TFlyoutButtonEvent callback);
  void SetOnHitTest(TFlyoutHitTest callback);
  void SetOnRelease(TFlyoutButtonEvent callback);

 private:
  const TFlyoutServices& services_;
  std::array<std::unique_ptr<TBaseFlyoutMan>, kFlyoutLevelCount> levels_;
  int32_t currentLevel_ = 0;
  QObject appWatch_;  // receives the application's state changes
};

}  // namespace zn
