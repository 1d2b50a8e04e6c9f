/*
 * Holds the open documents, windows, modes and listeners, and carries out each switch from one
 * current edit state to the next. Requests to change window, mode or selection go to the changer,
 * and ApplyEditState then does the work in a fixed order: old mode finalised, windows switched,
 * new mode initialised. Documents report back through events bound to this object, which must be
 * unhooked before either side goes. What happened is collected as bits in ChangeFlags, which stay
 * set until their reader clears them.
 */
#include "app/app_state.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/api/edit_ids.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "foundation/assertion.h"
#include "foundation/document_lock.h"
#include "foundation/resources/global_server_registry.h"

namespace zn {
namespace {

template <class T>
bool Contains(const std::vector<TRef<T>>& list, T* item) {
  return std::find(list.begin(), list.end(), TRef<T>(item)) != list.end();
}

// Parent steps from Link up to Ancestor; kNoAncestorDistance when Ancestor is
// not above it.
int32_t AncestorDistance(IznLinkObj* link, IznLinkObj* ancestor) {
  if (!ancestor) return kNoAncestorDistance;
  TRef<IznLinkObj> cur(link);
  // The link itself counts 0, its parent 1, its grandparent 2. The walk ends when GetParent fails
  // or hands back null.
  for (int32_t steps = 0; cur; ++steps) {
    if (cur.get() == ancestor) return steps;
    TRef<IznLinkObj> parent;
    if (!cur->GetParent(parent)) break;
    cur = parent;
  }
  return kNoAncestorDistance;
}

std::string HexWindowCaption(int32_t windowID) {
  // Eight hexadecimal digits and the terminator. The unsigned cast keeps a negative id at eight
  // digits; id 65538 gives "Document 00010002".
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<uint32_t>(windowID));
  return std::string("Document ") + text;
}

}  // namespace

TAppState::TAppState(TAppStatus* status) : status_(status) {
  // Old and new state are both empty, so no window or mode is switched; the call sets the document
  // server of the global registry, if there is one, to null.
  TCurrentEditState empty;
  ApplyEditState(empty);
}

