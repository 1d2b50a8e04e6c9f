#pragma once
// The main form's hidden developer strip ("Panel1"): switches that steer the
// idle pass, buttons that take the GUI down and up again, and the program's
// global text-input field, which stays in place (and can take the keyboard)
// while the strip is folded to height 0. Ctrl and a right click on the
// status bar's document picture unfolds it.
#include <QWidget>
#include <functional>
#include <string>

#include "shell/idle_loop.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zn {

inline constexpr int kDeveloperStripHeight = 36;
inline constexpr char kDefaultIdleDelay[] = "-2";

class TDeveloperStrip final : public QWidget, public IIdleSwitches {
 public:
  explicit TDeveloperStrip(QWidget* parent = nullptr);

  void Reveal(bool shown);
  bool Revealed() const { return height() > 0; }

  bool DocumentChanges() const override;
  bool BackgroundDrawing() const override;
  bool AppValidation() const override;
  void ClearIdleSwitches() override;
  std::string DelayText() const override;
  // The build step skips the start-up sequence while this is ticked.
  bool SkipStartupSequence() const;

  void ShowActiveFormName(const std::string& name);
  // The class name of the focused widget ("?" when none) on the guiview
  // button, and the strip red while the tool bar holds the focus, aqua
  // after it took it elsewhere.
  void ShowFocus(const QWidget* focused, bool toolBarFocused);
  // Silver: the tool bar lost the focus.
  void ShowToolBarLeft();
  void SetBuildEnabled(bool enabled);

  // The global text-input field.
  QPlainTextEdit& KeyboardEdit() { return *keyboardEdit_; }

  std::function<void()> OnFreeGui;
  std::function<void()> OnBuildGui;
  std::function<void()> OnShowGuiView;
  std::function<void()> OnStartNextJob;

 private:
  void SetColor(const QColor& color);

  QPushButton* buildButton_;
  QPushButton* guiViewButton_;
  QCheckBox* backgroundDrawing_;
  QCheckBox* appValidation_;
  QCheckBox* documentChanges_;
  QCheckBox* skipStartup_;
  QLineEdit* delay_;
  QLabel* activeForm_;
  QPlainTextEdit* keyboardEdit_;
};

}  // namespace zn
