// The simple shape's live preview: a preview copy of the state takes the
// changes of an edit, and a commit makes the copy the state.
#include "document/simple_shape/zn_simple_shape.h"

namespace zn {
namespace {

// Compares just the two references whose resource uses MoveResourceUse counts, the fill and the
// line colour.
bool ReferencesDiffer(const TSimpleShapeData& a, const TSimpleShapeData& b) {
  return a.GetFillRef() != b.GetFillRef() || a.FillStyle->GetLineColor() != b.FillStyle->GetLineColor();
}

}  // namespace

void TznSimpleShape::BeginPreview() {
  TznEditableShape::BeginPreview();
  // Only the shape's change mask starts clear; the other blocks keep theirs.
  PreviewState = State->Clone();
  // Edits routed through GetState(true) now land in this copy, and the cleared mask lets the
  // shape's changes be told from earlier ones.
  PreviewState->GetShape().AssignClean(nullptr);
}

void TznSimpleShape::EndPreview() {
  // Once the copy is gone GetState(true) yields the committed state again, also during the base
  // class call that follows.
  PreviewState.Reset();
  TznEditableShape::EndPreview();
}

TRef<TPreviewData> TznSimpleShape::CreatePreviewData() {
  if (!PreviewState) return nullptr;
  // The difference between the copy and the committed state becomes the undo data; without a
  // difference there is no step.
  std::unique_ptr<TParamListChanges> changes = PreviewState->CreateChanges(*State);
  if (!changes) return nullptr;
  return MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(changes));
}

void TznSimpleShape::CommitPreview() {
  TznEditableShape::CommitPreview();
  if (!PreviewState) return;
  // The resource uses are not moved here, since PreviewUpdated has done that in its first pass,
  // while the two states still differed.
  PreviewState->CopyTo(State);
  UpdateGeometry(State.get());
}

void TznSimpleShape::ApplyPreviewData(TPreviewData* data, bool redo) {
  TznEditableShape::ApplyPreviewData(data, redo);
  if (auto* prop = dynamic_cast<TPreviewData_PropChange*>(data)) {
    // SetPropData picks its target by InPreview, while the parameter changes below go to the
    // preview copy whenever one exists. One change record serves both directions, chosen by the
    // redo flag.
    SetPropData(redo ? prop->NewData.get() : prop->OldData.get());
    MarkStateStale();
  } else if (auto* params = dynamic_cast<TPreviewData_ParamChanges*>(data)) {
    TSimpleShapeData& state = GetState(true);
    state.ApplyChanges(params->Changes.get(), redo);
    MarkStateStale();
    UpdateGeometry(&state);
  }
}

void TznSimpleShape::PreviewUpdated(bool before) {
  TznEditableShape::PreviewUpdated(before);
  if (!InPreview || !PreviewState) return;
  int32_t kinds = PreviewState->GetChangeKinds();
  const bool refsDiffer = ReferencesDiffer(*State, *PreviewState);
  // A different fill, line colour or visibility needs a repaint even if the change masks report no
  // drawing change.
  if (refsDiffer || State->IsShown() != PreviewState->IsShown()) kinds |= kShapeChangeDrawing;

  TznStatusFlags flags{lsNewSelFlag};
  TRect2D area;
  if (before) {
    // The first pass covers the area of the committed state and the second that of the preview
    // copy, so a moved shape is repainted at both its old and its new place.
    area = GetDrawBounds(nullptr, 0);
    if (kinds & kShapeChangeDrawing) flags += {lsChangingDrw};
    if (kinds & kShapeChangePosition) flags += {lsChangingPos};
    if (kinds & kShapeChangeGeometry) flags += {lsChangingGeo};
    if (refsDiffer) MoveResourceUse(State.get(), PreviewState.get());
  } else {
    // The copy's curves must be current before its bounds are measured.
    UpdateGeometry(PreviewState.get());
    area = GetPreviewDrawBounds(nullptr, 0);
    if (kinds & kShapeChangeDrawing) flags += {lsChangedDrw};
    if (kinds & kShapeChangePosition) flags += {lsChangedPos};
    if (kinds & kShapeChangeGeometry) flags += {lsChangedGeo};
  }
  ChangeStatus(flags, true, true);
  if (kinds & kShapeChangeDrawing) AddRedrawArea(area);
}

}  // namespace zn