TAppState::~TAppState() {
  // A destructor must not throw: the failed check is reported and the
  // windows' references are dropped with the state.
  try {
    ZN_ASSERT_MSG(editWindows_.empty(), "EditWindows still registered");
  } catch (const EAssertionFailed& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  changer_.CancelChange();
  // A document may outlive this object through references held elsewhere, and its events would
  // then call into a destroyed state.
  for (auto& doc : documents_) {
    doc->OnSelectionChange = {};
    doc->OnBeforeUndoChange = {};
  }
}

// Documents

int32_t TAppState::AddDocument(TZnDocument* doc) {
  if (!doc) return -1;
  // Counts up before use, so the first document gets 1 and the window functions can treat 0 and
  // below as no document. Removing a document does not lower the counter, so its number is not
  // given out again.
  const int32_t id = ++docCounter_;
  doc->SetDocID(id);
  doc->DimSettings = dimSettings_;
  doc->WorkSpace = WorkSpace;
  // The events hold a plain pointer to this object and do not keep it alive, which is why
  // RemoveDocument and the destructor clear them.
  doc->OnSelectionChange = TDocumentEvent::Bind<&TAppState::DocSelectionChanged>(this);
  doc->OnBeforeUndoChange = TDocumentEvent::Bind<&TAppState::DocBeforeUndoChange>(this);
  documents_.emplace_back(doc);
  return id;
}

void TAppState::SetDimSettings(std::shared_ptr<const TDimSettings> settings) {
  dimSettings_ = std::move(settings);
  for (const TRef<TZnDocument>& doc : documents_) doc->DimSettings = dimSettings_;
}

TRef<TZnDocument> TAppState::RemoveDocument(int32_t docID) {
  auto it = std::find_if(documents_.begin(), documents_.end(),
                         [docID](const TRef<TZnDocument>& d) { return d->GetID() == docID; });
  if (it == documents_.end()) return nullptr;
  // Taken before the erase, which may drop the list's last reference while the events still have
  // to be cleared.
  TRef<TZnDocument> doc = *it;
  documents_.erase(it);
  doc->OnSelectionChange = {};
  doc->OnBeforeUndoChange = {};
  return doc;
}

TZnDocument* TAppState::FindDocument(int32_t docID) const {
  // The current document is tried first, so it is found as long as the current state holds it,
  // even after RemoveDocument has taken it off the list.
  if (current_.Document && current_.Document->GetID() == docID) return current_.Document.get();
  for (const auto& doc : documents_)
    if (doc->GetID() == docID) return doc.get();
  return nullptr;
}

TRef<IznLinkObj> TAppState::GetDocByID(int32_t id) { return TRef<IznLinkObj>(FindDocument(id)); }

int32_t TAppState::GetItemDocID(IznLinkObj* link) const {
  TRef<IznLinkObj> cur(link);
  // Climbs from the link through its parents until one of them is a document. A null link, or one
  // whose chain ends without a document, gives -1.
  while (cur) {
    TRef<TRefObj> doc = cur->GetObjOfClass(&TZnDocument::LinkClass);
    if (doc) return doc->GetID();
    TRef<IznLinkObj> parent;
    if (!cur->GetParent(parent)) break;
    cur = parent;
  }
  return -1;
}

void TAppState::DocSelectionChanged(TZnDocument*) {
  // The current mode is told whichever document's selection changed. The mode reacts at once,
  // while the flag below waits for whoever reads ChangeFlags.
  if (current_.EditMode) current_.EditMode->CheckSelection();
  ChangeFlags |= kAcSelection;
}

void TAppState::DocBeforeUndoChange(TZnDocument*) {
  if (current_.EditMode) current_.EditMode->Suspend();
}

// Windows

int32_t TAppState::NewWindowID(int32_t docID) {
  // The counter fills the upper bits and the document number the lower ones, so two windows on one
  // document differ. The first window has counter 0 and its id is just the masked document number.
  // Shifting as unsigned avoids signed overflow when the counter reaches the top bit.
  const int32_t id = static_cast<int32_t>((static_cast<uint32_t>(windowCounter_) << kWindowIdCounterShift) |
                                          (static_cast<uint32_t>(docID) & kWindowIdDocMask));
  ++windowCounter_;
  return id;
}

int32_t TAppState::CreateDocWindow(int32_t docID, int32_t pageIndex) {
  if (docID <= 0 || !windowFactory_) return -1;
  TZnDocument* doc = FindDocument(docID);
  // A positive number without an open document still gets a window: the page stays null and the
  // caption is made from the window id.
  TRef<IznLinkObj> page;
  if (doc && doc->PageList) {
    const int32_t count = doc->PageList->GetCount();
    // With three pages, index 3 or -1 becomes 0. With no pages the index also becomes 0, and the
    // count test below keeps it from being fetched.
    if (pageIndex < 0 || pageIndex >= count) pageIndex = 0;
    if (count > 0) doc->PageList->GetChild(pageIndex, page);
  }
  TDocWindowRequest request;
  request.WindowID = NewWindowID(docID);
  if (doc)
    doc->GetTitle(request.Caption);
  else
    request.Caption = HexWindowCaption(request.WindowID);
  request.CommandIds = {kDocWindowCommandId, request.WindowID};
  TRef<IEditWindow> window = windowFactory_->CreateDocWindow(request);
  if (!window) return -1;
  // Id, host and document are set before Show, because a window that becomes active while being
  // shown may call EditWindowActivated, which reads its id.
  window->SetWindowID(request.WindowID);
  window->SetHost(this);
  window->SetDocument(docID, page.get());
  window->Show(true);
  changer_.SetEditWindowByID(request.WindowID);
  return request.WindowID;
}

void TAppState::SelectWindowByIndex(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(editWindows_.size())) return;
  changer_.SetEditWindowByID(editWindows_[index]->GetWindowID());
}

