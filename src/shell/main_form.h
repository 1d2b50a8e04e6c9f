#pragma once
// TZnAppMainform: the program's main window. Its centre is the area of the
// document windows; around it sit the tool-bar, fly-out and stacker holders
// that the GUI host fills (found by their object names), the status bar and
// the hidden developer strip. It owns the GUI application, runs the build
// step that loads the GUI and the start-up sequence, keeps the status bar up
// to date from the idle pass and the process-wide status text handler, opens
// the first document after its first paint, opens dropped documents, and on
// closing stops the GUI and the background painting before anything is
// freed.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/doc_editor_link.h"
#include "shell/idle_loop.h"
#include "shell/painter_control.h"
#include "shell/shell_gui.h"
#include "shell/startup_sequence.h"

class QMdiArea;

namespace zn {

class TDeveloperConsole;
class TGuiViewDuties;
class THelpKey;
class TShellHints;
class TDeveloperStrip;
class TIdleHook;
class TMainStatusBar;
struct TShellContext;

// GUI definition file (system path).
inline constexpr int32_t kGuiDefinitionPath = 24;
inline constexpr char kBuildingAppProgress[] = "1. Building App";
inline constexpr char kLoadingSkinProgress[] = "2. Loading Skin";
inline constexpr char kToolBarHolderName[] = "Panel_ToolBarHolder";
inline constexpr char kFlyoutHolderName[] = "Panel_FlyoutHolder";
inline constexpr char kStackerHolderName[] = "Panel_HorzStacker";

// What the main form is built with; an empty member takes the default named
// beside it.
struct TMainFormParts {
  // The document editor (TDocEditorShellLink).
  std::unique_ptr<IShellDocEditor> DocEditor;
  // The background painting (the process's painting).
  std::unique_ptr<IPainterControl> Painter;
  // The GUI application (CreateShellGui).
  std::function<std::unique_ptr<IShellGui>(TShellContext&, QWidget& mainForm)> CreateGui;
  // The start-up sequence (the standard one).
  std::function<std::vector<TStartupFailure>(TShellContext&)> RunStartupSequence;
  // Shows the GUI view form (the developer console, made on first use).
  std::function<void()> ShowGuiViewForm;
  // The view-mode panel and how the idle pass shows the view mode on it;
  // empty: the GUI view form's (which also runs the status tick).
  std::function<QWidget*()> TakeViewModePanel;
  std::function<void()> SyncViewModeButtons;
};

class TZnAppMainform final : public QMainWindow, private IIdleWindow {
 public:
  TZnAppMainform(TShellContext& context, TMainFormParts parts, QWidget* parent = nullptr);
  ~TZnAppMainform() override;

  // The build step: BuildApp, the GUI definition, then (unless the developer
  // strip says to skip it) the start-up sequence. FromDeveloperStrip also
  // shows the GUI view form. Returns the failed registrations.
  std::vector<TStartupFailure> BuildGui(bool fromDeveloperStrip);
  // Opens a name handed over by a later start, as a command-line name.
  void OpenHandedOverDocument(const std::string& name);

  QMdiArea& MdiArea() { return *mdiArea_; }
  TMainStatusBar& StatusPanel() { return *statusBar_; }
  TDeveloperStrip& DeveloperStrip() { return *developerStrip_; }
  IShellGui* Gui() { return gui_.get(); }
  bool StartupDone() const override { return startupDone_; }
  bool FirstDocumentDone() const { return firstDocumentDone_; }
  // One idle pass, as the event loop runs it when it runs empty.
  void RunIdlePass() { idle_->RunPass(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildLayout();
  void InstallContextHandlers();
  void RestoreContextHandlers();
  void RunFirstDocument();
  // Stops the GUI and the painting, in this order; once.
  void CloseSteps();
  void FocusChanged(QWidget* old, QWidget* now);
  void ShowDeveloperConsole();

  // IIdleWindow
  bool Destroying() const override { return closing_; }
  std::string ActiveFormName() const override;
  void ShowActiveFormName(const std::string& name) override;
  void SyncViewModeButtons() override;
  void ShowPainterJobs(const std::string& text) override;
  bool LeftButtonDown() const override;
  std::string ActiveChildCaption() const override;
  void RunLater(int32_t milliseconds, std::function<void()> step) override;

  TShellContext& context_;
  TMainFormParts parts_;
  std::function<void()> previousStatusTick_;
  QWidget* toolBarHolder_ = nullptr;
  QWidget* flyoutHolder_ = nullptr;
  QMdiArea* mdiArea_ = nullptr;
  TMainStatusBar* statusBar_ = nullptr;
  TDeveloperStrip* developerStrip_ = nullptr;
  TDeveloperConsole* developerConsole_ = nullptr;
  std::unique_ptr<TGuiViewDuties> guiView_;
  std::unique_ptr<TShellHints> hints_;
  std::unique_ptr<THelpKey> helpKey_;
  std::unique_ptr<IShellGui> gui_;
  std::unique_ptr<TIdleLoop> idle_;
  std::unique_ptr<TIdleHook> idleHook_;
  bool startupDone_ = false;
  bool firstPaintSeen_ = false;
  bool firstDocumentDone_ = false;
  bool closing_ = false;
};

}  // namespace zn
