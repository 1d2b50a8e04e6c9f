/*
 * Builds the main window and ties its widgets, GUI application, idle loop and painter together
 * through the shared shell context. The constructor fills in defaults for the parts not given,
 * lays out the widgets, creates the GUI and then publishes handlers in the context. BuildGui loads
 * the GUI and runs the start-up sequence, whose status tick marks start-up as done, while the
 * first paint separately queues the first document. Closing goes through CloseSteps, from the
 * close event or else the destructor, and the destructor then takes the handlers out of the
 * context again.
 */
#include "shell/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/doc_file_commands.h"
#include "document/pages/page_obj.h"
#include "controls/core/static_tool_bar.h"
#include "foundation/undo/debug_log.h"
#include "framework/app/idle_hook.h"
#include "framework/settings/user_settings.h"
#include "platform/host_input.h"
#include "shell/debug_log/debug_form.h"
#include "shell/console/developer_console.h"
#include "shell/developer_strip.h"
#include "shell/doc_editor_shell_link.h"
#include "shell/first_document.h"
#include "shell/gui_view/gui_view_duties.h"
#include "shell/help/shell_help_desk.h"
#include "shell/help/help_key.h"
#include "framework/contexts/context_engine.h"
#include "shell/main_status_bar.h"
#include "shell/painter_control.h"
#include "shell/program_start.h"
#include "shell/shell_context.h"
#include "shell/shell_gui.h"
#include "shell/shell_hints.h"
#include "shell/startup_registrations.h"
#include "shell/widget_hint.h"

namespace zn {
namespace {

constexpr char kMainFormLogCategory[] = "MainForm";
constexpr QSize kDesignedSize(944, 670);
constexpr int kToolBarHolderHeight = 3;
constexpr int kSideHolderWidth = 9;
const QColor kSideHolderColor(230, 230, 230);

// The holder has no parent yet; the layout it is added to gives it one. Without the background
// fill, a child widget would not paint the palette's window colour.
QWidget* SideHolder(const char* name) {
  auto* panel = new QWidget;
  panel->setObjectName(name);
  panel->setFixedWidth(kSideHolderWidth);
  panel->setAutoFillBackground(true);
  QPalette colors = panel->palette();
  colors.setColor(QPalette::Window, kSideHolderColor);
  panel->setPalette(colors);
  return panel;
}

// A null widget, as when focus leaves the program, is within nothing. isAncestorOf does not count
// the area itself, hence the separate comparison.
bool Within(const QWidget* widget, const QWidget* area) {
  return widget && (widget == area || area->isAncestorOf(widget));
}

// The local files among dropped addresses.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  // Folders, missing files and web addresses are left out, and the order of the drop is kept: a
  // drop of a folder, a file and a web link yields just the file.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files.push_back(url.toLocalFile().toStdString());
  return files;
}

}  // namespace

