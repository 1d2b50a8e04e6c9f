// The actions the generic edit mode publishes while it is current: delete
// the selection, turn it, switch to create mode, and accept the band (the
// smooth line's "Create"); in the text mode, the actions of the text in
// edit.
#include <iterator>
#include <utility>

#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "editing/generic_edit_mode.h"
#include "editing/selection_geometry.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr float kHalfPi = 1.5707964f;

// The actions a text in edit may offer: delete, copy, cut, paste, select
// all, select same font, select same style, copy and paste a text style.
constexpr int32_t kTextActions[] = {500104, 500239, 500240, 500241, 500301, 500324, 500325, 500326, 500327};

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
  if (modeID_ == kModeText) PublishTextActions(list);
}

void TGenericEditMode::PublishTextActions(TDataList& list) {
  const TRef<IPropHost> text = Supports<IPropHost>(focusEditable_);
  if (!text) return;
  TDataList offered;
  text->GetEditPropList(offered, 0);
  // The mode's own handlers find the text in edit when they run, so that a
  // published action never outlives the text it acts on.
  const auto publish = [&]<size_t... I>(std::index_sequence<I...>) {
    ((offered.Contains(kTextActions[I])
          ? list.SetAction(kTextActions[I], true,
                           TDataActionEvent::Bind<&TGenericEditMode::RunTextAction<kTextActions[I]>>(this))
          : void()),
     ...);
  };
  publish(std::make_index_sequence<std::size(kTextActions)>());
}

template <int32_t ActionID>
void TGenericEditMode::RunTextAction(void*) {
  if (modeID_ != kModeText) return;
  const TRef<IPropHost> text = Supports<IPropHost>(focusEditable_);
  if (text && text->ExecutePropAction(ActionID)) InvalidateOracle();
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
