// The generic edit mode's input: presses, moves and releases from the mouse
// window, the resting pointer's cursor, status and hints, and the keys of
// the virtual keyboard.
#include "document/zn_document.h"
#include "editing/erase/vector_eraser.h"
#include "editing/smooth/smooth_liner.h"
#include "drawing/overlay/layer_factories.h"
#include "drawing/view/cursor_ids.h"
#include "editing/edit_mode_table.h"
#include "editing/edit_mode_texts.h"
#include "editing/generic_edit_mode.h"
#include "editing/nodes/node_nudge.h"
#include "editing/nudge_step.h"
#include "document/undo/preview_undo.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// The system cursor id that shows Shape; the arrow when none does.
int16_t CursorIdOfShape(Qt::CursorShape shape) {
  // The ids count downwards, so crSizeAll has to be the smaller number or the loop would not run.
  for (int16_t id = crArrow; id >= crSizeAll; --id)
    if (SystemCursorShape(id) == shape) return id;
  return crArrow;
}

// A press becomes a drag once the pointer moved this many pixels.
constexpr float kDragStartPixels = 2;
// The pointer rested this long between two moves of a drag.
constexpr uint32_t kDragRestMs = 400;
// Kind of the focus information of a transform handle.
constexpr uint8_t kFocusKindHandle = 4;
// The status line slot of the pointer position.
constexpr int32_t kPositionStatusSlot = 2;
// The context byte objects get with the hint request of the object in edit.
constexpr uint8_t kHintContextNodeEdit = 6;
// Context byte of the same request in modes other than node editing.
constexpr uint8_t kHintContextOther = 2;
// Hit priorities above this name a shape in the hover hint.
constexpr uint8_t kShapeHintMinPriority = 1;
// The context byte of the press a passed click replays in the text mode.
constexpr uint8_t kPassedClickContext = 1;
// The guide templates pulled from the view's left and top edge.
constexpr int32_t kXGuideTemplate = 1502;
constexpr int32_t kYGuideTemplate = 1503;
// The object kind of guides.
constexpr int32_t kGuideObjKind = 112;

// An object without the tree interface has no kind and counts as no guide.
bool IsGuide(IEditable* object) {
  const TRef<IznTreeLink> tree = Supports<IznTreeLink>(object);
  return tree && tree->GetObjKind() == kGuideObjKind;
}

}  // namespace

// ---- Mouse ----

bool TGenericEditMode::MouseDown(const TMouseData& mouse) {
  if (!IsValid()) return false;
  // Text input ends before the press is handled, so the keyboard client is told while its object
  // is still the one in edit.
  if (keyboardActive_) EndTextInput();
  if (services_.FocusStatusEdit) services_.FocusStatusEdit();
  if (mouse.Shift & kMouseMiddle) return false;
  // While the band is shown, a press on one of its zones goes no further, even when the zone is
  // neither button. Otherwise it would also select or draw in the document beneath.
  if (bandShown_ && mouse.ZoneID > 0) {
    if (mouse.ZoneID == kBandCancelZone) {
      // The button is shown pressed before the callback runs, and band_ is not used afterwards, so
      // the callback may take the band away.
      band_->SetCancelDown(true);
      if (onCancel_) onCancel_();
    } else if (mouse.ZoneID == kBandApplyZone) {
      band_->SetApplyDown(true);
      if (onApply_) onApply_();
    }
    return false;
  }
  return PressLogic(mouse);
}

// Presses arriving here go straight to PressLogic and skip the steps MouseDown takes for text
// input and the band. Clicks and double clicks must be filtered out by the caller and raise an
// error.
void TGenericEditMode::HandleMouse(const TMouseData& mouse) {
  switch (mouse.Event) {
    case meMouseDown:
      PressLogic(mouse);
      break;
    case meMouseMove:
      MoveLogic(mouse);
      break;
    case meMouseUp:
      ReleaseLogic(mouse);
      break;
    case meMouseClick:
      throw EEditModeError("MouseClick not filtered");
    case meDblClick:
      throw EEditModeError("MouseDblClick not filtered");
    default:
      break;
  }
}

