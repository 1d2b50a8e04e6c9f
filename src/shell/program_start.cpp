/*
 * Runs the program from its arguments to the end of the event loop. RunProgram first settles
 * whether this process shows anything at all: a smoke run, a missing display or a successful
 * hand-off each end it early. Otherwise it builds the context, starts listening for names from
 * later starts, and calls the steps in TProgramWindows between showing and freeing the splash.
 * Names that arrive meanwhile queue in THandOffReceiver until Ready releases them. The locals of
 * RunProgram depend on one another, so their order of declaration is also the order that makes
 * teardown work.
 */
#include "shell/program_start.h"

#include <cstdio>
#include <deque>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include "drawing/background_painter.h"
#include "foundation/undo/debug_log.h"
#include "platform/debug_output.h"
#include "platform/host_folders.h"
#include "platform/qt/hand_off_channel.h"
#include "shell/main_form.h"
#include "shell/qt_host_input.h"
#include "shell/shell_context.h"
#include "shell/smoke_run.h"
#include "shell/splash/splash_form.h"
#include "shell/startup_registrations.h"

namespace zn {
namespace {

constexpr char kHandOffLogCategory[] = "HandOff";

// The process's background painting, from before the main window until
// after it; the main window normally shuts it down when it closes.
class TBackgroundPainting {
 public:
  TBackgroundPainting() { CreateBackgroundPainting(); }
  ~TBackgroundPainting() { FreeBackgroundPainting(); }
  // A copy would run the free step a second time for one creation.
  TBackgroundPainting(const TBackgroundPainting&) = delete;
  TBackgroundPainting& operator=(const TBackgroundPainting&) = delete;
};

// One non-empty variable is enough, so QT_QPA_PLATFORM=offscreen counts as a display even with no
// screen attached.
bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Names handed over while the start is still running wait until the main
// window exists and the start-up sequence is done.
class THandOffReceiver {
 public:
  THandOffReceiver(TShellContext& context, const TProgramWindows& windows) : context_(context), windows_(windows) {}

  void Receive(const std::string& name) {
    if (mainWindow_ == nullptr) {
      pending_.push_back(name);
      return;
    }
    BringToFront(*mainWindow_);
    if (windows_.OpenDocument) windows_.OpenDocument(context_, name);
  }
  void Ready(QWidget& mainWindow) {
    // Must be set before the loop: with a null window Receive would put each name back on the
    // queue and the loop would not end. Names go out in order of arrival, and each is popped only
    // after Receive is done with the reference to it.
    mainWindow_ = &mainWindow;
    for (; !pending_.empty(); pending_.pop_front()) Receive(pending_.front());
  }

