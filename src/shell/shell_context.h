#pragma once
// TShellContext: the one owner of the process-wide services the program
// shares (path table, property registries, user settings, property oracle,
// undo hub, document lock, application status,
// global server registry, image lists and cursors, action engines, text
// state). The start-up sequence fills it; code reaches the services through
// it, never through a file-scope variable. Tests build one on temporary
// folders, with fakes where a piece above is needed, and tear it down after
// each test: the destructor frees everything in reverse order of creation.
//
// Pieces built by later parts of the program (the main form, the tool
// builder, the application state) are borrowed: null until they exist.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>

#include "controls/core/btn_drawer.h"
#include "controls/core/cursor_table.h"
#include "controls/core/global_images.h"
#include "controls/core/icon_resources.h"
#include "controls/core/tool_control_contract.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/text/work_space.h"
#include "framework/engines/action_engine.h"
#include "framework/properties/prop_registry.h"
#include "framework/settings/user_settings.h"
#include "framework/status/app_status.h"
#include "framework/tools/auto_tool.h"

class QFont;
class QWidget;

namespace zn {

class IGuiSoundPlayer;
class TContextEngine;
class TDocEditor;
class TDocFileCommands;
class TGlobalClipboard;
class TImportFilterReg;
class TShellHelpDesk;
class TSoundOutput;

class TGlobalServerRegistry;
class TTranslator;
class TznPersistantLinkFactory;
class TPropertyOrical;
class TToolMan;
class TToolShortCutlist;
class TUniColorActionEngine;
class TFontObjServer;
class IActiveEditModeSource;
class IAppDialogs;
class IAppEditMode;
class ITemplateBuilder;

// Where the program's pictures and texts are installed, below the program
// folder.
struct TShellFolders {
  std::string Icons;
  std::string Cursors;
  std::string Texts;
  std::string Sounds;
};
TShellFolders InstalledShellFolders(const TSysPaths& paths);

// The five node cursors: before start-up they name the slots 1 to 5 into
// which the node pictures load; start-up points them at the numbered cursors
// the editors use.
using TNodeCursors = std::array<int16_t, kNodeCursorCount>;
inline constexpr TNodeCursors kNodeCursorSlots = {1, 2, 3, 4, 5};
inline constexpr TNodeCursors kNodeCursorIds = {101, 142, 138, 145, 144};

class IHostClipboard;
class ITextUiHost;
class TKeyboardBridge;

struct TShellContext {
  // Creates the process-wide registries; an assertion failure when another
  // context still holds them.
  TShellContext(TSysPaths paths, TShellFolders folders);
  ~TShellContext();
  TShellContext(const TShellContext&) = delete;
  TShellContext& operator=(const TShellContext&) = delete;

  // Also the process-wide path table while the context lives.
  TSysPaths Paths;
  TShellFolders Folders;
  TIconFolder Icons;
  // The UI text dictionary this context installed (null when one was
  // installed before) and the global property registry.
  TRef<TTranslator> Translator;
  std::unique_ptr<TPropRegistry> GlobalRegistry;
  TPropRegistry& GlobalProps() { return *GlobalRegistry; }
  // The measurement work space of the shell: the unit the user chose, the
  // one its documents, dialogs and property rows write lengths in.
  TWorkSpace WorkSpace;
  TUserSettings Settings;
  TGlobalImages Images;
  TCursorTable Cursors;
  TActionEngineList Engines;
  // The colour engine among Engines, which the palette bar, the page set-up
  // and the property editors ask for colours; null until start-up made it.
  TUniColorActionEngine* ColorEngine = nullptr;
  // The font server among Servers; null until start-up made it.
  TFontObjServer* Fonts = nullptr;
  TGlobalServerRegistry& Servers;
  TPropertyOrical& Oracle;
  // The loaders of stored objects by type code; classes join at start-up.
  TznPersistantLinkFactory& LinkFactory;
  // The pending tasks of the program, handled by the application manager.
  TAppStatus Status;

  // The interface sounds (silent without an audio output), the count of
  // live tool controls (0 again once every window is gone) and the help.
  std::unique_ptr<TSoundOutput> SoundOutput;
  std::unique_ptr<IGuiSoundPlayer> Sounds;
  TLiveControls LiveControls;
  std::unique_ptr<TShellHelpDesk> Help;
  // The current button drawer (the theme server replaces it): buttons,
  // bands and dialog pages paint through it.
  TBtnDrawerSlot Drawers;

