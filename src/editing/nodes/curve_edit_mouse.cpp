// TCurveEditState: the mouse, by drag state.
#include <cmath>
#include <string>

#include "curves/edit/curve_chopper.h"
#include "document/edit/edit_band.h"
#include "drawing/overlay/layer_factories.h"
#include "drawing/snapping/snap_manager.h"
#include "drawing/view/view_layer.h"
#include "editing/nodes/curve_edit_state.h"
#include "editing/nodes/curve_layer_maker.h"
#include "foundation/commands/property_orical.h"
#include "foundation/text/float_text.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

// A press becomes a drag once the pointer moved this many pixels.
constexpr float kDragStartPixels = 2;
constexpr int16_t kBandCursor = -12;
constexpr int16_t kPerimeterCursor = 142;
constexpr int16_t kAppendCursor = 321;
constexpr TColor32 kBandColor = 0xFF808080;
// Used for plain nodes as well as for handles.
constexpr uint8_t kFocusKindHandle = 4;
constexpr uint8_t kFocusKindPerimeter = 3;
// Status text channel of the editor's messages.
constexpr int32_t kStatusChannel = 1;

// The shift a snap of Pt asks for, (0, 0) when nothing snapped.
TPoint2D SnapShiftOf(ISnapManager& snapper, const TPoint2D& pt, float scale) {
  // Cleared first, so that the edges read below belong to this point and not to an earlier probe.
  snapper.ClearSnap();
  snapper.SnapPoint(pt, scale);
  const TSnapData* data = snapper.GetSnapData();
  // Snap data with an empty edge list counts as no snap, whatever offsets it carries.
  return data && !data->SnappedEdges.Empty() ? TPoint2D{data->OffsetX, data->OffsetY} : TPoint2D{0, 0};
}

TPoint2D PointOf(const TMouseData& m) { return {m.X, m.Y}; }

}  // namespace

// Clears snapDrag_ on each change of state, so a caller that wants snapping must set the flag
// after this call. Auto scroll runs for every state but idle.
void TCurveEditState::SetDragState(int32_t state) {
  dragState_ = state;
  snapDrag_ = false;
  if (window_) window_->SetAutoScroll(state != ndsIdle ? 1 : 0);
}

// Resets only the state and the status text. The working chain, the overlay layers and
// PendingChange are left for the caller to deal with.
void TCurveEditState::CancelDrag() {
  SetDragState(ndsIdle);
  if (view_) view_->SetStatusText("", kStatusChannel);
}

// The offset is the whole way from the press to the latest mouse position, not the step since the
// last move, so callers apply it to original positions.
TPoint2D TCurveEditState::GetDragOffset() const {
  TPoint2D offset = VecFromTo(PointOf(downData_), PointOf(curData_));
  if (!snapDrag_) return offset;
  // Moves of the selected nodes snap the first selected node.
  const TRef<ISnapManager> snapper = Supports<ISnapManager>(window_);
  if (!snapper || !curve_) return offset;
  for (int32_t i = 0; i < curve_->GetControlPtCount(); ++i) {
    if (!(curve_->GetControlPt(i)->Flags & kNodeSelected)) continue;
    TPoint2D p;
    curve_->GetNodePoint(i, true, p);
    // The snap shift is added to the common offset, so all selected nodes move alike and keep
    // their shape. A node at x = 10 dragged by 5 with a snap shift of 0.5 gives an offset of 5.5.
    return VecAdd(offset, SnapShiftOf(*snapper, VecAdd(p, offset), curData_.Scale));
  }
  return offset;
}

// A position counts two units per node, so 7.25 lies on node 3 and gives 1.25. Meant for a hot
// spot with a position; callers check that or are in an outline drag.
float TCurveEditState::HotFraction() const {
  return hotSpot_.Position - 2.0f * static_cast<float>(DecodeCurvePosition(hotSpot_.Position).Node);
}