// The order matters: the default view-mode duties need the MDI area from BuildLayout, the GUI
// factory gets a form that already has its holders, and the idle loop takes the developer strip,
// the status router and the GUI.
TZnAppMainform::TZnAppMainform(TShellContext& context, TMainFormParts parts, QWidget* parent)
    : QMainWindow(parent), context_(context), parts_(std::move(parts)) {
  setObjectName(kMainFormName);
  setFont(QFont("Trebuchet MS", 8));
  resize(kDesignedSize);
  if (!parts_.DocEditor) {
    // The file commands and the document editor are looked up in the context at each call, so the
    // link follows later changes to those members.
    auto editor = std::make_unique<TDocEditorShellLink>(
        context_.Paths, [this] { return context_.FileCommands; }, [this] { return context_.DocEditor; });
    editor->SetWelcomeLinks(WelcomeLinksOf(*context_.Help));
    parts_.DocEditor = std::move(editor);
  }
  if (!parts_.Painter) parts_.Painter = std::make_unique<TProcessPainterControl>();
  if (!parts_.CreateGui) parts_.CreateGui = CreateShellGui;
  if (!parts_.RunStartupSequence)
    parts_.RunStartupSequence = [](TShellContext& c) { return StandardStartupSequence().Run(c); };
  if (!parts_.ShowGuiViewForm) parts_.ShowGuiViewForm = [this] { ShowDeveloperConsole(); };
  BuildLayout();
  // A caller that brings its own panel function leaves guiView_ null; its SyncViewModeButtons is
  // then used as given and may be empty. Otherwise both functions are replaced together, so that
  // the buttons synced are those of the panel taken.
  if (!parts_.TakeViewModePanel) {
    guiView_ = std::make_unique<TGuiViewDuties>(context_, mdiArea_);
    parts_.TakeViewModePanel = [this] { return guiView_->TakeViewModePanel(); };
    parts_.SyncViewModeButtons = [this] { guiView_->ViewModePanel()->SyncButtons(); };
  }
  gui_ = parts_.CreateGui(context_, *this);
  // These handlers capture the form, not the GUI, and test gui_ at each call. The destructor
  // clears them before it frees the GUI.
  context_.RepublishNow = [this] {
    if (gui_) gui_->RebuildGui();
  };
  context_.ProcessIdle = [this] {
    if (gui_) gui_->ProcessIdle();
  };
  // IIdleWindow is a private base, so the conversion has to happen here, inside a member;
  // make_unique could not convert the form itself.
  IIdleWindow& idleWindow = *this;
  idle_ = std::make_unique<TIdleLoop>(idleWindow, *developerStrip_, *parts_.Painter, statusBar_->Router(), gui_.get());
  InstallContextHandlers();
  ApplyHintTiming();
  hints_ = std::make_unique<TShellHints>(&context_.Icons);
  helpKey_ = std::make_unique<THelpKey>(*context_.Help, [this] {
    return context_.Contexts ? context_.Contexts->HelpText() : std::string();
  });
  setAcceptDrops(true);
  connect(qApp, &QApplication::focusChanged, this, &TZnAppMainform::FocusChanged);
  // Idle passes run through idle_, so the hook comes after it, and the destructor drops the hook
  // before it takes anything else apart.
  idleHook_ = std::make_unique<TIdleHook>([this] { idle_->RunPass(); });
}

TZnAppMainform::~TZnAppMainform() {
  // ~QWidget closes the window, which moves the focus: that must not reach
  // this half-destroyed form.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // No idle pass may start from here on, since a pass uses the GUI and the painter.
  idleHook_.reset();
  // A form destroyed without an accepted close event has not run the closing steps yet.
  if (!closing_) CloseSteps();
  context_.RepublishNow = nullptr;
  context_.ProcessIdle = nullptr;
  // The idle loop holds a bare pointer to the GUI. With the hook gone no pass comes between these
  // two lines, and SetGui then clears the pointer.
  gui_.reset();
  idle_->SetGui(nullptr);
  parts_.Painter->ShutdownWorker();
  parts_.Painter->StopPainting();
  RestoreContextHandlers();
}

// Stacks the tool-bar holder, the middle row and the developer strip. The stretch factors of 1
// give all spare room to the MDI area. The widgets end up as children of the form, so the plain
// pointers kept here own nothing, and Qt frees the widgets after the form's members are gone.
void TZnAppMainform::BuildLayout() {
  auto* centre = new QWidget;
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  toolBarHolder_ = new TStaticToolBar;
  toolBarHolder_->setObjectName(kToolBarHolderName);
  toolBarHolder_->setFocusPolicy(Qt::TabFocus);
  toolBarHolder_->setFixedHeight(kToolBarHolderHeight);
  column->addWidget(toolBarHolder_);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  flyoutHolder_ = SideHolder(kFlyoutHolderName);
  row->addWidget(flyoutHolder_);
  mdiArea_ = new QMdiArea;
  mdiArea_->setObjectName("MdiArea");
  row->addWidget(mdiArea_, 1);
  row->addWidget(SideHolder(kStackerHolderName));
  column->addLayout(row, 1);
  developerStrip_ = new TDeveloperStrip;
  column->addWidget(developerStrip_);
  setCentralWidget(centre);
  statusBar_ = new TMainStatusBar;
  setStatusBar(statusBar_);

  // The strip and the status bar know nothing of the form; these callbacks look up gui_ and parts_
  // when they run, so they can be set before the GUI exists.
  statusBar_->OnRevealDeveloperStrip = [this] { developerStrip_->Reveal(true); };
  developerStrip_->OnFreeGui = [this] {
    if (gui_) gui_->Finish();
  };
  developerStrip_->OnBuildGui = [this] { BuildGui(true); };
  developerStrip_->OnShowGuiView = [this] {
    if (parts_.ShowGuiViewForm) parts_.ShowGuiViewForm();
  };
  developerStrip_->OnStartNextJob = [this] { parts_.Painter->StartNextJob(); };
}

