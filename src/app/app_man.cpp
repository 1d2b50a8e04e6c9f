/*
 * Connects the undo hub, the application status, the application state and the property oracle. A
 * hub action takes the document write lock and may switch the edit mode; around its changes the
 * active document is updated and task bits are raised, and the reset frees the lock and requests
 * the rebuilds. Status changes reach OnStatusChanged, and DispatchAppTask turns single tasks into
 * change flags, rebuilds or an oracle invalidation. Properties and actions are collected from the
 * document editor, the engines and the state, and ExecuteData offers a value to the same three.
 * Once closed_ is set, publishing and executing stop.
 */
#include "app/app_man.h"

#include <array>
#include <utility>

#include "app/api/edit_ids.h"
#include "app/doc_editor/doc_prop_commands.h"
#include "drawing/link_tree_utils.h"
#include "drawing/view/view_window_manager.h"
#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/document_lock.h"
#include "foundation/undo/debug_log.h"
#include "foundation/undo/undo_action_hub.h"
#include "framework/engines/action_engine.h"

namespace zn {
namespace {

// Indexed by task number, so the order must follow TznAppFlag. A name missing at the end would
// leave a null pointer, from which AppFlagName would then build a string.
constexpr std::array<const char*, kAppFlagCount> kTaskNames = {
    "afNone",           "afStatusDump",         "afAttatchEvent",     "afDetatchEvent",      "afUndoBeforeChange",
    "afUndoAfterChange", "afBeforeChange",      "afUpdateRegions",    "afClearUpdateRegions", "afBeforeLinkRemoved",
    "afHandleReLink",   "afSelectNewTreeItems", "afEditStateHasChanged", "afRebuildChoices", "afRebuildSelection",
    "afHandleNewSelection", "afRebuildDoc",     "afRebuildProps",     "afRebuildActions",    "afRebuildToolsGUI",
    "afRebuildUndoGUI", "afTree_Structure",     "afTree_Selection",   "afTree_Refresh",      "afPending_DocJob",
};

// The tasks the manager handles, in the order their handlers are installed.
constexpr TznAppFlag kHandledTasks[] = {
    afBeforeChange,  afBeforeLinkRemoved, afClearUpdateRegions, afEditStateHasChanged, afHandleNewSelection,
    afHandleReLink,  afRebuildActions,    afRebuildChoices,     afRebuildDoc,          afRebuildProps,
    afRebuildSelection, afRebuildToolsGUI, afRebuildUndoGUI,    afUpdateRegions,       afStatusDump,
};

// The transient marks an undo step leaves in the tree, from the new
// selection mark to the changed-link mark.
constexpr TznStatusFlags kStepMarks = TznStatusFlags::FromBits(0x3FFE00);

// Joins the link's own marks with those gathered from its children, so one test on the document
// also finds a mark further down. The child part is only as fresh as the last RefreshChildStatus,
// which is why the hub handlers call that first.
TznStatusFlags CombinedStatus(IznLinkObj& link) { return link.GetStatus() + link.GetChildStatus(); }

}  // namespace

std::string AppFlagName(int32_t task) {
  return task >= 0 && task < kAppFlagCount ? kTaskNames[static_cast<size_t>(task)] : std::string();
}

// The manager as property provider 2 of the oracle: it answers no single
// property and applies none; it exists so that the oracle can reach it.
class TAppMan::TProvider final : public TInterfacedObj, public IPropQuery {
 public:
  std::unique_ptr<TData> GetData(int32_t) override { return nullptr; }
  bool SetData(const TData*) override { return false; }
  void SetDataList(const TDataList* list) override { TPropertyOrical::ApplyDataList(this, list); }
};

// The active document as the GUI application's idle pass sees it.
class TAppMan::TIdleDocument final : public IIdleDocument {
 public:
  // Keeps the state instead of a document: each call looks up the active document again, so one
  // object serves whichever document is active at the time.
  explicit TIdleDocument(TAppState& state) : state_(state) {}
  bool NeedsChildStatus() const override { return Doc().HasStatus(sfNewChildStatus, true); }
  void RebuildChildStatus() override { Doc().RefreshChildStatus(false); }
  bool NeedsAreaUpdate() const override { return Doc().HasStatus(lsUpdateArea, true); }
  void ClearRedrawAreas() override {
    Doc().ClearRedrawAreas();
    // The cleared children's marks reach the document's child status.
    Doc().RefreshChildStatus(false);
  }
  void ClearInvalidSourceLinks() override { Doc().ClearStatusDeep({lsInvalidSrcLink}, true); }

