/*
 * Connects the document commands to the application state. On creation the editor installs itself
 * as the global page scale and lets the command groups bind their handlers. Each publication then
 * takes a fresh snapshot of windows, document, mode and selection, and the action table and the
 * command properties choose from it what to offer. Commands come back through SetPropData or a
 * published action, and their undo steps go through ExecuteUndo to the active document.
 */
#include "app/doc_editor/doc_editor.h"

#include <algorithm>
#include <cmath>

#include "app/app_dialogs.h"
#include "app/doc_editor/doc_clipboard.h"
#include "app/doc_editor/doc_command_groups.h"
#include "app/doc_editor/order_flags.h"
#include "document/shapes/special_objects.h"
#include "document/zn_document.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/undo/undo_man.h"

namespace zn {
namespace {

constexpr float kA4Height = 297.0f;
constexpr float kAlmostZeroSide = 1e-6f;
// Published by every text object as True.
constexpr int32_t kPropIsText = 169;
constexpr int32_t kPropObjKind = 100176;
constexpr int32_t kFirstCloneKind = 100;
// Both ends are included: kind 103 is a clone, kind 104 is not.
constexpr int32_t kLastCloneKind = 103;

std::unique_ptr<TData> PropOf(IInterface* obj, int32_t id) {
  auto access = Supports<IPropAccess>(obj);
  return access ? access->GetPropData(id) : nullptr;
}

// True needs the property to exist, to be readable as a boolean and to be true; an object that
// lacks it is not text.
bool IsTextObject(IInterface* obj) {
  bool value = false;
  const auto data = PropOf(obj, kPropIsText);
  return data && data->GetBool(value) && value;
}

bool IsCloneObject(IInterface* obj) {
  int32_t kind = 0;
  const auto data = PropOf(obj, kPropObjKind);
  return data && data->GetInt(kind) && kind >= kFirstCloneKind && kind <= kLastCloneKind;
}

}  // namespace

// Takes the larger side, so turning the page does not change the result. A value of 5 on a page
// 594 high gives 5 * 594 / 297 = 10.
float ScaleToSize(const TPoint2D& size, float value) {
  const float side = std::max(size.X, size.Y);
  if (std::fabs(side) < kAlmostZeroSide) return value;
  return value * side / kA4Height;
}

TDocEditor::TDocEditor(TAppState& state, TDocEditorServices services)
    : state_(state), services_(std::move(services)), actions_(*this) {
  SetGlobalPageScale(this);
  // Runs in the constructor body because the groups bind into actions_ and propCommands_, which
  // must be constructed by then.
  for (TDocCommandGroup group : DocCommandGroups()) group(*this);
}

TDocEditor::~TDocEditor() {
  // Clears the global scale only while it is still this editor, so one installed later by another
  // object stays in place.
  if (GlobalPageScale() == this) SetGlobalPageScale(nullptr);
}

// Fields are filled from the least dependent to the most, and each early return leaves the rest at
// defaults that make their rules fail. Window and recent-file counts come first because their
// rules hold without a document.
TDocPublishState TDocEditor::MakePublishState() const {
  TDocPublishState s;
  s.WindowCount = static_cast<int32_t>(state_.EditWindows().size());
  s.RecentCount = static_cast<int32_t>(RecentFiles.size());
  s.Document = state_.GetActiveDocument();
  if (!s.Document) return s;
  s.Changed = !s.Document->Saved;
  s.HasFileName = !s.Document->FileName.empty();
  if (const TznUndoMan* undo = s.Document->UndoMan.get()) {
    s.CanUndo = undo->GetUndoCount() > 0;
    s.CanRedo = undo->GetRedoCount() > 0;
  }
  const TInterfaceList selection = state_.GetSelectionList();
  s.SelectedCount = static_cast<int32_t>(selection.size());
  s.Mode = state_.GetActiveEditMode();
  if (!s.Mode) return s;
  s.ModeID = s.Mode->GetModeID();
  s.CanEditSelection = s.Mode->CanEditSelection();
  s.OrderFlags = SelectionOrderFlags(selection);
  if (s.SelectedCount == 1) {
    s.SingleIsText = IsTextObject(selection.front().get());
    s.SingleIsClone = IsCloneObject(selection.front().get());
    s.SingleIsImage = Supports<IClipImage>(selection.front().get()) != nullptr;
  }
  // Asking the clipboard may look at the system clipboard: only when paste
  // could be published at all.
  s.CanPaste = s.ModeID == 1 && services_.Clipboard && services_.Clipboard->CanPaste();
  s.ShadingHeld = s.SelectedCount > 0 && services_.ShadingHeld && services_.ShadingHeld();
  return s;
}

void TDocEditor::RegisterDocActions(TDataList& list, bool replace) {
  actions_.Publish(list, replace, MakePublishState());
}

void TDocEditor::PublishProps(TDataList& list) {
  propCommands_.Publish(list, MakePublishState(), static_cast<int32_t>(RecentFiles.size()), state_.EffectKind);
  list.SetInt(kPropAutoBackup, AutoBackupSetting, false);
}

bool TDocEditor::SetPropData(const TData& data) {
  if (data.ID != kPropAutoBackup) return propCommands_.Execute(*this, data);
  // The published value is invalidated only when the data gave an integer, yet the id counts as
  // handled either way.
  if (data.GetInt(AutoBackupSetting)) InvalidateProps();
  return true;
}

void TDocEditor::SetPropList(const TDataList& list) {
  for (int32_t i = 0; i < list.GetCount(); ++i)
    if (const TData* item = list.GetItem(i)) SetPropData(*item);
}

void TDocEditor::InvalidateProps() const {
  if (state_.InvalidateProps) state_.InvalidateProps();
}

void TDocEditor::ExecuteUndo(TRef<TZnUndo> undo) const {
  if (!undo) return;
  TZnDocument* doc = state_.GetActiveDocument();
  // Without a document the step goes with its last reference.
  if (!doc || !doc->UndoMan) return;
  // Detach hands our reference to the undo manager, so the step is not released when this function
  // returns.
  doc->UndoMan->AddUndo(undo.Detach(), true);
}

bool TDocEditor::CloseEditWindow(int32_t windowID, bool flag) {
  TRef<IEditWindow> window = state_.FindEditWindow(windowID);
  if (!window) return true;
  if (TRef<IEditWindow> other = state_.FindOtherWindow(window.get())) {
    // The other window becomes current before this one closes, so the document keeps a current
    // window throughout.
    state_.Changer().SetEditWindowByID(other->GetWindowID());
    window->Close(true);
    return true;
  }
  return CloseDocument(window->GetDocID(), flag);
}

bool TDocEditor::CloseDocument(int32_t docID, bool flag) {
  // Asked before anything is touched, so a refusal leaves work files and windows as they were.
  if (docID <= 0 || !CanCloseDocument(docID)) return false;
  // Work files go first, while the document can still be found; closing its windows also releases
  // it.
  if (TZnDocument* doc = state_.FindDocument(docID); doc && RemoveWorkFiles) RemoveWorkFiles(*doc);
  state_.CloseDocWindows(docID, flag, true);
  return true;
}

void TDocEditor::PrepareStart() const { CloseFlyouts(state_.Dialogs); }

TDocEditorFactory MakeDocEditorFactory(TDocEditorServices services) {
  // The factory keeps its own copy of the services, but the pointers in it are borrowed and must
  // outlive every editor it makes.
  return [services](TAppState& state) -> TRef<IDocEditor> { return MakeRef<TDocEditor>(state, services); };
}

}  // namespace zn
