#pragma once
// The model of what the user works on: the open documents, the registered
// document windows, edit modes and curve editors, and the current edit state,
// changed only through the edit-state changer. Host of the edit modes and of
// the document windows; installs itself as the document model's application
// state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <array>
#include <functional>

#include "app/api/editing_interfaces.h"
#include "app/app_settings.h"
#include "app/current_edit_state.h"
#include "app/doc_window_factory.h"
#include "app/edit_state_changer.h"
#include "app/tool_templates.h"
#include "document/app_state.h"
#include "document/zn_document.h"
#include "framework/contexts/state_items.h"
#include "framework/onscreen/active_display.h"
#include "framework/status/app_status.h"

namespace zn {

// Distance of a link that is not below a window's page.
inline constexpr int32_t kNoAncestorDistance = 65535;
// The window menu: caption slots 16 to 25 for the first ten windows.
inline constexpr int32_t kWindowMenuFirstSlot = 16;
inline constexpr int32_t kWindowMenuSlots = 10;
// The main form counts as wide while its client width exceeds this; it can
// be raised from the developer console.
int32_t& WideFormThreshold();

struct TWindowMenuSlot {
  std::string Caption;
  bool Checked = false;
};

class IAppDialogs;
class TDocumentLock;
class TWorkSpace;
class TznPageObj;

// Links dropped on a link of the object tree: the target, the dragged links,
// false for a copy drop, and where (1 above, 2 onto, 3 below).
using TLinkDropHandler =
    std::function<void(IznLinkObj* target, const TInterfaceList& links, bool move, uint8_t mode)>;

class TAppState : public TRefObj,
                  public IAppState,
                  public IEditModeHost,
                  public IEditWindowHost,
                  public IActiveEditModeSource {
 public:
  // Status receives the tasks of committed changes (may be null in tests).
  explicit TAppState(TAppStatus* status);

  // Documents. AddDocument numbers the document (1, 2, ...) and hooks its
  // events; RemoveDocument unhooks it and hands it to the caller.
  int32_t AddDocument(TZnDocument* doc);
  TRef<TZnDocument> RemoveDocument(int32_t docID);
  TZnDocument* FindDocument(int32_t docID) const;
  TRef<IznLinkObj> GetDocByID(int32_t id) override;
  TZnDocument* GetActiveDocument() const { return current_.Document.get(); }
  int32_t GetActiveDocID() const { return current_.GetDocID(); }
  int32_t GetDocumentCount() const { return static_cast<int32_t>(documents_.size()); }
  const std::vector<TRef<TZnDocument>>& Documents() const { return documents_; }
  // The open document the link belongs to, -1 when none.
  int32_t GetItemDocID(IznLinkObj* link) const;
  // The dimension settings the documents draw their dimensions and guides
  // with: handed to every open document and to each one added later.
  void SetDimSettings(std::shared_ptr<const TDimSettings> settings);
  const TDimSettings* DimSettings() const { return dimSettings_.get(); }

  // Windows.
  int32_t NewWindowID(int32_t docID);
  void SetWindowFactory(IDocWindowFactory* factory) { windowFactory_ = factory; }
  // A new window on the page at PageIndex (page 0 when out of range); its id,
  // or -1 when DocID <= 0 or no window could be made.
  int32_t CreateDocWindow(int32_t docID, int32_t pageIndex);
  void SelectWindowByIndex(int32_t index);
  // Closes every window of the document, last first; RemoveDoc also removes,
  // shuts down (inside the document lock's write section) and releases the
  // document.
  void CloseDocWindows(int32_t docID, bool freeWindows, bool removeDoc);
  TRef<IEditWindow> FindEditWindow(int32_t windowID) const;
  // Another registered window on the same document (the first one for null).
  TRef<IEditWindow> FindOtherWindow(IEditWindow* window) const;
  // The window whose page is the nearest ancestor of Item (see the changer).
  TRef<IEditWindow> FindWindowForItem(IEditWindow* window, IznLinkObj* item) const;
  const std::vector<TRef<IEditWindow>>& EditWindows() const { return editWindows_; }
  void AddWindowListener(IEditWindowListener* listener);
  // Displays that follow the current edit window: each is detached from the
  // window that stops being current and attached to the one that becomes
  // current. Null is ignored.
  void RegisterActiveDisplay(IActiveWindowClient* display);

  // Modes and curve editors (nil and duplicates are ignored).
  void RegisterEditMode(IAppEditMode* mode);
  void RegisterCurveEditor(IEditorID* editor);
  TRef<IAppEditMode> FindEditMode(int32_t modeID) const;
  TRef<IEditorID> FindCurveEditor(int32_t editorID) const;
  const std::vector<TRef<IAppEditMode>>& EditModes() const { return editModes_; }
  const std::vector<TRef<IEditorID>>& CurveEditors() const { return curveEditors_; }
  // Mode when it accepts Layer and Items (each tested only when given), else
  // the first registered mode that does; null when none.
  TRef<IAppEditMode> FindAcceptingMode(IAppEditMode* mode, IEditableLayer* layer,
                                       const TInterfaceList* items) const;
  void SetEditModeByID(int32_t modeID) { changer_.SetEditModeByID(modeID); }

  // The current edit state.
  const TCurrentEditState& Current() const { return current_; }
  IEditableLayer* GetActiveLayer() const { return current_.Layer.get(); }
  IAppEditMode* GetActiveEditMode() const { return current_.EditMode.get(); }
  IEditWindow* GetActiveEditWindow() const { return current_.EditWindow.get(); }
  int32_t GetActiveEditModeID() override { return current_.GetModeID(); }
  // The current layer as a page (borrowed), null when the layer is no page.
  TznPageObj* GetActivePage() const;
  int32_t GetActiveWindowID() const { return current_.GetWindowID(); }
  TEditStateChanger& Changer() { return changer_; }
  // The mode info for the window, or null when the window is unknown or its
  // document is not open.
  std::unique_ptr<TEditModeInfo> CreateModeInfo(int32_t windowID);
  // Initialises the current mode for the current window.
  void ActivateEditMode();
  // Makes New the current state in the fixed order: finalise the old mode,
  // switch windows, initialise the new mode.
  void ApplyEditState(TCurrentEditState& newState);
  // Moves the registered displays from one edit window to the next.
  void FollowEditWindow(IEditWindow* from, IEditWindow* to);
  // Finalises the mode, cancels pending changes and clears the state; from
  // then on nothing is applied.
  void SetShuttingDown(bool value);
  bool ShuttingDown() const { return shuttingDown_; }

  // The selection of the current document.
  TInterfaceList GetSelectionList() const;
  IznLinkSelMan* GetSelection() const;

  // Application change flags ($0002 selection ... $0200 link removed).
  uint16_t ChangeFlags = 0;
  // The application-side answer to a committed edit-state change: its
  // document, mode and window bits become application flags; the edit
  // state's flags are cleared.
  void HandleEditStateChanged();

  // Publication. GetPublishedProps: the window menu, the properties of the
  // mode and window and of the selection (only what every selected object
  // has), then the application state's own.
  void GetPublishedProps(TDataList& list);
  void PublishAppProps(TDataList& list);
  // Adds the actions of the current mode and window.
  void PublishModeActions(TDataList& list);
  void UpdateWindowMenu();
  std::array<TWindowMenuSlot, kWindowMenuSlots> WindowMenu;
  // Makes the links marked as new selection the selection (after an undo
  // step) and clears their marks.
  void RebuildSelection();

  TAppSettings Settings;
  // Reads the stored settings and invalidates the properties.
  void LoadSettings();
  // A setting changed through a data command: stored, then its reaction
  // (workspace unit, pages redrawn); an unchanged value is taken without
  // reaction; false for a property that is not a stored setting.
  bool ApplySetting(const TData& value);
  // Tells the property oracle that the published properties are stale.
  std::function<void()> InvalidateProps;
  // Objects waiting to be placed by the paste mode, and its caption.
  TInterfaceList PasteList;
  std::string PasteCaption;
  // Appends the objects; the caption is replaced only by a non-empty one.
  // Callers switch to the paste mode afterwards.
  void SetPasteList(const TInterfaceList& list, const std::string& caption);
  void ClearPasteList();
  // Every page of every open document is redrawn whole; the properties are
  // invalidated.
  void RefreshAllDocuments();
  // Installed by the document editor while it exists; null otherwise.
  TLinkDropHandler DropHandler;
  // Sub-modes of the object mode (1: the marquee takes what it touches) and
  // of the zoom mode (1: pan); PanMode is on while panning is current.
  int32_t ObjectSubMode = 0;
  int32_t ZoomSubMode = 0;
  bool PanMode = false;
  // Client width of the main form, set by the GUI.
  int32_t MainClientWidth = 0;
  // Written by the window that becomes active: its page size and a point of
  // its document's information.
  TPoint2D ActivePageSize;
  TPoint2D DocInfoPoint;
  // The remembered effect kind.
  int32_t EffectKind = 0;

  // The creation template of the current tool and the tool it was made for.
  TRef<IznLinkObj> Template;
  int32_t TemplateID = 0;
  // Makes the template objects; without one templates stay null.
  ITemplateBuilder* TemplateBuilder = nullptr;
  // The plain dialogs the commands show (message boxes, the input box, file
  // dialogs), kept alive by whoever sets it; null: every dialog counts as
  // cancelled and a message box answers with its default button.
  IAppDialogs* Dialogs = nullptr;
  // The lock painter threads read documents under; a closed document is
  // taken apart as its writer. Set by the manager; null in states without
  // painting.
  TDocumentLock* DocumentLock = nullptr;
  // The unit documents show lengths in, handed to every document added
  // (TZnDocument::WorkSpace); the unit settings are applied to it. Set by
  // the manager; null: millimetres.
  TWorkSpace* WorkSpace = nullptr;
  // Each maker: false for a tool id outside its range (nothing changes);
  // otherwise TemplateID and Template are set.
  bool MakeTextTemplate(int32_t toolID) { return MakeTemplate(TTemplateKind::Text, toolID); }
  bool MakeDimTemplate(int32_t toolID) { return MakeTemplate(TTemplateKind::Dimension, toolID); }
  bool MakeShapeTemplate(int32_t toolID) { return MakeTemplate(TTemplateKind::Shape, toolID); }
  // A creation starts with this tool: its template, or none.
  void SetToolTemplate(int32_t toolID);

  // A data command no property and no action took: translated by the local
  // servers, then the document information, the state's own commands, the
  // selected objects (one undo step), the current mode and window. True when
  // one of them handled it.
  bool ExecuteAppData(const TData& data);
  // The GUI rebuilt at once, and a tool called once by id (control -1, an
  // empty rectangle); installed by the manager.
  std::function<void()> RebuildGui;
  std::function<void(int32_t toolID)> PokeTool;

  // IEditModeHost.
  void SetEditMode(int32_t modeID) override { SetEditModeByID(modeID); }
  TRef<IInterface> GetCurveEditor(int32_t editorID) override;
  // IEditWindowHost.
  void RegisterEditWindow(IEditWindow* window) override;
  void UnregisterEditWindow(IEditWindow* window) override;
  void EditWindowActivated(IEditWindow* window) override;
  void SelectWindowLayer(IEditWindow* window) override;

 protected:
  // Windows must have been closed before.
  ~TAppState() override;

 private:
  friend class TEditStateChanger;

  void RaiseTasks(uint32_t flags);
  bool MakeTemplate(TTemplateKind kind, int32_t toolID);
  bool ExecuteOwnCommand(const TData& data);
  bool ApplyToSelection(TZnDocument& doc, const TData& data);
  // Below 100 an edit mode; else a text, dimension or shape template.
  void PickTool(int32_t toolID);
  void NotifyWindowActivated(IEditWindow* window);
  void DocSelectionChanged(TZnDocument* doc);
  void DocBeforeUndoChange(TZnDocument* doc);

  TAppStatus* status_;
  IDocWindowFactory* windowFactory_ = nullptr;
  std::vector<TRef<TZnDocument>> documents_;
  std::vector<TRef<IEditWindow>> editWindows_;
  std::vector<TRef<IAppEditMode>> editModes_;
  std::vector<TRef<IActiveWindowClient>> activeDisplays_;
  std::vector<TRef<IEditorID>> curveEditors_;
  std::vector<TRef<IEditWindowListener>> windowListeners_;
  TCurrentEditState current_;
  int32_t docCounter_ = 0;
  std::shared_ptr<const TDimSettings> dimSettings_;
  int32_t windowCounter_ = 0;
  bool shuttingDown_ = false;
  TEditStateChanger changer_{*this};
};

}  // namespace zn
