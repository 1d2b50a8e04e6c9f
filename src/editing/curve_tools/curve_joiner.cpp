// TCurveJoiner: picking and the mouse gestures.
#include "editing/curve_tools/curve_joiner.h"

#include <cmath>

#include "curves/base_contour.h"

namespace zn {
namespace {

constexpr float kPickPixels = 8;
// Within this distance of a picked start, the pointer adjusts the start instead of looking for an
// end.
constexpr float kNearStartPixels = 18;

bool ShiftDown(TShiftState shift) { return (shift & ShiftBit(ssShift)) != 0; }

}  // namespace

// An ID outside the cases is still stored and still clears the picks, but the join kind and both
// flags keep their previous values.
void TCurveJoiner::SetJoinMode(int32_t toolID) {
  ToolID = toolID;
  ClearPicks();
  switch (toolID) {
    case kToolSpiralJoin: joinKind_ = jkSpiral; break;
    case kToolSharpJoin: joinKind_ = jkSharp; break;
    case kToolLineJoin: joinKind_ = jkLine; break;
    case kToolReduceRange:
    case kToolDeleteRange: joinKind_ = jkRange; break;
    case kToolBreakNode: joinKind_ = jkNone; break;
    default: return;
  }
  // Only a range lies within one contour and depends on which pick comes first, so the other tools
  // switch both flags off.
  sameContourOnly_ = joinKind_ == jkRange;
  orderByPosition_ = joinKind_ == jkRange;
}

void TCurveJoiner::Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) {
  TCurveToolEditor::Attach(modeID, viewLayer, curve, window);
  dragState_ = jdsIdle;
  dragging_ = false;
  ClearPicks();
  MakeBand("Curve Editing..", "Cancel", "");
}

TCurvePick TCurveJoiner::BuildPick(float tol, float pos) const {
  if (!curve_) return {};
  return BuildCurvePick(*curve_, tol, pos, sameContourOnly_ || orderByPosition_);
}

// The reach is 8 screen pixels in curve units: at a Scale of 0.5 that is 4 units. Shift turns the
// picked direction around.
TCurvePick TCurveJoiner::FindStartPick(const TMouseData& data) const {
  if (!curve_) return {};
  const float tol = kPickPixels * data.Scale;
  TCurvePick pick = BuildPick(tol, curve_->FindPositionAt(Point(data), false, tol));
  if (ShiftDown(data.Shift)) pick.Reversed = !pick.Reversed;
  return pick;
}

// May turn the start around as well as find the end, so callers take over the returned pair as a
// whole. Too close to the start, the end stays empty.
TPickPair TCurveJoiner::FindEndPick(const TPickPair& pair, const TPoint2D& p, TShiftState shift, float pixel) const {
  TPickPair result{pair.Start, {}};
  const TCurvePick& start = result.Start;
  const float near = kNearStartPixels * pixel;
  if (!curve_ || !start.Valid || PtDistSqr(start.Point, p) <= near * near) return result;
  const TBaseContour* contour = start.HasContour() ? curve_->GetContour(start.Contour) : nullptr;
  const float tol = kPickPixels * pixel;
  // A closed contour can only be joined to itself, so a start on one confines the search to it, as
  // the range tools do in any case. From an open contour, the end may lie on any open one.
  const float pos = sameContourOnly_ || (contour && !contour->IsOpen)
                        ? (contour ? curve_->FindPositionOnContour(p, contour->Index, tol) : -1.0f)
                        : curve_->FindPositionOnOpenContours(p, tol);
  TCurvePick end = BuildPick(tol, pos);
  if (!end.Valid) return result;
  if (end.Contour == start.Contour) {
    end.Reversed = start.Reversed;
    // On an open contour the positions decide: a start at 3.2 and an end at 1.5 set both flags,
    // and the edit later swaps the picks to run from 1.5 to 3.2.
    if (start.IsOpen && orderByPosition_) {
      result.Start.Reversed = end.Reversed = end.Pos < start.Pos;
    } else {
      result.Start.Reversed = end.Reversed = false;
      const float a1 = JoinAngle(result.Start, end);
      const float a2 = JoinAngle(end, result.Start);
      // The direction with the smaller turn wins, and Shift picks the other. With a1 = 0.4 and a2
      // = -0.2 the pair is flipped; holding Shift leaves it as it was.
      const bool flip = (std::fabs(a2) < std::fabs(a1)) != ShiftDown(shift);
      result.Start.Reversed = end.Reversed = flip;
    }
  } else if (!ShiftDown(shift)) {
    end.Reversed = !end.Reversed;
  }
  result.End = end;
  return result;
}

