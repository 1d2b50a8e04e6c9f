#pragma once
// TDocEditor: the application's document command set. It publishes the
// document actions (ids 500101 to 500365) while they apply, publishes the
// command properties and runs a command when one is set, hands every undo
// step of its commands to the active document's undo manager, closes
// windows and documents, and scales default sizes to the page (installed as
// the process-wide page scale while it exists).
//
// The commands live in command groups (see doc_command_groups.h) that bind
// handlers to the ids of the action table and the command properties; the
// editor itself owns the publication rules, the state a publication looks
// at, and the editor's fields the groups share.
//
// One instance, made by the application manager after the application state
// and the edit modes, GUI thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/app_man.h"
#include "app/doc_editor/doc_action_table.h"
#include "app/doc_editor/doc_prop_commands.h"
#include "foundation/commands/prop_query.h"
#include "geometry/fill/page_scale.h"
#include "geometry/vector2d.h"

namespace zn {

class IAutoNumberDialog;
class IClipArtLibraryDialog;
class IDocClipboard;
class IDuplicateDialog;
class IEffectsLibraryDialog;
class IFindTextDialog;
class IHelpDesk;
class IImageDialogs;
class IOutputDialogs;
class IPageDialogs;
class ISelectObjectsDialog;
class IShadingEditorWindow;
class ISystemClipboard;
class IVectorizeDialog;
class TBtnDrawerSlot;
class TImportFilterReg;
class TModalDlgToolForm;

struct TDocEditorServices {
  // The object clipboard; without it copy, cut and paste stay unpublished.
  IDocClipboard* Clipboard = nullptr;
  // The import filters; without them the import commands stay unpublished.
  TImportFilterReg* Imports = nullptr;
  // The system clipboard the picture paste reads; without it there is never
  // a picture to paste.
  ISystemClipboard* SystemClipboard = nullptr;
  // Shading parameters were copied and can be pasted; null: none held.
  std::function<bool()> ShadingHeld;
  // Where the help commands open help and web pages; null: they do nothing.
  IHelpDesk* Help = nullptr;
  // Highlights the control of a tool (FlashTool) or of the tool that shows
  // a data item (FlashToolFor) in the GUI; empty: nothing to highlight.
  std::function<void(int32_t toolID)> FlashTool;
  std::function<void(int32_t dataID)> FlashToolFor;
  // Lets the user choose the colour library palette the palette bar shows;
  // switches the palette bar between the colours in use and the palette.
  std::function<void()> PickLibraryColour;
  std::function<void()> SwitchPaletteView;
  // The provider of the hidden tools' settings, which ToggleSetting
  // inverts; empty or null: toggling does nothing.
  std::function<TRef<IPropQuery>()> HiddenToolSettings;
  // The GUI's edit dialogs, kept alive by whoever fills this in. Without the
  // find window and the numbering and select-objects dialogs their commands
  // do nothing; without the duplicate dialog the editor shows a form of its
  // own (duplicate_form.h).
  IFindTextDialog* FindText = nullptr;
  IAutoNumberDialog* AutoNumbers = nullptr;
  ISelectObjectsDialog* SelectObjects = nullptr;
  IDuplicateDialog* Duplicate = nullptr;
  // The effects library, the shading editor and the clip-art library; their
  // commands do nothing without them.
  IEffectsLibraryDialog* EffectsLibrary = nullptr;
  IShadingEditorWindow* ShadingEditor = nullptr;
  IClipArtLibraryDialog* ClipArtLibrary = nullptr;
  // The image editors and the vectorizer; without the vectorizer an image
  // is traced with the default settings, without the image dialogs their
  // commands do nothing.
  IImageDialogs* ImageDialogs = nullptr;
  IVectorizeDialog* Vectorizer = nullptr;
  // The page selection and page setup dialogs, and the print, cut file
  // manager and RIP dialogs; without them those commands do nothing.
  IPageDialogs* PageDialogs = nullptr;
  IOutputDialogs* OutputDialogs = nullptr;
  // The current button drawer, behind the pages of the editor's dialogs;
  // null: the pages paint as plain widgets.
  const TBtnDrawerSlot* Drawers = nullptr;
  // Keeps the controls of a tool window the editor made (and keeps) in step
  // with every rebuild of the GUI while it shows; empty: nothing does.
  std::function<void(TModalDlgToolForm& window)> FollowGuiRebuilds;
};

// Value x max(width, height) / 297 (the height of an A4 page in millimetres):
// 1 on an A4 page, 420/297 on A3. Value unchanged when the larger side is
// (almost) zero.
float ScaleToSize(const TPoint2D& size, float value);

class TDocEditor final : public TRefObj, public IDocEditor, public IPageScale {
 public:
  TDocEditor(TAppState& state, TDocEditorServices services = {});

