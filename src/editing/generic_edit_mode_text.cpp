// The generic edit mode's text mode (20): a press on a text edits it, a
// press elsewhere starts a new text at the press. The new text waits
// outside the document until the first text arrives, so that a click
// without typing leaves nothing behind; then it is inserted as one step.
// The character map's picks are typed into the text the same way.
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/shapes/shape_interfaces.h"
#include "editing/edit_mode_table.h"
#include "editing/generic_edit_mode.h"

namespace zn {
namespace {

// The first link of the tree below Link, each link before its children and
// the children in order, that is a text the press at P hits.
TRef<IInterface> FindTextAt(IznLinkObj* link, const TPoint2D& p, float scale) {
  TRef<IznLinkObj> child;
  for (int32_t i = 0; link && i < link->GetCount(); ++i) {
    if (!link->GetChild(i, child) || !child) continue;
    const TRef<IEditable> editable = Supports<IEditable>(child);
    if (editable && editable->SupportsEditMode(kModeText) && editable->HitTest(0, p, scale) > 0)
      return TRef<IInterface>(child.get());
    if (TRef<IInterface> inside = FindTextAt(child.get(), p, scale)) return inside;
  }
  return nullptr;
}

}  // namespace

bool TGenericEditMode::TextPress(const TMouseData& mouse) {
  const TPoint2D p{mouse.X, mouse.Y};
  textPress_ = mouse;
  // The topmost text under the pointer takes the press; without one, a text
  // inside a group does.
  TRef<IInterface> hit;
  for (auto it = editables_.rbegin(); it != editables_.rend() && !hit; ++it) {
    TRef<IEditable> object = Supports<IEditable>(*it);
    if (object && object->SupportsEditMode(kModeText) && object->HitTest(0, p, mouse.Scale) != 0) hit = *it;
  }
  if (!hit) hit = FindTextAt(GetLayerLink().get(), p, mouse.Scale);
  if (hit) {
    selection_->SetList({hit});
    CheckSelection();
    if (focusEditable_ && focusEditable_->MouseDown(this, mouse.Shift, mouse, EditContextOf(modeID_))) {
      dragObject_ = focusEditable_;
      SetDragState(edsFocusObject, 1);
      RefreshOverlays(true);
      return true;
    }
  }
  selection_->SetList({});
  CheckSelection();
  return StartNewText(mouse);
}

bool TGenericEditMode::StartNewText(const TMouseData& mouse) {
  SetFocusEditable(nullptr);
  if (!services_.NewText) return false;
  creating_ = services_.NewText(info_->Template.get(), {mouse.X, mouse.Y});
  if (!creating_) return false;
  creating_->BeginEdit(this);
  if (!creating_->MouseDown(this, mouse.Shift, mouse, kEditContextTemplate)) {
    DropCreating();
    return false;
  }
  dragObject_ = creating_;
  SetDragState(edsNewText, 1);
  return true;
}

void TGenericEditMode::ReleaseNewText(const TMouseData& mouse) {
  if (!creating_) return;
  TRef<TZnUndo> undo;
  const uint8_t result = creating_->MouseUp(mouse, undo);
  if ((result & kMouseUpChangeWaits) && undo) {
    // A dragged-out frame was inserted by the text itself.
    DropCreating();
    TRef<IznLinkObj> layer = GetLayerLink();
    AddUndo(std::move(undo), true);
    RebuildEditables();
    TRef<IznLinkObj> inserted;
    if (layer && layer->GetCount() > 0 && layer->GetChild(layer->GetCount() - 1, inserted)) {
      selection_->SetList({inserted});
      CheckSelection();
    }
    return;
  }
  RefreshOverlays(true);
}

bool TGenericEditMode::CommitWaitingText() {
  if (!creating_ || !IsValid()) return false;
  TRef<TZnLink> layer(dynamic_cast<TZnLink*>(GetLayerLink().get()));
  TRef<TZnLink> text(dynamic_cast<TZnLink*>(creating_.get()));
  if (!layer || !text) return false;
  // The text moves from Creating to the document without leaving its edit,
  // so that its caret and typing carry on.
  creating_ = nullptr;
  AddUndo(MakeInsertLinkUndo(text.get(), layer.get(), false, kNewTextCaption, -1), true);
  RebuildEditables();
  selection_->SetList({TRef<IInterface>(static_cast<IznLinkObj*>(text.get()))});
  CheckSelection();
  return true;
}

bool TGenericEditMode::SetTextDefaultProp(const TData& data) {
  if (!services_.SetTextDefault || !services_.SetTextDefault(data)) return false;
  InvalidateOracle();
  // A new text still waiting at its press is made again in the new look.
  if (modeID_ == kModeText && creating_ && IsValid()) {
    const TMouseData press = textPress_;
    DropCreating();
    if (StartNewText(press)) ReleaseNewText(press);
  }
  RefreshOverlays(true);
  return true;
}

bool TGenericEditMode::SetTextModeProp(const TData& data) {
  if (modeID_ != kModeText) return false;
  if (data.ID == kPropSymbolFont) {
    int32_t ref = 0;
    if (data.GetInt(ref) && services_.SetSymbolFont) services_.SetSymbolFont(ref);
    InvalidateOracle();
    return true;
  }
  if (data.ID != kPropInsertText) return false;
  // The waiting new text puts itself into the document when it changes.
  const TRef<IEditable> target = creating_ ? creating_ : focusEditable_;
  const TRef<IPropAccess> props = Supports<IPropAccess>(target);
  if (!props || !props->SetPropData(&data)) return false;
  // The insert ended the typing run: what the keyboard collected so far
  // must not come back with the next key.
  if (services_.Keyboard) services_.Keyboard->SetText({}, false);
  InvalidateOracle();
  return true;
}

void TGenericEditMode::PublishTextModeProps(TDataList& list, uint8_t flags) {
  const bool textMode = modeID_ == kModeText;
  if (textMode && services_.SymbolFont) list.SetInt(kPropSymbolFont, services_.SymbolFont(), flags != 0);
  // The look of new text shows while nothing is selected.
  const bool styles = IsValid() && SelectedEditables().empty();
  if (services_.PublishTextDefaults && (styles || textMode))
    services_.PublishTextDefaults(list, flags != 0, styles, textMode);
}

}  // namespace zn
