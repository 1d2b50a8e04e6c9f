// The actions the generic edit mode publishes while it is current: delete
// the selection, turn it, switch to create mode, and accept the band (the
// smooth line's "Create").
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "editing/generic_edit_mode.h"
#include "editing/selection_geometry.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr float kHalfPi = 1.5707964f;

}  // namespace

void TGenericEditMode::GetActionList(TDataList& list) {
  if (!IsValid()) return;
  if (canEdit_ && !SelectedEditables().empty())
    list.SetAction(kDeleteSelectionAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunDeleteSelection>(this));
  if (HandlesAllowed()) {
    list.SetAction(kQuarterTurnAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunQuarterTurnLeft>(this));
    list.SetAction(kHalfTurnAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunHalfTurn>(this));
    list.SetAction(kQuarterTurnBackAction, false,
                   TDataActionEvent::Bind<&TGenericEditMode::RunQuarterTurnRight>(this));
  }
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

void TGenericEditMode::RotateSelection(float angle) {
  const TDataFloat turn(kPropSelRotate, angle);
  SetPropData(&turn);
}

void TGenericEditMode::RunQuarterTurnLeft(void*) { RotateSelection(kHalfPi); }
void TGenericEditMode::RunHalfTurn(void*) { RotateSelection(2 * kHalfPi); }
void TGenericEditMode::RunQuarterTurnRight(void*) { RotateSelection(-kHalfPi); }

void TGenericEditMode::RunApplyBand(void*) {
  if (onApply_) onApply_();
}

}  // namespace zn
