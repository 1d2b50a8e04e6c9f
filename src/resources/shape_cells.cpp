/*
 * Common drawing and conversion steps for library shapes. The two Paint routines shrink the cell
 * or preview rectangle and pass it to a caller's callback, which can use FitShapeTransform to
 * place the outline inside it. MakeInsertedShapeCurve goes from the same kind of outline to a
 * curve object.
 */
#include "resources/shape_cells.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"
#include "resources/cap_samples.h"

namespace zn {
namespace {

// Points of a library outline closer than this (in its own units) merge.
constexpr float kShapeMergeTolerance = 0.0001f;

}  // namespace

QTransform FitShapeTransform(const TRect2D& bounds, const TRect& target) {
  const float tw = static_cast<float>(target.Right - target.Left);
  const float th = static_cast<float>(target.Bottom - target.Top);
  const float bw = bounds.Right - bounds.Left;
  const float bh = bounds.Bottom - bounds.Top;
  // A vertical line has zero width, so its width ratio becomes the huge substitute and the height
  // decides. Bounds 2 x 1 with Left 1 in a 48 x 48 target at (8, 8) give s = min(24, 48) = 24 and
  // dx = 8 + 0 - 24 = -16, which puts the left edge at 24 - 16 = 8.
  const float s = std::min(SafeDivide(tw, bw), SafeDivide(th, bh));
  // The bounds' own corner moves onto the centred box, so shapes that do
  // not start at the origin land in the cell too.
  const double dx = target.Left + (tw - bw * s) / 2.0 - double{bounds.Left} * s;
  const double dy = target.Top + (th - bh * s) / 2.0 - double{bounds.Top} * s;
  return QTransform(s, 0, 0, s, dx, dy);
}

TGeoCurvePtr MakeInsertedShapeCurve(const IPathSource& path) {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(kShapeMergeTolerance);
  curve->AddGPPath(&path);
  curve->EndUpdate();
  if (curve->GetContourCount() == 0) return nullptr;
  TAffineMatrix scale;
  AffineScaleOffset(scale, kInsertedShapeScale, kInsertedShapeScale, 0, 0);
  // Scaling comes after the merge because the tolerance is in the outline's own units; 0.0001
  // there is 0.01 after enlarging.
  curve->TransformPoints(scale);
  return curve;
}

TRect InsetRect(const TRect& rect, int32_t d) {
  return {rect.Left + d, rect.Top + d, rect.Right - d, rect.Bottom - d};
}

void DrawCellFocus(QPainter& canvas, const TRect& rect) {
  canvas.save();
  canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
  canvas.setBrush(Qt::NoBrush);
  // A 1-pixel pen makes drawRect cover one pixel more to the right and below, so the rectangle is
  // reduced to stay inside the cell.
  canvas.drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
  canvas.restore();
}

void PaintShapeCell(QPainter& canvas, const TRect& rect, bool selected, int32_t margin,
                    const std::function<void(QPainter&, const TRect&)>& drawShape) {
  PaintSampleCell(canvas, rect, selected,
                  [&](QPainter& painter, const TRect& cell) { drawShape(painter, InsetRect(cell, margin)); });
  if (selected) DrawCellFocus(canvas, rect);
}

void PaintShapePreview(QPainter& canvas, const TRect& rect, int32_t margin,
                       const std::function<void(QPainter&, const TRect&)>& drawShape) {
  canvas.fillRect(ToQRect(rect), Qt::white);
  drawShape(canvas, InsetRect(rect, margin));
}

}  // namespace zn