  TAppState& State() const { return state_; }
  const TDocEditorServices& Services() const { return services_; }
  TDocActionTable& Actions() { return actions_; }
  TDocPropCommands& PropCommands() { return propCommands_; }

  // IDocEditor: actions are published with Replace.
  void PublishProps(TDataList& list) override;
  void PublishActions(TDataList& list) override { RegisterDocActions(list, true); }
  bool ExecuteData(const TData& data) override { return SetPropData(data); }
  // The window that asks to close is freed with its document's last window.
  bool CloseEditWindow(int32_t windowID) override { return CloseEditWindow(windowID, true); }

  // Adds the available actions to List.
  void RegisterDocActions(TDataList& list, bool replace);
  // The state a publication looks at, read from the application state now.
  TDocPublishState MakePublishState() const;
  // Runs the command property of Data's id; true when the id is the
  // editor's (bound), also when Data gives no integer.
  bool SetPropData(const TData& data);
  void SetPropList(const TDataList& list);
  static bool IsCommandProp(int32_t id) { return IsDocCommandProp(id); }
  bool RunsCommandProp(int32_t id) const override { return IsDocCommandProp(id) || propCommands_.IsBound(id); }
  // Tells the property oracle that the published values are stale.
  void InvalidateProps() const;

  // Hands Undo to the active document's undo manager, which appends and
  // executes it; without an active document the step is released; null is
  // ignored.
  void ExecuteUndo(TRef<TZnUndo> undo) const;

  // Close the window; when another window shows the same document that one
  // becomes current and only this window closes, else the whole document
  // closes. True also for an unknown window.
  bool CloseEditWindow(int32_t windowID, bool flag);
  bool CloseWindowOrDoc(int32_t windowID, bool flag) { return CloseEditWindow(windowID, flag); }
  // Removes the document's work files, closes its windows (passing Flag)
  // and removes and releases it; false only for DocID <= 0.
  bool CloseDocument(int32_t docID, bool flag);
  bool CanCloseDocument(int32_t docID) const { return !AskClose || AskClose(docID); }

  // Before the first document: the main form's fly-outs close.
  void PrepareStart() const;

  // Page scale of the page of the most recently activated document window.
  TPoint2D GetScalePageSize() const { return state_.ActivePageSize; }
  float ScaleToPage(float value) const override { return ScaleToSize(GetScalePageSize(), value); }

  // Document file names, most recent first.
  std::vector<std::string> RecentFiles;
  bool StartPageShown = false;
  std::function<void()> StartPageHook;
  std::function<void()> HelpHook1;
  std::function<void()> HelpHook2;
  // Property 100517.
  int32_t AutoBackupSetting = 1;
  // Removes a closing document's work files; installed by the file commands.
  std::function<void(TZnDocument& doc)> RemoveWorkFiles;
  // Whether a document may close (a changed one is offered for saving);
  // installed by the file commands, every document may close without it.
  std::function<bool(int32_t docID)> AskClose;

 protected:
  ~TDocEditor() override;

 private:
  TAppState& state_;
  TDocEditorServices services_;
  TDocActionTable actions_;
  TDocPropCommands propCommands_;
};

// The factory the application manager creates the editor with.
TDocEditorFactory MakeDocEditorFactory(TDocEditorServices services = {});

}  // namespace zn