void TAppState::CloseDocWindows(int32_t docID, bool freeWindows, bool removeDoc) {
  if (docID <= 0) return;
  // The current state is asked to leave the document before its windows close, so that a closing
  // window need not be taken out of it by UnregisterEditWindow.
  if (current_.GetDocID() == docID) changer_.SetEditWindowByID(-1);
  // Collected first because closing a window can unregister it, which changes editWindows_ during
  // the walk. The copies also keep the windows referenced until all are closed.
  std::vector<TRef<IEditWindow>> windows;
  for (const auto& w : editWindows_)
    if (w->GetDocID() == docID) windows.push_back(w);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->Close(freeWindows);
  if (!removeDoc) return;
  const TRef<TZnDocument> doc = RemoveDocument(docID);
  if (!doc) return;
  // A painter of a window just closed may still be drawing the document: its
  // job was aborted, not waited for.
  std::optional<TDocumentWriteGuard> writing;
  // The optional lets the guard outlive this if and cover Shutdown. It is declared after doc, so
  // the lock is released before doc gives up its reference. Without a lock the shutdown runs
  // unguarded.
  if (DocumentLock) writing.emplace(*DocumentLock);
  doc->Shutdown();
}

TRef<IEditWindow> TAppState::FindEditWindow(int32_t windowID) const {
  if (windowID < 0) return nullptr;
  for (const auto& w : editWindows_)
    if (w->GetWindowID() == windowID) return w;
  return nullptr;
}

TRef<IEditWindow> TAppState::FindOtherWindow(IEditWindow* window) const {
  for (const auto& w : editWindows_) {
    if (!window) return w;
    if (w.get() != window && w->GetDocID() == window->GetDocID()) return w;
  }
  return nullptr;
}

TRef<IEditWindow> TAppState::FindWindowForItem(IEditWindow* window, IznLinkObj* item) const {
  TRef<IEditWindow> best(window);
  int32_t bestDistance = window ? AncestorDistance(item, window->GetDocLink().get()) : kNoAncestorDistance;
  for (const auto& w : editWindows_) {
    const int32_t d = AncestorDistance(item, w->GetDocLink().get());
    // Strictly nearer wins, so on a tie the given window stays, or else the one registered
    // earlier. If an item is two steps below the page of one window and one step below the link
    // shown in another, the second is chosen.
    if (d < bestDistance) {
      best = w;
      bestDistance = d;
    }
  }
  if (bestDistance < kNoAncestorDistance) return best;
  // No window shows an ancestor of the item, so a window on the same document will do, the given
  // one before the others.
  const int32_t docID = GetItemDocID(item);
  if (docID < 0) return nullptr;
  if (window && window->GetDocID() == docID) return TRef<IEditWindow>(window);
  for (const auto& w : editWindows_)
    if (w->GetDocID() == docID) return w;
  return nullptr;
}

void TAppState::AddWindowListener(IEditWindowListener* listener) {
  if (listener && !Contains(windowListeners_, listener)) windowListeners_.emplace_back(listener);
}

void TAppState::NotifyWindowActivated(IEditWindow* window) {
  // Walks a copy, since a listener may add another one during the call and so reallocate the
  // vector.
  for (const auto& l : std::vector(windowListeners_)) l->WindowActivated(window);
}

void TAppState::RegisterEditWindow(IEditWindow* window) {
  if (window && !Contains(editWindows_, window)) editWindows_.emplace_back(window);
}

void TAppState::UnregisterEditWindow(IEditWindow* window) {
  std::erase(editWindows_, TRef<IEditWindow>(window));
  if (!window) return;
  // Windows are held by interface, not owned. The program's own roads move
  // the current state off a window before closing it; one destroyed while
  // still current (a window freed before the session ends) takes its mode
  // and every reference to it out of the state, so that nothing is released
  // or finalised through it after it is gone.
  if (current_.EditWindow.get() == window) {
    // Finalised while the state still names the window. The fields are then cleared directly
    // rather than through ApplyEditState, which would call SetActive on the window that is going
    // away.
    if (current_.EditMode) current_.EditMode->Finalize();
    current_.EditMode = nullptr;
    current_.Layer = nullptr;
    current_.EditWindow = nullptr;
  }
  changer_.ForgetEditWindow(window);
}

void TAppState::EditWindowActivated(IEditWindow* window) {
  // The listeners hear of the window being left, which may be null, before the change is
  // requested. A null new window requests id -1, meaning none.
  for (const auto& l : std::vector(windowListeners_)) l->WindowDeactivating(current_.EditWindow.get());
  changer_.SetEditWindowByID(window ? window->GetWindowID() : -1);
}

