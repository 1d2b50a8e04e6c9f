/*
 * Collects edits to the current edit state in a working copy and applies them together when the
 * outermost change ends. The first BeginChange takes an old and a new copy, the setters write to
 * the new one, and the last EndChange compares the two, hands the result to the application state
 * and turns the change flags into tasks. The setters open their change through a scope object, so
 * an exception on the way drops the change. Setting a selection has a second part outside the
 * change: the items are put into their document's selection after the view has been chosen.
 */
#include "app/edit_state_changer.h"

#include "app/api/edit_ids.h"
#include "app/app_state.h"
#include "foundation/assertion.h"

namespace zn {
namespace {

// Opens a change that End commits. A body that fails before End drops the
// whole open change instead (a commit may fail too, and a destructor must
// not throw).
class TChangeScope {
 public:
  explicit TChangeScope(TEditStateChanger& changer) : changer_(changer) { changer_.BeginChange(); }
  ~TChangeScope() {
    if (!ended_) changer_.CancelChange();
  }
  TChangeScope(const TChangeScope&) = delete;
  TChangeScope& operator=(const TChangeScope&) = delete;

  void End() {
    // Set before the commit, so that a commit that throws is not followed by CancelChange in the
    // destructor.
    ended_ = true;
    changer_.EndChange();
  }

