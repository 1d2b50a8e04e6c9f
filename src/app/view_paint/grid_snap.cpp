/*
 * Rounds a rectangle's edges or a point to the nearest grid multiple and writes the pull into the
 * caller's snap record. A rectangle's step is first widened to suit the zoom; a point uses the
 * spacing as given. Both routes end in one axis routine that works through references, so X and Y
 * follow the same rules.
 */
#include "app/view_paint/grid_snap.h"

#include <cmath>

namespace zn {
namespace {

struct TAxisSnap {
  TSnapEdge& Edge;
  TSnapEdge& TargetEdge;
  float& Snap;
  float& Offset;
  float& Dist;
  std::string& Hint;
};

TAxisSnap XAxis(TSnapData& d) { return {d.XEdge, d.XTargetEdge, d.SnapX, d.OffsetX, d.DistX, d.XHint}; }
TAxisSnap YAxis(TSnapData& d) { return {d.YEdge, d.YTargetEdge, d.SnapY, d.OffsetY, d.DistY, d.YHint}; }

// Pulls Value onto the nearest multiple of Step when the axis is free and
// the line lies within reach. A moving edge of seNone leaves Edge as it is
// (a point has no moving edge).
void SnapAxis(TAxisSnap axis, float value, float step, float scale, TSnapEdge movingEdge, TSnapEdge targetEdge) {
  if (axis.Dist < kSnapFreeDistance) return;
  // With step 10 a value of 27 gives 2.7, rounded to 3, so the line is 30. The step must be above
  // zero, which both callers check first.
  const float line = step * std::nearbyint(value / step);
  float offset = 0, strength = 0;
  if (!SnapStrength(scale, line, value, offset, strength)) return;
  if (movingEdge != seNone) axis.Edge = movingEdge;
  axis.TargetEdge = targetEdge;
  axis.Snap = line;
  // Snap holds the full grid line, while the offset is scaled, so a weak pull covers only part of
  // the way.
  axis.Offset = offset * strength;
  axis.Dist = kSnapNoCandidate;
  axis.Hint = strength < 1.0f ? std::string() : std::string(kGridSnapHint);
}

// Step doubled until it measures at least kGridSnapMinPixels on screen.
float WidenedStep(float step, float pixels) {
  // A step of 10 that measures 6 pixels grows to 12, then 24 pixels, and returns 40. Zero pixels
  // (no matrix) must skip the loop, since doubling zero would never end it.
  while (pixels > 0 && pixels < kGridSnapMinPixels) {
    pixels *= 2;
    step *= 2;
  }
  return step;
}

float MeasuredPixels(const IMatrix* m, float dx, float dy) {
  if (!m) return 0;
  // Subtracting the mapped origin cancels the view's translation.
  const TPoint2D a = m->TransformXY(0, 0), b = m->TransformXY(dx, dy);
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

}  // namespace

void SnapRectToGrid(const TGridSnapSettings& grid, const TSnapRequest& request, TSnapData& snap) {
  if (!grid.SnapToGrid) return;
  const float stepX = WidenedStep(grid.Spacing.X, MeasuredPixels(grid.ViewMatrix, grid.Spacing.X, 0));
  const float stepY = WidenedStep(grid.Spacing.Y, MeasuredPixels(grid.ViewMatrix, 0, grid.Spacing.Y));
  const TRect2D& r = request.Rect;
  const TSnapEdges edges = request.Edges;
  if (stepX > 0) {
    if (edges.Contains(seRight)) SnapAxis(XAxis(snap), r.Right, stepX, request.Scale, seRight, seRight);
    if (edges.Contains(seLeft)) SnapAxis(XAxis(snap), r.Left, stepX, request.Scale, seLeft, seLeft);
  }
  if (stepY > 0) {
    if (edges.Contains(seBottom)) SnapAxis(YAxis(snap), r.Bottom, stepY, request.Scale, seBottom, seBottom);
    if (edges.Contains(seTop)) SnapAxis(YAxis(snap), r.Top, stepY, request.Scale, seTop, seTop);
  }
}

void SnapPointToGrid(const TGridSnapSettings& grid, const TPoint2D& p, float scale, TSnapData& snap) {
  if (!grid.SnapToGrid) return;
  if (grid.Spacing.X > 0) SnapAxis(XAxis(snap), p.X, grid.Spacing.X, scale, seNone, seLeft);
  if (grid.Spacing.Y > 0) SnapAxis(YAxis(snap), p.Y, grid.Spacing.Y, scale, seNone, seTop);
}

}  // namespace zn
