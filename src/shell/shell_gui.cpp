/*
 * Joins the tool framework's GUI application to the shell's services and the application model.
 * CreateShellGui finds the document area in the main form and gives TGuiApplicationShell a factory
 * through which its TGuiApplication gets a TShellAppManager. That manager collects services from
 * the context, the document wiring and its own dialogs, builds a TAppMan from them and enters the
 * running pieces in the context; its destructor takes them out again. Calls to publish, close or
 * execute pass through it to TAppMan, and a GUI rebuild comes back through TToolWindowsRefresh.
 * The closures hold the context by reference, so it must outlive them all.
 */
#include "shell/shell_gui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "app/app_dialogs.h"
#include "app/app_man.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/file_command_group.h"
#include "app/effect_commands/effect_dialogs.h"
#include "app/output_commands/output_command_group.h"
#include "app/doc_window/doc_window_maker.h"
#include "controls/core/cursor_table.h"
#include "controls/palette/color_action_engine.h"
#include "controls/palette/color_pal_context.h"
#include "controls/image_editor/image_dialogs_install.h"
#include "controls/panels/help_links.h"
#include "drawing/background_painter.h"
#include "drawing/preview/preview_services.h"
#include "foundation/commands/property_orical.h"
#include "foundation/document_lock.h"
#include "foundation/undo/undo_action_hub.h"
#include "framework/app/gui_application.h"
#include "framework/builder/dlg_tools.h"
#include "import/older/zn2_loader.h"
#include "shell/doc_window_wiring.h"
#include "shell/progress_view.h"
#include "shell/dialogs/edit_dialogs_install.h"
#include "shell/dialogs/output_dialogs_install.h"
#include "resources/texture/texture_painter.h"
#include "resources/texture/texture_prop_formatter.h"
#include "shell/dialogs/page_fill_choosers.h"
#include "shell/dialogs/vectorize_dialog_install.h"
#include "shell/doc_editor_shell_link.h"
#include "shell/job_info/info_dialog_commands.h"
#include "shell/help/shell_help_desk.h"
#include "shell/qt_app_dialogs.h"
#include "shell/shell_context.h"
#include "shell/shell_output_services.h"
#include "shell/shell_tool_gui.h"
#include "shell/start/shell_app_commands.h"
#include "shell/start/shell_dialog_commands.h"
#include "foundation/resources/doc_server.h"
#include "text/local_font_server.h"
#include "shell/tool_flasher.h"

