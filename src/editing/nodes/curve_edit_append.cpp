// TCurveEditState, append kind: new contours begun with two presses and
// open contours extended point by point, with the Close/Done band.
#include "curves/edit/curve_chopper.h"
#include "curves/edit/node_edits.h"
#include "document/edit/edit_band.h"
#include "drawing/snapping/snap_manager.h"
#include "drawing/view/view_layer.h"
#include "editing/axis_lock.h"
#include "editing/nodes/curve_edit_state.h"
#include "editing/nodes/curve_layer_maker.h"

namespace zn {
// Choosing the append kind again also drops a half-made contour; other kinds leave the append
// fields as they are.
void TCurveEditState::SetEditKind(int32_t kind) {
  editKind_ = kind;
  if (kind == kEditKindAppend) ResetAppend();
}

// The flags tell whether the points count, the coordinates are mere fillers. A contour of -1
// stands for a new one, 0 or more for the open contour being extended.
void TCurveEditState::ResetAppend() {
  appendStartSet_ = appendEndSet_ = false;
  appendStart_ = appendEnd_ = {-1, -1};
  appendContour_ = -1;
}

void TCurveEditState::CreateEditBand() {
  FreeEditBand();
  if (!view_ || !window_) return;
  band_ = std::make_unique<TEditBand>(view_, window_);
  band_->CancelCaption = "Done";
  band_->CancelVisible = band_->CancelEnabled = true;
  band_->ApplyCaption = "Close";
  band_->ApplyVisible = true;
  // Close starts disabled until UpdateBandClose finds an open current contour.
  band_->ApplyEnabled = false;
  band_->Caption = modeID_ == kCurveDrawModeID      ? "Draw Curve.."
                   : modeID_ == kPolylineDrawModeID ? "Draw Polyline.."
                                                    : "Continue Curve..";
  band_->Active = true;
}

void TCurveEditState::FreeEditBand() {
  if (!band_) return;
  band_->Show(false);
  band_.reset();
}

void TCurveEditState::UpdateBandClose() {
  if (!band_) return;
  const TBaseContour* contour = GetCurrentContour();
  const bool enable = contour && contour->IsOpen;
  if (band_->ApplyEnabled == enable) return;
  band_->ApplyEnabled = enable;
  band_->Show(band_->Active);
}

// The return value says that the band took the press, result whether a button acted. A disabled
// button still uses up the press, with result false.
bool TCurveEditState::BandPress(const TMouseData& mouse, bool& result) {
  if (!band_ || !band_->Active || mouse.ZoneID <= 0) return false;
  result = false;
  if (mouse.ZoneID == kBandCancelZone && band_->CancelEnabled) {
    band_->SetCancelDown(true);
    band_->SetCancelDown(false);
    SetDragState(ndsDone);
    result = true;
  } else if (mouse.ZoneID == kBandApplyZone && band_->ApplyEnabled) {
    band_->SetApplyDown(true);
    band_->SetApplyDown(false);
    SetDragState(ndsClose);
    result = true;
  }
  return true;
}

void TCurveEditState::AppendPress(const TMouseData& mouse, THitPair& hit) {
  if (appendStartSet_ && appendContour_ < 0) {
    // The second press of a new contour.
    appendEnd_ = appendStart_;
    appendEndSet_ = true;
  } else {
    appendEndSet_ = false;
    appendStartSet_ = true;
    appendStart_ = {mouse.X, mouse.Y};
    appendContour_ = -1;
    int32_t n = GetCurrentNodeIndex();
    // Without a current node, a curve of just two points is continued from its second one.
    if (n < 0 && curve_ && curve_->GetControlPtCount() == 2) n = 1;
    const TBaseContour* contour = curve_ && n >= 0 ? curve_->GetContour(curve_->FindContourOfNode(n)) : nullptr;
    if (contour && contour->IsOpen) {
      appendContour_ = contour->Index;
      // The press is moved to the contour's end wherever it landed. Hit numbers advance by 8 per
      // node, so a Last of 4 gives 32.
      hit = {8 * contour->Last, -1.0f};
    }
  }
  UpdateBandClose();
}

void TCurveEditState::DragNewContour() {
  if (!appendStartSet_ || appendContour_ >= 0) return;
  const TPoint2D pointer{curData_.X, curData_.Y};
  if (appendEndSet_)
    appendEnd_ = ShiftHeld(curData_, ssCtrl) ? OntoNearerAxis(appendStart_, pointer) : pointer;
  else
    appendStart_ = pointer;
  layers_->ShowAppendPreview(true);
}

void TCurveEditState::DragAppend() {
  if (!chainHot_) return;
  TCurveNode& n = *chainHot_;
  // Each step starts from the backed-up chain; otherwise the extension would build on the handles
  // changed by the step before.
  n.RestoreChain();
  TPoint2D t{curData_.X, curData_.Y};
  // Snapping comes before the axis lock, so with Ctrl held the point stays on the axis.
  if (const TNodeDragInput in = DragInput(); in.SnapPoint) t = VecAdd(t, in.SnapPoint(t));
  if (ShiftHeld(curData_, ssCtrl)) t = OntoNearerAxis(n.Pt(), t);
  appendEnd_ = t;
  appendEndSet_ = true;
  // A straight piece with Shift in curve mode, without it in polyline mode.
  const bool line = ShiftHeld(curData_, ssShift) != (modeID_ == kPolylineDrawModeID);
  TCurvedExtension ext;
  if (line) {
    ext.NewNode = std::make_unique<TCurveNode>(t, 0);
  } else {
    ext = ExtendCurved(n.Prev && n.Prev->Prev ? n.Prev->Prev : nullptr, n.Prev, n, t);
    if (ext.NewP && n.Prev) n.Prev->CopyValues(*ext.NewP);
    if (ext.NewL) n.CopyValues(*ext.NewL);
  }
  // The first step inserts the new node; later steps find it as Next and copy their values into
  // it, so the chain grows by one node per drag.
  if (n.Next) {
    n.Next->CopyValues(*ext.NewNode);
  } else {
    TCurveNode* added = ext.NewNode.release();
    added->Flags |= kNodeInsert;
    added->Index = n.Index;
    added->SaveBackup();
    n.InsertAfter(added);
  }
  layers_->ShowChainPreview(true);
}

void TCurveEditState::EndClose() {
  LayersOff();
  TBaseContour* contour = GetCurrentContour();
  if (contour && contour->IsOpen && TakeChange(TCurveChopper::CloseContour(contour), hotSpot_))
    resultFlags_ = kCurveUpChangeWaits | kCurveUpToolDone;
  FreeChain();
}

void TCurveEditState::EndNewContour() {
  resultFlags_ = 0;
  if (view_) {
    view_->BeginUpdate();
    for (int32_t id : {kNodeLayerChainPreview, kNodeLayerMarkers, kNodeLayerHotSliders}) view_->SetLayer(id, nullptr);
    view_->EndUpdate();
  }
  // Brings the points to the release position. After the first press there is no end yet, so the
  // method returns below and keeps the start for the second press.
  DragNewContour();
  if (!appendEndSet_ || !curve_) return;
  if (view_) view_->SetLayer(kNodeLayerChainPreview, nullptr);
  // The two new records go behind all others as a contour of their own.
  const int32_t count = curve_->GetControlPtCount();
  auto undo = std::make_unique<TCurveUndo>();
  TControlPt first, second;
  first.SetPt(curve_->WorldToLocal(appendStart_));
  first.Flags = kNodeContourStart;
  second.SetPt(curve_->WorldToLocal(appendEnd_));
  undo->NewNodes = {first, second};
  undo->Moves = {{0, 0}, {count, count}, {-1, count + 2}};
  // Both points are already copied into the undo records. The reset happens whether or not the
  // change is taken.
  ResetAppend();
  // With 4 points before, the new ones are 4 and 5, and the hot spot is 8 * 5 = 40, the new end.
  if (TakeChange(std::move(undo), {8 * (count + 1), -1.0f})) resultFlags_ = kCurveUpChangeWaits;
}

void TCurveEditState::EndExtend() {
  resultFlags_ = 0;
  DragAppend();
  LayersOff();
  TBaseContour* contour = curve_ && appendContour_ >= 0 ? curve_->GetContour(appendContour_) : nullptr;
  if (!appendStartSet_ || !appendEndSet_ || !contour || !chainHot_) return;
  // Read before TakeChange, since the change may alter the contour.
  const int32_t last = contour->Last;
  // The exact opposite of the line test in DragAppend: without Shift this is true in curve mode
  // and false in polyline mode. Both must change together, or the release would insert another
  // piece than the preview showed.
  const bool curved = ShiftHeld(curData_, ssShift) != (modeID_ != kPolylineDrawModeID);
  auto undo =
      curved ? TCurveChopper::AppendCurveNode(contour, appendEnd_) : TCurveChopper::AppendLineNode(contour, appendEnd_);
  if (TakeChange(std::move(undo), {8 * (last + 1), -1.0f})) resultFlags_ = kCurveUpChangeWaits;
  FreeChain();
}

}  // namespace zn
