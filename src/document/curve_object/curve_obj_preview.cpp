// The curve object's live preview: a preview copy of the state takes the
// changes of an edit, a node change waits until the preview is updated, and
// a commit makes the copy the state and moves the curve to its placement.
#include "document/curve_object/curve_change.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/curve_preview_data.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/fill_ref_use.h"

namespace zn {
namespace {

// Lets PreviewUpdated count a changed fill reference or line colour as a drawing change even if
// the state's own change kinds leave it out.
bool ReferencesDiffer(const TCurveFillData &a, const TCurveFillData &b) {
  return a.GetFillRef() != b.GetFillRef() || a.FillStyle->GetLineColor() != b.FillStyle->GetLineColor();
}

}  // namespace

// The copy starts equal to the committed state, and a node change left from an earlier preview is
// dropped so that it cannot run in this one.
void TznCurveObj::BeginPreview() {
  TznEditableShape::BeginPreview();
  FillData->CopyTo(PreviewData);
  PendingEdit.Reset();
}

// Drops the copy without writing it back, so state changes survive only if CommitPreview ran
// before. Node changes are different: they were run on the curve itself.
void TznCurveObj::EndPreview() {
  PreviewData.Reset();
  PendingEdit.Reset();
  TznEditableShape::EndPreview();
}

TRef<TPreviewData> TznCurveObj::CreatePreviewData() {
  if (!PreviewData) return nullptr;
  // The changes are the difference between the copy and the committed state, so this has to run
  // before CommitPreview makes the two equal.
  std::unique_ptr<TParamListChanges> changes = PreviewData->CreateChanges(*FillData);
  if (!changes) return nullptr;
  MarkStateStale();
  return MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj *>(this), std::move(changes));
}

void TznCurveObj::CommitPreview() {
  TznEditableShape::CommitPreview();
  if (!PreviewData) return;
  PreviewData->CopyTo(FillData);
  // The curve's matrix catches up here, because ApplyTransform moved only the copy's placement
  // during the preview.
  Curve->SetMatrix(FillData->GetPlacement());
  UpdateGeometry(FillData.get());
}

void TznCurveObj::ApplyPreviewData(TPreviewData *data, bool redo) {
  if (auto *edit = dynamic_cast<TPreviewData_CurveEdit *>(data)) {
    // Applied when the preview is updated after the change.
    PendingEdit = TRef<TPreviewData_CurveEdit>(edit);
    // The direction is stored with the change, since it runs later, in PreviewUpdated.
    PendingRedo = redo;
    MarkCurveStale();
    return;
  }
  if (auto *params = dynamic_cast<TPreviewData_ParamChanges *>(data)) {
    // Goes to the preview copy, or to the committed state when there is no copy.
    TCurveFillData &state = GetState(true);
    state.ApplyChanges(params->Changes.get(), redo);
    MarkStateStale();
    UpdateGeometry(&state);
    return;
  }
  if (auto *prop = dynamic_cast<TPreviewData_PropChange *>(data)) {
    SetPropData(redo ? prop->NewData.get() : prop->OldData.get());
    MarkStateStale();
    return;
  }
  TznEditableShape::ApplyPreviewData(data, redo);
}

// Runs twice around a change. The call with Before set reports the old area and the "changing"
// flags; the other one applies the pending node change and reports the new area and the "changed"
// flags. Redrawing both areas clears the old picture and paints the new one.
void TznCurveObj::PreviewUpdated(bool before) {
  TznEditableShape::PreviewUpdated(before);
  if (!InPreview || !PreviewData) return;
  int32_t kinds = PreviewData->GetChangeKinds();
  // A node change alters the curve, not the state, so the state's change kinds cannot show it.
  if (PendingEdit) kinds |= kCurveChangeGeometry;
  const bool refsDiffer = ReferencesDiffer(*FillData, *PreviewData);
  if (refsDiffer) kinds |= kCurveChangeDrawing;

  TznStatusFlags flags{lsNewSelFlag};
  TRect2D area;
  if (before) {
    area = GetDrawBounds(nullptr, 0);
    // Bit 1 stands for drawing, 2 for geometry and 4 for position: kinds of 5 raise the drawing
    // and position flags.
    if (kinds & 1) flags += {lsChangingDrw};
    if (kinds & 4) flags += {lsChangingPos};
    if (kinds & 2) flags += {lsChangingGeo};
    if (FillData->GetFillRef() != PreviewData->GetFillRef())
      UpdateFillRefUse(this, FillData->GetFillRef(), PreviewData->GetFillRef());
  } else {
    // The nodes must change before the caches are rebuilt, and both must be done before the new
    // area is measured.
    ApplyPendingCurveEdit(PendingRedo);
    UpdateGeometry(PreviewData.get());
    area = GetPreviewDrawBounds(nullptr, 0);
    if (kinds & 1) flags += {lsChangedDrw};
    if (kinds & 4) flags += {lsChangedPos};
    if (kinds & 2) flags += {lsChangedGeo};
  }
  ChangeStatus(flags, true, true);
  if (kinds & 1) AddRedrawArea(area);
}

// PendingEdit stays set after the run, so another call runs it again; BeginPreview and EndPreview
// are what drop it.
void TznCurveObj::ApplyPendingCurveEdit(bool redo) {
  if (!Curve || !PendingEdit) return;
  const TCurveChange &change = PendingEdit->Change;
  if (change.Empty()) return;
  // A change of another tool is replayed with the node editor in charge.
  if (LocalMouseEditor && LocalMouseEditor->ToolID != change.GetToolId()) ReleaseLocalEditor();
  change.Run(*Curve, redo);
  UpdateGeometry(PreviewData ? PreviewData.get() : FillData.get());
  // Moves the editor's hot spot to the place the change names for this direction, so undo and redo
  // can focus different nodes.
  if (TCurveMouseEditor *editor = ActiveMouseEditor()) {
    const THitPair focus = change.GetFocus(redo);
    editor->SetHotSpot(focus.Code, focus.Position);
  }
}

}  // namespace zn
