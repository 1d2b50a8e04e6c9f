/*
 * Builds the two overlay layers that the smooth-line editor hands to its view. Each function opens
 * a vector layer over a rectangle, paints between BeginPaintEx and EndPaintEx, and passes
 * ownership of the finished layer to the caller. Only positions go through a matrix; radii and pen
 * widths are constants or arguments that do not scale with it.
 */
#include "editing/smooth/smooth_line_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "app/api/edit_ids.h"
#include "drawing/overlay/canvas_ex.h"

namespace zn {
namespace {

constexpr int32_t kNodeRadius = 2;
constexpr int32_t kCurrentCross = 8;

TPoint2D Map(const IMatrix* matrix, const TPoint2D& p) { return matrix ? matrix->TransformPt(p) : p; }

}  // namespace

std::unique_ptr<TLayerObject> MakeSmoothLineLayer(const TBSSegment& segment, const TBSNode* current,
                                                  const IMatrix* matrix, const TRect& client) {
  auto layer = std::make_unique<TVectorLayer>(kLayerSmoothLine, kLayerComposed);
  TCanvasEx& canvas = layer->BeginPaintEx(client);
  QPainterPath path;
  for (const TBSNode* node = segment.Head; node; node = node->Next) {
    // A node without a Bezier has no span to draw; it still gets its circle below.
    if (!node->Bezier) continue;
    const TCubicBezier& b = *node->Bezier;
    const TPoint2D p0 = Map(matrix, b.P0), p1 = Map(matrix, b.P1), p2 = Map(matrix, b.P2), p3 = Map(matrix, b.P3);
    // Each span opens its own subpath, so a skipped node leaves a gap and not a joining line.
    path.moveTo(p0.X, p0.Y);
    path.cubicTo(p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
  }
  QPainter& painter = canvas.Canvas().Painter();
  // The antialiasing hint is meant for the two strokes only; restoring the painter keeps it from
  // the circles and the cross.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.strokePath(path, QPen(QColor::fromRgba(0x80FFFFFFu), 4));
  painter.strokePath(path, QPen(QColor(0, 128, 255), 1));
  painter.restore();
  canvas.SetPenMode(pmCopy, false, clBlack);
  for (const TBSNode* node = segment.Head; node; node = node->Next) canvas.DrawCircleF(Map(matrix, node->Pt), kNodeRadius);
  if (current) {
    canvas.SetPenMode(pmNotXor, false, clBlack);
    canvas.DrawCrossF(Map(matrix, current->Pt), kCurrentCross);
  }
  layer->EndPaintEx();
  return layer;
}

std::unique_ptr<TVectorLayer> MakeNodeHighlight(const TPoint2D& centre, int32_t radius) {
  // Adding 0.5 before the cast rounds a coordinate of 0 or more to the nearest pixel: 10.6 becomes
  // 11.
  const TPoint c{static_cast<int32_t>(centre.X + 0.5f), static_cast<int32_t>(centre.Y + 0.5f)};
  auto layer = std::make_unique<TVectorLayer>(kLayerFocusHighlight, kLayerOnScreen);
  // With a centre of 20 and a radius of 5 the layer runs from 14 to 27, which leaves room around
  // the circle's 15 to 25.
  TCanvasEx& canvas = layer->BeginPaintEx({c.X - radius - 1, c.Y - radius - 1, c.X + radius + 2, c.Y + radius + 2});
  canvas.SetPenMode(pmNot, false, clBlue);
  canvas.DrawCircle(c.X, c.Y, radius);
  layer->EndPaintEx();
  return layer;
}

}  // namespace zn
