// The actions the generic edit mode publishes while it is current: delete
// the selection, take the transformation off it, turn it, switch to create
// mode, and accept the band (the smooth line's "Create"); and the actions of
// the object in edit (the node editor's, the text's), which replace the
// mode's own under the same id.
#include <utility>

#include "document/undo/preview_undo.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/shapes/shape_interfaces.h"
#include "editing/generic_edit_mode.h"
#include "editing/selection_geometry.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr char kResetTransformCaption[] = "Reset Transformation";
// The flag of affine records that scales line widths with the transform.
constexpr int32_t kScaleLineWidths = 2;

}  // namespace

TGenericEditMode::TObjectAction& TGenericEditMode::ObjectAction(int32_t id) {
  std::unique_ptr<TObjectAction>& relay = objectActions_[id];
  if (!relay) relay = std::make_unique<TObjectAction>(*this, id);
  return *relay;
}

void TGenericEditMode::GetActionList(TDataList& list) {
  if (!IsValid()) return;
  if (canEdit_ && !SelectedEditables().empty())
    list.SetAction(kDeleteSelectionAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunDeleteSelection>(this));
  if (HandlesAllowed()) {
    list.SetAction(kResetTransformAction, false,
                   TDataActionEvent::Bind<&TGenericEditMode::RunResetTransformation>(this));
    list.SetAction(kQuarterTurnAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunQuarterTurnLeft>(this));
    list.SetAction(kHalfTurnAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunHalfTurn>(this));
    list.SetAction(kQuarterTurnBackAction, false,
                   TDataActionEvent::Bind<&TGenericEditMode::RunQuarterTurnRight>(this));
  }
  if (modeID_ != kModeCreate)
    list.SetAction(kCreateModeAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunCreateMode>(this));
  if (bandShown_ && band_ && band_->ApplyEnabled && onApply_)
    list.SetAction(kApplyBandAction, false, TDataActionEvent::Bind<&TGenericEditMode::RunApplyBand>(this));
  PublishObjectActions(list);
}

TRef<IPropHost> TGenericEditMode::ObjectInEdit() {
  if (TRef<IPropHost> focus = Supports<IPropHost>(focusEditable_)) return focus;
  return Supports<IPropHost>(creating_);
}

void TGenericEditMode::PublishObjectActions(TDataList& list) {
  const TRef<IPropHost> object = ObjectInEdit();
  if (!object) return;
  TDataList offered;
  object->GetEditPropList(offered, 1);
  for (int32_t i = 0; i < offered.GetCount(); ++i)
    if (const TData* item = offered.GetItem(i); dynamic_cast<const TDataAction*>(item))
      list.SetAction(item->ID, true, ObjectAction(item->ID).Event());
}

void TGenericEditMode::RunObjectAction(int32_t id) {
  const TRef<IPropHost> object = ObjectInEdit();
  if (!object) return;
  TDataList offered;
  object->GetEditPropList(offered, 1);
  const auto* action = dynamic_cast<const TDataAction*>(offered.Find(id));
  if (!action) return;
  // Objects that leave the handler empty run their actions by id.
  if (action->Action)
    action->Action(nullptr);
  else if (!object->ExecutePropAction(id))
    return;
  // What the object offers now may differ (the selected characters, the
  // selected nodes).
  InvalidateOracle();
}

void TGenericEditMode::RunDeleteSelection(void*) {
  if (IsValid() && canEdit_) AddUndo(MakeDeleteLinksUndo(selection_->GetList()), true);
}

void TGenericEditMode::RunResetTransformation(void*) {
  if (!IsValid() || !canEdit_) return;
  TInterfaceList objects;
  std::vector<TRef<IMatrix>> changes;
  for (const TRef<IEditable>& object : SelectedEditables()) {
    const TRef<ISizeable> sizeable = Supports<ISizeable>(object);
    if (!sizeable) continue;
    objects.emplace_back(object);
    changes.push_back(ResetTransformMatrix(sizeable->GetPlacement(), sizeable->GetLocalBounds()));
  }
  if (objects.empty()) return;
  AddUndo(MakeRef<TznUndo_AffineList>(kResetTransformCaption, -1, std::move(objects), std::move(changes),
                                       kScaleLineWidths),
          true);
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