// Offers the press to one taker after another until one accepts: transform handles, drawing modes,
// other buttons, edge guides, the object in edit, and last the text, template or selection. The
// order is the priority, so moving a step changes what a click hits. The result is true when a
// drag has begun.
bool TGenericEditMode::PressLogic(const TMouseData& mouse) {
  Log("MouseDown " + std::to_string(static_cast<int>(mouse.Event)));
  if (!IsValid()) return false;
  // These flags belong to a single press. A guideFromEdge_ left over from an earlier one would
  // make ReleaseTemplate throw away the result of an ordinary template click.
  dragPaused_ = false;
  guideFromEdge_ = false;
  InitSnapData(snapData_);
  if ((mouse.Shift & kMouseRight) && mouseWindow_) mouseWindow_->SetAutoScroll(0);
  const bool ownsEveryPress = modeID_ == kModeErase || modeID_ == kModeVectorBrush || modeID_ == kModeSmoothLine;
  // Handles are skipped where the text object claims the point itself, and in the modes whose tool
  // takes all presses, since a stroke may well start on top of a handle.
  if ((mouse.Shift & kMouseLeft) && !ownsEveryPress && !TextHandleFocus(mouse) && HandlePress(mouse)) return true;
  bool taken = false;
  // This is called in all modes, not just the drawing ones, because it also records the press
  // position that SetDragState and MoveLogic read later.
  if (DrawingPress(mouse, taken)) return taken;
  if (!(mouse.Shift & kMouseLeft)) return OtherButtonPress(mouse);
  if (modeID_ == kModeObject && EdgeGuidePress(mouse)) return true;
  // A double click on a guide deletes it.
  if (focusEditable_ && (mouse.Shift & kMouseDouble) && IsGuide(focusEditable_.get())) {
    // This has to come before the object in edit is offered the press, or the guide would start a
    // drag instead. False is returned since no drag follows.
    RunDeleteSelection(nullptr);
    return false;
  }
  // The object in edit comes before the template and the selection, so a press it accepts can't
  // pick another object.
  if (focusEditable_ && focusEditable_->MouseDown(this, mouse.Shift, mouse, EditContextOf(modeID_))) {
    dragObject_ = focusEditable_;
    SetDragState(edsFocusObject, 1);
    RefreshOverlays(true);
    return true;
  }
  if (modeID_ == kModeText) return TextPress(mouse);
  if (modeID_ == kModeCreate && TemplatePress(mouse)) return true;
  return SelectPress(mouse);
}

bool TGenericEditMode::OtherButtonPress(const TMouseData& mouse) {
  // A second button while a drag runs opens the context fly-out.
  if (dragState_ != edsNone) {
    // The running drag is left as it is; its state is not reset on this path.
    ShowContextFlyout();
    return false;
  }
  ResetDragState();
  // The object in edit may take the press; in the curve modes a refusal
  // ends the curve, elsewhere the context fly-out opens.
  if (focusEditable_ && focusEditable_->MouseDown(this, mouse.Shift, mouse, EditContextOf(modeID_))) {
    // In the text mode the object has dealt with the press, but no drag follows from it.
    if (modeID_ == kModeText) return false;
    // The object has already had its MouseDown, so CurvePress only sets up the drag for it.
    if (modeID_ == kModeCurve || modeID_ == kModePolyline) return CurvePress(mouse);
    dragObject_ = focusEditable_;
    SetDragState(edsFocusObject, 1);
    return true;
  }
  if (modeID_ == kModeCurve || modeID_ == kModePolyline)
    CancelToObjectMode();
  else
    ShowContextFlyout();
  return false;
}

void TGenericEditMode::ShowContextFlyout() {
  if (services_.ShowContextFlyout) services_.ShowContextFlyout();
}

