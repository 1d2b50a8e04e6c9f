/*
 * Binds one edit mode to a document window and keeps its view of the selection current. Initialize
 * attaches the window, collects the layer's editable children, picks a starting selection, judges
 * it in CheckSelection and starts the mode's tool; Finalize undoes this and ends in Attach with a
 * null info. canEdit_ is the shared gate: SelectedEditables returns nothing while it is false, so
 * the bounds depend on it being settled first. Edited objects report back through
 * HandleObjectChange, which records undo steps and refreshes bounds, preview and parents.
 */
#include "editing/generic_edit_mode.h"

#include <atomic>
#include <limits>

#include "document/zn_document.h"
#include "drawing/shapes/shape_interfaces.h"
#include "editing/edit_mode_table.h"
#include "editing/edit_mode_texts.h"
#include "editing/edit_window_queries.h"
#include "editing/erase/vector_eraser.h"
#include "editing/smooth/smooth_liner.h"
#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/undo/debug_log.h"

namespace zn {
namespace {

std::atomic<int32_t> liveModes{0};
// The view's status field of the pointer's hints.
constexpr int32_t kPlaceHintStatusSlot = 1;

void Unite(TRect2D& into, const TRect2D& r) { into = RectUnion(into, r); }

}  // namespace

// The snap events are bound to this instance, so repo_ calls back into the mode itself. No window
// is attached until Initialize.
TGenericEditMode::TGenericEditMode(int32_t modeID, const TEditModeServices& services)
    : modeID_(modeID), services_(services) {
  repo_.OnSnapRect = TRepoLayer::TSnapRectEvent::Bind<&TGenericEditMode::RepoSnapRect>(this);
  repo_.OnSnapPoint = TRepoLayer::TSnapPointEvent::Bind<&TGenericEditMode::RepoSnapPoint>(this);
  ++liveModes;
}

// Finalize may not have run, so keyboard, tool and window are let go here again.
TGenericEditMode::~TGenericEditMode() {
  ReleaseKeyboard();
  // A destructor must not throw; detaching only drops what the mode holds.
  try {
    StopModeTool();
    Detach();
  } catch (...) {
  }
  --liveModes;
}

int32_t TGenericEditMode::LiveInstances() { return liveModes.load(); }

// ---- Life cycle ----

void TGenericEditMode::Initialize(std::unique_ptr<TEditModeInfo> info) {
  // The order matters: Attach resets canEdit_, the editables are read from the newly bound window,
  // and CheckSelection must judge the selection that ApplyInitialSelection has just set.
  // StopModeTool comes before StartModeTool so that a repeated Initialize begins with a fresh
  // tool.
  Log("Initialize_EditMode: " + std::to_string(modeID_));
  Attach(std::move(info));
  if (!keyboardActive_ && services_.Keyboard) services_.Keyboard->SetClient(this);
  if (view_) {
    cursor_ = StartCursorOf(modeID_);
    view_->SetCursor(cursor_);
    // Pasted and imported objects wait for a click: the status line says so.
    if (modeID_ == kModePaste) view_->SetStatusText(kPlacePasteHint, kPlaceHintStatusSlot);
  }
  RebuildEditables();
  ApplyInitialSelection();
  CheckSelection();
  StopModeTool();
  StartModeTool();
}

// Serves for attaching and, with a null info, for detaching. The first half takes down the old
// state while the old binding still holds, because SetFocusEditable refreshes an object's marks
// only in a valid mode. If Bind refuses, the mode is left without preview, band and listeners, and
// canEdit_ stays false.
void TGenericEditMode::Attach(std::unique_ptr<TEditModeInfo> info) {
  StopOverlayTimer();
  SetFocusEditable(nullptr);
  RefreshOverlays(false);
  if (preview_) preview_->Stop();
  preview_.reset();
  if (band_) band_->Show(false);
  band_.reset();
  Unbind(this);
  RegisterListeners(false);
  canEdit_ = false;

  if (!Bind(std::move(info), this)) return;
  RegisterListeners(true);
  preview_ = std::make_unique<TPreviewObj>(services_.Preview);
  band_ = std::make_unique<TEditBand>(view_.get(), mouseWindow_.get());
  band_->ApplyCaption = "Accept";
  band_->CancelCaption = "Cancel";
}

void TGenericEditMode::Finalize() {
  Log("Finalize Editmode: " + std::to_string(modeID_));
  StopOverlayTimer();
  if (keyboardActive_) EndTextInput();
  // The keyboard lets go of the mode whether or not it was typing: a mode
  // that was never activated must not stay the keyboard's client either.
  ReleaseKeyboard();
  StopModeTool();
  DropCreating();
  // This leaves focusEditable_ set. Detach clears it through SetFocusEditable, which calls EndEdit
  // once more, so an object must bear the second call.
  if (focusEditable_) focusEditable_->EndEdit();
  RefreshOverlays(false);
  editables_.clear();
  // CancelDrag gets the first chance to put things back; a drag state that survives it is then
  // simply reset.
  if (dragState_ != edsNone) CancelDrag();
  if (dragState_ != edsNone) ResetDragState();
  dragObject_ = nullptr;
  Detach();
}

void TGenericEditMode::ReleaseKeyboard() {
  // Only the mode's own claim is withdrawn. If another client has taken the keyboard meanwhile, it
  // keeps it.
  if (services_.Keyboard && services_.Keyboard->GetClient() == this) services_.Keyboard->SetClient(nullptr);
}

void TGenericEditMode::Suspend() {
  if (IsValid() && keyboardActive_) EndTextInput();
}

void TGenericEditMode::RegisterListeners(bool add) {
  // listening_ makes repeated calls harmless: Attach always unregisters first, even when nothing
  // was registered.
  if (!services_.Status || listening_ == add) return;
  const auto before = TAppStatus::TTaskEvents::THandler::Bind<&TGenericEditMode::UndoBeforeChange>(this);
  const auto after = TAppStatus::TTaskEvents::THandler::Bind<&TGenericEditMode::UndoAfterChange>(this);
  if (add) {
    services_.Status->AddListener(afUndoBeforeChange, before);
    services_.Status->AddListener(afUndoAfterChange, after);
  } else {
    services_.Status->RemoveListener(afUndoBeforeChange, before);
    services_.Status->RemoveListener(afUndoAfterChange, after);
  }
  listening_ = add;
}

void TGenericEditMode::UndoBeforeChange(TAppStatus*) { Log("Listener_afUndoBeforeChange"); }

// One moved object is enough, since the recomputation covers the whole selection; the loop
// therefore ends at the first match.
void TGenericEditMode::UndoAfterChange(TAppStatus*) {
  if (!IsValid() || !canEdit_) return;
  constexpr TznStatusFlags kMoved{lsChangingGeo, lsChangingPos, lsChangedGeo, lsChangedPos};
  for (const auto& item : selection_->GetList()) {
    TRef<IznLinkObj> link = Supports<IznLinkObj>(item);
    if (!link || !link->HasAnyStatus(kMoved, false)) continue;
    Log("Selection has Changed size/pos");
    RecomputeSelectionBounds();
    ResetPreviewAndRefresh();
    return;
  }
}

// ---- What the mode accepts ----

TRef<IznLinkObj> TGenericEditMode::GetLayerLink() {
  return IsValid() ? WindowLayerLink(info_->EditWindow.get()) : nullptr;
}

int32_t TGenericEditMode::GetDocID() { return IsValid() ? WindowDocID(info_->EditWindow.get()) : -1; }

bool TGenericEditMode::AcceptsLayer(IEditableLayer* layer) {
  return layer && LayerCapsAccept(GetRequiredCaps(), layer->GetLayerCaps());
}

// An empty list is refused here, whereas CheckSelection lets an empty selection pass.
bool TGenericEditMode::AcceptsItems(const TInterfaceList& items) {
  if (items.empty()) return false;
  for (const auto& item : items)
    if (!ModePassesItem(modeID_, item.get())) return false;
  return true;
}

TInterfaceList TGenericEditMode::FilterItems(const TInterfaceList& items) { return FilterModeItems(modeID_, items); }

int32_t TGenericEditMode::GetDisplayFlags() { return RequiredEditFlags(modeID_); }

void TGenericEditMode::RebuildEditables() {
  editables_.clear();
  TRef<IznLinkObj> layer = GetLayerLink();
  if (!layer) return;
  const int32_t count = layer->GetCount();
  // A negative count must not reach the cast: -1 would become the largest size_t and reserve would
  // throw.
  editables_.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 0; i < count; ++i) {
    TRef<IznLinkObj> child;
    if (layer->GetChild(i, child) && ModePassesItem(modeID_, child.get())) editables_.emplace_back(child);
  }
}