// Changes the pair it is given, so MouseDown and GetFocusInfo pass a copy of picks_ and decide
// themselves what to keep. The test near the start comes first, which lets a second press there
// move the start and drop the end.
int32_t TCurveJoiner::TrackPick(TPickPair& pair, const TMouseData& data) const {
  const float near = kNearStartPixels * data.Scale;
  if (pair.Start.Valid && PtDistSqr(pair.Start.Point, Point(data)) <= near * near) {
    pair.End = {};
    return 1;
  }
  if (pair.Start.Valid) {
    pair = FindEndPick(pair, Point(data), data.Shift, data.Scale);
    return pair.End.Valid ? 2 : 0;
  }
  pair.Start = FindStartPick(data);
  return pair.Start.Valid ? 1 : 0;
}

bool TCurveJoiner::MouseDown(uint8_t, const TMouseData& mouse) {
  BeginMouse(mouse);
  const int32_t button = BandButton(mouse);
  bool finish = button == kBandApplyZone || (mouse.Shift & ShiftBit(ssRight)) != 0;
  // The press is left unhandled here, even one with the right button.
  if (button < 0) return false;
  if (!finish) {
    TPickPair pair = picks_;
    const int32_t result = TrackPick(pair, mouse);
    picks_ = pair;
    if (result == 1) {
      SetDragState(jdsStart, 1);
      ShowMarkers(true);
    } else if (result == 2) {
      SetDragState(jdsEnd, 1);
      ShowMarkers(true);
      ShowPreview(true);
    } else {
      finish = true;
    }
  }
  // A finishing press only sets the state; the editor is told to end when MouseUp sees jdsFinish.
  if (finish) {
    SetDragState(jdsFinish, 1);
    ShowMarkers(false);
    ClearPicks();
  }
  return true;
}

void TCurveJoiner::UpdateStart() {
  const TCurvePick pick = FindStartPick(curData_);
  // Dragging off the curve keeps the last valid start instead of losing it.
  if (pick.Valid) picks_ = {pick, {}};
  ShowMarkers(true);
}

void TCurveJoiner::UpdateEnd() {
  // The pointer's own Shift: the direction chosen at the press holds through
  // the drag and the release.
  picks_ = FindEndPick(picks_, Point(curData_), curData_.Shift, curData_.Scale);
  ShowMarkers(true);
  ShowPreview(true);
}

uint8_t TCurveJoiner::MouseMove(const TMouseData& mouse) {
  if (!DragStep(mouse)) return 0;
  if (dragState_ == jdsStart) UpdateStart();
  if (dragState_ == jdsEnd) UpdateEnd();
  return 0;
}

// After a start drag, the join and range tools keep their picks, so that the next press can set
// the end. A finished end drag clears them whether or not a change came out, and the next gesture
// begins with a new start.
uint8_t TCurveJoiner::MouseUp(const TMouseData& mouse) {
  const int32_t state = EndDrag(mouse);
  resultFlags_ = 0;
  const bool ctrl = (mouse.Shift & ShiftBit(ssCtrl)) != 0;
  if (state == jdsFinish) {
    ShowMarkers(false);
    ShowPreview(false);
    ClearPicks();
    resultFlags_ = kMouseUpEndEditor;
  } else if (state == jdsStart) {
    UpdateStart();
    if (ToolID == kToolBreakNode) {
      ShowMarkers(false);
      ShowPreview(false);
      if (TakeResult(BreakUndo(picks_.Start))) resultFlags_ = kMouseUpChangeWaits | kMouseUpEndEditor;
      ClearPicks();
    }
  } else if (state == jdsEnd) {
    // Picks once more at the release point. If that is too near the start, the end is empty, the
    // edit comes back empty and no flags are set.
    UpdateEnd();
    ShowMarkers(false);
    ShowPreview(false);
    TCurveChange change;
    if (ToolID == kToolReduceRange)
      change = ReduceRangeUndo(picks_.Start, picks_.End);
    else if (ToolID == kToolDeleteRange)
      change = DeleteRangeUndo(picks_.Start, picks_.End);
    else
      change = MakeJoinUndo(picks_.Start, picks_.End, curData_.Scale, ctrl);
    if (change) change.SetToolId(ToolID);
    // Deleting a range also ends the tool; joins and reductions leave it running for another
    // gesture.
    if (TakeResult(std::move(change)))
      resultFlags_ = ToolID == kToolDeleteRange ? kMouseUpChangeWaits | kMouseUpEndEditor : kMouseUpChangeWaits;
    ClearPicks();
  }
  return resultFlags_;
}

}  // namespace zn
