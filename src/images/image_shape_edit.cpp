// Node editing of an image object's clip curve: in the node-edit and sketch
// modes the node editor gets the mouse on the curve (in picture pixel
// coordinates, under the placement), and each change it leaves becomes the
// undo step "Curve edit" that applies the change when it runs.
#include "curves/canvas/curve_canvas.h"
#include "document/document_work_space.h"
#include "document/undo/preview_undo.h"
#include "drawing/view/view_layer.h"
#include "foundation/commands/property_orical.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

constexpr int32_t kNodeEditMode = 3;
constexpr int32_t kSketchMode = 30;
constexpr int32_t kCurveMode = 31;
constexpr int32_t kPolylineMode = 32;

// Modes whose number is passed on to the editor by ExecuteEditCommand; the sketch mode is not
// among them.
bool IsCurveEditMode(int32_t mode) { return mode == kNodeEditMode || mode == kCurveMode || mode == kPolylineMode; }
bool TakesMouse(int32_t mode) { return mode == kNodeEditMode || mode == kSketchMode; }

}  // namespace

// Binds either the node editor or a lent tool to the same curve and window. EditMode must be set,
// since it is used without a check.
void TznImageShape::AttachMouseEditor(TCurveMouseEditor& editor) {
  const TRef<IMouseEditWindow> window = EditMode->GetMouseWindow();
  const TRef<IViewLayer> view = Supports<IViewLayer>(window.get());
  editor.Attach(EditMode->GetModeID(), view.get(), ClipCurve.get(), window.get());
}

void TznImageShape::BeginEdit(IEditMode* mode) {
  TznEditableShape::BeginEdit(mode);
  // Dropping a lent tool attaches the node editor again while the old EditMode is still set, so
  // the detach has to come after it.
  DropLocalEditor();
  if (NodeEditor) NodeEditor->Detach();
  NodeEditor.reset();
  EditMode.Reset();
  // Without a clip curve or a mode the shape stays without a node editor, and the old one is
  // already gone.
  if (!ClipCurve || !mode) return;
  EditMode = TRef<IEditMode>(mode);
  NodeEditor = CreateNodeEditor(DocumentWorkSpace(this));
  if (NodeEditor) AttachMouseEditor(*NodeEditor);
}

TznEditableShape* TznImageShape::EndEdit() {
  // Runs first because it may bind the node editor again; the lines below then hide its overlays
  // and detach it before it is destroyed.
  DropLocalEditor();
  if (NodeEditor) {
    NodeEditor->HideOverlays();
    NodeEditor->Detach();
  }
  NodeEditor.reset();
  EditMode.Reset();
  return TznEditableShape::EndEdit();
}

bool TznImageShape::MouseDown(IEditMode* mode, uint8_t /*shift*/, const TMouseData& mouse, uint8_t context) {
  // The mode tested is the caller's argument, not the stored EditMode.
  if (IsLocked() || IsHidden() || !mode || !TakesMouse(mode->GetModeID())) return false;
  TCurveMouseEditor* editor = ActiveMouseEditor();
  return editor && editor->MouseDown(context, mouse);
}

uint8_t TznImageShape::MouseMove(const TMouseData& mouse, uint8_t /*shift*/) {
  TCurveMouseEditor* editor = ActiveMouseEditor();
  return editor ? editor->MouseMove(mouse) : 0;
}

// Ends a drag and wraps the change it left in an undo step. Nothing is applied to the curve here;
// that happens in ApplyPendingCurveEdit. The undo reference stays null when there is no editor or
// the change is empty.
uint8_t TznImageShape::MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) {
  undo.Reset();
  TCurveMouseEditor* editor = ActiveMouseEditor();
  if (!editor) return 0;
  const uint8_t result = editor->MouseUp(mouse);
  TCurveChange change;
  if (result & kCurveUpChangeWaits) change = editor->TakePendingChange();
  // A lent tool's change remembers the tool, so that a later edit by
  // another tool hands it back.
  if (editor == LocalMouseEditor.get() && change.StructuralChange()) change.SetToolId(editor->ToolID);
  // The tool goes back only after its change and ToolID have been read, because dropping it gives
  // the editor away. The editor pointer must not be used past this point.
  if (editor == LocalMouseEditor.get() && (result & kCurveUpToolDone)) DropLocalEditor();
  if (change.Empty()) return result;
  auto item = MakeRef<TPreviewData_CurveEdit>(static_cast<IznLinkObj*>(this), std::move(change));
  TReleaseList<TPreviewData> items;
  items.Add(item.Detach());
  // The step is replayed under the mode it was made in.
  undo = MakeRef<TznUndo_PreviewChanges>(kImageCurveEditCaption, EditMode ? EditMode->GetModeID() : -1,
                                         std::move(items));
  return result;
}

// Lends the mouse to another tool, or takes it back when the argument is null. Refused unless a
// node editor exists and the current mode is node edit or sketch.
bool TznImageShape::SetLocalEditor(IInterface* editor) {
  if (!NodeEditor || !EditMode || !TakesMouse(EditMode->GetModeID())) return false;
  if (!editor) {
    DropLocalEditor();
    return true;
  }
  // The interface is checked before the current tool is dropped, so an unsuitable object leaves
  // that tool in place.
  const TRef<ILocalCurveEditor> local = Supports<ILocalCurveEditor>(editor);
  if (!local) return false;
  DropLocalEditor();
  LocalEditor = local;
  // The tool may supply no mouse editor; it is then still held in LocalEditor, and the node editor
  // keeps its attachment.
  LocalMouseEditor = local->CreateMouseEditor(DocumentWorkSpace(this));
  if (LocalMouseEditor) {
    // The node editor stays bound to the clip curve but hands the mouse over.
    NodeEditor->Detach();
    AttachMouseEditor(*LocalMouseEditor);
    LocalMouseEditor->ModeChanged(EditMode->GetModeID());
  }
  PropertyOrical().Invalidate();
  return true;
}