// ---- Selection ----

void TGenericEditMode::ApplyInitialSelection() {
  if (!IsValid()) return;
  selection_->SetList(InitialModeSelection(modeID_, selection_->GetList(), services_.HasOpenContour));
}

// Starts from "not editable" and raises canEdit_ only when each item passes. An empty selection
// passes too, with no object in edit.
void TGenericEditMode::CheckSelection() {
  canEdit_ = false;
  if (!IsValid()) return;
  ShowHandles(false);
  repo_.SetMode(0);
  if (preview_) preview_->ResetPreview();
  const TInterfaceList& items = selection_->GetList();
  bool allPass = true;
  for (const auto& item : items)
    if (!ModePassesItem(modeID_, item.get())) {
      DebugAddDetail("Non-Editable Selection");
      SetFocusEditable(nullptr);
      allPass = false;
      break;
    }
  // Node editing works on one object: with two selected, canEdit_ stays false and the bounds
  // computed below come out empty.
  if (allPass && modeID_ == kModeNodeEdit && items.size() > 1) {
    DebugAddDetail("Non-Editable Selection (too many)");
  } else if (allPass) {
    DebugAddDetail("Can Edit Selection");
    canEdit_ = true;
    // Only a single selected object goes into edit; with none or several, the previous one is
    // ended.
    SetFocusEditable(items.size() == 1 ? Supports<IEditable>(items.front()) : nullptr);
  }
  RecomputeSelectionBounds();
  ResetPreviewAndRefresh();
}

