/*
 * Keeps the state of one mouse gesture for the curve tools' editors and builds the overlay layers
 * and the edit band they show. BeginMouse resets the gesture, DragStep decides on each move
 * whether it has become a drag, and EndDrag returns the state the drag was in before clearing it.
 * A change accepted by TakeResult waits in PendingChange until the next BeginMouse or a later
 * result replaces it. The layer builders only create layers; PutLayer hands them to the view by
 * id.
 */
#include "editing/curve_tools/curve_tool_editor.h"

#include "curves/canvas/node_marks.h"
#include "document/edit/edit_band.h"
#include "drawing/view/view_layer.h"

namespace zn {

TCurveToolEditor::TCurveToolEditor() = default;

// After Detach the band is already gone and this does nothing; otherwise the band is hidden before
// it is destroyed.
TCurveToolEditor::~TCurveToolEditor() { FreeBand(); }

void TCurveToolEditor::Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) {
  modeID_ = modeID;
  view_ = viewLayer;
  curve_ = curve;
  window_ = window;
}

// Hides first, while the band still exists. The view, curve and window pointers keep their values
// until the next Attach.
void TCurveToolEditor::Detach() {
  HideOverlays();
  FreeBand();
}

// Ignores both arguments and sends the current mode through ModeChanged again.
void TCurveToolEditor::SetHotSpot(int32_t, float) { ModeChanged(modeID_); }

TPoint2D TCurveToolEditor::GetDragOffset() const {
  if (!dragging_) return {0, 0};
  // Measured from the press itself, not from the edge of the zone, so the offset jumps from (0, 0)
  // to at least 2 pixels when the drag starts.
  return VecFromTo(Point(downData_), Point(curData_));
}

void TCurveToolEditor::BeginMouse(const TMouseData& data) {
  dragState_ = 0;
  downData_ = curData_ = data;
  dragging_ = dragStartedNow_ = false;
  resultFlags_ = kMouseUpNoChange;
  PendingChange = {};
  PutLayer(kToolLayerFocus, nullptr);
}

bool TCurveToolEditor::DragStep(const TMouseData& data) {
  curData_ = data;
  // True only during the one step that leaves the zone, so it is cleared before the early return
  // for a running drag.
  dragStartedNow_ = false;
  if (dragging_) return true;
  const float zone = 2 * data.Scale;
  // Compares squared lengths. With Scale 2.5 the zone is 5 units: a move of (3, 3) gives 18 < 25
  // and is no drag yet, while (3, 4) gives 25 and starts one. Once started, moving back into the
  // zone does not end it.
  if (PtDistSqr(Point(downData_), Point(data)) < zone * zone) return false;
  dragging_ = dragStartedNow_ = true;
  return true;
}

void TCurveToolEditor::SetDragState(int32_t state, uint8_t autoScroll) {
  dragState_ = state;
  if (window_) window_->SetAutoScroll(autoScroll);
}

void TCurveToolEditor::CancelDrag() {
  SetDragState(0, 0);
  if (window_ && view_) view_->SetStatusText("", 1);
}

bool TCurveToolEditor::TakeResult(TCurveChange change) {
  // An empty change leaves a PendingChange taken earlier untouched.
  if (change.Empty()) return false;
  PendingChange = std::move(change);
  return true;
}

int32_t TCurveToolEditor::EndDrag(const TMouseData& data) {
  curData_ = data;
  // Must be read before CancelDrag, which sets it to 0. dragging_ is not reset, so IsDragging
  // still tells a drag from a click after the release.
  const int32_t state = dragState_;
  CancelDrag();
  return state;
}

void TCurveToolEditor::ShowEditOverlays(std::unique_ptr<TLayerObject> markers) {
  if (!view_) return;
  view_->BeginUpdate();
  // Without a curve NodeLayer gives null, which takes the old node layer off the view.
  PutLayer(kToolLayerNodes, NodeLayer(true));
  PutLayer(kToolLayerMarkers, std::move(markers));
  ShowBand(true);
  view_->EndUpdate();
}

void TCurveToolEditor::RemoveOverlays(std::initializer_list<int32_t> ids) {
  if (!view_) return;
  view_->BeginUpdate();
  for (int32_t id : ids) PutLayer(id, nullptr);
  ShowBand(false);
  view_->EndUpdate();
}