 private:
  TEditStateChanger& changer_;
  bool ended_ = false;
};

// The layer that the item is edited in: its own editable layer, or the item
// itself when it is one.
TRef<IEditableLayer> ItemLayer(IznLinkObj* item) {
  // An item that is IEditable is answered by its own layer, even a null one; the item itself is
  // then not tried as a layer.
  if (auto editable = Supports<IEditable>(item)) return editable->GetEditableLayer();
  return Supports<IEditableLayer>(item);
}

bool AllEditable(const TInterfaceList& items) {
  for (const auto& item : items)
    if (!Supports<IEditable>(item)) return false;
  return true;
}

}  // namespace

void TEditStateChanger::BeginChange() {
  // Only the outermost level takes the copies; a nested change goes on writing to the same new
  // state.
  if (depth_ == 0) {
    oldState_ = appState_.current_;
    newState_ = *oldState_;
    // The copied flags belong to the previous commit and would otherwise count as changes of this
    // one.
    newState_->ChangeFlags = 0;
  }
  ++depth_;
}

void TEditStateChanger::EndChange() {
  // An EndChange without an open change does nothing. This also covers outer levels whose change
  // was cancelled by an inner one.
  if (depth_ == 0) return;
  if (--depth_ > 0) return;
  CompareStates();
  CommitChange();
}

void TEditStateChanger::CancelChange() {
  oldState_.reset();
  newState_.reset();
  // The depth goes straight to 0, whatever the nesting, because the copies are gone for all
  // levels.
  depth_ = 0;
}

void TEditStateChanger::ForgetEditWindow(IEditWindow* window) {
  // Both copies hold their own reference to the window, so both are cleared. The document stays as
  // it was.
  for (std::optional<TCurrentEditState>* state : {&oldState_, &newState_}) {
    if (!*state || (*state)->EditWindow.get() != window) continue;
    (*state)->EditWindow = nullptr;
    (*state)->Layer = nullptr;
    (*state)->EditMode = nullptr;
  }
}

void TEditStateChanger::CompareStates() {
  // Flags are added to those the sync methods have set. A layer that went from A to B and back to
  // A within one change is still reported as changed.
  uint16_t& flags = newState_->ChangeFlags;
  if (newState_->EditMode != oldState_->EditMode) flags |= kEsModeChanged;
  if (newState_->EditWindow != oldState_->EditWindow) flags |= kEsWindowChanged;
  if (newState_->Document != oldState_->Document) flags |= kEsDocumentChanged;
  if (newState_->Layer != oldState_->Layer) flags |= kEsLayerChanged;
}

void TEditStateChanger::CommitChange() {
  // The copies are released before the state is applied, so that a change
  // opened while applying (selecting the new window's layer) starts afresh.
  TCurrentEditState next = std::move(*newState_);
  oldState_.reset();
  newState_.reset();
  uint16_t flags = next.ChangeFlags;
  appState_.ApplyEditState(next);
  // Flags from before and after the apply are merged, so a bit that is set or cleared meanwhile
  // still counts.
  flags |= next.ChangeFlags;
  appState_.current_.ChangeFlags = flags;
  // Without flags no task is raised, though the state has been applied.
  if (flags == 0) return;

  uint32_t tasks = AppFlagBit(afEditStateHasChanged);
  if (flags & kEsBitDocument)
    tasks |= AppFlagBit(afRebuildProps) | AppFlagBit(afRebuildActions) | AppFlagBit(afRebuildToolsGUI) |
             AppFlagBit(afRebuildUndoGUI) | AppFlagBit(afTree_Refresh);
  if (flags & kEsBitWindow) tasks |= AppFlagBit(afRebuildProps) | AppFlagBit(afRebuildActions) | AppFlagBit(afTree_Refresh);
  if (flags & kEsBitMode) tasks |= AppFlagBit(afRebuildProps) | AppFlagBit(afRebuildActions) | AppFlagBit(afRebuildToolsGUI);
  if (flags & kEsBitLayer) tasks |= AppFlagBit(afRebuildProps) | AppFlagBit(afRebuildActions) | AppFlagBit(afTree_Refresh);
  // The notice goes out when the current state already holds the new window, and before the tasks
  // are raised.
  if (flags & kEsBitWindow) appState_.NotifyWindowActivated(appState_.current_.EditWindow.get());
  appState_.RaiseTasks(tasks);
}

void TEditStateChanger::SetEditWindowByID(int32_t windowID) {
  TChangeScope scope(*this);
  // The window must be set first, since both sync steps read the document, layer and mode from it.
  // A null window clears all three.
  newState_->EditWindow = appState_.FindEditWindow(windowID);
  SyncDocFromWindow();
  SyncModeFromWindow();
  scope.End();
}

void TEditStateChanger::SyncDocFromWindow() {
  TCurrentEditState& s = *newState_;
  TRef<TZnDocument> doc;
  TRef<IEditableLayer> layer;
  if (s.EditWindow) {
    doc = TRef<TZnDocument>(appState_.FindDocument(s.EditWindow->GetDocID()));
    layer = s.EditWindow->GetLayer();
  }
  // CompareStates does not set this flag, so it is raised here, while the previous document is
  // still in the state.
  if (doc != s.Document) s.ChangeFlags |= kEsWindowDocChanged;
  if (layer != s.Layer) s.ChangeFlags |= kEsLayerChanged;
  s.Document = doc;
  s.Layer = layer;
}

void TEditStateChanger::SyncModeFromWindow() {
  TCurrentEditState& s = *newState_;
  if (!s.EditWindow) {
    if (s.Layer) s.ChangeFlags |= kEsLayerChanged;
    if (s.EditMode) s.ChangeFlags |= kEsModeChanged;
    s.Layer = nullptr;
    s.EditMode = nullptr;
    return;
  }
  // The current mode, or the first one if there is none, is kept when the window has a layer for
  // it. Otherwise the window's own layer is taken and a mode is looked up that accepts it.
  TRef<IAppEditMode> mode = s.EditMode;
  if (!mode && !appState_.editModes_.empty()) mode = appState_.editModes_.front();
  TRef<IEditableLayer> layer = mode ? s.EditWindow->GetLayerForMode(mode.get()) : nullptr;
  if (!layer) {
    layer = s.EditWindow->GetLayer();
    mode = appState_.FindAcceptingMode(s.EditMode.get(), layer.get(), nullptr);
  }
  if (layer != s.Layer) s.ChangeFlags |= kEsLayerChanged;
  if (mode != s.EditMode) s.ChangeFlags |= kEsModeChanged;
  s.Layer = layer;
  s.EditMode = mode;
}

void TEditStateChanger::SetEditModeByID(int32_t modeID) {
  TChangeScope scope(*this);
  newState_->EditMode = appState_.FindEditMode(modeID);
  scope.End();
}

void TEditStateChanger::SetEditMode(IAppEditMode* mode) {
  TChangeScope scope(*this);
  newState_->EditMode = TRef<IAppEditMode>(mode);
  scope.End();
}

void TEditStateChanger::SetSelection(const TInterfaceList& items) {
  // An empty list only clears the current selection; no change is opened, so window, layer and
  // mode stay.
  if (items.empty()) {
    if (IznLinkSelMan* selection = appState_.GetSelection()) selection->Clear();
    return;
  }
  TRef<IznLinkObj> first = Supports<IznLinkObj>(items.front());
  ZN_ASSERT_MSG(first, "Items are not ILinkObj");

  // The items go into the selection of their own document, after the commit
  // (which may clear that document's selection when its window becomes
  // current); items of any other document are left out.
  const int32_t itemDocID = appState_.GetItemDocID(first.get());
  // The selection is set also when choosing the view fails.
  try {
    ChooseViewFor(items, first.get());
  } catch (...) {
    PutIntoOwnSelection(items, itemDocID);
    throw;
  }
  PutIntoOwnSelection(items, itemDocID);
}

void TEditStateChanger::ChooseViewFor(const TInterfaceList& items, IznLinkObj* first) {
  TChangeScope scope(*this);
  TCurrentEditState& s = *newState_;
  // The mode is carried along locally and stored at the end. Each step starts from the mode the
  // step before settled on: first the window's layer, then the item's own layer if the window
  // accepts it, then the items themselves.
  TRef<IAppEditMode> mode = s.EditMode;
  TRef<IEditWindow> window = appState_.FindWindowForItem(s.EditWindow.get(), first);
  if (window) {
    s.EditWindow = window;
    s.Document = TRef<TZnDocument>(appState_.FindDocument(window->GetDocID()));
    // If the window cannot show the item, window and document are switched all the same, but the
    // layer and mode are not taken from it here.
    if (window->ShowItem(first)) {
      TRef<IEditableLayer> layer = mode ? window->GetLayerForMode(mode.get()) : nullptr;
      if (!layer) layer = window->GetLayer();
      mode = appState_.FindAcceptingMode(mode.get(), layer.get(), nullptr);
      s.Layer = layer;
    }
  }
  TRef<IEditableLayer> itemLayer = ItemLayer(first);
  if (itemLayer && s.EditWindow && s.EditWindow->AcceptsLayer(itemLayer.get())) {
    s.Layer = itemLayer;
    mode = appState_.FindAcceptingMode(mode.get(), itemLayer.get(), nullptr);
  }
  // Only here are the items passed along, so the mode is looked up for the whole list and not just
  // for the first item's layer.
  if (AllEditable(items)) mode = appState_.FindAcceptingMode(mode.get(), itemLayer.get(), &items);
  s.EditMode = mode;
  scope.End();
}

void TEditStateChanger::PutIntoOwnSelection(const TInterfaceList& items, int32_t itemDocID) {
  // A negative id means no document was found for the first item. The active document is then the
  // target, and the filter below lets every link through.
  TZnDocument* target = itemDocID >= 0 ? appState_.FindDocument(itemDocID) : appState_.GetActiveDocument();
  if (target && target->Selection) {
    TInterfaceList own;
    for (const auto& item : items) {
      TRef<IznLinkObj> link = Supports<IznLinkObj>(item);
      if (link && (itemDocID < 0 || appState_.GetItemDocID(link.get()) == itemDocID)) own.push_back(item);
    }
    target->Selection->SetList(own);
  }
  // Cleared after SetList, so that a flag raised during that call is dropped as well. This happens
  // even when there is no target.
  if (appState_.status_) appState_.status_->ClearFlags(AppFlagBit(afHandleNewSelection));
}

}  // namespace zn
