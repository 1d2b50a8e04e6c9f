#pragma once
// The root of the application model. The manager creates the application
// state, every edit mode (through the mode factory that the editing library
// installs) and the document editor; it wires the undo hub so that each
// undoable action stops background painting, holds the document lock for
// writing and raises the right tasks; it handles the application tasks of
// the status object, publishes properties and actions, and executes the data
// commands nothing else took.
//
// Lifetime: made once by the GUI application's factory; ShutDown closes it
// (publication and execution then do nothing); the destructor undoes the
// wiring. GUI thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "framework/app/gui_app_parts.h"
#include "framework/commands/cmd_executor.h"

namespace zn {

class TActionEngineList;
class TDocumentLock;
class TPropertyOrical;
class TUndoActionHub;
class TViewWindowManager;
class TWorkSpace;

// The property provider number of the manager at the property oracle.
inline constexpr int32_t kAppManProviderID = 2;

// The edit modes the manager creates, in the order in which a fitting mode
// is searched. Guide, group and pan are sub-modes and get no object.
inline constexpr int32_t kCreatedEditModes[] = {1, 3, 4, 5, 20, 30, 31, 32, 40, 41, 42, 43, 44, 50};

// The enumeration's own name of a task ("afRebuildProps"), empty outside it.
std::string AppFlagName(int32_t task);

// The document editor as the manager drives it.
class IDocEditor : public virtual IInterface {
 public:
  virtual void PublishProps(TDataList& list) = 0;
  virtual void PublishActions(TDataList& list) = 0;
  virtual bool ExecuteData(const TData& data) = 0;
  // True for a property the editor runs as a command (an effect, a warp, a
  // preset, a library dialog): it must reach the editor before the shown
  // window, which would take it as a page property.
  virtual bool RunsCommandProp(int32_t id) const = 0;
  // A document window asks to close; true lets it close.
  virtual bool CloseEditWindow(int32_t windowID) = 0;
};

// Makes the edit mode of a number; null for a number it does not make.
using TEditModeFactory = std::function<TRef<IAppEditMode>(int32_t modeID)>;
using TDocEditorFactory = std::function<TRef<IDocEditor>(TAppState& state)>;

struct TAppManServices {
  // Required: the undo hub ("GlobalUndoAction not assigned" without it) and
  // the status whose tasks the manager handles.
  TUndoActionHub* Hub = nullptr;
  TAppStatus* Status = nullptr;
  // Optional services; null or empty ones are skipped.
  TPropertyOrical* Oracle = nullptr;
  TDocumentLock* Lock = nullptr;
  // The unit documents show lengths in and the unit settings go to
  // (TAppState::WorkSpace).
  TWorkSpace* WorkSpace = nullptr;
  const TActionEngineList* Engines = nullptr;
  // Stops the background painter: the running job aborts, pending ones go.
  std::function<void()> CancelPainting;
  TEditModeFactory ModeFactory;
  TDocEditorFactory DocEditor;
  // The GUI rebuilt at once (a settings change that alters the tools).
  std::function<void()> RebuildGui;
  // Calls the tool of that id once with control -1 and an empty rectangle.
  std::function<void(int32_t toolID)> PokeTool;
  // The plain dialogs of the commands (TAppState::Dialogs); kept alive by
  // whoever fills this in.
  IAppDialogs* Dialogs = nullptr;
};

class TAppMan final : public IAppManager, public IAppDataExecutor {
 public:
  // Runs the creation sequence; throws the assertion when the hub is
  // missing, leaving nothing installed.
  explicit TAppMan(TAppManServices services);
  ~TAppMan() override;
  TAppMan(const TAppMan&) = delete;
  TAppMan& operator=(const TAppMan&) = delete;

  TAppState& State() { return *state_; }
  IDocEditor* DocEditor() const { return docEditor_.get(); }
  bool Closed() const { return closed_; }

  // Builds the property (action) list and hands it to the oracle.
  void PublishProps() override;
  void PublishActions() override;
  void PublishPropList(TDataList& list);
  void PublishActionList(TDataList& list);
  // The application state, then the document editor, then the action
  // engines; false when closed or when nobody took Data.
  bool ExecuteData(const TData* data) override;

  uint16_t ChangeFlags() const override { return state_->ChangeFlags; }
  void ClearChangeFlags() override { state_->ChangeFlags = 0; }
  void LoadUserSettings() override { state_->LoadSettings(); }
  bool CloseEditWindow(int32_t editWindowID) override;
  IIdleDocument* ActiveDocument() override;
  // Once only: the edit state is cleared and the provider unregistered.
  void ShutDown() override;

  // The change callback of the status: works through the pending tasks
  // until a pass runs none.
  void OnStatusChanged(TAppStatus& status);
  void DispatchAppTask(int32_t task, TAppStatus& status);

 private:
  class TProvider;
  class TIdleDocument;

  void InstallTaskHandlers();
  void WireUndoHub();
  void UnwireUndoHub();
  void CreateEditModes();
  void InvalidateOracle();
  void Log(const char* category, const std::string& text, const std::string& detail = {});

  // Undo hub events.
  void HubBeginAction(TUndoActionHub* hub);
  void HubBeforeChanges(TUndoActionHub* hub);
  void HubAfterChanges(TUndoActionHub* hub);
  void HubReset(TUndoActionHub* hub);
  void HubLogDetail(int32_t docID, std::string& text);
  void ViewWindowChanged(TViewWindowManager* manager);
  void TakeWriteLock();
  void ReleaseWriteLock();
  void RebuildDoc();

  TAppManServices services_;
  TRef<TAppState> state_;
  TRef<IDocEditor> docEditor_;
  TRef<TProvider> provider_;
  std::unique_ptr<TIdleDocument> idleDocument_;
  bool closed_ = false;
  bool writeLocked_ = false;
  bool processing_ = false;
};

}  // namespace zn