TRef<IMatrix> TCurveToolEditor::ViewMatrix() const { return view_ ? view_->GetMatrix() : nullptr; }

TRect TCurveToolEditor::ViewRect() const { return view_ ? view_->GetClientRect() : TRect{}; }

TPoint2D TCurveToolEditor::ToScreen(const TPoint2D& p) const {
  const TRef<IMatrix> m = ViewMatrix();
  // Without a view or matrix the point passes through unmapped.
  return m ? m->TransformPt(p) : p;
}

void TCurveToolEditor::PutLayer(int32_t id, std::unique_ptr<TLayerObject> layer) {
  if (view_) view_->SetLayer(id, std::move(layer));
}

std::unique_ptr<TVectorLayer> TCurveToolEditor::NodeLayer(bool openEnds) const {
  if (!curve_) return nullptr;
  const TRef<IMatrix> m = ViewMatrix();
  // The matrix is null without a view, but DrawLayer then returns before running the lambda.
  return DrawLayer(kToolLayerNodes, kLayerInBase, 8, [&](TCanvasEx& canvas) {
    DrawNodeMarks(*curve_, canvas, m.get());
    if (openEnds) DrawOpenEnds(*curve_, canvas, m.get());
    DrawNodeSliders(*curve_, canvas, m.get());
  });
}

std::unique_ptr<TVectorLayer> TCurveToolEditor::CrosshairLayer(const TPoint2D& p, const std::string& text,
                                                               int32_t id) const {
  const TRect r = ViewRect();
  const TPoint2D s = ToScreen(p);
  return DrawLayer(id, kLayerOnScreen, 0, [&](TCanvasEx& canvas) {
    canvas.SetPenMode(pmNotXor, true, kToolSilver);
    canvas.LineXY(s.X, static_cast<float>(r.Top), s.X, static_cast<float>(r.Bottom));
    canvas.LineXY(static_cast<float>(r.Left), s.Y, static_cast<float>(r.Right), s.Y);
    // For a screen point (100, 50) the text is placed at (105, 70), clear of both lines.
    if (!text.empty()) canvas.XorTextOutXY(s.X + 5, s.Y + 20, text, kToolGreen);
  });
}

std::unique_ptr<TVectorLayer> TCurveToolEditor::PointHintLayer(const TPoint2D& p, const std::string& text,
                                                               int32_t id) const {
  const TPoint2D s = ToScreen(p);
  return DrawLayer(id, kLayerOnScreen, 8, [&](TCanvasEx& canvas) {
    canvas.SetPenMode(pmNotXor, false, clBlack);
    canvas.DrawCrossF(s, 5);
    if (!text.empty()) canvas.XorTextOutXY(s.X + 5, s.Y + 20, text, kToolGreen);
  });
}

void TCurveToolEditor::MakeBand(const std::string& caption, const std::string& firstCaption,
                                const std::string& secondCaption) {
  // The old band goes even when a missing view or window prevents a new one.
  FreeBand();
  if (!view_ || !window_) return;
  band_ = std::make_unique<TEditBand>(view_, window_);
  band_->Caption = caption;
  band_->ApplyCaption = firstCaption;
  band_->ApplyVisible = band_->ApplyEnabled = true;
  band_->CancelCaption = secondCaption;
  // An empty caption also disables the button, so BandButton answers -1 for its zone.
  band_->CancelVisible = band_->CancelEnabled = !secondCaption.empty();
  band_->Active = true;
}

void TCurveToolEditor::FreeBand() {
  if (!band_) return;
  band_->Show(false);
  band_.reset();
}

void TCurveToolEditor::ShowBand(bool on) {
  if (band_) band_->Show(on);
}

int32_t TCurveToolEditor::BandButton(const TMouseData& data) {
  if (!band_ || !band_->Active || data.ZoneID <= 0) return 0;
  if (data.ZoneID == kBandApplyZone && band_->ApplyEnabled) {
    // The button goes down and up within the same call, so no pressed state is left for the
    // release to undo.
    band_->SetApplyDown(true);
    band_->SetApplyDown(false);
    return kBandApplyZone;
  }
  if (data.ZoneID == kBandCancelZone && band_->CancelEnabled) {
    band_->SetCancelDown(true);
    band_->SetCancelDown(false);
    return kBandCancelZone;
  }
  return -1;
}

}  // namespace zn
