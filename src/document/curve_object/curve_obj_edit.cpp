// The curve object's node-edit protocol: the node editor and a curve tool's
// mouse editor get the mouse, and the changes they leave become the undo
// steps "Curve edit" (applied when the step runs) or, for the drag that
// creates the curve, "Create curve".
#include "curves/canvas/curve_canvas.h"
#include "document/curve_object/curve_change.h"
#include "document/curve_object/curve_mouse_editor.h"
#include "document/curve_object/curve_preview_data.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/document_work_space.h"
#include "document/undo/undo_builders.h"
#include "drawing/view/view_layer.h"
#include "foundation/commands/property_orical.h"

namespace zn {
namespace {

// Edit-mode ids the object knows.
constexpr int32_t kObjectMode = 1;
constexpr int32_t kNodeEditMode = 3;
constexpr int32_t kCreateMode = 4;
constexpr int32_t kPasteMode = 5;
constexpr int32_t kSketchMode = 30;
constexpr int32_t kCurveMode = 31;
constexpr int32_t kPolylineMode = 32;
constexpr int32_t kFillMode = 41;
constexpr int32_t kEffectMode = 42;
// HandleObjectChange flags of a change made outside a gesture.
constexpr int32_t kObjectChangeFlags = 4;

// Wider than IsCurveNodeEditMode by the sketch mode: in mode 30 mouse presses and SetLocalEditor
// are served, while focus info and hint layers are not.
bool TakesMouse(int32_t mode) { return IsCurveNodeEditMode(mode) || mode == kSketchMode; }

}  // namespace

uint16_t TznCurveObj::GetEditFlags() {
  uint16_t flags = IsLocked() ? kCurveEditFlagsLocked : kCurveEditFlags;
  if (IsHidden()) flags |= kCurveEditFlagHidden;
  return flags;
}

bool TznCurveObj::SupportsEditMode(int32_t mode) {
  switch (mode) {
    case kObjectMode:
    case kNodeEditMode:
    case kCreateMode:
    case kPasteMode:
    case kCurveMode:
    case kPolylineMode:
    case kFillMode:
    case kEffectMode:
      return true;
    default:
      return false;
  }
}

// A tool's editor goes before the node editor. Null when there is neither, so callers test the
// result.
TCurveMouseEditor *TznCurveObj::ActiveMouseEditor() const {
  return LocalMouseEditor ? LocalMouseEditor.get() : NodeEditor.get();
}

IEditCurve *TznCurveObj::GetEditCurve() {
  EditHandle.Curve = Curve.get();
  return Curve ? &EditHandle : nullptr;
}

// Needs EditMode to be set: BeginEdit assigns it beforehand and SetLocalEditor checks it. The view
// is null when the window offers no IViewLayer.
void TznCurveObj::AttachMouseEditor(TCurveMouseEditor &editor) {
  const TRef<IMouseEditWindow> window = EditMode->GetMouseWindow();
  const TRef<IViewLayer> view = Supports<IViewLayer>(window.get());
  editor.Attach(EditMode->GetModeID(), view.get(), Curve.get(), window.get());
}

// What an earlier session left is cleared first, so a call without a curve or mode ends with no
// editor and no mode. Without a node editor factory the mode is still kept.
void TznCurveObj::BeginEdit(IEditMode *mode) {
  TznEditableShape::BeginEdit(mode);
  ReleaseLocalEditor();
  NodeEditor.reset();
  EditMode.Reset();
  if (!Curve || !mode) return;
  EditMode = TRef<IEditMode>(mode);
  NodeEditor = CreateNodeEditor(DocumentWorkSpace(this));
  if (!NodeEditor) return;
  AttachMouseEditor(*NodeEditor);
  NodeEditor->OnPendingUndo = TCurveMouseEditor::TPendingEvent::Bind<&TznCurveObj::HandlePendingUndo>(this);
}

// The tool gets its editor back first, then the node editor's overlays are hidden while it still
// exists. The base class ends its own part last.
TznEditableShape *TznCurveObj::EndEdit() {
  ReleaseLocalEditor();
  if (NodeEditor) NodeEditor->HideOverlays();
  NodeEditor.reset();
  EditMode.Reset();
  return TznEditableShape::EndEdit();
}

bool TznCurveObj::MouseDown(IEditMode *mode, uint8_t /*shift*/, const TMouseData &mouse, uint8_t context) {
  // Kept even when the press is refused below, because MouseUp tells a creating drag from an
  // ordinary edit by it.
  MouseFlags = context;
  if (IsLocked() || IsHidden() || !mode || !TakesMouse(mode->GetModeID())) return false;
  TCurveMouseEditor *editor = ActiveMouseEditor();
  return editor && editor->MouseDown(context, mouse);
}

uint8_t TznCurveObj::MouseMove(const TMouseData &mouse, uint8_t /*shift*/) {
  TCurveMouseEditor *editor = ActiveMouseEditor();
  return editor ? editor->MouseMove(mouse) : 0;
}

// Takes the change from the active editor, then either runs it at once (a creating drag) or wraps
// it in an undo step that applies it later. Undo stays null when there is nothing to record.
uint8_t TznCurveObj::MouseUp(const TMouseData &mouse, TRef<TZnUndo> &undo) {
  undo.Reset();
  TCurveChange change;
  int32_t toolId = kNodeEditorToolId;
  uint8_t result = 0;
  if (LocalMouseEditor) {
    result = LocalMouseEditor->MouseUp(mouse);
    if (result & kCurveUpChangeWaits) {
      change = LocalMouseEditor->TakePendingChange();
      toolId = LocalMouseEditor->ToolID;
    }
    // Comes after the change and the tool id were taken, since it gives away the editor that holds
    // them. A tool that finishes without a change returns 0x20 and no undo step.
    if (result & kCurveUpToolDone) ReleaseLocalEditor();
    if (change.Empty()) return result;
  } else if (NodeEditor) {
    result = NodeEditor->MouseUp(mouse);
    if (result & kCurveUpChangeWaits) change = NodeEditor->TakePendingChange();
    // A release that changed nothing keeps its flags: "no change" lets the
    // edit mode pass the click on to the object under it. A curve being
    // created finishes below in any case.
    if (change.Empty() && MouseFlags != kCurveCreateFlags) return result;
  } else {
    return 0;
  }

  if (MouseFlags == kCurveCreateFlags) {
    // The curve is not in the document yet: the change goes straight in,
    // and the step inserts a copy of the finished curve.
    ReleaseLocalEditor();
    // Does nothing for an empty change, so a release that changed nothing still completes the
    // creation.
    change.Run(*Curve, true);
    MarkCurveStale();
    // Must precede MakeCreateUndo, which clones this object: the inserted copy then has the
    // finished geometry.
    UpdateGeometry(FillData.get());
    undo = MakeCreateUndo();
    return kCurveUpChangeWaits;
  }
  if (change.Empty()) return 0;
  undo = MakeCurveEditUndo(std::move(change), toolId);
  return result;
}

TRef<TZnUndo> TznCurveObj::MakeCurveEditUndo(TCurveChange change, int32_t toolId) {
  if (change.Empty()) return nullptr;
  // Only a structural record is stamped here; a light node change keeps the tool id it came with.
  if (change.StructuralChange()) change.SetToolId(toolId);
  auto item = MakeRef<TPreviewData_CurveEdit>(static_cast<IznLinkObj *>(this), std::move(change));
  TReleaseList<TPreviewData> items;
  items.Add(item.Detach());
  // The step is replayed under the mode it was made in.
  const int32_t mode = EditMode ? EditMode->GetModeID() : -1;
  return MakeRef<TznUndo_PreviewChanges>(kCurveEditCaption, mode, std::move(items));
}

TRef<TZnUndo> TznCurveObj::MakeCreateUndo() {
  // A curve with one node makes no step, one with two does. MouseUp reports a waiting change in
  // both cases, so its caller has to test the undo reference.
  if (!NodeEditor || !EditMode || !Curve || Curve->GetControlPtCount() < 2) return nullptr;
  const TRef<IznLinkObj> layer = EditMode->GetLayerLink();
  auto *parent = dynamic_cast<TZnLink *>(layer.get());
  if (!parent) return nullptr;
  // Detach passes the clone's reference on with the array, so nothing here releases it.
  TZnLink *const copy[] = {Clone().Detach()};
  return MakeInsertLinksUndo(copy, parent, true, kCreateCurveCaption, parent->GetChildCount());
}

// Serves changes that come from an action and so have no mouse release to carry them: the step
// goes to the edit mode directly. Events of an editor other than the present node editor are
// ignored.
void TznCurveObj::HandlePendingUndo(TCurveMouseEditor *editor) {
  if (!EditMode || !editor || editor != NodeEditor.get()) return;
  const TRef<TZnUndo> undo = MakeCurveEditUndo(NodeEditor->TakePendingChange(), kNodeEditorToolId);
  if (undo) EditMode->HandleObjectChange(static_cast<IEditable *>(this), undo.get(), kObjectChangeFlags);
}

bool TznCurveObj::SetLocalEditor(IInterface *editor) {
  if (!NodeEditor || !EditMode || !TakesMouse(EditMode->GetModeID())) return false;
  if (!editor) {
    ReleaseLocalEditor();
    return true;
  }
  // Asked before the present tool is touched, so an object that is no curve tool leaves that one
  // running.
  const TRef<ILocalCurveEditor> local = Supports<ILocalCurveEditor>(editor);
  if (!local) return false;
  // LocalEditor must still be the old tool here, as an editor goes back to the tool that made it.
  // The reset frees the editor when there is no such tool; after a hand-over the pointer is
  // already empty.
  if (LocalMouseEditor) {
    LocalMouseEditor->Detach();
    if (LocalEditor) LocalEditor->ReleaseMouseEditor(std::move(LocalMouseEditor));
    LocalMouseEditor.reset();
  }
  LocalEditor = local;
  LocalMouseEditor = local->CreateMouseEditor(DocumentWorkSpace(this));
  if (LocalMouseEditor) {
    // The node editor stays bound to the curve but hands the mouse over.
    NodeEditor->Detach();
    // Keeps the node editor from reporting changes while the tool has the mouse;
    // ReleaseLocalEditor binds the event again.
    NodeEditor->OnPendingUndo = {};
    AttachMouseEditor(*LocalMouseEditor);
    LocalMouseEditor->ModeChanged(EditMode->GetModeID());
  }
  PropertyOrical().Invalidate();
  return true;
}

// May be called with no tool running, as BeginEdit and EndEdit do: properties are then not
// invalidated, and only the node editor's event is bound anew.
void TznCurveObj::ReleaseLocalEditor() {
  if (LocalMouseEditor) {
    LocalMouseEditor->Detach();
    if (LocalEditor) LocalEditor->ReleaseMouseEditor(std::move(LocalMouseEditor));
    LocalMouseEditor.reset();
    PropertyOrical().Invalidate();
  }
  if (NodeEditor)
    NodeEditor->OnPendingUndo = TCurveMouseEditor::TPendingEvent::Bind<&TznCurveObj::HandlePendingUndo>(this);
  LocalEditor.Reset();
}

bool TznCurveObj::PaintEditOverlay(int32_t stage, TCanvasEx &canvas, const IMatrix *matrix, void * /*userData*/,
                                   const TEditPaintCheck &check) {
  if (!Curve) return true;
  return DrawEditOverlay(*Curve, stage, canvas, matrix, check);
}

void TznCurveObj::ExecuteEditCommand(int32_t mode, int32_t /*param*/, IInterface * /*context*/, int32_t /*value*/,
                                     const TEditLayerCallback & /*callback*/) {
  if (IsCurveNodeEditMode(mode))
    if (TCurveMouseEditor *editor = ActiveMouseEditor()) editor->ModeChanged(mode);
}

// No mode is passed in, so the mode of the open session decides; without a session nothing
// happens.
void TznCurveObj::RefreshEditState(const TEditLayerCallback & /*callback*/, IInterface * /*context*/) {
  if (EditMode && IsCurveNodeEditMode(EditMode->GetModeID()))
    if (TCurveMouseEditor *editor = ActiveMouseEditor()) editor->HideOverlays();
}

std::unique_ptr<TFocusInfo> TznCurveObj::GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData &mouse,
                                                      const TRect & /*r*/, const IMatrix * /*matrix*/) {
  // Null in sketch mode even with an active editor, because the mode has to be 3, 31 or 32.
  TCurveMouseEditor *editor = ActiveMouseEditor();
  return editor && IsCurveNodeEditMode(mode) ? editor->GetFocusInfo(mode, shift, mouse) : nullptr;
}

std::unique_ptr<TLayerObject> TznCurveObj::GetEditLayer(int32_t mode, uint8_t shift, const TMouseData &mouse,
                                                        const TRect & /*r*/, const IMatrix * /*matrix*/) {
  TCurveMouseEditor *editor = ActiveMouseEditor();
  return editor && IsCurveNodeEditMode(mode) ? editor->GetHintLayer(mode, shift, mouse) : nullptr;
}

}  // namespace zn
