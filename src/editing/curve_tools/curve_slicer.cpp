/*
 * Collects a knife path in knifePoints_ and hands it to the chopper, which returns the cut as an
 * undo record. A drag gathers the path point by point and cuts on release. A release without a
 * drag moves to the kdsStraight state, which outlives the button: downData_ then holds the start,
 * moves update only curData_ and the preview, and the next release cuts. A right click or a band
 * button ends the tool on release.
 */
#include "editing/curve_tools/curve_slicer.h"

#include "curves/edit/curve_chopper.h"
#include "editing/axis_lock.h"

namespace zn {
namespace {

constexpr float kSnapPixels = 4;
constexpr float kStepPixels = 6;
constexpr float kMinStraightPixels = 8;
constexpr float kSliceTolerance = 0.01f;
constexpr char kKnifeCaption[] = "Knife Tool...";

bool CtrlDown(const TMouseData& data) { return (data.Shift & ShiftBit(ssCtrl)) != 0; }

}  // namespace

void TCurveSlicer::Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) {
  TCurveToolEditor::Attach(modeID, viewLayer, curve, window);
  MakeBand("Curve Slicing Mode..", "Cancel", "");
}

void TCurveSlicer::ModeChanged(int32_t) { ShowEditOverlays(KnifeLayer()); }

void TCurveSlicer::HideOverlays() { RemoveOverlays({kToolLayerNodes, kToolLayerMarkers}); }

void TCurveSlicer::AddKnifePoint() {
  const float pixel = curData_.Scale;
  TPoint2D p = Point(curData_);
  if (curve_) {
    const int32_t code = curve_->FindHandleAt(p, true, kSnapPixels * pixel);
    TPoint2D handle;
    if (code >= 0 && curve_->GetHitCodePoint(code, handle)) p = handle;
  }
  const float step = kStepPixels * pixel;
  // The distance is tested after snapping, so several samples in a row caught by one node add it
  // once. At Scale 0.5 a point 2 units from the last is skipped, since the step is 3.
  if (knifePoints_.empty() || PtDistSqr(knifePoints_.back(), p) >= step * step) knifePoints_.push_back(p);
}

TCurveChange TCurveSlicer::SliceUndo() const {
  if (!curve_) return {};
  auto undo = TCurveChopper::SliceCurve(*curve_, knifePoints_, true, kSliceTolerance);
  // A knife that cut nothing keeps every record: no step for it.
  const bool cut = undo && !(undo->NewNodes.empty() && undo->OldNodes.empty());
  return cut ? TCurveChange(std::move(undo)) : TCurveChange();
}

TPoint2D TCurveSlicer::StraightEnd() const {
  const TPoint2D end = Point(curData_);
  return CtrlDown(curData_) ? OntoNearerAxis(Point(downData_), end) : end;
}

bool TCurveSlicer::MouseDown(uint8_t, const TMouseData& mouse) {
  const bool left = (mouse.Shift & ShiftBit(ssLeft)) != 0;
  // The second click of a straight cut: its release makes the cut.
  if (dragState_ == kdsStraight && left && mouse.ZoneID == 0) return true;
  BeginMouse(mouse);
  knifePoints_.clear();
  const int32_t button = BandButton(mouse);
  if (button < 0) return false;
  if (left && button == 0) {
    SetDragState(kdsFreehand, 1);
    AddKnifePoint();
    PutLayer(kToolLayerMarkers, KnifeLayer());
    return true;
  }
  SetDragState(kdsFinish, 1);
  PutLayer(kToolLayerMarkers, nullptr);
  knifePoints_.clear();
  return true;
}

uint8_t TCurveSlicer::MouseMove(const TMouseData& mouse) {
  // Comes before DragStep because the pointer is followed between two clicks, with no drag under
  // way.
  if (dragState_ == kdsStraight) {
    curData_ = mouse;
    PutLayer(kToolLayerMarkers, StraightCutLayer(kToolLayerMarkers));
    return 0;
  }
  if (!DragStep(mouse)) return 0;
  if (dragState_ == kdsFreehand && curve_) {
    AddKnifePoint();
    PutLayer(kToolLayerMarkers, KnifeLayer());
  }
  return 0;
}