void TZnAppMainform::InstallContextHandlers() {
  context_.StatusText = [this](const std::string& text, int32_t channel) {
    statusBar_->Router().ShowText(text, channel);
  };
  context_.KeyboardEdit = &developerStrip_->KeyboardEdit();
  context_.PrepareRestorePage = [this] {
    PrepareRestorePage(context_.Paths.GetSysPath(kStartPageFolderPath), *parts_.DocEditor);
  };
  // The status tick is the last step of the start-up sequence; idle passes
  // wait for it.
  previousStatusTick_ = context_.StartStatusTick;
  // The earlier handler is kept and called first, so this one adds to it instead of replacing it.
  // startupDone_ turns true last, once the ticks have been started.
  context_.StartStatusTick = [this] {
    if (previousStatusTick_) previousStatusTick_();
    if (guiView_) guiView_->StatusTick().Start();
    startupDone_ = true;
  };
}

// Each handler captures this form, so none may stay in the context after it. The status tick gets
// its earlier handler back, the others become empty.
void TZnAppMainform::RestoreContextHandlers() {
  context_.StatusText = nullptr;
  context_.KeyboardEdit = nullptr;
  context_.PrepareRestorePage = nullptr;
  context_.StartStatusTick = previousStatusTick_;
}

// Needs gui_ to exist. The application is built before its definition is loaded, and the start-up
// sequence runs on the loaded GUI. An empty result means that no registration failed or that the
// sequence was skipped.
std::vector<TStartupFailure> TZnAppMainform::BuildGui(bool fromDeveloperStrip) {
  developerStrip_->SetBuildEnabled(false);
  context_.ShowProgress(kBuildingAppProgress);
  gui_->BuildApp();
  context_.ShowProgress(kLoadingSkinProgress);
  gui_->LoadGui(context_.Paths.GetSysPath(kGuiDefinitionPath));
  // Skipping also leaves out the GUI view form, the raise and the docking of the view-mode panel.
  if (developerStrip_->SkipStartupSequence()) return {};
  if (fromDeveloperStrip && parts_.ShowGuiViewForm) parts_.ShowGuiViewForm();
  std::vector<TStartupFailure> failures = parts_.RunStartupSequence(context_);
  // Brings the main form back in front of windows opened by the steps above, such as the GUI view
  // form.
  raise();
  if (parts_.TakeViewModePanel) statusBar_->DockRight(parts_.TakeViewModePanel());
  return failures;
}

void TZnAppMainform::ShowDeveloperConsole() {
  if (!developerConsole_) {
    // The debug log viewer keeps its layout beside the user settings file.
    const std::string settingsFile = context_.Paths.GetSysPath(kUserSettingsPathID);
    // A settings file /cfg/user.ini puts the state file into /cfg; without a settings path the
    // name stays empty instead of becoming a path relative to the working directory.
    const std::string stateFile =
        settingsFile.empty() ? std::string()
                             : (std::filesystem::path(settingsFile).parent_path() / kDebugFormStateFile).string();
    // A child window: it goes with the main form, and the debug log viewer
    // with it.
    developerConsole_ = new TDeveloperConsole(&context_, stateFile, this);
  }
  developerConsole_->show();
  developerConsole_->raise();
}

void TZnAppMainform::OpenHandedOverDocument(const std::string& name) {
  OpenNamedDocument(name, *parts_.DocEditor);
}

// The flag is set before the document is opened, so a call that comes in while a dialog of the
// opening is up returns at once.
void TZnAppMainform::RunFirstDocument() {
  if (firstDocumentDone_) return;
  firstDocumentDone_ = true;
  OpenFirstDocument(context_.Arguments, *parts_.DocEditor);
}

bool TZnAppMainform::event(QEvent* event) {
  // The long part of the hint under the pointer goes to the information
  // field, never over the fields as a status bar message.
  if (event->type() == QEvent::StatusTip) {
    statusBar_->ShowHintText(static_cast<QStatusTipEvent*>(event)->tip().toStdString());
    return true;
  }
  return QMainWindow::event(event);
}

