// What the application state publishes: the window menu, the properties of
// the current mode, window and selection, and its own; and the selection
// rebuilt from the links an undo step marked.
#include "app/api/edit_ids.h"
#include "app/app_state.h"
#include "app/selection_props.h"
#include "foundation/assertion.h"
#include "foundation/data/data_list.h"

namespace zn {
namespace {

// Published property ids.
enum : int32_t {
  kPropZero1 = 129,
  kPropZero2 = 130,
  // The ids 131, 1285, 100522 and 100523 are also the ones ExecuteOwnCommand handles, so a value
  // published here and the command that changes it share one number.
  kPropModeNumber = 131,
  kPropDocCount = 138,
  kPropDocID = 139,
  kPropUndoCount = 140,
  kPropRedoCount = 141,
  kPropWindowCount = 143,
  kPropWindowID = 144,
  kPropSelCount = 161,
  kPropSelEditable = 162,
  kPropCurrentTool = 1285,
  kPropMultiSelected = 100341,
  kPropHasPaste = 100518,
  kPropWideForm = 100520,
  kPropObjectSubMode = 100522,
  kPropZoomSubMode = 100523,
};
// What 162 reports: nothing selected, a selection the mode cannot edit, one
// it can.
enum : int32_t { kSelNone = 0, kSelNotEditable = 1, kSelEditable = 2 };

// Adds the flagged children of Link (and theirs) to Selection, clearing
// their marks.
void CollectNewSelection(IznLinkObj* link, IznLinkSelMan& selection) {
  // The child status stands for the marks further down, so a branch without one is skipped whole.
  if (!link->GetChildStatus().Contains(lsNewSelFlag)) return;
  for (int32_t i = 0; i < link->GetCount(); ++i) {
    TRef<IznLinkObj> child;
    if (!link->GetChild(i, child) || !child) continue;
    // Clearing the mark keeps the next rebuild from selecting the object again. The walk goes on
    // below an object it has just added, so a group and one of its members can both end up
    // selected.
    if (child->HasStatus(lsNewSelFlag, false)) {
      selection.Add(child.get());
      child->ChangeStatus({lsNewSelFlag}, false, false);
    }
    CollectNewSelection(child.get(), selection);
  }
}

// Asks only for marks below a page: a page that is itself marked does not count, and
// RebuildSelection then starts from the document.
bool HasNewSelectionBelowPage(TZnDocument& doc) {
  if (!doc.PageList) return false;
  for (int32_t i = 0; i < doc.PageList->GetCount(); ++i) {
    TRef<IznLinkObj> page;
    if (doc.PageList->GetChild(i, page) && page && page->GetChildStatus().Contains(lsNewSelFlag)) return true;
  }
  return false;
}

}  // namespace

// Returned by reference, so a caller can move the threshold. With the initial -1350 every width
// from 0 up counts as wide.
int32_t& WideFormThreshold() {
  static int32_t threshold = -1350;
  return threshold;
}

void TAppState::UpdateWindowMenu() {
  for (int32_t i = 0; i < kWindowMenuSlots; ++i) {
    TWindowMenuSlot& slot = WindowMenu[i];
    // Emptied before the range test, so that the slot of a window since closed loses its old
    // caption and check mark.
    slot = TWindowMenuSlot();
    if (i >= static_cast<int32_t>(editWindows_.size())) continue;
    IEditWindow* window = editWindows_[i].get();
    std::string title = "Document";
    if (TZnDocument* doc = FindDocument(window->GetDocID())) {
      const std::string& file = doc->FileName;
      const auto slash = file.find_last_of("/\\");
      // Keeps what follows the last slash of either kind: in "C:\art\sign.zDoc" that is at 6, so
      // the title starts at 7, "sign.zDoc". A name without a slash is kept whole.
      title = file.empty() ? "Untitled.zDoc" : file.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    slot.Caption = "&" + std::to_string(i + 1) + ". " + title;
    slot.Checked = window == current_.EditWindow.get();
  }
}

void TAppState::GetPublishedProps(TDataList& list) {
  UpdateWindowMenu();
  IAppEditMode* mode = current_.EditMode.get();
  IEditWindow* window = current_.EditWindow.get();
  const TInterfaceList selected = GetSelectionList();
  if (selected.empty()) {
    AddPropsOf(mode, list);
    AddPropsOf(window, list);
    list.SetInt(kPropSelEditable, kSelNone, false);
  } else {
    ZN_ASSERT(GetSelection());
    TDataList merged;
    // Merged into a list of its own first, because its place before or after the mode and window
    // properties depends on the mode.
    MergeSelectionProps(selected, merged);
    // The properties added first win where both have one.
    const bool modeEdits = mode && mode->CanEditSelection();
    if (modeEdits) {
      AddPropsOf(mode, list);
      AddPropsOf(window, list);
      list.MoveFrom(&merged);
    } else {
      list.MoveFrom(&merged);
      AddPropsOf(mode, list);
      AddPropsOf(window, list);
    }
    list.SetInt(kPropSelEditable, modeEdits ? kSelEditable : kSelNotEditable, false);
  }
  PublishAppProps(list);
}

void TAppState::PublishAppProps(TDataList& list) {
  Settings.Publish(list);
  list.SetBool(kPropWideForm, MainClientWidth > WideFormThreshold(), false);
  // No placeholder for the font (10177): only text and the text defaults
  // take one, and a 0 merged into a text's font would mark it mixed.
  for (int32_t zero : {kPropZero1, kPropZero2}) list.SetInt(zero, 0, false);
  TZnDocument* doc = current_.Document.get();
  if (doc) {
    const int32_t modeID = current_.GetModeID();
    list.SetInt(kPropModeNumber, modeID, false);
    list.SetBool(kPropHasPaste, !PasteList.empty(), false);
    // The tool is the mode number unless a template is in use: in the create mode with TemplateID
    // 506 it is 506, while the text mode reports a template only within the text template range.
    int32_t tool = modeID;
    if (modeID == kModeCreate || (modeID == kModeText && TemplateID >= kFirstTextTemplate &&
                                  TemplateID <= kLastTextTemplate))
      tool = TemplateID;
    list.SetInt(kPropCurrentTool, tool, false);
    // Outside its own mode a sub-mode is published as -1, though the stored choice stays for the
    // next time.
    list.SetInt(kPropObjectSubMode, modeID == kModeObject ? ObjectSubMode : -1, false);
    list.SetInt(kPropZoomSubMode, modeID == kModeZoom ? ZoomSubMode : -1, false);
    // Set as a side effect of publishing, so it follows a change of mode or sub-mode only at the
    // next publication, and keeps its last value while no document is current.
    PanMode = modeID == kModeZoom && ZoomSubMode == 1;
  }
  list.SetInt(kPropDocCount, GetDocumentCount(), false);
  list.SetInt(kPropDocID, current_.GetDocID(), false);
  if (doc) {
    if (doc->UndoMan) {
      list.SetInt(kPropUndoCount, doc->UndoMan->GetUndoCount(), false);
      list.SetInt(kPropRedoCount, doc->UndoMan->GetRedoCount(), false);
    }
    doc->GetPropList(list, 0);
  }
  list.SetInt(kPropWindowCount, static_cast<int32_t>(editWindows_.size()), false);
  list.SetInt(kPropWindowID, current_.GetWindowID(), false);
  const int32_t selCount = static_cast<int32_t>(GetSelectionList().size());
  list.SetInt(kPropSelCount, selCount, false);
  list.SetBool(kPropMultiSelected, selCount > 1, false);
}

// The mode adds its actions before the window does. The casts give both pointers one type, which
// the braced list needs.
void TAppState::PublishModeActions(TDataList& list) {
  for (IInterface* source : {static_cast<IInterface*>(current_.EditMode.get()),
                             static_cast<IInterface*>(current_.EditWindow.get())})
    if (auto publisher = Supports<IActionPublisher>(source)) publisher->GetActionList(list);
}

void TAppState::RebuildSelection() {
  TZnDocument* doc = current_.Document.get();
  if (!doc || !doc->Selection) return;
  // The document is the widest root; marks below a page narrow it to the window's current layer,
  // or to the window's document link when there is no layer link.
  TRef<IznLinkObj> root(doc);
  if (IEditWindow* window = current_.EditWindow.get(); window && HasNewSelectionBelowPage(*doc)) {
    TRef<IEditableLayer> layer = window->GetLayer();
    TRef<IznLinkObj> layerLink = layer ? layer->GetLayerLink() : nullptr;
    root = layerLink ? layerLink : window->GetDocLink();
  }
  if (!root) root = TRef<IznLinkObj>(doc);
  // Drops the old selection states before the new objects are added. The new-selection marks are
  // not among the states cleared here, so they are still there for the walk.
  doc->ClearStatusDeep({sfSelected, sfOnlySelected}, false);
  IznLinkSelMan& selection = *doc->Selection;
  selection.BeginUpdate();
  selection.Clear();
  // A marked root is selected alone, without a walk through its children.
  if (root->HasStatus(lsNewSelFlag, false)) {
    selection.Add(root.get());
    root->ChangeStatus({lsNewSelFlag}, false, false);
  } else {
    CollectNewSelection(root.get(), selection);
  }
  selection.EndUpdate();
  // Comes after EndUpdate, so that the mode rebuilds its editables from the finished selection and
  // then checks it.
  if (current_.EditMode) {
    current_.EditMode->RebuildEditables();
    current_.EditMode->CheckSelection();
  }
}

}  // namespace zn