// Bundles what DragHandle and DragPerimeter need, so that they can snap and look for open ends
// without knowing the window or the curve.
TNodeDragInput TCurveEditState::DragInput() const {
  TNodeDragInput in;
  in.Offset = GetDragOffset();
  in.Scale = curData_.Scale;
  in.Shift = curData_.Shift;
  in.ArrowGrab = arrowGrab_;
  if (const TRef<ISnapManager> snapper = Supports<ISnapManager>(window_)) {
    // Holds its own reference to the snapper and a copy of the scale. Without a snap manager
    // SnapPoint stays unset.
    in.SnapPoint = [snapper, scale = curData_.Scale](const TPoint2D& pt) { return SnapShiftOf(*snapper, pt, scale); };
  }
  const TBaseCurve* curve = curve_;
  // The curve is captured as a plain pointer, so the input must not outlive it; here it is built
  // afresh for each drag call.
  in.FindOpenEnd = [curve](int32_t exclude, const TPoint2D& pt, float tol) -> std::optional<TPoint2D> {
    const int32_t end = curve ? curve->FindNearestOpenEnd(exclude, pt, tol) : -1;
    TPoint2D p;
    // No end within the tolerance, or one whose point can't be read, yields an empty optional.
    if (end < 0 || !curve->GetNodePoint(end, true, p)) return std::nullopt;
    return p;
  };
  return in;
}

// Decides from the hit and the buttons which drag state the press starts. Apart from selection and
// hot spot nothing is edited here; the operation itself runs in MouseUp, which switches on the
// state chosen.
bool TCurveEditState::MouseDown(uint8_t /*flags*/, const TMouseData& pressed) {
  TMouseData mouse = pressed;
  bool bandResult = false;
  if (BandPress(mouse, bandResult)) return bandResult;
  if (!ShiftHeld(mouse, ssLeft)) {
    // Only the left button keeps its double flag, so a double right press is handled as ndsRight
    // and not as ndsDouble.
    mouse.Shift &= ~ShiftBit(ssDouble);
    // Another button during a drag ends it as a release would.
    if (dragState_ > ndsIdle) {
      MouseUp(mouse);
      return false;
    }
  }
  // The working chain and the handles were built from the curve at chainStamp_. If the curve has
  // changed since, they are rebuilt before any hit test relies on them.
  if (curve_ && curve_->GetStamp() != chainStamp_) {
    RefreshSelCount();
    RebuildHot();
  }
  downData_ = curData_ = mouse;
  dragging_ = false;
  resultFlags_ = kCurveUpNothing;
  // A change still pending from before is dropped here.
  PendingChange = {};
  arrowGrab_ = false;
  THitPair hit = HitTestCurve(PointOf(mouse), mouse.Scale);
  float tolSq = (kNodeHitPixels * mouse.Scale) * (kNodeHitPixels * mouse.Scale);
  // Handles are tried after the curve and override its hit, so a handle lying over the outline can
  // still be grabbed.
  if (TActiveNodeObj* handle = HitTestHandles(handles_, PointOf(mouse), tolSq)) {
    // Returns before SetHot, so the hot spot survives a contour drag. A right press comes this way
    // too, and EndContourDrag tells the two apart.
    if (handle->Kind == kHandleKindCentre) {
      SetDragState(ndsContour);
      return true;
    }
    hit = {handle->Code, handle->Pos};
    arrowGrab_ = handle->IsArrow;
  }
  // Only a press on empty space appends; in append mode a press on the curve resets the appending
  // and goes on as an ordinary edit.
  const bool appendPress = editKind_ == kEditKindAppend && hit.Code < 0 && hit.Position < 0;
  if (editKind_ == kEditKindAppend) {
    if (appendPress)
      AppendPress(mouse, hit);
    else
      ResetAppend();
  }
  // Shift-click on a node adds it to the selection or takes it out.
  const bool shiftClick = !appendPress && ShiftHeld(mouse, ssShift) && ShiftHeld(mouse, ssLeft) &&
                          !ShiftHeld(mouse, ssDouble) && hit.Code >= 0 && (hit.Code & 7) == kHandleNode;
  if (shiftClick) {
    // The hot node joins the selection first. With node 2 hot and nothing selected, Shift-click on
    // node 5 leaves both selected.
    if (selCount_ == 0 && hotSpot_.Code >= 0 && (hotSpot_.Code & 7) == kHandleNode)
      ToggleNodeSelection(hotSpot_.Code / 8);
    ToggleNodeSelection(hit.Code / 8);
    // Set directly, because SetHot would clear the whole selection when the clicked node has just
    // been taken out of it.
    hotSpot_ = hit;
    RebuildHot();
    ModeChanged(modeID_);
  } else if (hit.Code >= 0 || hit.Position >= 0) {
    SetHot(hit);
  }
  if (appendPress) {
    if (ShiftHeld(mouse, ssRight)) {
      SetDragState(ndsDone);
    } else if (hotSpot_.Code >= 0 && appendContour_ >= 0) {
      SetDragState(ndsExtend);
      // Called at once, without waiting for the first move to pass the drag threshold.
      DragAppend();
    } else {
      SetDragState(ndsNewContour);
      DragNewContour();
    }
  } else if (ShiftHeld(mouse, ssDouble)) {
    SetDragState(ndsDouble);
  } else if (ShiftHeld(mouse, ssRight)) {
    SetDragState(ndsRight);
  } else if (hit.Code >= 0) {
    // Read after SetHot, which may have cleared the selection. What is still selected now moves as
    // a group.
    const bool moveSelection = selCount_ > 0;
    SetDragState(moveSelection ? ndsSelected : ndsHandle);
    // Must follow SetDragState, which resets the flag.
    snapDrag_ = moveSelection;
  } else if (hit.Position >= 0) {
    SetDragState(ndsOutline);
  } else {
    if (curve_) curve_->SaveSelection();
    SetDragState(ndsBand);
  }
  return true;
}