bool TGenericEditMode::EdgeGuidePress(const TMouseData& mouse) {
  if (!services_.PrepareToolTemplate) return false;
  TRef<IMatrix> matrix = view_->GetMatrix();
  if (!matrix) return false;
  // The edges are measured in pixels of the view, so the strip that pulls guides is equally wide
  // at any zoom.
  const TPoint pixel = matrix->TransformXYRounded(mouse.X, mouse.Y);
  const TRect client = view_->GetClientRect();
  // The left edge pulls an x guide, the top edge a y guide.
  for (const auto& [nearEdge, tool] : {std::pair{pixel.X - client.Left < kGuideEdgePixels, kXGuideTemplate},
                                      std::pair{pixel.Y - client.Top < kGuideEdgePixels, kYGuideTemplate}}) {
    // In the corner both edges are near: the x guide is tried first, and the y guide gets its turn
    // if that one refuses.
    if (!nearEdge) continue;
    // The prepared template replaces the current one in info_, and it stays there even if the
    // guide refuses the press.
    info_->Template = services_.PrepareToolTemplate(tool);
    const TRef<IEditable> guide = Supports<IEditable>(info_->Template);
    if (!guide || !guide->MouseDown(this, mouse.Shift, mouse, kEditContextTemplate)) continue;
    dragObject_ = guide;
    // Automatic scrolling is off here, unlike in TemplatePress, since the drag begins at the very
    // edge of the view.
    SetDragState(edsTemplate, 0);
    view_->SetLayer(kLayerCreateFeedback, nullptr);
    guideFromEdge_ = true;
    return true;
  }
  return false;
}

void TGenericEditMode::SetDragState(int32_t state, uint8_t autoScroll) {
  dragState_ = state;
  // Goes by the buttons of the recorded press, so pressMouse_ has to be set before a drag state
  // is. A drag begun with the right button does not scroll.
  if (mouseWindow_) mouseWindow_->SetAutoScroll((pressMouse_.Shift & kMouseRight) ? 0 : autoScroll);
}

// Gives back what a drag holds: scrolling, mouse capture and the status text. dragObject_ stays,
// because the release handlers still need it.
void TGenericEditMode::ResetDragState() {
  if (mouseWindow_) {
    mouseWindow_->SetAutoScroll(0);
    mouseWindow_->SetCapture(nullptr);
  }
  if (view_) view_->SetStatusText({}, 1);
  dragState_ = edsNone;
}

void TGenericEditMode::MoveLogic(const TMouseData& mouse) {
  if (dragState_ == edsNone) return;
  // A pointer that rested lets dragged rectangles snap to other objects.
  if (!dragPaused_ && mouse.Time > lastMouse_.Time + kDragRestMs) dragPaused_ = true;
  // Until the pointer leaves the dead zone nothing is tracked, so a slightly shaky click stays a
  // click. Once out, the drag goes on even if the pointer returns to the press point.
  if (!dragStarted_) {
    const float dx = mouse.X - pressMouse_.X, dy = mouse.Y - pressMouse_.Y;
    // Scale turns pixels into document units. At a Scale of 0.5 the zone is 1 unit: a move by
    // 0.6,0.6 has the square 0.72 and is ignored, while 0.8,0.8 has 1.28 and starts the drag.
    const float dead = kDragStartPixels * mouse.Scale;
    if (dx * dx + dy * dy < dead * dead) return;
    dragStarted_ = true;
  }
  switch (dragState_) {
    case edsHandle:
    case edsOrigin:
    case edsMove:
      TrackTransform(mouse);
      break;
    case edsMarquee:
      TrackMarquee(mouse);
      break;
    case edsFocusObject:
    case edsTemplate:
    case edsSketch:
    case edsCurve:
    case edsNewText:
      if (dragState_ == edsCurve && view_) {
        // Markers and hints of the resting pointer would cover the curve while it is being drawn.
        view_->SetLayer(kLayerFocusHighlight, nullptr);
        view_->SetLayer(kLayerHintBalloon, nullptr);
      }
      if (dragObject_) dragObject_->MouseMove(mouse, mouse.Shift);
      ShowHandles(false);
      break;
    case edsPaste:
      TrackPaste(mouse);
      break;
    case edsStroke:
      if (eraser_) eraser_->MouseMove(mouse);
      ShowHandles(false);
      break;
    case edsSmoothLine:
      if (liner_) liner_->MouseMove(mouse);
      ShowHandles(false);
      break;
    default:
      break;
  }
  // Moves within the dead zone return before this, so their rest counts from the press. After a
  // press at time 1000, a move at 1400 does not set dragPaused_, but one at 1401 does.
  lastMouse_ = mouse;
}

