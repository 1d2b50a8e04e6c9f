// The generic edit mode's creating, pasting and drawing: the creation
// template's drag (mode 4), placing pasted objects (5), new sketches,
// curves and polylines handed to their curve editors (30 to 32), eraser and
// brush strokes (40, 43) and the smooth line (44). Each finished gesture
// reaches the document as one undo record.
#include <algorithm>

#include "curves/base_curve.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/shapes/shape_interfaces.h"
#include "editing/edit_mode_table.h"
#include "editing/erase/vector_eraser.h"
#include "editing/generic_edit_mode.h"
#include "editing/selection_geometry.h"
#include "editing/smooth/smooth_liner.h"
#include "geometry/fill/fill_style.h"

namespace zn {
namespace {

// A new editable curve starts with one empty building bracket.
constexpr float kNewCurveMinDist = 1e-6f;
// Curves taken over from an area keep points this close apart.
constexpr float kAreaCurveMinDist = 0.000001f;
// The smooth line is committed with fewer nodes, within this tolerance.
constexpr float kSmoothLineReduceTol = 0.5f;
// Transform flag: line widths scale with the placement.
constexpr int32_t kAffineScalesLines = 2;
// The cursor while pasted objects are placed.
constexpr int16_t kCursorPastePlacing = 281;
// The paste frame's outline colour.
constexpr TColor32 kPasteOutlineColour = 0xFF0000FF;

// The fill reference of Current (no fill without one).
int32_t FillRefOf(const TFillStyle* current) { return current ? current->GetFillRef() : 0; }

// A copy of Current (may be null) drawn as a line (Line) or filled.
std::unique_ptr<TFillStyle> StyleAs(const TFillStyle* current, bool line) {
  // The line mode is set on a copy, so the style passed in keeps its own mode. The copy is used
  // without a check, so CloneValues has to yield a style for a null Current too.
  std::unique_ptr<TFillStyle> style = TFillStyle::CloneValues(current);
  style->SetLineMode(line);
  return style;
}

// A new curve object holding Geo's contours, in the Current fill style,
// filled when Closed, else drawn as a line.
TRef<TznCurveObj> CurveObjectOf(const TGeoCurve& geo, bool closed, const TFillStyle* current) {
  // The curve takes over Geo's matrix together with its contours, so the points keep their place
  // in the document. Closed decides both outline and style: true gives a closed, filled curve, as
  // for a brush area, and false an open one drawn as a line, as for the smooth line.
  auto curve = std::make_unique<TBaseCurve>(&geo.GetMatrix());
  curve->BeginUpdate(kAreaCurveMinDist);
  curve->AddGeoCurve(geo, false);
  curve->EndUpdate();
  curve->Closed = closed;
  curve->Color = FillRefOf(current);
  const std::unique_ptr<TFillStyle> style = StyleAs(current, !closed);
  // The curve is moved into the new object, while the style is only lent for the call and freed on
  // return.
  return NewCurveObject(std::move(curve), style.get());
}

}  // namespace

// ---- Presses ----

bool TGenericEditMode::DrawingPress(const TMouseData& mouse, bool& taken) {
  // The result says whether this mode deals with the press at all, and taken says whether a drag
  // began. PressLogic stops at true and hands taken on; at false it tries its other steps, which
  // rely on the press position and the cleared dragStarted_ set here.
  pressMouse_ = lastMouse_ = mouse;
  dragStarted_ = false;
  // The stroke modes and the smooth line come before the test for the left button, so they get
  // presses of the other buttons as well. The smooth line needs that, because a right click
  // finishes it.
  if (modeID_ == kModeErase || modeID_ == kModeVectorBrush) {
    if (!eraser_) return false;
    SetDragState(edsStroke, 1);
    eraser_->BeginStroke(mouse);
    taken = true;
    return true;
  }
  if (modeID_ == kModeSmoothLine) {
    if (!liner_) return false;
    SetDragState(edsSmoothLine, 1);
    liner_->MouseDown(mouse);
    taken = true;
    return true;
  }
  if (!(mouse.Shift & kMouseLeft)) return false;
  // The state is cleared only after other buttons have left. OtherButtonPress has to see a drag
  // that is still running to tell a second button from a first one.
  dragState_ = edsNone;
  switch (modeID_) {
    case kModeSketch:
      // A sketch that can't start sets taken to false but still returns true, so PressLogic
      // doesn't fall through to selecting objects with the same press.
      taken = SketchPress(mouse);
      return true;
    case kModeCurve:
    case kModePolyline:
      taken = CurvePress(mouse);
      return true;
    case kModePaste:
      taken = PastePress(mouse);
      return true;
    default:
      return false;
  }
}

bool TGenericEditMode::TemplatePress(const TMouseData& mouse) {
  TRef<IEditable> object = Supports<IEditable>(info_->Template);
  // A template that is not editable or refuses the press changes no state, and PressLogic goes on
  // to SelectPress.
  if (!object || !object->MouseDown(this, mouse.Shift, mouse, kEditContextTemplate)) return false;
  dragObject_ = object;
  SetDragState(edsTemplate, 1);
  view_->SetLayer(kLayerCreateFeedback, nullptr);
  return true;
}

// Builds an empty open curve object, makes it creating_ and gives it the press that started it.
// The callers set the drag state beforehand and must take it back when this returns false.
bool TGenericEditMode::StartCreating(const TMouseData& mouse, IInterface* editor) {
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(kNewCurveMinDist);
  curve->EndUpdate();
  curve->Closed = false;
  const TFillStyle* current = CurrentFill();
  curve->Color = FillRefOf(current);
  const std::unique_ptr<TFillStyle> style = StyleAs(current, true);
  const TRef<TznCurveObj> object = NewCurveObject(std::move(curve), style.get());
  // From here creating_ keeps the object alive. It is not in the document yet; that happens when a
  // release hands over an undo record.
  creating_ = TRef<IEditable>(object.get());
  creating_->BeginEdit(this);
  // The editor has to be in place before MouseDown, as this first press is already meant for it.
  creating_->SetLocalEditor(editor);
  if (creating_->MouseDown(this, mouse.Shift, mouse, kEditContextTemplate)) {
    dragObject_ = creating_;
    return true;
  }
  // A refused press leaves no half-made curve behind, so the next press starts a new one.
  DropCreating();
  return false;
}

bool TGenericEditMode::SketchPress(const TMouseData& mouse) {
  // Without a host or an editor the press fails here, before the focus or the drag state has
  // changed.
  const TRef<IInterface> editor = info_->ModeHost ? info_->ModeHost->GetCurveEditor(kToolSketch) : nullptr;
  if (!editor) return false;
  SetDragState(edsSketch, 1);
  // The focus is dropped first, because ReleaseSketch prefers focusEditable_ to creating_ and
  // would otherwise send the release to the wrong object.
  SetFocusEditable(nullptr);
  if (StartCreating(mouse, editor.get())) return true;
  dragState_ = edsNone;
  return false;
}

// Handles three cases in order: the object in edit continues its curve, a curve begun by an
// earlier press gets its next press, or a new curve is started.
bool TGenericEditMode::CurvePress(const TMouseData& mouse) {
  const TRef<IInterface> editor = info_->ModeHost ? info_->ModeHost->GetCurveEditor(kToolAppendNode) : nullptr;
  if (!editor) return false;
  SetDragState(edsCurve, 1);
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  // A right press reaches here only after the object in edit took it.
  if (focusEditable_) {
    // Only a left press is offered to the object here. For another button OtherButtonPress has
    // already called MouseDown, and a second call would deliver the same press twice.
    if ((mouse.Shift & kMouseLeft) && !focusEditable_->MouseDown(this, mouse.Shift, mouse, kEditContextNone)) {
      dragState_ = edsNone;
      return false;
    }
    dragObject_ = focusEditable_;
    return true;
  }
  if (creating_) {
    // A refusal ends the drag but keeps creating_, unlike a refusal in StartCreating, so the
    // points placed so far are not lost.
    if (!creating_->MouseDown(this, mouse.Shift, mouse, kEditContextTemplate)) {
      dragState_ = edsNone;
      return false;
    }
    dragObject_ = creating_;
    return true;
  }
  if (StartCreating(mouse, editor.get())) return true;
  dragState_ = edsNone;
  return false;
}

// ---- Releases ----

void TGenericEditMode::ReleaseTemplate(const TMouseData& mouse) {
  if (!dragObject_) return;
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  TRef<TZnUndo> undo;
  bool handedOver = false;
  // The view's update bracket has to be closed on both ways out, hence the EndUpdate in the catch
  // block before the exception goes on.
  view_->BeginUpdate();
  try {
    uint8_t result = dragObject_->MouseUp(mouse, undo);
    // A click at the view's edge makes no guide.
    if (guideFromEdge_ && !dragStarted_) {
      // dragStarted_ stays false until the pointer leaves the dead zone in MoveLogic. Dropping the
      // record and the flag together keeps the test below from committing the guide.
      undo.Reset();
      view_->SetLayer(kLayerCurveMarkers, nullptr);
      result &= ~kMouseUpChangeWaits;
    }
    if ((result & kMouseUpChangeWaits) && undo) {
      AddUndo(std::move(undo), true);
      handedOver = true;
    }
    ShowHandles(true);
  } catch (...) {
    view_->EndUpdate();
    throw;
  }
  view_->EndUpdate();
  // The mode changes after the update bracket is closed, and validity is asked again because
  // AddUndo has run in between.
  if (handedOver && IsValid()) CancelToObjectMode();
}

void TGenericEditMode::ReleaseSketch(const TMouseData& mouse) {
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  // This reference keeps the object alive through DropCreating, which runs before the undo record
  // is handed over.
  TRef<IEditable> object = focusEditable_ ? focusEditable_ : creating_;
  if (!object) return;
  TRef<TZnUndo> undo;
  const uint8_t result = object->MouseUp(mouse, undo);
  // A sketch is finished with one drag, so the object is dropped whatever MouseUp returned;
  // ReleaseCurve keeps it when there is no change to commit.
  DropCreating();
  if ((result & kMouseUpChangeWaits) && undo) AddUndo(std::move(undo), true);
  ShowHandles(true);
}

void TGenericEditMode::ReleaseCurve(const TMouseData& mouse) {
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  // Noted before MouseUp, so that the branch below goes by the object that received the release,
  // even if the call changes the focus.
  const bool byCreating = !focusEditable_ && creating_;
  TRef<IEditable> object = focusEditable_ ? focusEditable_ : creating_;
  if (!object) return;
  TRef<TZnUndo> undo;
  const uint8_t result = object->MouseUp(mouse, undo);
  // A new curve leaves creating_ once it has a change to commit. Until then it stays, and
  // CurvePress sends it the next press, so a curve can grow over several clicks.
  if (byCreating && (result & kMouseUpChangeWaits) && undo) {
    DropCreating();
    AddUndo(std::move(undo), true);
    return;
  }
  if ((result & kMouseUpChangeWaits) && undo) AddUndo(std::move(undo), true);
  ShowHandles(true);
  if (result & kMouseUpEndEditor) CancelToObjectMode();
}

// ---- Paste ----

bool TGenericEditMode::PastePress(const TMouseData& mouse) {
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  const TRect2D bounds = PasteBounds();
  // Inverted bounds mean there is nothing to place, so the paste mode ends. Bounds of zero width
  // or height pass here, but MakePasteUndo turns them down if the frame is still as thin.
  if (bounds.Right < bounds.Left || bounds.Bottom < bounds.Top) {
    CancelToObjectMode();
    return false;
  }
  // The frame starts at the press in the pasted objects' own size: bounds from 10,20 to 60,50
  // pressed at 100,200 give a frame from 100,200 to 150,230.
  pasteRect_ = {mouse.X, mouse.Y, mouse.X + bounds.Right - bounds.Left, mouse.Y + bounds.Bottom - bounds.Top};
  SetDragState(edsPaste, 1);
  Log("BeginEditState");
  ShowHandles(false);
  ShowDecoration(false);
  view_->SetCursor(kCursorPastePlacing);
  return true;
}

void TGenericEditMode::TrackPaste(const TMouseData& mouse) {
  // The drag moves the frame's bottom-right corner; the top-left stays at
  // the press. Dragged backwards the frame keeps at least its own corner.
  pasteRect_.Right = std::max(mouse.X, pressMouse_.X);
  // Pressed at 100,200 and dragged to 80,230, the frame has Right 100 and Bottom 230. Its width is
  // then zero, and MakePasteUndo returns null for it.
  pasteRect_.Bottom = std::max(mouse.Y, pressMouse_.Y);
  // pasteRect_ is already up to date here, so a view without a matrix loses only the outline and
  // not the placement.
  const TRef<IMatrix> matrix = view_->GetMatrix();
  if (!matrix) return;
  auto layer = std::make_unique<TVectorLayer>(kLayerDragOutline, kLayerOnScreen);
  TCanvas& canvas = layer->BeginPaint(view_->GetClientRect());
  SetNotXorPenStyle(canvas, kPasteOutlineColour, true);
  FrameTransformedRectF(canvas, pasteRect_, *matrix);
  layer->EndPaint();
  view_->SetLayer(kLayerDragOutline, std::move(layer));
}

void TGenericEditMode::ReleasePaste(const TMouseData& mouse) {
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  view_->SetLayer(kLayerDragOutline, nullptr);
  // A plain click keeps the frame PastePress made, and with it the original size. After a drag the
  // release point sets the final corner.
  if (dragStarted_) TrackPaste(mouse);
  // TrackPaste has just drawn the outline again, so it has to be cleared a second time.
  view_->SetLayer(kLayerDragOutline, nullptr);
  TRef<TZnUndo> undo = MakePasteUndo(pasteRect_);
  Log("EndEditState");
  if (undo) {
    undo->UndoID = kModeObject;
    AddUndo(std::move(undo), true);
  }
}

TRef<TZnUndo> TGenericEditMode::MakePasteUndo(const TRect2D& placement) {
  auto* parent = dynamic_cast<TZnLink*>(GetLayerLink().get());
  const TRect2D bounds = PasteBounds();
  if (!parent || !services_.PasteList || placement.Right <= placement.Left || placement.Bottom <= placement.Top)
    return nullptr;
  // One matrix from the common bounds to the frame serves all the clones, so the pasted objects
  // keep their arrangement among themselves.
  const TRef<IMatrix> matrix = RectToRectMatrix(bounds, placement);
  const int32_t flags = services_.TransformOption && services_.TransformOption() ? kAffineScalesLines : 0;
  std::vector<TZnLink*> clones;
  for (const auto& item : services_.PasteList()) {
    auto* link = dynamic_cast<TZnLink*>(item.get());
    if (!link) continue;
    TRef<TZnLink> clone = link->Clone();
    // A clone lacking either interface is still inserted, but with its placement unchanged.
    const TRef<IPreviewState> preview = Supports<IPreviewState>(clone);
    const TRef<ISizeable> sizeable = Supports<ISizeable>(clone);
    if (preview && sizeable) {
      preview->BeginPreview();
      sizeable->ApplyTransform(matrix.get(), flags);
      preview->CommitPreview();
      preview->EndPreview();
    }
    // Detach gives up the local reference, so the clone outlives this pass and its ownership goes
    // on with the list to the undo record.
    clones.push_back(clone.Detach());
  }
  const std::string caption = kPasteCaptionPrefix + (services_.PasteCaption ? services_.PasteCaption() : "");
  return MakeInsertLinksUndo(clones, parent, true, caption, -1);
}

// ---- Eraser and brush ----

void TGenericEditMode::ReleaseStroke() {
  view_->SetLayer(kLayerTransformFeedback, nullptr);
  if (!eraser_) return;
  view_->BeginUpdate();
  uint8_t result = 0;
  try {
    result = eraser_->EndStroke();
  } catch (...) {
    view_->EndUpdate();
    throw;
  }
  view_->EndUpdate();
  // A stroke that yields no area ends here without an undo record.
  if (!(result & kEraserAreaReady) || !eraser_->EraseArea()) return;
  TRef<TZnUndo> undo;
  // Erasing with a selection cuts the area out through the service. The brush, and erasing with
  // nothing selected, make a new filled curve of the area instead.
  if (modeID_ == kModeErase && !SelectedEditables().empty()) {
    const bool paint = eraser_->PaintMode();
    if (services_.PunchOutCurve)
      undo = services_.PunchOutCurve(document_.get(), eraser_->EraseArea(), paint ? kPaintCaption : kEraseCaption,
                                     paint);
  } else {
    undo = MakeBrushUndo(*eraser_->EraseArea());
  }
  AddUndo(std::move(undo), true);
  ShowHandles(true);
}

TRef<TZnUndo> TGenericEditMode::MakeBrushUndo(const TGeoCurve& area) {
  auto* parent = dynamic_cast<TZnLink*>(GetLayerLink().get());
  if (!parent || area.GetContourCount() == 0) return nullptr;
  // The new object's reference is detached into the array, from which the insert record takes it
  // over.
  TZnLink* const links[] = {CurveObjectOf(area, true, CurrentFill()).Detach()};
  return MakeInsertLinksUndo(links, parent, true, kBrushCaption, -1);
}

// ---- Smooth line ----

void TGenericEditMode::ReleaseSmoothLine(const TMouseData& mouse) {
  if (!liner_) return;
  // A right click on empty space finishes the line, as the band's button.
  if (liner_->MouseUp(mouse) & kMouseUpEndEditor) FinishSmoothLine();
}

void TGenericEditMode::FinishSmoothLine() {
  if (!IsValid() || !liner_) return;
  liner_->HideOverlay();
  auto* parent = dynamic_cast<TZnLink*>(GetLayerLink().get());
  const TGeoCurve* line = liner_->Curve();
  TRef<TZnUndo> undo;
  // A line needs at least two points. With fewer, or without a layer to hold it, undo stays null
  // and the mode is left below.
  if (parent && line && line->GetPointCount() > 1) {
    TGeoCurvePtr reduced = line->MakeReducedCopy(kSmoothLineReduceTol);
    if (reduced) {
      reduced->Closed = false;
      // The line is first offered to an existing object. If the service is absent or returns null,
      // it becomes a curve object of its own.
      if (services_.AppendCurveToObject)
        undo = services_.AppendCurveToObject(document_.get(), reduced.get(), kAppendSmoothLineCaption);
      if (undo) {
        undo->UndoID = kModeNodeEdit;
      } else {
        undo = MakeInsertLinkUndo(CurveObjectOf(*reduced, false, CurrentFill()).Detach(), parent, true, kDrawSmoothLineCaption, -1);
        if (undo) undo->UndoID = kModeObject;
      }
    }
  }
  if (undo) {
    // The next line starts afresh.
    StopModeTool();
    // The liner is replaced only after the record is built, because line points into the curve of
    // the liner that was just let go.
    StartModeTool();
    AddUndo(std::move(undo), true);
  } else {
    CancelToObjectMode();
  }
}

// ---- The tools of the drawing modes ----

void TGenericEditMode::StartModeTool() {
  // Creates the tool of the current mode, and nothing in modes that need none. The tools get plain
  // pointers to the view and the mouse window, which StopModeTool has to take back.
  if (!IsValid()) return;
  if (modeID_ == kModeErase || modeID_ == kModeVectorBrush) {
    eraser_ = MakeRef<TVectorEraser>();
    eraser_->Attach(view_.get(), mouseWindow_.get());
  } else if (modeID_ == kModeSmoothLine) {
    liner_ = MakeRef<TSmoothLiner>();
    liner_->SetHost(view_.get(), mouseWindow_.get());
  }
}

void TGenericEditMode::StopModeTool() {
  // Detach comes before the reference is dropped, as a tool still referenced elsewhere would keep
  // its pointers to the view and the window. With no tool present the call does nothing.
  if (eraser_) eraser_->Detach();
  eraser_ = nullptr;
  if (liner_) liner_->Detach();
  liner_ = nullptr;
}

}  // namespace zn