namespace zn {
namespace {

// The dynamic caption slots of the Window menu's list of open windows.
constexpr int32_t kWindowCaptionFirst = 0x10;
// The slots run from 0x10 to 0x19; an eleventh open window gets no entry.
constexpr int32_t kWindowCaptionCount = 10;
// The provider of the hidden tools' settings at the property oracle.
constexpr int32_t kHiddenToolSettingsProvider = 11;

// What the document windows take from the shell context and its wiring; a
// close box asks RequestClose.
TDocWindowServices DocWindowServices(TShellContext& context, TShellDocWiring& wiring,
                                     std::function<void(int32_t windowID)> requestClose) {
  TDocWindowServices services;
  // The wiring fills the struct first, so a field that is also assigned below ends with the value
  // given there.
  wiring.InstallWindowPieces(services);
  services.Painter = &BackgroundPainter();
  services.Host.GuiFlags = [] { return kGuiFlagShowValues; };
  const TPreviewServices preview = DefaultPreviewServices();
  // This is the address of the slot, not of the drawer in it, so windows already open also paint
  // with a drawer that is put in later.
  services.Controls.Drawers = &context.Drawers;
  // Taken once as a plain pointer: context.Sounds must be filled before the manager is built and
  // must not be replaced while its windows live.
  services.Controls.Sounds = context.Sounds.get();
  services.Controls.Clock = preview.Clock;
  services.Controls.Counter = &context.LiveControls;
  services.EditWindow.Clock = preview.Clock;
  services.EditWindow.Pointer = preview.Pointer;
  services.EditWindow.SetCursor = CursorTableSetter(context.Cursors);
  services.EditWindow.DebugDrawing = [&context] { return context.DrawDebug; };
  services.WorkSpace = &context.WorkSpace;
  services.Icons = &context.Icons;
  services.Status = &context.Status;
  services.InvalidateProps = [&context] { context.Oracle.Invalidate(); };
  services.RequestClose = std::move(requestClose);
  // Looks the handler up at each call, so windows follow whatever the context holds at that
  // moment; text sent while it holds none is dropped.
  services.StatusText = [&context](const std::string& text, int32_t channel) { context.ShowStatusText(text, channel); };
  services.KeyboardEdit = [&context] { return context.KeyboardEdit; };
  return services;
}

// What the document file commands take from the shell: its paths, the
// hourglass and the cascade of the document area.
TDocFileServices FileServices(TShellContext& context, QMdiArea* area) {
  TDocFileServices services;
  services.Paths = &context.Paths;
  services.Captions = &context.Captions;
  services.CascadeWindows = [area] { area->cascadeSubWindows(); };
  services.LoadOlderFile = [&context](const std::string& fileName) {
    std::string error;
    TRef<TZnDocument> doc = LoadOlderVersionFile(fileName, &error);
    // The message does not decide the result: what the loader returned goes back to the caller
    // with or without an error text.
    if (!error.empty()) ShowMessage(context.AppDialogs(), error, TMsgKind::Error);
    return doc;
  };
  services.ApplyDefaultFont = [](TZnDocument& doc, int32_t fontID, float textSize) {
    // A document without a DocServer, or whose local server is missing or of another class, keeps
    // its style: dynamic_cast turns null into null, and the setter is skipped.
    TLocalServer* local = doc.DocServer ? doc.DocServer->GetLocalServer(kFontServerID, false) : nullptr;
    if (auto* fonts = dynamic_cast<TLocalFontServer*>(local)) fonts->SetNewDocumentStyle(fontID, textSize);
  };
  // Qt stacks override cursors, so each true needs its own false: after two calls with true, one
  // with false still leaves the hourglass up.
  services.SetBusy = [](bool busy) {
    if (busy)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  };
  return services;
}

// The output road's services from the context's paths and user settings,
// read anew for each command; its messages show in the commands' boxes and
// its lengths in the context's units.
std::function<TOutputServices()> OutputServicesOf(TShellContext& context) {
  // The body runs only when a command asks for services. The constructor of TShellAppManager
  // already passes this closure to outputDialogs_, before man_ exists, so the message dialogs
  // cannot be fetched any earlier.
  return [&context] {
    TOutputServices services = MakeOutputServices(context.Paths, &context.Settings,
                                                  QCoreApplication::applicationDirPath().toStdString(),
                                                  context.AppDialogs());
    services.SetCursor = [&context](QWidget& widget, int16_t cursorID) {
      widget.setCursor(context.Cursors.Cursor(cursorID));
    };
    services.WorkSpace = &context.WorkSpace;
    return services;
  };
}

// The application manager on the context's services; its state makes the
// document windows as children of the main form's document area and is the
// context's application state while it exists, and the output progress shows
// on screen meanwhile.
class TShellAppManager final : public IAppManager, public IAppDataExecutor {
 public:
  // Members are built in the order of their declaration, not of this list. The closures given out
  // here reach man_ and files_, which are filled only in the body, so the receiving constructors
  // must keep them and not call them.
  TShellAppManager(TShellContext& context, QMdiArea* area)
      : context_(context),
        wiring_(area, [this] { return Editor(); }, MakeQtSystemClipboard()),
        dialogs_(area),
        outputDialogs_(area, context.Help.get(), [&context] { return ShellPageFillChoosers(context); },
                       OutputServicesOf(context),
                       &context.Drawers),
        editDialogs_(area, context.Help.get(), &dialogs_,
                     [&context] {
                       // Painter and formatter are looked up when a dialog asks, so the registry
                       // entries in force at that time are used.
                       return TShadeTextureServices{context.GlobalProps().GetPainter(kTexturePainterID),
                                                    context.GlobalProps().GetFormatter(kTextureFormatterID)};
                     },
                     &context.Drawers),
        imageDialogs_(area, context.WorkSpace, context.Help.get(), &vectorizeDialog_, &context.Drawers),
        vectorizeDialog_(area, context.Help.get(), &imageDialogs_),
        windows_(area,
                 DocWindowServices(context, wiring_, [this](int32_t windowID) { man_->CloseEditWindow(windowID); })) {
    TAppManServices services;
    services.Hub = &UndoActionHub();
    services.Status = &context.Status;
    services.Oracle = &context.Oracle;
    services.Lock = &DocumentLock();
    services.WorkSpace = &context.WorkSpace;
    services.Engines = &context.Engines;
    // The factory is read here, as TemplateBuilder is below, so both must be in the context before
    // the manager is built; one entered later does not reach this manager.
    services.ModeFactory = context.EditModeFactory;
    services.DocEditor = MakeDocEditorFactory(EditorServices());
    services.Dialogs = &dialogs_;
    // Editor() gives null until this assignment is done, also to the closures in EditorServices()
    // and wiring_ if they run while TAppMan is being constructed.
    man_ = std::make_unique<TAppMan>(std::move(services));
    man_->State().SetWindowFactory(&windows_);
    wiring_.Clipboard().Units = &context.WorkSpace;
    wiring_.Imports().SetPaths(
        {context.Paths.GetSysPath(kImportPathIni), context.Paths.GetBaseFolder(TBaseFolder::bfDocuments)});
    man_->State().TemplateBuilder = context.TemplateBuilder;
    context_.AppState = &man_->State();
    context_.Clipboard = &wiring_.Clipboard();
    context_.Imports = &wiring_.Imports();
    // With no TDocEditor in the manager, files_ stays null, no commands are bound and automatic
    // saving never starts; the context still gets the state, clipboard and import filters.
    if (TDocEditor* editor = Editor()) {
      context_.DocEditor = editor;
      files_ = InstallFileCommands(*editor, FileServices(context, area));
      const auto dialogParent = [area] { return area ? area->window() : nullptr; };
      BindShellDialogCommands(*editor, context.Paths, context.Help.get(), dialogParent);
      BindOutputCommands(*editor, OutputServicesOf(context));
      if (area) BindShellAppCommands(*editor, *area, [this] { startPage_.ShowStartPage(); });
      BindInfoDialogCommands(*editor, context.Settings, context.Paths, &context.WorkSpace, &context.Icons,
                             context.Help.get(), dialogParent, [&context](QFont& font) {
                               if (context.EditorFont) context.EditorFont(font);
                             });
      context_.FileCommands = files_.get();
      // Quick saves run only while the main form is in front and no modal
      // dialog waits for an answer.
      wiring_.StartAutoBackup(*files_, [area] {
        // Asked again for each save. Without a document area the answer is false, so no quick save
        // runs.
        return !QApplication::activeModalWidget() && area && area->window()->isActiveWindow();
      });
    }
    SetProgressView(CreateQtProgressView());
  }
  // The file commands outlive the manager, whose editor calls them.
  ~TShellAppManager() override {
    SetProgressView(nullptr);
    // Automatic saving works on *files_, so it has to stop before the members are freed.
    wiring_.StopAutoBackup();
    // The context's pointers lead into man_, wiring_ and files_. They are cleared while those
    // still live, so code that runs during the teardown finds null and not an object half taken
    // down.
    context_.FileCommands = nullptr;
    context_.DocEditor = nullptr;
    context_.AppState = nullptr;
    context_.Clipboard = nullptr;
    context_.Imports = nullptr;
    // reset() empties man_ before it deletes the manager, so Editor() answers null to callbacks
    // that arrive during the deletion.
    man_.reset();
  }