void TGenericEditMode::ReleaseLogic(const TMouseData& mouse) {
  if (view_) view_->SetLayer(kLayerHintBalloon, nullptr);
  // The state is copied because ResetDragState clears it. The handlers thus run with no drag in
  // progress and may change the mode or the selection.
  const int32_t was = dragState_;
  ResetDragState();
  switch (was) {
    case edsHandle:
      ReleaseHandleTransform(mouse);
      break;
    case edsOrigin:
      ReleaseOriginDrag(mouse);
      break;
    case edsMove:
      ReleaseMove(mouse);
      break;
    case edsMarquee:
      ReleaseMarquee(mouse);
      break;
    case edsFocusObject:
      ReleaseFocusObject(mouse);
      break;
    case edsTemplate:
      ReleaseTemplate(mouse);
      break;
    case edsPaste:
      ReleasePaste(mouse);
      break;
    case edsSketch:
      ReleaseSketch(mouse);
      break;
    case edsCurve:
      ReleaseCurve(mouse);
      break;
    case edsStroke:
      ReleaseStroke();
      break;
    case edsSmoothLine:
      ReleaseSmoothLine(mouse);
      break;
    case edsNewText:
      ReleaseNewText(mouse);
      break;
    default:
      break;
  }
  // Cleared last, since the handlers for templates and for the object in edit read it.
  dragObject_ = nullptr;
}

void TGenericEditMode::ReleaseFocusObject(const TMouseData& mouse) {
  if (!dragObject_) return;
  if (view_) view_->SetLayer(kLayerTransformFeedback, nullptr);
  // An own reference is held because the click may be passed on below, which can change the
  // selection and the object in edit.
  const TRef<IEditable> object = dragObject_;
  TRef<TZnUndo> undo;
  const uint8_t result = object->MouseUp(mouse, undo);
  // The object reports that the press changed nothing, so the click may have been meant for
  // another object.
  if (result & kMouseUpNoChange) PassClickOn(mouse);
  if ((result & kMouseUpChangeWaits) && undo) {
    AddUndo(std::move(undo), true);
    InvalidateOracle();
  } else if (modeID_ == kModeText) {
    // The press may have changed the selected characters, and with them
    // which text actions apply.
    InvalidateOracle();
  }
  ShowHandles(true);
}

// Takes a click that did nothing to the object in edit and looks for another object under the
// pointer.
void TGenericEditMode::PassClickOn(const TMouseData& mouse) {
  // Another object under the click than the one in edit takes it: the edit
  // goes over to it.
  TRef<IEditable> other = focusEditable_;
  HitTestEditables({mouse.X, mouse.Y}, mouse.Scale, other, kWeakHitPriority);
  // The object in edit went into the hit test as the starting value, so getting it back means
  // there is nothing to pass on.
  if (!other || other == focusEditable_) return;
  const bool supports = other->SupportsEditMode(modeID_);
  // Node editing keeps its object when the other one has no nodes to edit. In other modes such a
  // click clears the selection just below.
  if (modeID_ == kModeNodeEdit && !supports) return;
  SelectOnly(supports ? Supports<IznLinkObj>(other).get() : nullptr);
  if (modeID_ != kModeText || focusEditable_ != other) return;
  // In the text mode the click is replayed on the new object, with press and release in a pair, so
  // that it is not left waiting for a release. Any record from that release is dropped with the
  // local variable.
  if (!other->MouseDown(this, mouse.Shift, mouse, kPassedClickContext)) return;
  TRef<TZnUndo> released;
  other->MouseUp(mouse, released);
}

void TGenericEditMode::TrackPosition(const TMouseData& mouse) {
  if (!IsValid()) return;
  const TWorkSpace& ws = *services_.WorkSpace;
  view_->SetStatusText(ws.FormatPosX(kFormatAddSuffix, mouse.X) + " , " + ws.FormatPosY(kFormatAddSuffix, mouse.Y),
                       kPositionStatusSlot);
  // Before the press the frame follows the pointer; during the drag TrackPaste draws the outline
  // instead.
  if (modeID_ == kModePaste && dragState_ != edsPaste) ShowPasteFrame(mouse);
  // The cross hair marks where a new curve will begin, so it is left out once a curve exists.
  if ((modeID_ == kModeCurve || modeID_ == kModePolyline) && !focusEditable_ && !creating_) ShowCrossHair(mouse);
}

// ---- Focus and hints ----