void TAppState::SelectWindowLayer(IEditWindow* window) {
  if (!window) return;
  TRef<IznLinkObj> link;
  // The layer's link is preferred and the window's document link is the fallback. With neither,
  // the selection stays as it is.
  if (TRef<IEditableLayer> layer = window->GetLayer()) link = layer->GetLayerLink();
  if (!link) link = window->GetDocLink();
  if (link) changer_.SetSelection({TRef<IInterface>(link.get())});
}

// Modes and curve editors

void TAppState::RegisterEditMode(IAppEditMode* mode) {
  if (mode && !Contains(editModes_, mode)) editModes_.emplace_back(mode);
}

void TAppState::RegisterCurveEditor(IEditorID* editor) {
  if (editor && !Contains(curveEditors_, editor)) curveEditors_.emplace_back(editor);
}

TRef<IAppEditMode> TAppState::FindEditMode(int32_t modeID) const {
  if (modeID < 0) return nullptr;
  for (const auto& m : editModes_)
    if (m->GetModeID() == modeID) return m;
  return nullptr;
}

TRef<IEditorID> TAppState::FindCurveEditor(int32_t editorID) const {
  if (editorID < 0) return nullptr;
  for (const auto& e : curveEditors_)
    if (e->GetEditorID() == editorID) return e;
  return nullptr;
}

TRef<IInterface> TAppState::GetCurveEditor(int32_t editorID) { return FindCurveEditor(editorID); }

TRef<IAppEditMode> TAppState::FindAcceptingMode(IAppEditMode* mode, IEditableLayer* layer,
                                                const TInterfaceList* items) const {
  // A null layer or list counts as accepted, so with both null the given mode is returned, or the
  // first registered one if none was given.
  auto accepts = [&](IAppEditMode* m) {
    return (!layer || m->AcceptsLayer(layer)) && (!items || m->AcceptsItems(*items));
  };
  if (mode && accepts(mode)) return TRef<IAppEditMode>(mode);
  for (const auto& m : editModes_)
    if (accepts(m.get())) return m;
  return nullptr;
}

// The current edit state

std::unique_ptr<TEditModeInfo> TAppState::CreateModeInfo(int32_t windowID) {
  TRef<IEditWindow> window = FindEditWindow(windowID);
  if (!window) return nullptr;
  TZnDocument* doc = FindDocument(window->GetDocID());
  if (!doc) return nullptr;
  auto info = std::make_unique<TEditModeInfo>();
  info->EditWindow = window;
  info->ModeHost = this;
  info->DocLink = TRef<IznLinkObj>(doc);
  info->Template = Template;
  return info;
}

void TAppState::ActivateEditMode() {
  // CreateModeInfo gives null for an unknown window or document, and the mode is initialised all
  // the same, so every mode must accept a null info.
  if (current_.EditMode) current_.EditMode->Initialize(CreateModeInfo(current_.GetWindowID()));
}

void TAppState::RegisterActiveDisplay(IActiveWindowClient* display) {
  // The display is not attached to the present window here; that happens at the next window
  // switch.
  if (display) activeDisplays_.emplace_back(display);
}

void TAppState::FollowEditWindow(IEditWindow* from, IEditWindow* to) {
  const TRef<IMouseEditWindow> oldWindow = from ? from->GetMouseWindow() : nullptr;
  const TRef<IMouseEditWindow> newWindow = to ? to->GetMouseWindow() : nullptr;
  for (const auto& display : activeDisplays_) {
    display->DetachWindow(oldWindow.get());
    display->AttachWindow(newWindow.get());
  }
}