  TNodeCursors NodeCursors = kNodeCursorSlots;
  int16_t LastCursor = 0;
  // The icon of each object kind in the 16-pixel list (-1: none), in the
  // order of kObjectKindIconNames.
  std::vector<int32_t> ObjectKindIcons;
  // Whether the developer console shows all its pages (a build option).
  bool DeveloperFunctions = false;
  // The developer console's debug-drawing switch: overlays show their debug
  // panels while it is on.
  bool DrawDebug = false;
  // The colour library file start-up loaded (empty before).
  std::string ColorLibraryFile;

  // Borrowed from the pieces above the shell; null until they exist.
  QWidget* MainForm = nullptr;
  TToolMan* ToolMan = nullptr;
  const TToolShortCutlist* ShortCuts = nullptr;
  TContextEngine* Contexts = nullptr;
  IActiveEditModeSource* AppState = nullptr;
  // The document editor of the running application manager.
  TDocEditor* DocEditor = nullptr;
  // The document file commands of the running application manager.
  TDocFileCommands* FileCommands = nullptr;
  // The program's clipboard of object bundles while an application manager
  // lives; null before and after.
  TGlobalClipboard* Clipboard = nullptr;
  // The import filters while an application manager lives; null before and
  // after.
  TImportFilterReg* Imports = nullptr;
  // Registered at start-up by the libraries that make edit modes and the
  // objects of creation templates; empty or null until they exist.
  std::function<TRef<IAppEditMode>(int32_t modeID)> EditModeFactory;
  ITemplateBuilder* TemplateBuilder = nullptr;
  // The global text-input field that takes keys while no edit control has
  // the focus (the main form's, while it exists).
  QWidget* KeyboardEdit = nullptr;
  // The virtual keyboard that takes the keys typed into document views for
  // the edit modes; made with the edit modes.
  std::unique_ptr<TKeyboardBridge> Keyboard;
  // The plain-text clipboard installed for the text objects with the edit
  // modes; uninstalled with the context.
  std::unique_ptr<IHostClipboard> TextClipboard;
  // The texts and marks that parts of the program publish for the tools
  // (recent files, window list, spelling suggestions); the tool builder
  // shows them.
  TDynamicCaptions Captions;
  // Pops up the fly-out of a tool at a screen point, or at the pointer
  // without one; false without a fly-out. Set while a tool builder lives.
  std::function<bool(int32_t toolID, std::optional<QPoint> screenPoint)> PopupFlyout;
  // Publishes the properties and actions at once when they are out of date,
  // so that tools shown in the same event reflect its change (a fly-out
  // popped up by a click that selected something). Set while the GUI
  // application lives.
  std::function<void()> RepublishNow;
  // Lets the GUI application take in the active document's pending changes
  // at once, as its idle pass does. Set while the GUI application lives.
  std::function<void()> ProcessIdle;
  // What text objects in edit ask of the program; made with the text state.
  std::unique_ptr<ITextUiHost> TextHost;
  // Dresses the font of every new property editor (the inspector's, the
  // panels' and the settings'); set with the text state, unset before.
  std::function<void(QFont&)> EditorFont;

  // The progress text routine: the splash's main line while a splash exists.
  std::function<void(const std::string& text)> OnProgress;
  // The progress callback handed to loaders that report finer progress (the
  // font server, the GUI host, the tool builder): Kind 0 starts a progress
  // line with Text, 1 sets Position (0 to 100) and, when not empty, Text, 2
  // ends the line. The splash's progress line while a splash exists.
  std::function<void(int32_t kind, int32_t position, const std::string& text)> OnProgressLine;
  // Steps that belong to windows built elsewhere: the start page's restore
  // page and the periodic status tick. Empty until those windows exist.
  std::function<void()> PrepareRestorePage;
  std::function<void()> StartStatusTick;
  // The process-wide status text handler (Text, Channel): the main form's
  // status bar while the main form is open, empty otherwise. Document windows
  // and the periodic tick send through ShowStatusText.
  std::function<void(const std::string& text, int32_t channel)> StatusText;
  // The command-line arguments without the program name.
  std::vector<std::string> Arguments;

  void ShowProgress(const std::string& text) const {
    if (OnProgress) OnProgress(text);
  }
  void ShowStatusText(const std::string& text, int32_t channel) const {
    if (StatusText) StatusText(text, channel);
  }
  // Tells the main form a modal step is coming (its fly-outs close);
  // nothing while no main form is open.
  void BeforeModal() const;
  // The plain dialogs of the running application manager's commands; null
  // while none runs.
  IAppDialogs* AppDialogs() const;
};

}  // namespace zn