void TZnAppMainform::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  if (firstPaintSeen_) return;
  // Set before the timer is queued, so further paints queue no second opening. With the form as
  // the timer's context, the call is dropped if the form is destroyed first.
  firstPaintSeen_ = true;
  // After the paint: opening a document may show dialogs.
  QTimer::singleShot(0, this, [this] { RunFirstDocument(); });
}

void TZnAppMainform::closeEvent(QCloseEvent* event) {
  // Every open document is closed first, its changes offered for saving; a
  // cancel keeps the program running.
  if (!closing_ && context_.FileCommands && !context_.FileCommands->CloseAllDocuments()) {
    event->ignore();
    return;
  }
  // Once the steps have run, a further close event asks nothing and is just accepted.
  if (!closing_) CloseSteps();
  event->accept();
}

// closing_ is set first, because the idle loop reads it through Destroying and the callers use it
// to run these steps once. The GUI is closed here but stays allocated until the destructor.
void TZnAppMainform::CloseSteps() {
  closing_ = true;
  context_.StatusText = nullptr;
  if (gui_) {
    // The painting must still stop and the window still close.
    try {
      gui_->CloseGui();
    } catch (const std::exception& e) {
      DebugLog(kMainFormLogCategory, "Closing the GUI failed", e.what());
    } catch (...) {
      DebugLog(kMainFormLogCategory, "Closing the GUI failed");
    }
  }
  // Closed document windows wait for the event loop to free them; their
  // views leave the painting, so they must go before it stops.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  parts_.Painter->StopPainting();
  parts_.Painter->ShutdownWorker();
}

void TZnAppMainform::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers the drop only if the entering drag was accepted, so a drag without local files
  // ends here.
  if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void TZnAppMainform::dropEvent(QDropEvent* event) {
  bool opened = false;
  // LoadDocument stands left of the || so that each file is tried; the other way round, the first
  // success would skip the rest. Results of false, true, false leave opened true.
  for (const std::string& file : DroppedFiles(event->mimeData()))
    opened = parts_.DocEditor->LoadDocument(file) || opened;
  // A drop that opened nothing is refused, so the source keeps its data.
  if (opened) {
    event->acceptProposedAction();
  } else {
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
  }
}

// Only crossings of a holder's border count: a focus move between two widgets inside the tool bar
// reports nothing. The second argument of ShowFocus tells the holder itself from a widget in it.
void TZnAppMainform::FocusChanged(QWidget* old, QWidget* now) {
  const bool wasInToolBar = Within(old, toolBarHolder_);
  const bool inToolBar = Within(now, toolBarHolder_);
  if (inToolBar && !wasInToolBar) developerStrip_->ShowFocus(now, now == toolBarHolder_);
  if (wasInToolBar && !inToolBar) developerStrip_->ShowToolBarLeft();
  // Keys typed while the pointer works in a fly-out go to the text field.
  if (Within(now, flyoutHolder_) && !Within(old, flyoutHolder_)) {
    QToolTip::hideText();
    developerStrip_->KeyboardEdit().setFocus();
  }
}

std::string TZnAppMainform::ActiveFormName() const {
  // The program's windows are named after their classes.
  const QWidget* active = QApplication::activeWindow();
  // No window of the program is active, for example while another program has the focus.
  if (!active) return {};
  return active->objectName().isEmpty() ? active->metaObject()->className() : active->objectName().toStdString();
}

void TZnAppMainform::ShowActiveFormName(const std::string& name) { developerStrip_->ShowActiveFormName(name); }

void TZnAppMainform::SyncViewModeButtons() {
  if (parts_.SyncViewModeButtons) parts_.SyncViewModeButtons();
}

void TZnAppMainform::ShowPainterJobs(const std::string& text) { statusBar_->ShowPainterJobs(text); }

bool TZnAppMainform::LeftButtonDown() const { return HostInput().IsLeftButtonDown(); }

std::string TZnAppMainform::ActiveChildCaption() const {
  const QMdiSubWindow* child = mdiArea_->currentSubWindow();
  return child ? child->windowTitle().toStdString() : std::string();
}

void TZnAppMainform::RunLater(int32_t milliseconds, std::function<void()> step) {
  // The form is the timer's context, so a step still waiting when the form is destroyed never
  // runs.
  QTimer::singleShot(milliseconds, this, std::move(step));
}

}  // namespace zn