void TAppState::ApplyEditState(TCurrentEditState& newState) {
  if (shuttingDown_) return;
  // The copy keeps the old layer, mode and window referenced to the end of the function. current_
  // is replaced before any callback runs, so code that asks for the current state meanwhile sees
  // the new one.
  const TCurrentEditState old = current_;
  current_ = newState;

  if (old.Layer != newState.Layer) {
    if (old.Layer)
      if (auto link = old.Layer->GetLayerLink()) link->ChangeStatus({sfActive}, false, true);
    if (newState.Layer)
      if (auto link = newState.Layer->GetLayerLink()) link->ChangeStatus({sfActive}, true, true);
  }
  if (TGlobalServerRegistry* registry = GlobalServerRegistry())
    registry->SetDocServer(newState.Document ? newState.Document->GetDocServer() : nullptr);

  const bool windowChanged = old.EditWindow != newState.EditWindow;
  const bool sameView = old.EditWindow && newState.EditWindow &&
                        old.EditWindow->GetDocID() == newState.EditWindow->GetDocID() &&
                        old.EditWindow->GetDocLink() == newState.EditWindow->GetDocLink() &&
                        old.EditWindow->GetLayer() == newState.EditWindow->GetLayer();
  // Moving to a second window on the same document, link and layer keeps the selection, though the
  // mode is still restarted. Coming from no window counts as a different view, so the selection is
  // reset.
  const bool reselect = windowChanged && !sameView;
  // One flag governs both Finalize and the later Initialize, so they stay paired. The mask
  // restarts a mode even when window and mode are unchanged.
  const bool reinit =
      windowChanged || old.EditMode != newState.EditMode || (newState.ChangeFlags & kEsReinitMask) != 0;

  // The old mode is finalised once, before the windows switch.
  if (reinit && old.EditMode) old.EditMode->Finalize();
  if (windowChanged) FollowEditWindow(old.EditWindow.get(), newState.EditWindow.get());
  if (windowChanged && old.EditWindow) old.EditWindow->SetActive(false);
  if (IEditWindow* window = newState.EditWindow.get()) {
    window->SetActive(true);
    if (reselect && newState.Document && newState.Document->Selection) newState.Document->Selection->Clear();
    TRef<IznLinkObj> layerLink = newState.Layer ? newState.Layer->GetLayerLink() : nullptr;
    window->ShowItem(layerLink.get());
    if (reselect && layerLink) changer_.SetSelection({TRef<IInterface>(layerLink.get())});
  }
  // Has to follow the window switch, since the new mode is initialised for a window that should
  // already be active and showing its layer.
  if (reinit) ActivateEditMode();
  // The editables are rebuilt before the selection is checked, so the check works on those of the
  // new layer.
  if (current_.EditMode && (newState.ChangeFlags & kEsBitLayer)) {
    current_.EditMode->RebuildEditables();
    current_.EditMode->CheckSelection();
  }
}

void TAppState::SetShuttingDown(bool value) {
  // Repeating the same value does nothing, so the mode is not finalised twice.
  if (value == shuttingDown_) return;
  if (value) {
    if (current_.EditMode) current_.EditMode->Finalize();
    changer_.CancelChange();
    // Cleared directly, so no window is deactivated and no layer status changes. Once the flag
    // below is set, ApplyEditState returns at once.
    current_ = TCurrentEditState();
  }
  shuttingDown_ = value;
}

TznPageObj* TAppState::GetActivePage() const {
  if (!current_.Layer) return nullptr;
  TRef<IznLinkObj> link = current_.Layer->GetLayerLink();
  if (!link) return nullptr;
  // The page is owned by its document's tree, which outlives the borrower.
  return static_cast<TznPageObj*>(link->GetObjOfClass(&TznPageObj::LinkClass).get());
}

void TAppState::SetPasteList(const TInterfaceList& list, const std::string& caption) {
  PasteList.insert(PasteList.end(), list.begin(), list.end());
  if (!caption.empty()) PasteCaption = caption;
}

void TAppState::ClearPasteList() {
  PasteList.clear();
  PasteCaption.clear();
}

TInterfaceList TAppState::GetSelectionList() const {
  IznLinkSelMan* selection = GetSelection();
  return selection ? selection->GetList() : TInterfaceList();
}

IznLinkSelMan* TAppState::GetSelection() const {
  return current_.Document ? current_.Document->Selection.get() : nullptr;
}

void TAppState::HandleEditStateChanged() {
  // Edit-state bits and application bits are separate sets, so each is translated. They are added
  // to ChangeFlags, leaving earlier bits such as the selection's in place. The layer bit has no
  // translation here and goes with the clear.
  const uint16_t flags = current_.ChangeFlags;
  if (flags & kEsBitDocument) ChangeFlags |= kAcDocument;
  if (flags & kEsBitMode) ChangeFlags |= kAcEditMode;
  if (flags & kEsBitWindow) ChangeFlags |= kAcWindow;
  current_.ChangeFlags = 0;
}

void TAppState::RaiseTasks(uint32_t flags) {
  if (status_) status_->SetFlags(flags);
}

}  // namespace zn