// Shows the drag in progress on overlays and on the working chain; the curve itself is changed by
// none of the cases for existing nodes.
uint8_t TCurveEditState::MouseMove(const TMouseData& mouse) {
  curData_ = mouse;
  if (!dragging_) {
    const float start = kDragStartPixels * mouse.Scale;
    // Compares squared distances in document units: at a scale of 0.5 the two pixels are 1 unit.
    // Once passed, the threshold isn't tested again until the next press, so returning to the
    // start still counts as a drag.
    if (PtDistSqr(PointOf(downData_), PointOf(mouse)) < start * start) return 0;
    dragging_ = true;
  }
  switch (dragState_) {
    case ndsBand:
      UpdateBand(mouse);
      break;
    case ndsHandle:
      if (chainHot_) DragHandle(*chainHot_, hotSpot_.Code, DragInput());
      ShowDragLayers();
      break;
    case ndsOutline:
      // An outline hit has no code, so the grabbed place is given as a fraction within the hot
      // node's two units.
      if (chainHot_ && hotSpot_.Position >= 0) DragPerimeter(*chainHot_, HotFraction(), DragInput());
      ShowDragLayers();
      break;
    case ndsSelected:
      layers_->ShowMarkers(true);
      break;
    case ndsContour:
      layers_->ShowContourMove(true);
      break;
    case ndsNewContour:
    case ndsExtend:
      if (dragState_ == ndsExtend)
        DragAppend();
      else
        DragNewContour();
      if (view_) {
        view_->SetLayer(kNodeLayerMarkers, nullptr);
        view_->SetLayer(kNodeLayerHotSliders, nullptr);
      }
      break;
    default:
      break;
  }
  return 0;
}

// Draws the chain preview, markers and sliders inside one update bracket, so the view takes the
// three layers as one change.
void TCurveEditState::ShowDragLayers() {
  if (!view_) return;
  view_->BeginUpdate();
  layers_->ShowChainPreview(true);
  layers_->ShowMarkers(true);
  layers_->ShowHotSliders(true);
  view_->EndUpdate();
}

void TCurveEditState::LayersOff() {
  if (!view_) return;
  view_->BeginUpdate();
  for (int32_t id : {kNodeLayerChainPreview, kNodeLayerHotSliders, kNodeLayerSelection, kNodeLayerMarkers})
    view_->SetLayer(id, nullptr);
  view_->EndUpdate();
}

void TCurveEditState::UpdateBand(const TMouseData& mouse) {
  if (!view_) return;
  view_->SetCursor(kBandCursor);
  // Normalised because the band may be pulled in any direction: a drag from (10, 10) to (4, 2)
  // gives the rectangle (4, 2, 10, 10).
  const TRect2D r = RectNormalize({downData_.X, downData_.Y, mouse.X, mouse.Y});
  if (const TRef<IMatrix> matrix = view_->GetMatrix())
    view_->SetLayer(kNodeLayerBand, CreateScreenRectLayer(kNodeLayerBand, r, *matrix, kBandColor));
  const TWorkSpace& ws = WorkSpace();
  view_->SetStatusText(
      "Selecting Nodes: " + ws.FormatLength(1, RectWidth(r)) + " , " + ws.FormatLength(1, RectHeight(r)),
      kStatusChannel);
}

