/*
 * Turns mouse events into edits of the cut job. A press stores the event and either picks a drag
 * mode or acts at once, as for an align mark, a quarter turn or a weed line. Moves update the
 * feedback rectangles, and the release carries out the drag through the model. The handlers share
 * down_, dragMode_ and dragStarted_, so a release builds on the press before it. Pixel distances
 * are turned into world units with the event's Scale, which keeps them the same on the screen
 * whatever the zoom.
 */
#include "output/cut_dialog/cut_view_mouse.h"

#include <cmath>

#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cut_dialog/cut_view_navigation.h"
#include "output/cutting/bounding_box.h"

namespace zn {

namespace {

// A drag starts beyond this many pixels (tile mode: kTileDragThreshold).
constexpr float kArrangeDragThreshold = 5;
constexpr float kTileDragThreshold = 2;
constexpr float kSnapPixels = 5;
constexpr float kMarqueeGrowth = 3;

TAffineMatrix Translation(TPoint2D d) {
  TAffineMatrix m;
  m.DX = d.X;
  m.DY = d.Y;
  return m;
}

TRect2D Spanned(TPoint2D a, TPoint2D b) { return RectNormalize({a.X, a.Y, b.X, b.Y}); }

}  // namespace

// The root of the determinant's size is the length scale: a matrix that doubles both axes has
// determinant 4 and gives 2. Rotation does not change it, and fabs lets mirrored matrices through,
// whose determinant is negative.
float PixelsPerUnit(const TAffineMatrix& m) { return std::sqrt(std::fabs(m.M11 * m.M22 - m.M12 * m.M21)); }

// At 2 pixels per unit a left edge at 2 is 4 pixels off and yields -2; at 2.5 it is exactly 5
// pixels off and stays. Each axis snaps on its own.
TPoint2D SnapToMediaEdges(const TRect2D& r, float pixelsPerUnit) {
  TPoint2D offset{0, 0};
  if (std::fabs(r.Left) * pixelsPerUnit < kSnapPixels) offset.X = -r.Left;
  if (std::fabs(r.Top) * pixelsPerUnit < kSnapPixels) offset.Y = -r.Top;
  return offset;
}

TCutMouseEvent TCutViewMouse::EventAt(int32_t kind, TPoint2D screen, uint32_t shift) const {
  TCutMouseEvent e;
  e.Kind = kind;
  e.Shift = shift;
  e.Screen = screen;
  const TCutGroupViewer* viewer = model_.Viewer();
  if (!viewer) return e;
  const TAffineMatrix& toScreen = viewer->ArrangeMode ? viewer->ScreenMatrix : viewer->ViewMatrix;
  const float ppu = PixelsPerUnit(toScreen);
  // A matrix without area has no usable scale, so 1 avoids a division by zero.
  e.Scale = ppu > 0 ? 1 / ppu : 1;
  e.World = AffineTransformPt(AffineInvert(toScreen), screen);
  return e;
}

void TCutViewMouse::ClearFeedback() {
  marquee_ = {};
  focus_ = {};
}

void TCutViewMouse::Press(const TCutMouseEvent& e) {
  if (!model_.Manager()) return;
  down_ = last_ = e;
  dragStarted_ = false;
  dragMode_ = cdNone;
  ClearFeedback();
  if (model_.ArrangeMode())
    ArrangePress(e);
  else
    TilePress(e);
}

void TCutViewMouse::ArrangePress(const TCutMouseEvent& e) {
  switch (model_.ToolMode) {
    case ctZoom: dragMode_ = cdZoomMarquee; return;
    case ctPan: dragMode_ = cdPan; return;
    case ctAlignMark:
      if (model_.PointTools) model_.PointTools->PlaceAlignMark(e.World);
      return;
    default: break;
  }
  if (model_.HasSelection()) {
    // The left band is tested first, so a press in the corner where both bands meet starts a
    // vertical split.
    if (e.Screen.X < kCutRulerBand) dragMode_ = cdVertSplit;
    else if (e.Screen.Y < kCutRulerBand) dragMode_ = cdHorzSplit;
    if (dragMode_ != cdNone) return;
    if (e.Has(csRight)) {
      model_.Commands.Run(TCutCommand::Rotate90);
      return;
    }
  }
  const int32_t hit = model_.HitTestCurve(e.World, e.Scale);
  const TCutSelectMode mode = e.Has(csCtrl) ? csAdd : e.Has(csShift) ? csToggle : csSet;
  TCompoundGeo* job = model_.JobGeometry();
  // A plain press on a curve that is already selected leaves the selection alone, so that several
  // selected curves can be dragged together.
  const bool keep = mode == csSet && hit >= 0 && TCutDialogModel::IsCurveSelected(job->GetCurve(hit));
  if (!keep && model_.SelectCurves(hit, mode, true)) model_.Redraw();
  TRect2D bounds = model_.SelectionBounds;
  if (!IsValidCutBox(bounds)) {
    dragMode_ = cdMarquee;
    return;
  }
  if (e.Has(csDouble) && model_.PointTools && model_.PointTools->ToggleWeedLineAt(e.World, e.Scale)) return;
  dragMode_ = cdMove;
}

void TCutViewMouse::TilePress(const TCutMouseEvent& e) {
  if (model_.ToolMode == ctPan) {
    dragMode_ = cdPan;
    return;
  }
  if (model_.ToolMode == ctZoom) {
    dragMode_ = cdZoomMarquee;
    return;
  }
  TGeoCutTile* tile = model_.CurrentTile();
  if (!tile) return;
  if (e.Has(csRight)) {
    model_.BeginChange();
    tile->Rotation = (tile->Rotation + 1) % 4;
    tile->Relayout(false);
    model_.EndChange(true);
    return;
  }
  if (PtInRect2D(e.World, tile->TileRect, 0)) dragMode_ = cdMove;
}

bool TCutViewMouse::Move(const TCutMouseEvent& e) {
  if (!model_.Manager() || dragMode_ <= cdNone || !e.Has(csLeft)) return false;
  if (!dragStarted_) {
    // The threshold becomes world units: 5 pixels at a Scale of 0.5 are 2.5 units. Once crossed it
    // is not tested again until the next press, so dragging back to the start still counts as a
    // drag.
    const float threshold = (model_.ArrangeMode() ? kArrangeDragThreshold : kTileDragThreshold) * e.Scale;
    const TPoint2D d = PtSub(e.World, down_.World);
    if (d.X * d.X + d.Y * d.Y <= threshold * threshold) return false;
    dragStarted_ = true;
  }
  UpdateFeedback(e);
  last_ = e;
  return true;
}

void TCutViewMouse::UpdateFeedback(const TCutMouseEvent& e) {
  ClearFeedback();
  const TCutGroupViewer* viewer = model_.Viewer();
  const TPoint2D delta = PtSub(e.World, down_.World);
  switch (dragMode_) {
    case cdMarquee:
    case cdZoomMarquee: marquee_ = Spanned(down_.World, e.World); break;
    case cdMove:
      if (model_.ArrangeMode()) {
        const TAffineMatrix map = SnappedSelectionMove(delta);
        focus_ = MapRectBounds(AffineConcat(map, viewer->ScreenMatrix), model_.SelectionBounds);
      } else if (const TGeoCutTile* tile = model_.CurrentTile()) {
        const TPoint2D d = PtAdd(delta, SnappedTileMove(delta));
        focus_ = MapRectBounds(viewer->ViewMatrix, RectOffset(tile->TileRect, d.X, d.Y));
      }
      focus_ = RectInflate(focus_, 1);
      break;
    default: break;
  }
}

// The snap is measured in job space but the result applies in page-job space, so the map goes
// through JobMatrix, adds the snap and returns through the inverse. Feedback and release both use
// it, which makes the selection land where the focus rectangle showed it.
TAffineMatrix TCutViewMouse::SnappedSelectionMove(TPoint2D delta) const {
  const TCutGroupViewer& viewer = *model_.Viewer();
  const TAffineMatrix& job = viewer.JobMatrix;
  const TRect2D moved = RectOffset(model_.SelectionBounds, delta.X, delta.Y);
  const TPoint2D snap = SnapToMediaEdges(MapRectBounds(job, moved), PixelsPerUnit(viewer.ViewMatrix));
  // Move in page-job space, then correct in job space.
  return AffineConcat(AffineConcat(AffineConcat(Translation(delta), job), Translation(snap)), AffineInvert(job));
}

// Returns the correction alone; the callers add delta themselves.
TPoint2D TCutViewMouse::SnappedTileMove(TPoint2D delta) const {
  const TGeoCutTile* tile = model_.CurrentTile();
  if (!tile) return {0, 0};
  return SnapToMediaEdges(RectOffset(tile->TileRect, delta.X, delta.Y), PixelsPerUnit(model_.Viewer()->ViewMatrix));
}

void TCutViewMouse::Release(const TCutMouseEvent& e) {
  if (!model_.Manager()) return;
  // The mode is taken and reset first, so anything drawn because of the handlers no longer sees a
  // drag mode. dragStarted_ keeps its value, because the handlers still need to know whether the
  // threshold was crossed.
  const int32_t mode = dragMode_;
  dragMode_ = cdNone;
  ClearFeedback();
  switch (mode) {
    case cdMove: ReleaseMove(e); break;
    case cdMarquee: ReleaseMarquee(e); break;
    case cdZoomMarquee: ReleaseZoom(e); break;
    case cdPan: ReleasePan(e); break;
    case cdHorzSplit: ReleaseSplit(e, false); break;
    case cdVertSplit: ReleaseSplit(e, true); break;
    default: break;
  }
  model_.UpdateControls();
}

void TCutViewMouse::ReleaseMove(const TCutMouseEvent& e) {
  if (!dragStarted_) return;
  const TPoint2D delta = PtSub(e.World, down_.World);
  if (model_.ArrangeMode()) {
    if (model_.HasSelection()) model_.TransformSelection(SnappedSelectionMove(delta));
    return;
  }
  if (model_.Host) model_.Host->RepaintView();
  TGeoCutTile* tile = model_.CurrentTile();
  if (!tile) return;
  const TPoint2D d = PtAdd(delta, SnappedTileMove(delta));
  model_.BeginChange();
  tile->PositionX += d.X;
  tile->PositionY += d.Y;
  tile->Relayout(false);
  model_.EndChange(false);
}

void TCutViewMouse::ReleaseMarquee(const TCutMouseEvent& e) {
  // A click that never became a drag has already selected on the press.
  if (!dragStarted_) return;
  const TRect2D r = RectInflate(Spanned(down_.World, e.World), kMarqueeGrowth * e.Scale);
  const TCutSelectMode mode = e.Has(csCtrl) ? csAdd : e.Has(csShift) ? csToggle : csSet;
  // When SelectInRect reports nothing to redraw, the view still needs a repaint to take the
  // marquee away.
  if (model_.SelectInRect(r, mode))
    model_.Redraw();
  else if (model_.Host)
    model_.Host->RepaintView();
}

void TCutViewMouse::ReleaseZoom(const TCutMouseEvent& e) {
  model_.ToolMode = ctPicker;
  TCutGroupViewer& viewer = *model_.Viewer();
  TRect2D r = Spanned(down_.World, e.World);
  // In arrange mode the events carry page-job coordinates, while ZoomToRect is given job space
  // here; tile mode events need no mapping.
  if (viewer.ArrangeMode) r = MapRectBounds(viewer.JobMatrix, r);
  if (dragStarted_) viewer.ZoomToRect(r, false);
  model_.Redraw();
}

void TCutViewMouse::ReleasePan(const TCutMouseEvent& e) {
  TCutGroupViewer& viewer = *model_.Viewer();
  // The matrix translation is in pixels, so the picture shifts by exactly as much as the pointer
  // did, at any zoom.
  viewer.ViewMatrix.DX += e.Screen.X - down_.Screen.X;
  viewer.ViewMatrix.DY += e.Screen.Y - down_.Screen.Y;
  viewer.UpdateMatrices();
  model_.Redraw();
}

void TCutViewMouse::ReleaseSplit(const TCutMouseEvent& e, bool fromLeftRuler) {
  if (!model_.HasSelection()) return;
  const TCutGroupViewer& viewer = *model_.Viewer();
  const float along = fromLeftRuler ? e.Screen.X : e.Screen.Y;
  const float extent = static_cast<float>(fromLeftRuler ? viewer.ViewWidth : viewer.ViewHeight);
  // Releasing outside the view along the drag direction drops the split.
  if (along < 0 || along > extent) return;
  const TPoint2D p = AffineTransformPt(viewer.JobMatrix, e.World);
  // In side view the screen's axes show the other job axes.
  const bool vertical = fromLeftRuler != (viewer.SideView != 0);
  if (model_.Host) model_.Host->RepaintView();
  if (model_.PointTools) model_.PointTools->SplitSelection(vertical, vertical ? p.X : p.Y);
}

}  // namespace zn