 private:
  // Asked for only while a document is active.
  TZnDocument& Doc() const { return *state_.GetActiveDocument(); }
  TAppState& state_;
};

// The order matters: the document editor and the idle document both take *state_, which
// CreateEditModes makes. The oracle learns of the provider last, when everything behind it exists.
TAppMan::TAppMan(TAppManServices services) : services_(std::move(services)) {
  ZN_ASSERT_MSG(services_.Hub != nullptr, "GlobalUndoAction not assigned");
  ZN_ASSERT(services_.Status != nullptr);
  InstallTaskHandlers();
  WireUndoHub();
  CreateEditModes();
  if (services_.DocEditor) docEditor_ = services_.DocEditor(*state_);
  provider_ = MakeRef<TProvider>();
  idleDocument_ = std::make_unique<TIdleDocument>(*state_);
  if (TViewWindowManager* views = ViewWindowManager())
    views->OnPrimaryChanged = TViewWindowManager::TNotifyEvent::Bind<&TAppMan::ViewWindowChanged>(this);
  if (services_.Oracle) services_.Oracle->RegisterProvider(kAppManProviderID, provider_.get());
}

TAppMan::~TAppMan() {
  // Set before the lists are withdrawn, so PublishProps and PublishActions return early from here
  // on. Publishing null under the same publisher, this, takes the place of the lists published
  // earlier.
  closed_ = true;
  if (services_.Oracle) {
    services_.Oracle->PropDispatcher.Publish(nullptr, this);
    services_.Oracle->ActionDispatcher.Publish(nullptr, this);
  }
  if (TViewWindowManager* views = ViewWindowManager()) views->OnPrimaryChanged = {};
  // The global pointer is cleared only if it still refers to this manager's state; a state
  // installed later by someone else stays. The cast makes both sides the same interface pointer
  // before they are compared.
  if (IAppState* installed = AppState(); installed == static_cast<IAppState*>(state_.get())) SetAppState(nullptr);
  state_->SetShuttingDown(true);
  // The callback and the task handlers capture this, and the status object belongs to the
  // services, so they have to be removed before the manager is gone.
  services_.Status->SetOnChange({});
  services_.Status->ClearTaskHandlers();
  UnwireUndoHub();
  // An action that never reached its reset must not leave painting blocked.
  ReleaseWriteLock();
  // Dropped by hand while state_ still exists, because the editor was created with a reference to
  // it.
  docEditor_.Reset();
  if (services_.Oracle) services_.Oracle->UnregisterProvider(kAppManProviderID);
}

void TAppMan::InstallTaskHandlers() {
  services_.Status->SetOnChange([this](TAppStatus& status) { OnStatusChanged(status); });
  for (TznAppFlag task : kHandledTasks)
    services_.Status->SetTaskHandler(task, [this](int32_t t, TAppStatus& status) { DispatchAppTask(t, status); });
}

void TAppMan::WireUndoHub() {
  TUndoActionHub& hub = *services_.Hub;
  hub.OnBeginAction = THubEvent::Bind<&TAppMan::HubBeginAction>(this);
  hub.OnBeforeChanges = THubEvent::Bind<&TAppMan::HubBeforeChanges>(this);
  hub.OnAfterChanges = THubEvent::Bind<&TAppMan::HubAfterChanges>(this);
  hub.OnReset = THubEvent::Bind<&TAppMan::HubReset>(this);
  hub.OnLogDetail = THubLogDetailEvent::Bind<&TAppMan::HubLogDetail>(this);
}

void TAppMan::UnwireUndoHub() {
  TUndoActionHub& hub = *services_.Hub;
  hub.OnBeginAction = {};
  hub.OnBeforeChanges = {};
  hub.OnAfterChanges = {};
  hub.OnReset = {};
  hub.OnLogDetail = {};
}

void TAppMan::CreateEditModes() {
  // The old state is uninstalled before its replacement is built. The new one is installed and
  // given its callbacks and services before the factory runs, so a mode that asks for AppState()
  // while being created finds it complete except for the modes themselves.
  SetAppState(nullptr);
  state_ = MakeRef<TAppState>(services_.Status);
  SetAppState(state_.get());
  state_->InvalidateProps = [this] { InvalidateOracle(); };
  state_->RebuildGui = services_.RebuildGui;
  state_->PokeTool = services_.PokeTool;
  state_->Dialogs = services_.Dialogs;
  state_->DocumentLock = services_.Lock;
  state_->WorkSpace = services_.WorkSpace;
  if (!services_.ModeFactory) return;
  // A mode number for which the factory returns null is skipped and stays unregistered.
  for (int32_t modeID : kCreatedEditModes)
    if (TRef<IAppEditMode> mode = services_.ModeFactory(modeID)) state_->RegisterEditMode(mode.get());
}

void TAppMan::InvalidateOracle() {
  if (services_.Oracle) services_.Oracle->Invalidate();
}

void TAppMan::Log(const char* category, const std::string& text, const std::string& detail) {
  if (Debugger()) DebugLog(category, text, detail);
}

// Undo hub

void TAppMan::TakeWriteLock() {
  // Makes nested or repeated begins take the lock once, so that a single ReleaseWriteLock balances
  // them. The flag is set only after BeginWrite returns; if that throws, no EndWrite follows.
  if (writeLocked_) return;
  if (services_.CancelPainting) services_.CancelPainting();
  if (services_.Lock) services_.Lock->BeginWrite();
  writeLocked_ = true;
}

void TAppMan::ReleaseWriteLock() {
  if (!writeLocked_) return;
  // Cleared before EndWrite, so a second call, such as the destructor's after a normal reset, does
  // nothing.
  writeLocked_ = false;
  if (services_.Lock) services_.Lock->EndWrite();
}

void TAppMan::HubBeginAction(TUndoActionHub* hub) {
  TakeWriteLock();
  // When switching modes fails, the action never starts: the hub is reset
  // (which releases the lock) before the failure travels on.
  try {
    // A negative mode number means the action runs in whatever mode is current.
    if (hub->EditMode() >= 0) state_->Changer().SetEditModeByID(hub->EditMode());
  } catch (...) {
    hub->ResetState();
    throw;
  }
}

void TAppMan::HubBeforeChanges(TUndoActionHub*) {
  TZnDocument* doc = state_->GetActiveDocument();
  if (!doc) return;
  doc->RefreshChildStatus(false);
  uint32_t tasks = AppFlagBit(afUndoBeforeChange);
  // Deletion is looked for before UpdateState runs; the raised task ends up as kAcLinkRemoved in
  // the state's change flags.
  if (CombinedStatus(*doc).Contains(lsDeleting)) tasks |= AppFlagBit(afBeforeLinkRemoved);
  services_.Status->SetFlags(tasks);
  doc->UpdateState(kUpdateBeforeChange);
  doc->RefreshChildStatus(false);
}

void TAppMan::HubAfterChanges(TUndoActionHub*) {
  Log("UndoAction", "App.DoOnAfterChangeAction");
  TZnDocument* doc = state_->GetActiveDocument();
  if (!doc) return;
  doc->RefreshChildStatus(false);
  // Sampled before UpdateState, which may alter the marks; the relink decision below therefore
  // rests on what the action itself left in the tree.
  const TznStatusFlags status = CombinedStatus(*doc);
  doc->UpdateState(kUpdateAfterChange);
  doc->RefreshChildStatus(false);
  uint32_t tasks = AppFlagBit(afUndoAfterChange);
  if (status.Intersects({lsAdded, lsChangedLink})) tasks |= AppFlagBit(afHandleReLink);
  services_.Status->SetFlags(tasks);
}

void TAppMan::HubReset(TUndoActionHub*) {
  // The lock goes first, so the rebuild tasks raised below do not run under the action's write
  // lock.
  ReleaseWriteLock();
  state_->ChangeFlags |= kAcUndoEnded;
  services_.Status->SetFlags(AppFlagBit(afRebuildSelection) | AppFlagBit(afRebuildDoc));
}

void TAppMan::ViewWindowChanged(TViewWindowManager*) { Log("ViewWindow", "ViewWindowChanged"); }

void TAppMan::HubLogDetail(int32_t, std::string& text) {
  // Without an active document the text stays as the hub passed it.
  if (TZnDocument* doc = state_->GetActiveDocument()) text = DumpLinkTree(doc);
}

// Tasks

void TAppMan::OnStatusChanged(TAppStatus& status) {
  std::string pending;
  // Lists the names of the set bits for the log. Flags of 0x210, for example, have bits 4 and 9
  // set and give afUndoBeforeChange and afBeforeLinkRemoved, one per line.
  for (int32_t task = 0; task < kAppFlagCount; ++task)
    if (status.GetFlags() & (1u << task)) pending += AppFlagName(task) + "\n";
  Log("AppTask", "afOnNotify_Callback", pending);
  // Tasks raised while the pending set is worked through are picked up by
  // the running loop.
  if (processing_) return;
  processing_ = true;
  try {
    ProcessAllAppFlags(status);
  } catch (...) {
    // The mark must be cleared on failure too; otherwise each later status change would return
    // early and no task would run again.
    processing_ = false;
    throw;
  }
  processing_ = false;
}

void TAppMan::DispatchAppTask(int32_t task, TAppStatus& status) {
  // Tasks of any status object other than the manager's own are ignored.
  if (&status != services_.Status) return;
  switch (task) {
    case afNone:
    case afStatusDump:
    case afUpdateRegions:
    case afClearUpdateRegions:
    case afRebuildChoices:
    case afHandleNewSelection:
      // These tasks need no work here, but they must be listed: several have handlers installed,
      // and without a case they would run into the assertion below.
      break;
    case afBeforeChange:
      Log("AppTask", "afBeforeChange");
      break;
    case afBeforeLinkRemoved:
      state_->ChangeFlags |= kAcLinkRemoved;
      break;
    case afHandleReLink:
      state_->ChangeFlags |= kAcReLink;
      break;
    case afEditStateHasChanged:
      state_->HandleEditStateChanged();
      break;
    case afRebuildSelection:
      state_->RebuildSelection();
      break;
    case afRebuildDoc:
      RebuildDoc();
      break;
    case afRebuildProps:
    case afRebuildActions:
    case afRebuildToolsGUI:
    case afRebuildUndoGUI:
      // The four tasks share one reaction: nothing is rebuilt on the spot, the oracle is only told
      // that its contents are out of date.
      InvalidateOracle();
      break;
    default:
      ZN_ASSERT_MSG(false, "!!!Unrecognised Task: " + AppFlagName(task));
  }
}

void TAppMan::RebuildDoc() {
  Log("AM", "Rebuild Doc");
  TZnDocument* doc = state_->GetActiveDocument();
  if (!doc) return;
  doc->UpdateState(kUpdateRebuild);
  doc->RefreshChildStatus(false);
  // Comes last, so the rebuild and the child status refresh still see the marks of the step. The
  // mask 0x3FFE00 covers bits 9 to 21; bits 0 to 8 survive.
  doc->ClearStatusDeep(kStepMarks, false);
}

// Publication and execution

void TAppMan::PublishPropList(TDataList& list) {
  if (docEditor_) docEditor_->PublishProps(list);
  if (services_.Engines) services_.Engines->PublishEngineSettings(list, 0);
  TDataList own;
  state_->GetPublishedProps(own);
  list.MoveFrom(&own);
}

void TAppMan::PublishActionList(TDataList& list) {
  if (docEditor_) docEditor_->PublishActions(list);
  if (services_.Engines) services_.Engines->PublishEngineActions(list, kPublishEngineActionFlags);
  state_->PublishModeActions(list);
}

void TAppMan::PublishProps() {
  if (closed_ || !services_.Oracle) return;
  auto list = std::make_unique<TPublishedDatalist>();
  PublishPropList(*list);
  // The dispatcher takes ownership of the list. Passing this names the publisher, the same one the
  // destructor uses to withdraw it.
  services_.Oracle->PropDispatcher.Publish(std::move(list), this);
}

void TAppMan::PublishActions() {
  if (closed_ || !services_.Oracle) return;
  auto list = std::make_unique<TActionDatalist>();
  PublishActionList(*list);
  services_.Oracle->ActionDispatcher.Publish(std::move(list), this);
}

// The first receiver that returns true ends the search. A command property the editor declines at
// first is offered to it again after the state has declined it as well.
bool TAppMan::ExecuteData(const TData* data) {
  if (closed_ || !data) return false;
  // The document editor's command properties (effects, warps, presets, the
  // clip-art library) go to it first: the edit window takes every other
  // value as a page property, even one its page ignores, so they would never
  // arrive.
  if (docEditor_ && docEditor_->RunsCommandProp(data->ID) && docEditor_->ExecuteData(*data)) return true;
  if (state_->ExecuteAppData(*data)) return true;
  if (docEditor_ && docEditor_->ExecuteData(*data)) return true;
  return services_.Engines && services_.Engines->EngineHandleChange(*data);
}

bool TAppMan::CloseEditWindow(int32_t editWindowID) {
  return !closed_ && docEditor_ && docEditor_->CloseEditWindow(editWindowID);
}

// Null without an active document, and callers must respect that: the idle object dereferences the
// active document in each of its methods.
IIdleDocument* TAppMan::ActiveDocument() { return state_->GetActiveDocument() ? idleDocument_.get() : nullptr; }

// Ends publishing and execution early but leaves the hub events, task handlers and write lock to
// the destructor, so an action still under way can reach its reset. Later calls return at once.
void TAppMan::ShutDown() {
  if (closed_) return;
  Log("AppMan", "ShutDown");
  closed_ = true;
  state_->SetShuttingDown(true);
  if (services_.Oracle) services_.Oracle->UnregisterProvider(kAppManProviderID);
}

}  // namespace zn