// Returns to idle before running the operation, so the state is copied first and the End methods
// already see an idle editor. They leave their outcome in resultFlags_ and PendingChange.
uint8_t TCurveEditState::MouseUp(const TMouseData& mouse) {
  curData_ = mouse;
  const int32_t state = dragState_;
  const bool snap = snapDrag_;
  CancelDrag();
  // CancelDrag cleared the flag, but EndSelectedMove still needs it, since GetDragOffset must give
  // the same snapped offset as during the drag.
  snapDrag_ = snap;
  switch (state) {
    case ndsBand:
      EndBand(mouse);
      break;
    case ndsHandle:
      EndHandleDrag(true);
      break;
    case ndsOutline:
      EndHandleDrag(false);
      break;
    case ndsSelected:
      EndSelectedMove();
      break;
    case ndsDouble:
      EndDoubleClick();
      break;
    case ndsRight:
      EndRightClick();
      break;
    case ndsContour:
      EndContourDrag();
      break;
    case ndsClose:
      EndClose();
      break;
    case ndsDone:
      // A right press on empty space ends the append tool only if the band currently allows
      // cancelling.
      if (band_ && band_->CancelEnabled) resultFlags_ = kCurveUpToolDone;
      break;
    case ndsNewContour:
      EndNewContour();
      break;
    case ndsExtend:
      EndExtend();
      break;
    default:
      break;
  }
  snapDrag_ = false;
  if (!PendingChange.Empty()) PendingChange.SetToolId(ToolID);
  PropertyOrical().Invalidate();
  return resultFlags_;
}

// A press without a drag keeps kCurveUpNothing and leaves the selection alone. Only nodes of the
// current contour can be caught by the band.
void TCurveEditState::EndBand(const TMouseData& mouse) {
  if (view_) view_->SetLayer(kNodeLayerBand, nullptr);
  resultFlags_ = kCurveUpNothing;
  const TBaseContour* contour = GetCurrentContour();
  if (!curve_ || !contour || !dragging_) return;
  resultFlags_ = 0;
  const TRect2D r = RectNormalize({downData_.X, downData_.Y, mouse.X, mouse.Y});
  // Shift adds to the selection; a plain band replaces it.
  const int32_t mode = ShiftHeld(mouse, ssShift) ? 2 : 1;
  // The snapshot must precede SelectInRect, because SelectionChanged compares against it to decide
  // whether a rebuild and redraw are needed.
  curve_->SaveSelection();
  curve_->SelectInRect(r, mode, contour->Index);
  RefreshSelCount();
  int32_t saved = 0, selected = 0;
  if (curve_->SelectionChanged(saved, selected)) {
    RebuildHot();
    ModeChanged(modeID_);
  }
}

// joinEnds is true for drags of a node or handle, which have a code, and false for outline drags,
// which have only a position. That also decides how the node is found below.
void TCurveEditState::EndHandleDrag(bool joinEnds) {
  resultFlags_ = 0;
  if (!dragging_) return;
  // Applied once more with the release position, which may differ from the last move. Repeating is
  // possible because the input carries the total offset.
  if (chainHot_) {
    if (joinEnds)
      DragHandle(*chainHot_, hotSpot_.Code, DragInput());
    else
      DragPerimeter(*chainHot_, HotFraction(), DragInput());
  }
  LayersOff();
  if (!curve_ || !chainHot_) return;
  const int32_t node = joinEnds ? hotSpot_.Code / 8 : DecodeCurvePosition(hotSpot_.Position).Node;
  const int32_t contourIndex = curve_->FindContourOfNode(node);
  if (contourIndex < 0) return;
  // A missing neighbour in the chain marks the end of an open contour.
  if (joinEnds && (!chainHot_->Prev || !chainHot_->Next)) {
    // An end dropped onto another open end joins the two.
    const int32_t other = curve_->FindNearestOpenEnd(node, chainHot_->Pt(), kNodeHitPixels * curData_.Scale);
    if (other >= 0) {
      // JoinEnds works on the curve itself, so the dragged chain is dropped. This has to come
      // after the dragged end's point was read for the search above.
      FreeChain();
      if (TakeChange(TCurveChopper::JoinEnds(*curve_, node, other), hotSpot_)) resultFlags_ = kCurveUpChangeWaits;
      return;
    }
  }
  if (TakeChange(ChainChange(contourIndex), hotSpot_)) resultFlags_ = kCurveUpChangeWaits;
  // ChainChange normally takes the chain over already; this clears what is left if it returned
  // early.
  FreeChain();
}