  // The wiring's services and the shell's: help, highlighting tools, the
  // colour library, the palette bar, the hidden tools' settings and the
  // edit dialogs.
  TDocEditorServices EditorServices() {
    TDocEditorServices services = wiring_.EditorServices();
    services.Help = context_.Help.get();
    services.Drawers = &context_.Drawers;
    // Comes before the assignments below, which win wherever both set the same field.
    editDialogs_.HandTo(services);
    services.ImageDialogs = &imageDialogs_;
    services.Vectorizer = &vectorizeDialog_;
    services.PageDialogs = &outputDialogs_;
    services.OutputDialogs = &outputDialogs_;
    services.FlashTool = [this](int32_t toolID) { flasher_.FlashTool(toolID); };
    services.FlashToolFor = [this](int32_t dataID) { flasher_.FlashToolFor(dataID); };
    services.PickLibraryColour = [this] {
      // The engine is read at the time of the click; until start-up has made it, the command does
      // nothing.
      if (TUniColorActionEngine* engine = context_.ColorEngine) engine->ChooseLibraryPalette();
    };
    services.SwitchPaletteView = [] { SetShowDocumentColors(!ShowDocumentColors()); };
    services.HiddenToolSettings = [this] { return context_.Oracle.GetProvider(kHiddenToolSettingsProvider); };
    // Kept as a QPointer, which turns null by itself when the window is destroyed, so the editor
    // need not sign its windows off.
    services.FollowGuiRebuilds = [this](TModalDlgToolForm& window) { followed_.emplace_back(&window); };
    return services;
  }

