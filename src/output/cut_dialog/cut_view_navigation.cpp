/*
 * Changes ViewMatrix for zooming and scrolling and derives the scroll bars from it. Both bars rest
 * on the same per-axis description, which AxisViews reads from the inverted matrix and the view
 * bounds; ComputeScrollBars turns it into ranges and ScrollTo solves it backwards. After each
 * change to the matrix UpdateMatrices must run before the redraw.
 */
#include "output/cut_dialog/cut_view_navigation.h"

#include <cmath>

#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cutting/bounding_box.h"

namespace zn {

namespace {

struct TAxisView {
  float B0 = 0, B1 = 0;  // ends of the view bounds
  float G = 0;           // visible span
  float E = 0;           // the visible edge the bar measures from
};

// The range is the bounds plus half a visible span at either end, so each end can be scrolled to
// the middle of the view. With bounds 0 to 100 and a span of 40, Total is 140; an edge at -20
// gives Position 120, and an edge at 80 gives 40. Position therefore falls as the edge moves up
// the axis.
TCutScrollRange RangeOf(const TAxisView& a) {
  TCutScrollRange r;
  r.Total = static_cast<int32_t>(std::lround((a.B1 + a.G / 2) - (a.B0 - a.G / 2)));
  r.Page = static_cast<int32_t>(std::lround(a.G));
  r.Position = (a.B1 + a.G / 2) - a.E;
  return r;
}

// The axes as the bars show them: [0] horizontal bar, [1] vertical bar.
void AxisViews(const TCutGroupViewer& viewer, TAxisView axes[2]) {
  const TAffineMatrix inverse = AffineInvert(viewer.ViewMatrix);
  const TPoint2D p0 = AffineTransformPt(inverse, {0, 0});
  const TPoint2D p1 = AffineTransformPt(
      inverse, {static_cast<float>(viewer.ViewWidth), static_cast<float>(viewer.ViewHeight)});
  const TRect2D b = viewer.GetViewBounds();
  const TAxisView x{b.Left, b.Right, std::fabs(p1.X - p0.X), p0.X};
  TAxisView y{b.Top, b.Bottom, std::fabs(p1.Y - p0.Y), p0.Y};
  if (viewer.SideView) {
    // In side view the world's y axis lies along the horizontal bar, and its edge is taken at the
    // opposite corner of the view.
    y.E = p1.Y;
    axes[0] = y;
    axes[1] = x;
  } else {
    axes[0] = x;
    axes[1] = y;
  }
}

}  // namespace

TRect2D VisibleWorldRect(const TCutDialogModel& model) {
  const TCutGroupViewer* viewer = model.Viewer();
  if (!viewer) return {};
  return MapRectBounds(AffineInvert(viewer->ViewMatrix),
                       {0, 0, static_cast<float>(viewer->ViewWidth), static_cast<float>(viewer->ViewHeight)});
}

void ZoomStep(TCutDialogModel& model, float factor) {
  TCutGroupViewer* viewer = model.Viewer();
  if (!viewer || !model.Manager()) return;
  const TRect2D visible = VisibleWorldRect(model);
  const TPoint2D c = Rect2DCenter(visible);
  const float hw = RectWidth(visible) / 2 * factor;
  const float hh = RectHeight(visible) / 2 * factor;
  const float w = static_cast<float>(viewer->ViewWidth);
  const float h = static_cast<float>(viewer->ViewHeight);
  // Before its quarter turn a side view stands on the box turned about the
  // centre.
  const TRect2D box = viewer->SideView ? TRect2D{(w - h) / 2, (h - w) / 2, (w + h) / 2, (h + w) / 2}
                                       : TRect2D{0, 0, w, h};
  // In an 800 by 600 side view the box runs from (100, -100) to (700, 700): 600 wide, 800 high,
  // about the same centre. ApplyViewRotation must follow to turn it.
  AffineRectToRect({c.X - hw, c.Y - hh, c.X + hw, c.Y + hh}, box, viewer->ViewMatrix);
  viewer->ApplyViewRotation();
  viewer->UpdateMatrices();
  model.Redraw();
}

void ZoomToSelection(TCutDialogModel& model) {
  TCutGroupViewer* viewer = model.Viewer();
  if (!viewer || !model.Manager()) return;
  TRect2D r{};
  if (viewer->ArrangeMode) {
    if (!model.HasSelection()) return;
    r = RectNormalize(MapRectBounds(viewer->JobMatrix, model.SelectionBounds));
  } else {
    r = viewer->ClipRect;
    if (!RectIsValid(r)) return;
  }
  viewer->ZoomToRect(r, false);
  model.Redraw();
}

TCutScrollBars ComputeScrollBars(const TCutDialogModel& model) {
  const TCutGroupViewer* viewer = model.Viewer();
  if (!viewer || !viewer->LayoutValid) return {};
  TAxisView axes[2];
  AxisViews(*viewer, axes);
  return {RangeOf(axes[0]), RangeOf(axes[1])};
}

void ScrollTo(TCutDialogModel& model, float horzPosition, float vertPosition) {
  TCutGroupViewer* viewer = model.Viewer();
  if (!viewer || !viewer->LayoutValid) return;
  TAxisView axes[2];
  AxisViews(*viewer, axes);
  // Undoes the position formula of RangeOf: with B1 100, G 40 and the edge at 0, a position of 110
  // asks for an edge at 10 and gives a shift of -10.
  const float shift[2] = {axes[0].E - ((axes[0].B1 + axes[0].G / 2) - horzPosition),
                          axes[1].E - ((axes[1].B1 + axes[1].G / 2) - vertPosition)};
  // The world moves so that the new edge shows where the old one did.
  TAffineMatrix move;
  move.DX = viewer->SideView ? shift[1] : shift[0];
  move.DY = viewer->SideView ? shift[0] : shift[1];
  viewer->ViewMatrix = AffineConcat(move, viewer->ViewMatrix);
  viewer->UpdateMatrices();
  model.Redraw();
}

void BindZoomCommands(TCutDialogModel& model) {
  TCutCommandTable& commands = model.Commands;
  // The handlers hold the model by reference, so it must outlive their use.
  commands.Bind(TCutCommand::ZoomIn, [&model] { ZoomStep(model, 1 / kCutZoomStep); });
  commands.Bind(TCutCommand::ZoomOut, [&model] { ZoomStep(model, kCutZoomStep); });
  commands.Bind(TCutCommand::ZoomToSelected, [&model] { ZoomToSelection(model); });
  commands.Bind(TCutCommand::ZoomToAll, [&model] { model.ZoomToAll(true); });
}

}  // namespace zn
