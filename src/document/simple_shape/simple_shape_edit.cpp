// The simple shape's handle drags: the shape runs the drag, and the object
// turns the finished drag into the undo step "Node edit shape" (applied when
// the step runs) or, for a drag that made a new shape, "Create Shape".
#include "document/document_work_space.h"
#include "document/edit/edit_state_data.h"
#include "document/simple_shape/zn_simple_shape.h"
#include "document/undo/preview_undo.h"
#include "document/undo/undo_builders.h"
#include "drawing/overlay/canvas_ex.h"

namespace zn {
namespace {

// Edit-mode ids the object takes part in.
constexpr int32_t kEditModes[] = {1, 3, 4, 5, 41, 42};
// The placement origin's marker reaches this far, in pixels.
constexpr int32_t kOriginMarkerReach = 8;

}  // namespace

uint16_t TznSimpleShape::GetEditFlags() {
  uint16_t flags = IsLocked() ? kShapeEditFlagsLocked : kShapeEditFlags;
  if (IsHidden()) flags |= kShapeEditFlagHidden;
  return flags;
}

bool TznSimpleShape::SupportsEditMode(int32_t mode) {
  for (int32_t m : kEditModes)
    if (m == mode) return true;
  return false;
}

bool TznSimpleShape::MouseDown(IEditMode* mode, uint8_t /*shift*/, const TMouseData& mouse, uint8_t context) {
  EditMode.Reset();
  if (IsLocked() || IsHidden()) return false;
  // The edit context carries the creation bit (kShapeEditCreate) to the shape.
  if (!State->GetShape().BeginEdit(mode, context, mouse, DocumentWorkSpace(this))) return false;
  EditMode = TRef<IEditMode>(mode);
  return true;
}

uint8_t TznSimpleShape::MouseMove(const TMouseData& mouse, uint8_t /*shift*/) {
  return State->GetShape().TrackEdit(mouse);
}

uint8_t TznSimpleShape::MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) {
  undo.Reset();
  TGeoShape& shape = State->GetShape();
  shape.TrackEdit(mouse);
  std::unique_ptr<TGeoParamObj> params;
  const uint8_t result = shape.EndEdit(mouse, params);
  if (params) {
    if (result & kShapeEditNewObject) {
      undo = MakeCreateUndo(EditMode.get(), std::move(params));
    } else if (const TGeoParamObj* current = shape.GetParams()) {
      // The drag leaves the shape as it was; running the step applies the
      // new values through the preview protocol.
      if (std::unique_ptr<TParamChanges> change = params->CreateChanges(current->Slots)) {
        auto list = std::make_unique<TParamListChanges>();
        list->Add(std::move(change));
        TReleaseList<TPreviewData> items;
        items.Add(MakeRef<TPreviewData_ParamChanges>(static_cast<IznLinkObj*>(this), std::move(list)).Detach());
        undo = MakeRef<TznUndo_PreviewChanges>(kNodeEditShapeCaption, -1, std::move(items));
      }
    }
  }
  EditMode.Reset();
  return result;
}

TRef<TZnUndo> TznSimpleShape::MakeCreateUndo(IEditMode* mode, std::unique_ptr<TGeoParamObj> params) {
  if (!mode || !params) return nullptr;
  const TRef<IznLinkObj> layer = mode->GetLayerLink();
  auto* parent = dynamic_cast<TZnLink*>(layer.get());
  if (!parent) return nullptr;
  TRef<TZnLink> copyLink = Clone();
  auto* copy = dynamic_cast<TznSimpleShape*>(copyLink.get());
  if (!copy) return nullptr;
  copy->State = GetState(true).Clone();
  TGeoShape& shape = copy->State->GetShape();
  shape.GetParams()->Assign(*params);
  shape.FreeGeometry();
  copy->UpdateGeometry(copy->State.get());
  TZnLink* const links[] = {copyLink.Detach()};
  return MakeInsertLinksUndo(links, parent, true, kCreateShapeCaption, parent->GetChildCount());
}

void TznSimpleShape::DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) {
  if (!matrix) return;
  if (kind == 1) {
    const TPoint2D at = matrix->TransformPt(AffineTransformPt(GetPlacement(), {0, 0}));
    canvas.SetPenMode(pmNot, false, clBlue);
    canvas.DrawSquareF(at, -1);
    canvas.IncludePointF({at.X - kOriginMarkerReach, at.Y - kOriginMarkerReach});
    canvas.IncludePointF({at.X + kOriginMarkerReach, at.Y + kOriginMarkerReach});
  } else if (kind == 2) {
    State->GetShape().DrawHandles(kind, canvas, *matrix);
  }
}

bool TznSimpleShape::PaintEditOverlay(int32_t /*stage*/, TCanvasEx& /*canvas*/, const IMatrix* /*matrix*/,
                                      void* /*userData*/, const TEditPaintCheck& /*check*/) {
  return true;
}

void TznSimpleShape::ExecuteEditCommand(int32_t mode, int32_t /*param*/, IInterface* context, int32_t /*value*/,
                                        const TEditLayerCallback& callback) {
  if (const TRef<IMatrix> view = EditModeViewMatrix(context)) State->GetShape().GetOverlayLayer(mode, callback, *view);
}

void TznSimpleShape::RefreshEditState(const TEditLayerCallback& callback, IInterface* /*context*/) {
  State->GetShape().ClearOverlayLayer(callback);
}

std::unique_ptr<TFocusInfo> TznSimpleShape::GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse,
                                                          const TRect& /*r*/, const IMatrix* matrix) {
  return matrix ? State->GetShape().GetFocusInfo(mode, shift, mouse, *matrix, DocumentWorkSpace(this)) : nullptr;
}

std::unique_ptr<TLayerObject> TznSimpleShape::GetEditLayer(int32_t mode, uint8_t /*shift*/, const TMouseData& mouse,
                                                           const TRect& r, const IMatrix* matrix) {
  return matrix ? State->GetShape().CreateHandleHint(mode, r, mouse, *matrix, DocumentWorkSpace(this)) : nullptr;
}

}  // namespace zn
