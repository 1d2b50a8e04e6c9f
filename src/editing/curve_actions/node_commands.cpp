/*
 * Turns the contour under an active node editor into undo steps. The single selected object is
 * resolved to its editor and active contour, the chosen edit is built as a curve change, and that
 * change is wrapped in a preview step carrying the editor's tool, focus and mode. Extracting a
 * contour builds an insertion of the copied contour first, then its removal from the source, and
 * batches the two. A null from an early stage is passed down to the caller, so an edit that does
 * not apply yields no step.
 */
#include "editing/curve_actions/node_commands.h"

#include <memory>
#include <string>

#include "app/selection/curve_obj_maker.h"
#include "app/selection/selection_helpers.h"
#include "curves/edit/curve_chopper.h"
#include "document/curve_object/curve_preview_data.h"
#include "document/curve_object/curve_change.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/undo/preview_undo.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "editing/nodes/curve_edit_state.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

constexpr char kExtractContourCaption[] = "Extract Contour";
constexpr char kDeleteContourCaption[] = "Delete Contour";

// The one selected object whose curve a node editor is on, with that
// editor and its active contour.
struct TEditedContour {
  TZnLink* Link = nullptr;
  TznCurveObj* CurveObj = nullptr;  // null for an image's clip curve
  TCurveEditState* Editor = nullptr;
  TBaseContour* Contour = nullptr;
  explicit operator bool() const { return Contour != nullptr; }
};

// An object without a node editor gives an empty target, since the cast of a null editor stays
// null. With an editor but no active contour, Link and Editor are set while Contour is null, so
// callers test the target as a whole before using it.
TEditedContour EditedContourOf(const TZnDocument* doc) {
  if (!doc || !doc->Selection || doc->Selection->GetCount() != 1) return {};
  TEditedContour target;
  target.Link = AsLink(SelectionOf(doc).front());
  TCurveMouseEditor* editor = nullptr;
  if ((target.CurveObj = dynamic_cast<TznCurveObj*>(target.Link)))
    editor = target.CurveObj->GetNodeEditor();
  else if (auto* image = dynamic_cast<TznImageShape*>(target.Link))
    editor = image->GetNodeEditor();
  target.Editor = dynamic_cast<TCurveEditState*>(editor);
  if (!target.Editor) return {};
  target.Contour = target.Editor->GetCurrentContour();
  return target;
}

// Needs a target that tests true, because the contour is read unchecked. A null result means that
// the edit does not apply, such as closing a contour that is already closed.
std::unique_ptr<TCurveUndo> MakeContourChange(const TEditedContour& target, TNodeCommand kind, int32_t alignMode) {
  TBaseContour* contour = target.Contour;
  switch (kind) {
    case TNodeCommand::DeleteContour:
      return TCurveChopper::DeleteContour(contour);
    case TNodeCommand::CloseContour:
      return contour->IsOpen ? TCurveChopper::CloseContour(contour) : nullptr;
    case TNodeCommand::AutoCloseContour: {
      if (!contour->IsOpen) return nullptr;
      std::unique_ptr<TCurveUndo> change = TCurveChopper::AutoCloseContour(contour);
      return change ? std::move(change) : TCurveChopper::CloseContour(contour);
    }
    case TNodeCommand::ReverseContour:
      return TCurveChopper::ReverseContour(contour);
    // Aligning takes the whole curve rather than the active contour, and is the one case that
    // reads alignMode.
    case TNodeCommand::AlignNodes:
      return TCurveChopper::AlignNodes(*target.Editor->GetCurve(), alignMode);
  }
  return nullptr;
}

const char* NodeCommandCaption(TNodeCommand kind) {
  switch (kind) {
    case TNodeCommand::DeleteContour:
      return "Delete Nodes";
    case TNodeCommand::CloseContour:
      return "Close Contour";
    case TNodeCommand::AutoCloseContour:
      return "Auto-Close Close";
    case TNodeCommand::ReverseContour:
      return "Reverse";
    case TNodeCommand::AlignNodes:
      return "Align Nodes";
  }
  return "";
}

// The step that applies Change to the target's curve; the editor's focus
// stays where it was on both sides of the change, and the step replays in
// the editor's mode.
TRef<TZnUndo> ContourChangeStep(const TEditedContour& target, std::unique_ptr<TCurveUndo> change,
                                const std::string& caption) {
  // Callers can hand over the result of a chopper call untested; a refused edit ends here.
  if (!change) return nullptr;
  change->ToolId = target.Editor->ToolID;
  change->HitBefore = target.Editor->GetHotSpot();
  change->HitAfter = change->HitBefore;
  TReleaseList<TPreviewData> items;
  items.Add(new TPreviewData_CurveEdit(static_cast<IznLinkObj*>(target.Link), TCurveChange(std::move(change))));
  return MakeRef<TznUndo_PreviewChanges>(caption, target.Editor->GetModeID(), std::move(items));
}

}  // namespace

TRef<TZnUndo> NodeCommandStep(const TZnDocument* doc, TNodeCommand kind, int32_t alignMode) {
  const TEditedContour target = EditedContourOf(doc);
  if (!target) return nullptr;
  return ContourChangeStep(target, MakeContourChange(target, kind, alignMode), NodeCommandCaption(kind));
}

TRef<TZnUndo> ExtractContourStep(const TZnDocument* doc, int32_t editModeID) {
  const TEditedContour target = EditedContourOf(doc);
  if (!target || !target.CurveObj) return nullptr;
  TZnLink* parent = target.Link->GetParentLink();
  const TBaseCurve* source = target.CurveObj->GetCurve();
  // Taking the only contour would leave the source object empty, so it must have at least two.
  if (!parent || !source || source->GetContourCount() < 2) return nullptr;

  const TCurveFillData& fill = target.CurveObj->GetFillData();
  const TAffineMatrix placement = fill.GetPlacement();
  auto curve = std::make_unique<TBaseCurve>(&placement);
  curve->BeginUpdate(kTakenCurveMinDist);
  // The contour stays in the source at this point; its removal is a separate change, built below
  // from the same pointer.
  curve->AppendContour(*target.Contour, nullptr);
  curve->EndUpdate();
  // An open curve stays a line, as its copied style draws it.
  curve->Closed = source->Closed;
  TRef<TZnLink> extracted = MakeCurveObj(std::move(curve), fill.GetFillRef(), fill.FillStyle.get());
  // The child count as index places the new object behind the parent's present children: with
  // three children at 0 to 2, it goes in at 3.
  TRef<TZnUndo> insert =
      MakeInsertLinkUndo(extracted.Detach(), parent, true, kExtractContourCaption, parent->GetChildCount());
  if (!insert) return nullptr;
  // The insertion replays in the caller's mode, while the removal and the batch carry the node
  // editor's own.
  insert->UndoID = editModeID;

  TRef<TZnUndo> remove =
      ContourChangeStep(target, TCurveChopper::DeleteContour(target.Contour), kDeleteContourCaption);
  if (!remove) return insert;
  auto batch = MakeRef<TznBatchUndo>(kExtractContourCaption, remove->UndoID);
  batch->Add(remove.Detach());
  batch->Add(insert.Detach());
  return batch;
}

}  // namespace zn