 private:
  TShellContext& context_;
  const TProgramWindows& windows_;
  QWidget* mainWindow_ = nullptr;
  std::deque<std::string> pending_;
};

void Call(const std::function<void(TShellContext&)>& step, TShellContext& context) {
  if (step) step(context);
}

// Once, after the main window shows, without holding up the start.
void ReportStartupFailures(const std::vector<TStartupFailure>& failures, QWidget& mainWindow) {
  if (failures.empty()) return;
  const std::string text = FormatStartupFailures(failures);
  SystemDebugOutput().WriteLine(text);
  // On the heap because open() returns at once, while the box stays up; it deletes itself when
  // closed, or goes with its parent window.
  auto* box = new QMessageBox(QMessageBox::Warning, mainWindow.windowTitle(),
                              "Some parts of the program could not be loaded:", QMessageBox::Ok, &mainWindow);
  box->setDetailedText(QString::fromStdString(text));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace

// Only the first position counts: "DUPOK a" allows a second instance, "a DUPOK" does not.
bool AllowsSecondInstance(const std::vector<std::string>& args) {
  return !args.empty() && args.front() == kSecondInstanceWord;
}

void BringToFront(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.show();
  window.raise();
  window.activateWindow();
}

TProgramWindows DefaultProgramWindows() {
  TProgramWindows windows;
  // The closures share this slot and keep it alive after the function returns. The shared_ptr
  // around the unique_ptr is needed because std::function requires captures that can be copied.
  auto splash = std::make_shared<std::unique_ptr<TSplashForm>>();
  windows.CreateSplash = [splash](TShellContext& context) {
    *splash = std::make_unique<TSplashForm>(context.Paths.GetSysPath(kSplashImagePath),
                                            QCoreApplication::applicationFilePath().toStdString());
    TSplashForm* form = splash->get();
    form->show();
    // The event loop is not running yet, so the splash is painted directly.
    form->repaint();
    context.OnProgress = [form](const std::string& text) { form->SetStepText(text); };
    context.OnProgressLine = [form](int32_t kind, int32_t position, const std::string& text) {
      form->ShowProgress(kind, position, text);
    };
  };
  windows.FreeSplash = [splash](TShellContext& context) {
    // The progress callbacks hold a bare pointer to the splash, so they are dropped before it is
    // destroyed.
    context.OnProgress = nullptr;
    context.OnProgressLine = nullptr;
    splash->reset();
  };
  // Does not own the form, which RunProgram holds; it turns null when the form is deleted, and the
  // closures below test it before use.
  auto mainForm = std::make_shared<QPointer<TZnAppMainform>>();
  windows.CreateMainForm = [mainForm](TShellContext& context) -> QWidget* {
    *mainForm = new TZnAppMainform(context, TMainFormParts());
    return *mainForm;
  };
  windows.BuildGui = [mainForm](TShellContext&) {
    return *mainForm ? (*mainForm)->BuildGui(false) : std::vector<TStartupFailure>();
  };
  windows.OpenDocument = [mainForm](TShellContext&, const std::string& name) {
    DebugLog(kHandOffLogCategory, name);
    SystemDebugOutput().WriteLine(std::string(kHandOffLogCategory) + "\t    " + name);
    if (*mainForm) (*mainForm)->OpenHandedOverDocument(name);
  };
  return windows;
}

int RunProgram(int argc, char** argv, const TProgramWindows& windows) {
  if (argc > 1 && IsSmokeRun({argv[1]})) return RunSmoke(argc, argv);
  // Checked before QApplication is constructed, since Qt aborts the process when it cannot start a
  // platform plugin.
  if (!HasDisplay()) {
    std::fprintf(stderr, "zantrel: no display to show the program on (set DISPLAY or WAYLAND_DISPLAY)\n");
    return kExitNoDisplay;
  }
  QApplication app(argc, argv);
  // Skips the program name: argc 3 gives two arguments, and argc 0 gives an empty range instead of
  // stepping past the end.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  const std::string socketName = HandOffSocketName();

  // A status other than delivered or failed falls through, and this start goes on to become the
  // running instance.
  if (!AllowsSecondInstance(args)) {
    const THandOffSendResult sent = SendHandOff(socketName, args.empty() ? std::string() : args.front());
    if (sent.Status == THandOffSend::hsDelivered) return 0;
    if (sent.Status == THandOffSend::hsFailed) {
      std::fprintf(stderr, "zantrel: %s\n", sent.Error.c_str());
      return kExitHandOffFailed;
    }
  }

  const TSysPaths paths = TSysPaths::Load(ReadHostFolders());
  TShellContext context(paths, InstalledShellFolders(paths));
  context.Arguments = args;
  TScopedQtHostInput hostInput;
  TBackgroundPainting painting;
  // Declared before the server, whose callback refers to it, so that it is destroyed after the
  // server.
  THandOffReceiver receiver(context, windows);
  THandOffServer server([&receiver](const std::string& name) { receiver.Receive(name); });
  std::string listenError;
  // A "DUPOK" instance next to a running one finds the socket taken: it
  // simply takes no hand-offs.
  if (!server.Listen(socketName, &listenError)) DebugLog(kHandOffLogCategory, "Not listening", listenError);

  // The main window goes before the context whose services it uses.
  std::unique_ptr<QWidget> mainWindowOwner;
  std::vector<TStartupFailure> failures;
  // Folder problems join the failed registrations, so one box reports both.
  for (const std::string& problem : context.Paths.Problems()) failures.push_back({"program folders", problem});
  InstallEditModes(context);
  Call(windows.CreateSplash, context);
  try {
    context.MainForm = windows.CreateMainForm(context);
    // Owned from here on, so an exception in a later step still deletes the window; the context
    // keeps a plain pointer.
    mainWindowOwner.reset(context.MainForm);
    Call(windows.CreateGuiViewForm, context);
    Call(windows.CreateRgbDialog, context);
    const std::vector<TStartupFailure> failed =
        windows.BuildGui ? windows.BuildGui(context) : StandardStartupSequence().Run(context);
    failures.insert(failures.end(), failed.begin(), failed.end());
  } catch (...) {
    // The splash never outlives the start, whatever ended it.
    Call(windows.FreeSplash, context);
    throw;
  }
  Call(windows.FreeSplash, context);
  QWidget& mainWindow = *context.MainForm;
  mainWindow.setWindowTitle(QString::fromStdString(context.Paths.Product.ProductName));
  // Without a window manager maximising does nothing: the window covers the
  // screen's free area itself.
  if (const QScreen* screen = mainWindow.screen()) mainWindow.setGeometry(screen->availableGeometry());
  mainWindow.showMaximized();
  ReportStartupFailures(failures, mainWindow);
  // Last step before the loop: queued names open only now that the window is built and shown.
  receiver.Ready(mainWindow);
  return app.exec();
}

}  // namespace zn