// Returns the lent tool and gives the mouse back to the node editor. Calls without a lent tool do
// nothing, so callers need not check first.
void TznImageShape::DropLocalEditor() {
  if (!LocalMouseEditor && !LocalEditor) return;
  if (LocalMouseEditor) {
    // The editor is unbound from curve and window before ownership passes back to the tool that
    // created it. The reset covers the case where no tool is there to take it.
    LocalMouseEditor->Detach();
    if (LocalEditor) LocalEditor->ReleaseMouseEditor(std::move(LocalMouseEditor));
    LocalMouseEditor.reset();
  }
  LocalEditor.Reset();
  // Needs the EditMode of the running session, which is why BeginEdit and EndEdit clear it only
  // after this call.
  if (NodeEditor && EditMode && ClipCurve) {
    AttachMouseEditor(*NodeEditor);
    NodeEditor->ModeChanged(-1);
  }
  PropertyOrical().Invalidate();
}

// Kind 1 marks the picture's origin, pixel (0, 0) under the placement and then the view. Kind 2
// draws the clip curve and the picture's frame; other kinds draw nothing.
void TznImageShape::DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) {
  if (!matrix) return;
  if (kind == 1) {
    canvas.SetPenMode(pmNot, false, clBlue);
    canvas.DrawSquareF(matrix->TransformPt(AffineTransformPt(GetPlacement(), {0, 0})), -1);
    return;
  }
  if (kind != 2) return;
  if (ClipCurve) {
    canvas.SetPenMode(pmCopy, false, Color32(0, 64, 192));
    zn::Draw(*ClipCurve, canvas, matrix, nullptr, nullptr, true);
    const TRect2D bounds = ClipCurve->GetBounds();
    canvas.IncludePointF(matrix->TransformPt({bounds.Left, bounds.Top}));
    canvas.IncludePointF(matrix->TransformPt({bounds.Right, bounds.Bottom}));
  }
  if (!ImageData) return;
  // The whole picture, also where the clip curve hides it.
  const TTriPoints frame = GetImageFrame();
  // The frame stores three corners, and the fourth is P1 + P2 - P0: (0, 0), (4, 0) and (1, 3) give
  // (5, 3). They are listed in order around the edge, so joining neighbours draws no diagonal.
  const TPoint2D corners[4] = {matrix->TransformPt(frame.P0), matrix->TransformPt(frame.P1),
                               matrix->TransformPt({frame.P1.X + frame.P2.X - frame.P0.X,
                                                    frame.P1.Y + frame.P2.Y - frame.P0.Y}),
                               matrix->TransformPt(frame.P2)};
  canvas.SetPenMode(pmCopy, false, Color32(240, 240, 240));
  for (int i = 0; i < 4; ++i) {
    canvas.LineF(corners[i], corners[(i + 1) % 4]);
    canvas.IncludePointF(corners[i]);
  }
}

// Runs the change held in PendingEdit, forwards or backwards by the redo flag. Does nothing when
// the curve or the change is absent.
void TznImageShape::ApplyPendingCurveEdit(bool redo) {
  if (!ClipCurve || !PendingEdit || PendingEdit->Change.Empty()) return;
  // Another tool's edit ends the lent tool's turn.
  if (LocalMouseEditor && LocalMouseEditor->ToolID != PendingEdit->Change.GetToolId()) DropLocalEditor();
  PendingEdit->Change.Run(*ClipCurve, redo);
  // The fill style holds an outline derived from the clip curve, so it is refreshed after the
  // nodes change, in the preview state if one is active.
  UpdateFillStyle(GetPicData(InPreview));
  // Asked for only now, as the lent tool may have been dropped above; the focus goes to the editor
  // that holds the mouse afterwards.
  if (TCurveMouseEditor* editor = ActiveMouseEditor()) {
    const THitPair focus = PendingEdit->Change.GetFocus(redo);
    editor->SetHotSpot(focus.Code, focus.Position);
  }
}

IEditCurve* TznImageShape::GetEditCurve() {
  // One handle in the shape serves each call and is pointed at the current curve again, so the
  // caller gets a pointer it does not own.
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
  if (TCurveMouseEditor* editor = ActiveMouseEditor(); editor && IsCurveEditMode(mode)) editor->ModeChanged(mode);
}

void TznImageShape::RefreshEditState(const TEditLayerCallback& /*callback*/, IInterface* /*context*/) {
  // Hides the overlays of both editors, since the node editor still exists while a tool is lent.
  if (!EditMode) return;
  if (NodeEditor) NodeEditor->HideOverlays();
  if (LocalMouseEditor) LocalMouseEditor->HideOverlays();
}

std::unique_ptr<TFocusInfo> TznImageShape::GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse,
                                                        const TRect& /*r*/, const IMatrix* /*matrix*/) {
  TCurveMouseEditor* editor = ActiveMouseEditor();
  // Focus info is given in node-edit mode alone, although the sketch mode takes the mouse too.
  return editor && mode == kNodeEditMode ? editor->GetFocusInfo(mode, shift, mouse) : nullptr;
}

std::unique_ptr<TLayerObject> TznImageShape::GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse,
                                                          const TRect& /*r*/, const IMatrix* /*matrix*/) {
  TCurveMouseEditor* editor = ActiveMouseEditor();
  return editor && mode == kNodeEditMode ? editor->GetHintLayer(mode, shift, mouse) : nullptr;
}

}  // namespace zn