std::unique_ptr<TFocusInfo> TGenericEditMode::GetFocusInfo(const TMouseData& mouse) {
  if (!IsValid()) return nullptr;
  if (mouse.ZoneID > 0) {
    auto info = std::make_unique<TFocusInfo>();
    info->Cursor = kCursorHand;
    info->Hint = ZoneCaption(mouse.ZoneID, mouse.X, mouse.Y);
    return info;
  }
  // Asked before the transform handles, in the same order as PressLogic, so the cursor shows what
  // a press would do.
  if (auto info = TextHandleFocus(mouse)) return info;
  const TPoint2D p{mouse.X, mouse.Y};
  if (HandlesAllowed() && repo_.HitTestOperation(p, mouse.Scale) != kRepoNone) {
    auto info = std::make_unique<TFocusInfo>();
    Qt::CursorShape shape = Qt::ArrowCursor;
    // A handle without a cursor of its own gets the arrow, but the point is still reported as a
    // handle.
    info->Cursor = repo_.GetCursorAt(p, shape, mouse.Scale) ? CursorIdOfShape(shape) : kCursorArrow;
    info->Kind = kFocusKindHandle;
    return info;
  }
  if (eraser_ && (modeID_ == kModeErase || modeID_ == kModeVectorBrush))
    if (auto info = eraser_->GetFocusInfo(mouse)) return info;
  if (liner_ && modeID_ == kModeSmoothLine)
    if (auto info = liner_->GetFocusInfo(mouse)) return info;
  // A curve not yet in the document answers for itself in the curve modes only. If the object
  // gives no answer, the default of the mode is used.
  IEditable* object = focusEditable_ ? focusEditable_.get()
                      : (modeID_ == kModeCurve || modeID_ == kModePolyline) ? creating_.get()
                                                                            : nullptr;
  if (object) {
    TRef<IMatrix> matrix = view_->GetMatrix();
    if (auto info = object->GetFocusInfo(modeID_, EditContextOf(modeID_), mouse, view_->GetClientRect(), matrix.get()))
      return info;
  }
  return DefaultFocusInfo(mouse);
}

// Asks the text in edit whether it claims the point. Callers also use the result as a plain yes or
// no: when it is not null, the transform handles stand back.
std::unique_ptr<TFocusInfo> TGenericEditMode::TextHandleFocus(const TMouseData& mouse) {
  if (modeID_ != kModeText || !focusEditable_ || !view_) return nullptr;
  const TRef<IMatrix> matrix = view_->GetMatrix();
  return focusEditable_->GetFocusInfo(modeID_, EditContextOf(modeID_), mouse, view_->GetClientRect(), matrix.get());
}

std::unique_ptr<TFocusInfo> TGenericEditMode::DefaultFocusInfo(const TMouseData& mouse) {
  auto info = std::make_unique<TFocusInfo>();
  info->Cursor = DefaultFocusCursorOf(modeID_);
  if (modeID_ == kModeCreate) info->Cursor = TemplateCursorOf(services_.TemplateID ? services_.TemplateID() : 0);
  if (modeID_ == kModeText && info_->Template && services_.TemplateTextKind) {
    const int32_t kind = services_.TemplateTextKind(info_->Template.get());
    // A negative kind means the template has no text cursor, and the cursor chosen above stays.
    if (kind >= 0) info->Cursor = TextTemplateCursor(kind);
  }
  info->Hint = modeID_ == kModePaste ? std::string(kPlacePasteHint) : StatusText();
  if (modeID_ == kModeObject) {
    TRef<IMatrix> matrix = view_->GetMatrix();
    const TPoint pixel = matrix ? matrix->TransformXYRounded(mouse.X, mouse.Y) : TPoint{};
    const TRect client = view_->GetClientRect();
    if (pixel.Y - client.Top < kGuideEdgePixels) {
      info->Cursor = kCursorSizeA;
      info->Hint = kCreateYGuideCaption;
    } else if (pixel.X - client.Left < kGuideEdgePixels) {
      info->Cursor = kCursorSizeB;
      info->Hint = kCreateXGuideCaption;
    }
  }
  return info;
}