  // The tool windows that follow every rebuild of the GUI while they show:
  // the edit dialogs' and those the editor made.
  void RefreshToolWindows() {
    editDialogs_.RefreshIfShowing();
    // Entries of destroyed windows are removed first; the loop below can then use each pointer
    // without a null test.
    std::erase_if(followed_, [](const QPointer<TModalDlgToolForm>& window) { return window.isNull(); });
    for (const QPointer<TModalDlgToolForm>& window : followed_) window->RefreshIfShowing();
  }

  void PublishProps() override { man_->PublishProps(); }
  void PublishActions() override {
    // The captions are brought up to date before the actions go out, so the Window menu's entries
    // and check mark match the windows open now.
    ShowWindowCaptions();
    man_->PublishActions();
  }
  uint16_t ChangeFlags() const override { return man_->ChangeFlags(); }
  void ClearChangeFlags() override { man_->ClearChangeFlags(); }
  void LoadUserSettings() override { man_->LoadUserSettings(); }
  bool CloseEditWindow(int32_t id) override { return man_->CloseEditWindow(id); }
  IIdleDocument* ActiveDocument() override { return man_->ActiveDocument(); }
  bool ExecuteData(const TData* data) override { return man_->ExecuteData(data); }
  void ShutDown() override {
    // The model shuts down first. The loop below runs over a copy of the window list, because a
    // window that leaves the list as it closes would otherwise upset the iteration.
    man_->ShutDown();
    // The document windows go with the model.
    for (const auto& window : std::vector(man_->State().EditWindows())) window->Close(true);
  }

 private:
  // Null both before man_ is set and when its editor is of another class, so callers must test the
  // result.
  TDocEditor* Editor() const { return man_ ? dynamic_cast<TDocEditor*>(man_->DocEditor()) : nullptr; }

  // The Window menu's entries: the titles of the open windows in the order
  // they were registered, the current one checked.
  void ShowWindowCaptions() {
    const std::vector<TRef<IEditWindow>>& windows = man_->State().EditWindows();
    IEditWindow* active = man_->State().GetActiveEditWindow();
    // Walks all ten slots, not just the open windows, to wipe titles left from before: with three
    // windows, 0x10 to 0x12 get titles and 0x13 to 0x19 become empty and unchecked.
    for (int32_t k = 0; k < kWindowCaptionCount; ++k) {
      auto* window = k < static_cast<int32_t>(windows.size()) ? windows[k].get() : nullptr;
      const auto* widget = dynamic_cast<const QWidget*>(window);
      context_.Captions.SetCaption(kWindowCaptionFirst + k, widget ? widget->windowTitle().toStdString() : "");
      context_.Captions.SetChecked(kWindowCaptionFirst + k, window && window == active);
    }
  }