std::vector<TRef<IEditable>> TGenericEditMode::SelectedEditables() {
  std::vector<TRef<IEditable>> result;
  if (!IsValid() || !canEdit_) return result;
  for (const auto& item : selection_->GetList())
    if (TRef<IEditable> editable = Supports<IEditable>(item)) result.push_back(editable);
  return result;
}

// Both unions start inverted, so the first rectangle replaces them. Objects spanning 0 to 10 and
// 20 to 30 horizontally give Left 0 and Right 30. With nothing to unite, the bounds stay inverted,
// which SelectionBoundsValid detects.
void TGenericEditMode::RecomputeSelectionBounds() {
  selBounds_ = kEmptyEditBounds;
  drawBounds_ = kEmptyEditBounds;
  for (const auto& editable : SelectedEditables()) {
    if (TRef<ISizeable> sizeable = Supports<ISizeable>(editable)) Unite(selBounds_, sizeable->GetBounds(nullptr));
    if (TRef<IDrawBounds> drawn = Supports<IDrawBounds>(editable))
      Unite(drawBounds_, drawn->GetDrawBounds(nullptr, 0));
  }
  repo_.SetBounds(selBounds_);
}

TRect2D TGenericEditMode::PasteBounds() const {
  TRect2D bounds = kEmptyEditBounds;
  if (services_.PasteList)
    for (const auto& item : services_.PasteList())
      if (TRef<ISizeable> sizeable = Supports<ISizeable>(item)) Unite(bounds, sizeable->GetBounds(nullptr));
  return bounds;
}

// Equal edges count as valid, so a vertical line with Left 5 and Right 5 passes.
bool TGenericEditMode::SelectionBoundsValid() {
  return IsValid() && canEdit_ && !SelectedEditables().empty() && selBounds_.Right >= selBounds_.Left &&
         selBounds_.Bottom >= selBounds_.Top;
}