std::unique_ptr<TLayerObject> TGenericEditMode::GetHintLayerOfKind(const TMouseData& mouse, uint8_t kind) {
  if (!IsValid()) return nullptr;
  if (overlaySuspend_ > 0) {
    StopOverlayTimer();
    // The count is put to 1 so that one EndSuspension closes the suspension however deep it was
    // nested, whether it stood at 3 or at 1. This request only brings the overlays back and shows
    // no hint.
    overlaySuspend_ = 1;
    EndSuspension();
    return nullptr;
  }
  if (mouse.ZoneID > 0) return nullptr;
  const TPoint2D p{mouse.X, mouse.Y};
  if (HandlesAllowed() && dragState_ == edsNone && (kind & kHintKindRest) && !TextHandleFocus(mouse)) {
    const uint8_t operation = repo_.HitTestOperation(p, mouse.Scale);
    if (operation != kRepoNone) {
      const std::string text = HandleOperationHint(operation);
      // A handle without a text yields no balloon at all, rather than the hint of the shape lying
      // beneath it.
      return text.empty() ? nullptr : BalloonAt(p, (selBounds_.Left + selBounds_.Right) / 2, text);
    }
  }
  if (focusEditable_) {
    TRef<IMatrix> matrix = view_->GetMatrix();
    const uint8_t context = modeID_ == kModeNodeEdit ? kHintContextNodeEdit : kHintContextOther;
    return focusEditable_->GetEditLayer(modeID_, context, mouse, view_->GetClientRect(), matrix.get());
  }
  // While something is dragged, shapes under the pointer don't announce themselves.
  return dragState_ != edsNone ? nullptr : ShapeHintLayer(mouse);
}

std::unique_ptr<TLayerObject> TGenericEditMode::ShapeHintLayer(const TMouseData& mouse) {
  const TPoint2D p{mouse.X, mouse.Y};
  int32_t best = -1;
  uint8_t bestPriority = kShapeHintMinPriority;
  // Runs from the end of the list, and only a strictly higher priority replaces the best, so among
  // equals the later object wins. With priorities 2, 3 and 3 for the objects 0, 1 and 4, object 4
  // is named. A priority of 1 is too weak to count.
  for (int32_t i = static_cast<int32_t>(editables_.size()) - 1; i >= 0; --i) {
    TRef<IEditable> object = Supports<IEditable>(editables_[static_cast<size_t>(i)]);
    const uint8_t priority = object ? object->HitTest(0, p, mouse.Scale) : 0;
    if (priority > bestPriority) {
      best = i;
      bestPriority = priority;
    }
  }
  if (best < 0) return nullptr;
  TRef<ISizeable> sizeable = Supports<ISizeable>(editables_[static_cast<size_t>(best)]);
  if (!sizeable) return nullptr;
  const TRect2D bounds = sizeable->GetBounds(nullptr);
  auto layer = BalloonAt(p, (bounds.Left + bounds.Right) / 2, ShapeHint(best, bounds, *services_.WorkSpace));
  if (layer) layer->FadeDelay = kShapeHintDelayMs;
  return layer;
}

std::unique_ptr<TLayerObject> TGenericEditMode::BalloonAt(const TPoint2D& docPoint, float centreX,
                                                          const std::string& text) {
  TRef<IMatrix> matrix = view_->GetMatrix();
  if (!matrix) return nullptr;
  // The balloon opens away from the object: to the right when its centre
  // lies left of the pointer.
  const uint8_t flags = centreX < docPoint.X ? kHintPreferRight : 0;
  // An object centred at 40 with the pointer at 60 gets the flag for opening right. Centred at 60
  // or beyond, it gets no flag.
  auto layer = CreateHintBalloonLayer(kLayerHintBalloon, matrix->TransformPtRounded(docPoint),
                                      view_->GetClientRect(), flags, text);
  return layer;
}

std::string TGenericEditMode::StatusText() {
  // No selection counts as zero objects. The hint is filled for exactly one object, since several
  // have no common one.
  const int32_t count = selection_ ? selection_->GetCount() : 0;
  std::string hint;
  if (count == 1)
    if (TRef<IznTreeLink> tree = Supports<IznTreeLink>(selection_->GetItem(0))) hint = tree->GetHint(*services_.WorkSpace);
  return EditStatusText(modeID_, count, selBounds_, hint, *services_.WorkSpace);
}

// ---- Keyboard ----

void TGenericEditMode::PreviewKey(uint16_t& key, int32_t caretPos, TShiftState shift) {
  if (view_) view_->SetLayer(kLayerHintBalloon, nullptr);
  if (TRef<IKeyboardClient> client = Supports<IKeyboardClient>(focusEditable_))
    client->PreviewKey(key, caretPos, shift);
}