void TCurveEditState::EndSelectedMove() {
  resultFlags_ = 0;
  if (!dragging_ || !curve_) return;
  layers_->ShowMarkers(true);
  LayersOff();
  // The curve still holds the original positions here, so the full snapped offset is applied
  // exactly once.
  if (TakeChange(TCurveChopper::MoveSelectedNodes(*curve_, GetDragOffset()), hotSpot_))
    resultFlags_ = kCurveUpChangeWaits;
}

// A right press on the centre handle reverses the contour and needs no movement; a left press
// moves it and counts only after a real drag.
void TCurveEditState::EndContourDrag() {
  resultFlags_ = 0;
  const bool right = ShiftHeld(downData_, ssRight);
  if (!dragging_ && !right) return;
  LayersOff();
  TBaseContour* contour = GetCurrentContour();
  if (!contour) return;
  // With no hot code the contour's first node becomes hot afterwards: First = 6 gives code 48.
  const THitPair after = hotSpot_.Code >= 0 ? hotSpot_ : THitPair{8 * contour->First, -1.0f};
  auto change = right ? TCurveChopper::ReverseContour(contour) : TCurveChopper::MoveContour(contour, GetDragOffset());
  if (TakeChange(std::move(change), after)) resultFlags_ = kCurveUpChangeWaits;
  FreeChain();
}

// Tries handle, node, outline and append in that order, in line with what MouseDown would grab.
// Gives null during a drag, without a curve, or when nothing is under the pointer outside append
// mode.
std::unique_ptr<TFocusInfo> TCurveEditState::GetFocusInfo(int32_t /*mode*/, uint8_t /*shift*/,
                                                          const TMouseData& mouse) {
  if (!curve_ || dragState_ != ndsIdle) return nullptr;
  const TPoint2D pt = PointOf(mouse);
  float tolSq = (kNodeHitPixels * mouse.Scale) * (kNodeHitPixels * mouse.Scale);
  const TActiveNodeObj* handle = HitTestHandles(handles_, pt, tolSq);
  const THitPair hit = HitTestCurve(pt, mouse.Scale);
  const std::string where = WorkSpace().FormatPoint(pt.X, pt.Y, 1);
  auto info = std::make_unique<TFocusInfo>();
  if (handle) {
    info->Layer = layers_->BuildHandleFocusLayer(*handle, kNodeLayerFocus);
    info->Cursor = handle->CursorID;
    info->Hint = handle->Caption;
    info->Kind = kFocusKindHandle;
  } else if (hit.Code >= 0) {
    info->Layer = layers_->BuildNodeFocusLayer(hit.Code, kNodeLayerFocus);
    info->Cursor = kNodeCursor;
    info->Hint = "Node: " + std::to_string(hit.Code / 8) + " (" + std::to_string(hit.Code & 7) + "  " + where;
    info->Kind = kFocusKindHandle;
  } else if (hit.Position >= 0) {
    info->Layer = layers_->BuildPerimeterFocusLayer(kNodeLayerFocus, hit.Position);
    info->Cursor = kPerimeterCursor;
    info->Hint = "On Perimeter... " + FloatToGeneralText(hit.Position, 15) + "  " + where;
    info->Kind = kFocusKindPerimeter;
  } else if (editKind_ == kEditKindAppend) {
    // Reached only over empty space, where a press would add a point.
    info->Layer = layers_->BuildAppendFocusLayer(pt, kNodeLayerFocus);
    info->Cursor = kAppendCursor;
    info->Hint = "Adding pt";
  } else {
    return nullptr;
  }
  return info;
}

// Works during a drag too, since it doesn't test the drag state as GetFocusInfo does.
std::unique_ptr<TLayerObject> TCurveEditState::GetHintLayer(int32_t /*mode*/, uint8_t /*shift*/,
                                                            const TMouseData& mouse) {
  if (!curve_) return nullptr;
  const TPoint2D pt = PointOf(mouse);
  float tolSq = (kNodeHitPixels * mouse.Scale) * (kNodeHitPixels * mouse.Scale);
  const TActiveNodeObj* handle = HitTestHandles(handles_, pt, tolSq);
  // A handle is reduced to the same code and position pair as a curve hit, so one layer builder
  // serves both.
  const THitPair hit = handle ? THitPair{handle->Code, handle->Pos} : HitTestCurve(pt, mouse.Scale);
  if (hit.Code < 0 && hit.Position < 0) return nullptr;
  return layers_->BuildHintLayer(hit, kNodeLayerHint);
}

}  // namespace zn