// Setting the same object again returns early and leaves creating_ alone; otherwise creating_ is
// ended as well. An invalid mode ignores the new object and only drops the old one.
void TGenericEditMode::SetFocusEditable(TRef<IEditable> object) {
  if (object == focusEditable_) return;
  StopOverlayTimer();
  if (IsValid()) {
    if (focusEditable_) {
      focusEditable_->RefreshEditState(LayerCallback(), static_cast<IAppEditMode*>(this));
      focusEditable_->EndEdit();
    }
    // Text collected for the old object must not run into the next one.
    if (keyboardActive_ && services_.Keyboard) services_.Keyboard->SetText({}, false);
    focusEditable_ = object;
    if (focusEditable_) {
      focusEditable_->BeginEdit(this);
      if ((modeID_ == kModeCurve || modeID_ == kModePolyline) && info_->ModeHost)
        if (TRef<IInterface> editor = info_->ModeHost->GetCurveEditor(kToolAppendNode))
          focusEditable_->SetLocalEditor(editor.get());
    }
  } else {
    if (focusEditable_) focusEditable_->EndEdit();
    focusEditable_ = nullptr;
  }
  DropCreating();
}

void TGenericEditMode::DropCreating() {
  if (!creating_) return;
  if (IsValid()) creating_->RefreshEditState(LayerCallback(), static_cast<IAppEditMode*>(this));
  creating_->EndEdit();
  creating_ = nullptr;
}

// ---- Changes ----

void TGenericEditMode::HandleObjectChange(IInterface* object, TZnUndo* undo, int32_t flags) {
  // A waiting new text that starts to change goes into the document first.
  if (modeID_ == kModeText && !undo && creating_ && Supports<IEditable>(object) == creating_) {
    CommitWaitingText();
    return;
  }
  // The flags decide how far this goes. Flags 4 with a record execute it and return before the
  // refresh; flags 12 (8 + 4) record a change already made, then refresh.
  if (undo) {
    // The mode takes a reference of its own; the caller releases its own, as
    // the curve object does with the records of its node editor's actions.
    AddUndo(TRef<TZnUndo>(undo), (flags & kObjectChangeNoExecute) == 0);
    InvalidateOracle();
    // A text's committed typing run: what the keyboard collected is in the
    // text now and must not come back with the next key.
    if (modeID_ == kModeText && (flags & kObjectChangeNoExecute) && services_.Keyboard)
      services_.Keyboard->SetText({}, false);
    if ((flags & kObjectChangeNoExecute) == 0) return;
  }
  if (flags & kObjectChangeHideHandles) ShowHandles(false);
  if (flags & kObjectChangeRefresh) {
    RecomputeSelectionBounds();
    ResetPreviewAndRefresh();
    InvalidateOracle();
    TRef<IznLinkObj> link = Supports<IznLinkObj>(object);
    TRef<IznLinkObj> parent;
    // Climbs from the object to the topmost parent, notifying each ancestor but not the object
    // itself.
    while (link && link->GetParent(parent) && parent) {
      parent->StatusNotify(lsInvalidGizmos);
      link = parent;
    }
  }
}

void TGenericEditMode::AddUndo(TRef<TZnUndo> undo, bool execute) {
  // Without an undo manager the record is dropped, and with execute set its change never happens.
  if (!undo || !IsValid() || !document_->UndoMan) return;
  document_->UndoMan->AddUndo(undo.Detach(), execute);
}

void TGenericEditMode::InvalidateOracle() {
  if (services_.Oracle) services_.Oracle->Invalidate();
}

// Updates the bounds but, unlike a refresh in HandleObjectChange, does not reset the preview.
void TGenericEditMode::TextEdited() {
  RecomputeSelectionBounds();
  InvalidateOracle();
}

// The mode number forms the log's tag: mode 20 writes under "EM20".
void TGenericEditMode::Log(const std::string& text, const std::string& detail) {
  DebugLog("EM" + std::to_string(modeID_), text, detail);
}

}  // namespace zn