void TGenericEditMode::KeyDown(uint16_t& key, TShiftState shift) {
  if (TRef<IKeyboardClient> client = Supports<IKeyboardClient>(focusEditable_)) {
    client->KeyDown(key, shift);
    // The client sets the key to 0 when it has used it. The switch below then finds no match and
    // returns, so a key handled by the text can't also delete or move the object.
    if (key == 0 && modeID_ == kModeText) TextEdited();
  }
  switch (key) {
    case kKeyTab:
      // Tab does nothing here but is still marked as used below, so it goes no further.
      break;
    case kKeyEscape:
      // Escape during a drag ends just the drag. A further press is needed to cancel the band or
      // leave the text.
      if (CancelDrag()) break;
      if (bandShown_ && band_->CancelEnabled && band_->CancelVisible && onCancel_) onCancel_();
      // Escape leaves the text being edited, as the pick tool does.
      if (modeID_ == kModeText) CancelToObjectMode();
      break;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
      Nudge(key, shift);
      break;
    case kKeyDelete:
      // Delete goes through the published action rather than straight to RunDeleteSelection,
      // because the object in edit may have put its own action under this id, such as deleting
      // nodes.
      RunPublishedAction(kDeleteSelectionAction);
      break;
    default:
      // Returning here leaves the key unchanged, so the caller can tell that it was not used.
      return;
  }
  // Zero marks the key as used, the same sign the keyboard clients give.
  key = 0;
}

void TGenericEditMode::Nudge(uint16_t key, TShiftState shift) {
  if (!IsValid() || selection_->GetCount() == 0) return;
  TNudgeInput input;
  // Without a service the distance is 0, and the fallback step, converted from millimetres to
  // document units, goes along beside it.
  input.Distance = services_.NudgeDistance ? services_.NudgeDistance() : 0;
  input.FallbackStep = static_cast<float>(services_.WorkSpace->FromMM(kNudgeFallbackMM));
  input.ByZoom = services_.NudgeByZoom && services_.NudgeByZoom();
  if (TRef<IMatrix> matrix = view_->GetMatrix()) input.PixelsPerUnit = matrix->GetScale();
  input.Shift = shift;
  // Width and height are filled in either way; this flag tells NudgeOffset whether they mean
  // anything.
  input.HasSelectionSize = SelectionBoundsValid();
  input.SelectionWidth = selBounds_.Right - selBounds_.Left;
  input.SelectionHeight = selBounds_.Bottom - selBounds_.Top;
  const TPoint2D offset = NudgeOffset(key, input);
  // In node editing the arrows move the selected nodes, when there are any.
  if (modeID_ == kModeNodeEdit && NudgeCurveNodes(focusEditable_.get(), offset)) return;
  // The move is made through the undo record, so every arrow key pressed here can be undone.
  AddUndo(MakeRef<TznUndo_Move>("", modeID_, selection_->GetList(), offset.X, offset.Y), true);
}

void TGenericEditMode::RunPublishedAction(int32_t actionID) {
  if (!services_.Oracle) return;
  // The action is looked up at the moment of use, so one that is not published now, for lack of a
  // selection for instance, is simply not run.
  auto* action = dynamic_cast<TDataAction*>(services_.Oracle->FindPropValue(0, actionID));
  if (action && action->Action) action->Action(nullptr);
}

void TGenericEditMode::ReceiveText(const std::string& text) {
  // The first text typed into a new text puts it into the document.
  if (modeID_ == kModeText && CommitWaitingText() && services_.Keyboard) services_.Keyboard->SetText(text, false);
  // The client is looked up after the waiting text has been committed, because the commit may
  // change which object is in edit.
  if (TRef<IKeyboardClient> client = Supports<IKeyboardClient>(focusEditable_)) {
    client->ReceiveText(text);
    if (modeID_ == kModeText) TextEdited();
  }
}

void TGenericEditMode::EndTextInput() {
  if (TRef<IKeyboardClient> client = Supports<IKeyboardClient>(focusEditable_)) client->EndTextInput();
  // The keyboard's text is emptied even when no object took part, so nothing from the last text is
  // carried into the next.
  if (services_.Keyboard) services_.Keyboard->SetText({}, false);
}

}  // namespace zn