uint8_t TCurveSlicer::MouseUp(const TMouseData& mouse) {
  const int32_t state = EndDrag(mouse);
  if (state == kdsFinish) {
    PutLayer(kToolLayerMarkers, nullptr);
    knifePoints_.clear();
    resultFlags_ = kMouseUpEndEditor;
  } else if (state == kdsFreehand) {
    resultFlags_ = 0;
    AddKnifePoint();
    PutLayer(kToolLayerMarkers, nullptr);
    PendingChange = {};
    if (dragging_) {
      if (TakeResult(SliceUndo())) resultFlags_ = kMouseUpChangeWaits;
      knifePoints_.clear();
    } else {
      // A plain click: the start of a straight cut.
      knifePoints_.clear();
      SetDragState(kdsStraight, 2);
      // Gives the preview a zero length until the pointer moves.
      curData_ = downData_;
    }
  } else if (state == kdsStraight) {
    resultFlags_ = 0;
    PutLayer(kToolLayerMarkers, nullptr);
    knifePoints_.clear();
    const TPoint2D p0 = Point(downData_);
    // Taken before BeginMouse below restarts the mouse records, since StraightEnd reads both of
    // them.
    const TPoint2D p1 = StraightEnd();
    const float minLength = kMinStraightPixels * downData_.Scale;
    // The path goes out and straight back, so it encloses no area and only divides what it
    // crosses. At Scale 0.5 the cut must be longer than 4 units; a shorter one leaves the list
    // empty and makes no change.
    if (PtDistSqr(p0, p1) > minLength * minLength) knifePoints_ = {p0, p1, p0};
    BeginMouse(downData_);
    resultFlags_ = 0;
    if (!knifePoints_.empty() && TakeResult(SliceUndo())) resultFlags_ = kMouseUpChangeWaits;
    knifePoints_.clear();
  }
  return resultFlags_;
}

std::unique_ptr<TFocusInfo> TCurveSlicer::GetFocusInfo(int32_t, uint8_t, const TMouseData& mouse) {
  auto info = std::make_unique<TFocusInfo>();
  info->Cursor = kCursorKnife;
  if (dragState_ == kdsStraight) {
    // Stored so that StraightEnd, which reads curData_, follows the hovering pointer.
    curData_ = mouse;
    info->Layer = StraightCutLayer(kToolLayerFocus);
    info->Hint = "Slicing..";
  } else {
    info->Layer = CrosshairLayer(Point(mouse), kKnifeCaption, kToolLayerFocus);
    info->Hint = kKnifeCaption;
  }
  return info;
}

std::unique_ptr<TVectorLayer> TCurveSlicer::KnifeLayer() const {
  if (knifePoints_.empty()) return nullptr;
  return DrawLayer(kToolLayerMarkers, kLayerInBase, 42, [&](TCanvasEx& canvas) {
    canvas.SetPenMode(pmNot, true, clBlue);
    // The pen starts at the newest point, so the first line drawn is the edge that closes the
    // path.
    canvas.DrawToF(ToScreen(knifePoints_.back()), true);
    for (const TPoint2D& p : knifePoints_) canvas.DrawToF(ToScreen(p), false);
  });
}

std::unique_ptr<TVectorLayer> TCurveSlicer::StraightCutLayer(int32_t id) const {
  const TPoint2D q = ToScreen(Point(downData_));
  const TPoint2D r = ToScreen(StraightEnd());
  return DrawLayer(id, kLayerOnScreen, 8, [&](TCanvasEx& canvas) {
    canvas.SetPenMode(pmNot, true, clBlue);
    canvas.LineF(q, r);
    canvas.SetPenMode(pmNotXor, false, clBlue);
    canvas.DrawCrossF(q, 4);
    // In this pen mode drawing the same cross twice would erase it, so a zero-length cut gets just
    // one.
    if (!(q == r)) canvas.DrawCrossF(r, 4);
  });
}

}  // namespace zn