  TShellContext& context_;
  TShellDocWiring wiring_;
  TQtAppDialogs dialogs_;
  TShellOutputDialogs outputDialogs_;
  TShellEditDialogs editDialogs_;
  // Built before vectorizeDialog_, whose address it receives, so its constructor may keep the
  // pointer but not use the dialog.
  TQtImageDialogs imageDialogs_;
  TShellVectorizeDialog vectorizeDialog_;
  // Fetches the tool manager at each flash, since the context's pointer is null until a tool
  // builder exists.
  TToolFlasher flasher_{[this] { return context_.ToolMan; }};
  TDocEditorShellLink startPage_{context_.Paths, [this] { return files_.get(); }, [this] { return Editor(); }};
  // Has to stay below wiring_, which fills the window services while this member is being built.
  TZnDocWindowFactory windows_;
  std::vector<QPointer<TModalDlgToolForm>> followed_;
  std::unique_ptr<TDocFileCommands> files_;
  // Keep this last: members are freed in reverse order, so the manager goes before the dialogs,
  // window factory and file commands it borrows, even when the constructor throws.
  std::unique_ptr<TAppMan> man_;
};

// The program's tool windows follow every rebuild of the GUI while they
// show.
class TToolWindowsRefresh final : public IToolDialog {
 public:
  explicit TToolWindowsRefresh(TShellAppManager& manager) : manager_(manager) {}
  void RefreshIfShowing() override { manager_.RefreshToolWindows(); }

 private:
  TShellAppManager& manager_;
};

// Binds the tool side and the GUI application into the one object the main form drives; the
// IShellGui calls go straight to app_.
class TGuiApplicationShell final : public IShellGui {
 public:
  TGuiApplicationShell(TShellContext& context, QWidget& mainForm, TGuiAppServices services,
                       const TAppManagerFactory& appManager)
      : tools_(context, mainForm), app_(tools_.Services(std::move(services)), appManager, tools_.CreateHost()) {
    // The tools exist before the manager does, since app_ is built from them, so they learn of it
    // only here.
    tools_.SetAppManager(app_.AppMan());
    // The factory promises only an IAppManager; for another class, or null, no refresh hook is
    // registered.
    if (auto* manager = dynamic_cast<TShellAppManager*>(app_.AppMan()))
      app_.RegisterToolDialog(new TToolWindowsRefresh(*manager));
  }

  void BuildApp() override { app_.BuildApp(); }
  void LoadGui(const std::string& fileName) override { app_.LoadGui(fileName); }
  void ProcessIdle() override { app_.ProcessIdle(); }
  void RebuildGui() override { app_.RebuildGui(); }
  void CloseGui() override { app_.CloseGui(); }
  void Finish() override { app_.Finish(); }
  void SetDestroying(bool destroying) override { app_.SetDestroying(destroying); }

 private:
  // Must stay above app_, whose constructor takes services and host from it; app_ is then also
  // freed first.
  TShellToolGui tools_;
  TGuiApplication app_;
};

}  // namespace

std::unique_ptr<IShellGui> CreateShellGui(TShellContext& context, QWidget& mainForm) {
  TGuiAppServices services;
  services.WorkSpace = &context.WorkSpace;
  services.Status = &context.Status;
  // Null when the main form has no such child; the manager then leaves out the application
  // commands and quick saves.
  QMdiArea* area = mainForm.findChild<QMdiArea*>();
  // The area is captured by value, as the local pointer ends with this function, while the context
  // is held by reference.
  auto appManager = [&context, area]() -> std::unique_ptr<IAppManager> {
    return std::make_unique<TShellAppManager>(context, area);
  };
  return std::make_unique<TGuiApplicationShell>(context, mainForm, std::move(services), appManager);
}

}  // namespace zn
