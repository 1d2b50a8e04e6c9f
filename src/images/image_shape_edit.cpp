// Node editing of an image object's clip curve: in the node-edit and sketch
// modes the node editor gets the mouse on the curve (in picture pixel
// coordinates, under the placement), and each change it leaves becomes the
// undo step "Curve edit" that applies the change when it runs.
#include "curves/canvas/curve_canvas.h"
#include "document/undo/preview_undo.h"
#include "drawing/view/view_layer.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

constexpr int32_t kNodeEditMode = 3;
constexpr int32_t kSketchMode = 30;
constexpr int32_t kCurveMode = 31;
constexpr int32_t kPolylineMode = 32;

bool IsCurveEditMode(int32_t mode) { return mode == kNodeEditMode || mode == kCurveMode || mode == kPolylineMode; }
bool TakesMouse(int32_t mode) { return mode == kNodeEditMode || mode == kSketchMode; }

}  // namespace

void TznImageShape::BeginEdit(IEditMode* mode) {
  TznEditableShape::BeginEdit(mode);
  if (NodeEditor) NodeEditor->Detach();
  NodeEditor.reset();
  EditMode.Reset();
  if (!ClipCurve || !mode) return;
  EditMode = TRef<IEditMode>(mode);
  NodeEditor = CreateNodeEditor();
  if (!NodeEditor) return;
  const TRef<IMouseEditWindow> window = EditMode->GetMouseWindow();
  const TRef<IViewLayer> view = Supports<IViewLayer>(window.get());
  NodeEditor->Attach(EditMode->GetModeID(), view.get(), ClipCurve.get(), window.get());
}

TznEditableShape* TznImageShape::EndEdit() {
  if (NodeEditor) {
    NodeEditor->HideOverlays();
    NodeEditor->Detach();
  }
  NodeEditor.reset();
  EditMode.Reset();
  return TznEditableShape::EndEdit();
}

bool TznImageShape::MouseDown(IEditMode* mode, uint8_t /*shift*/, const TMouseData& mouse, uint8_t context) {
  if (IsLocked() || IsHidden() || !mode || !TakesMouse(mode->GetModeID())) return false;
  return NodeEditor && NodeEditor->MouseDown(context, mouse);
}

uint8_t TznImageShape::MouseMove(const TMouseData& mouse, uint8_t /*shift*/) {
  return NodeEditor ? NodeEditor->MouseMove(mouse) : 0;
}

uint8_t TznImageShape::MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) {
  undo.Reset();
  if (!NodeEditor) return 0;
  const uint8_t result = NodeEditor->MouseUp(mouse);
  if (!(result & kCurveUpChangeWaits)) return result;
  TCurveChange change = NodeEditor->TakePendingChange();
  if (change.Empty()) return result;
  auto item = MakeRef<TPreviewData_CurveEdit>(static_cast<IznLinkObj*>(this), std::move(change));
  TReleaseList<TPreviewData> items;
  items.Add(item.Detach());
  // The step is replayed under the mode it was made in.
  undo = MakeRef<TznUndo_PreviewChanges>(kImageCurveEditCaption, EditMode ? EditMode->GetModeID() : -1,
                                         std::move(items));
  return result;
}

void TznImageShape::ApplyPendingCurveEdit(bool redo) {
  if (!ClipCurve || !PendingEdit || PendingEdit->Change.Empty()) return;
  PendingEdit->Change.Run(*ClipCurve, redo);
  UpdateFillStyle(GetPicData(InPreview));
  if (NodeEditor) {
    const THitPair focus = PendingEdit->Change.GetFocus(redo);
    NodeEditor->SetHotSpot(focus.Code, focus.Position);
  }
}

IEditCurve* TznImageShape::GetEditCurve() {
  EditHandle.Curve = ClipCurve.get();
  return ClipCurve ? &EditHandle : nullptr;
}

bool TznImageShape::PaintEditOverlay(int32_t stage, TCanvasEx& canvas, const IMatrix* matrix, void* /*userData*/,
                                     const TEditPaintCheck& check) {
  if (!ClipCurve) return true;
  return DrawEditOverlay(*ClipCurve, stage, canvas, matrix, check);
}

void TznImageShape::ExecuteEditCommand(int32_t mode, int32_t /*param*/, IInterface* /*context*/, int32_t /*value*/,
                                       const TEditLayerCallback& /*callback*/) {
  if (NodeEditor && IsCurveEditMode(mode)) NodeEditor->ModeChanged(mode);
}

void TznImageShape::RefreshEditState(const TEditLayerCallback& /*callback*/, IInterface* /*context*/) {
  if (NodeEditor && EditMode) NodeEditor->HideOverlays();
}

std::unique_ptr<TFocusInfo> TznImageShape::GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse,
                                                        const TRect& /*r*/, const IMatrix* /*matrix*/) {
  return NodeEditor && mode == kNodeEditMode ? NodeEditor->GetFocusInfo(mode, shift, mouse) : nullptr;
}

std::unique_ptr<TLayerObject> TznImageShape::GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse,
                                                          const TRect& /*r*/, const IMatrix* /*matrix*/) {
  return NodeEditor && mode == kNodeEditMode ? NodeEditor->GetHintLayer(mode, shift, mouse) : nullptr;
}

}  // namespace zn
