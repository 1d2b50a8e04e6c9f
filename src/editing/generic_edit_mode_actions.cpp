// The actions the generic edit mode publishes while it is current: delete
// the selection, switch to create mode, and accept the band (the smooth
// line's "Create").
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "editing/generic_edit_mode.h"

namespace zn {

void TGenericEditMode::GetActionList(TDataList& list) {
  if (!IsValid()) return;
  if (canEdit_ && !SelectedEditables().empty())
    list.SetAction(kDeleteSelectionAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunDeleteSelection>(this));
  if (modeID_ != kModeCreate)
    list.SetAction(kCreateModeAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunCreateMode>(this));
  if (bandShown_ && band_ && band_->ApplyEnabled && onApply_)
    list.SetAction(kApplyBandAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunApplyBand>(this));
}

void TGenericEditMode::RunDeleteSelection(void*) {
  if (IsValid() && canEdit_) AddUndo(MakeDeleteLinksUndo(selection_->GetList()), true);
}

void TGenericEditMode::RunCreateMode(void*) {
  if (info_ && info_->ModeHost) info_->ModeHost->SetEditMode(kModeCreate);
}

void TGenericEditMode::RunApplyBand(void*) {
  if (onApply_) onApply_();
}

}  // namespace zn
