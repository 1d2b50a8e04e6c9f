// The image object's live preview: a copy of the state takes the changes of
// an edit, a clip curve change waits until the preview is updated, and a
// commit makes the copy the state and moves the clip curve along.
#include "images/zn_image_shape.h"

namespace zn {

void TznImageShape::BeginPreview() {
  TznEditableShape::BeginPreview();
  PicData->CopyTo(PreviewPicData);
  PendingEdit.Reset();
}

void TznImageShape::EndPreview() {
  PreviewPicData.Reset();
  PendingEdit.Reset();
  TznEditableShape::EndPreview();
}

TRef<TPreviewData> TznImageShape::CreatePreviewData() {
  if (!PreviewPicData) return nullptr;
  std::unique_ptr<TParamListChanges> changes = PreviewPicData->MakeChanges(*PicData);
  if (!changes) return nullptr;
  MarkStateStale();
  return MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(changes));
}

void TznImageShape::CommitPreview() {
  TznEditableShape::CommitPreview();
  if (!PreviewPicData) return;
  // The display bitmap is composed from the committed settings.
  if (PreviewPicData->ImageParams.Slots != PicData->ImageParams.Slots) ClearComposeCache();
  PreviewPicData->CopyTo(PicData);
  if (ClipCurve) ClipCurve->SetMatrix(PicData->GetPlacement());
  UpdateFillStyle(*PicData);
}

void TznImageShape::ApplyPreviewData(TPreviewData* data, bool redo) {
  if (auto* edit = dynamic_cast<TPreviewData_CurveEdit*>(data)) {
    // Applied when the preview is updated after the change.
    PendingEdit = TRef<TPreviewData_CurveEdit>(edit);
    PendingRedo = redo;
    StoredRecord.Block(3) = 0;
    return;
  }
  if (auto* params = dynamic_cast<TPreviewData_ParamChanges*>(data)) {
    TPicData& state = GetPicData(true);
    state.ApplyParamChanges(params->Changes.get(), redo);
    MarkStateStale();
    UpdateFillStyle(state);
    return;
  }
  if (auto* prop = dynamic_cast<TPreviewData_PropChange*>(data)) {
    SetPropData(redo ? prop->NewData.get() : prop->OldData.get());
    MarkStateStale();
    return;
  }
  TznEditableShape::ApplyPreviewData(data, redo);
}

void TznImageShape::PreviewUpdated(bool before) {
  TznEditableShape::PreviewUpdated(before);
  if (!InPreview || !PreviewPicData) return;
  int32_t kinds = PreviewPicData->GetChangeFlags();
  if (PendingEdit) kinds |= kPicChangeDrawing | kPicChangeGeometry | kPicChangePosition;
  if (PicData->IsShown() != PreviewPicData->IsShown()) kinds |= kPicChangeDrawing;
  const bool paramsChanged = PreviewPicData->ImageParams.Slots != PicData->ImageParams.Slots;
  TznStatusFlags flags{lsNewSelFlag};
  TRect2D area;
  if (before) {
    area = GetDrawBounds(nullptr, 0);
    if (kinds & kPicChangeDrawing) flags += {lsChangingDrw};
    if (kinds & kPicChangeGeometry) flags += {lsChangingGeo};
    if (kinds & kPicChangePosition) flags += {lsChangingPos};
  } else {
    ApplyPendingCurveEdit(PendingRedo);
    // New colour settings need a new display bitmap.
    if (paramsChanged) {
      ClearComposeCache();
      kinds |= kPicChangeDrawing;
    }
    area = GetPreviewDrawBounds(nullptr, 0);
    if (kinds & kPicChangeDrawing) flags += {lsChangedDrw};
    if (kinds & kPicChangeGeometry) flags += {lsChangedGeo};
    if (kinds & kPicChangePosition) flags += {lsChangedPos};
  }
  ChangeStatus(flags, true, true);
  if (kinds & kPicChangeDrawing) AddRedrawArea(area);
}

}  // namespace zn
