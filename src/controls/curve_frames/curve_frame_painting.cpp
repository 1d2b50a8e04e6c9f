/*
 * Turns curves and welder segments into Qt paths in view coordinates and strokes or fills them
 * with the caller's painter. The matrix is applied to the points while a path is built, not to the
 * painter, so zooming through it does not scale pens. Null geometry and null lists draw nothing.
 */
#include "controls/curve_frames/curve_frame_painting.h"

#include <QPainterPath>

#include "drawing/qt_bridge.h"
#include "drawing/qt_path.h"
#include "geometry/matrix_obj.h"
#include "images/edit/convert_to_bitmap.h"

namespace zn {

namespace {

constexpr float kFlatness = 0.25f;

QColor ToQColor(TColor32 c) { return QColor::fromRgba(c); }

QPainterPath CompoundPath(const TCompoundGeo& geo, const TAffineMatrix& view) {
  const TRef<IMatrix> map = AffineToIMatrix(view);
  QPainterPath path;
  for (int32_t i = 0; i < geo.GetCount(); ++i) path.addPath(GeoCurveToPath(*geo.GetCurve(i), map.get(), kFlatness));
  return path;
}

QPointF Mapped(const TAffineMatrix& m, const TPoint2D& p) {
  const TPoint2D q = AffineTransformPt(m, p);
  return {q.X, q.Y};
}

// The segment appended to Path, starting a new figure unless it continues
// the last one.
void AddSegment(QPainterPath& path, const weld::TQSegment& seg, const TAffineMatrix& m) {
  const QPointF start = Mapped(m, seg.StartPt), end = Mapped(m, seg.EndPt);
  // An empty path reports (0, 0) as its position, so the count is checked too; otherwise a segment
  // starting there would be taken for a continuation.
  if (path.elementCount() == 0 || path.currentPosition() != start) path.moveTo(start);
  if (seg.IsLine) {
    path.lineTo(end);
    return;
  }
  const QPointF ctrl = Mapped(m, seg.CtrlPt);
  // Each cubic control point lies two thirds of the way from its end to the quadratic one: start
  // (0, 0), control (3, 3) and end (6, 0) give (2, 2) and (4, 2).
  path.cubicTo(start + (ctrl - start) * 2.0 / 3.0, end + (ctrl - end) * 2.0 / 3.0, end);
}

}  // namespace

QPen FramePen(TColor32 color, float width, bool dashed) {
  QPen pen(ToQColor(color));
  pen.setWidthF(width);
  pen.setCosmetic(true);
  if (dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

void StrokeCurve(QPainter& painter, const TGeoCurve& curve, const TAffineMatrix& view, const QPen& pen) {
  const TRef<IMatrix> map = AffineToIMatrix(view);
  painter.strokePath(GeoCurveToPath(curve, map.get(), kFlatness), pen);
}

void StrokeCompound(QPainter& painter, const TCompoundGeo* geo, const TAffineMatrix& view, const QPen& pen) {
  if (geo) painter.strokePath(CompoundPath(*geo, view), pen);
}

void FillCompound(QPainter& painter, const TCompoundGeo* geo, const TAffineMatrix& view, TColor32 fill) {
  if (!geo) return;
  QPainterPath path = CompoundPath(*geo, view);
  // All curves share one path, so with this rule a contour inside another cuts a hole whatever its
  // direction.
  path.setFillRule(Qt::OddEvenFill);
  painter.fillPath(path, ToQColor(fill));
}

void StrokeCurveList(QPainter& painter, const weld::TCurveList* list, const TAffineMatrix& workToView, const QPen& pen,
                     bool segments) {
  if (!list) return;
  if (segments) {
    for (const auto& seg : list->Segments) {
      // A new path for each segment keeps neighbours from being joined, and a dash pattern starts
      // afresh on each.
      QPainterPath path;
      AddSegment(path, *seg, workToView);
      painter.strokePath(path, pen);
    }
    return;
  }
  for (const auto& contour : list->Contours) {
    QPainterPath path;
    for (const weld::TQSegment* seg : contour->Segments) AddSegment(path, *seg, workToView);
    painter.strokePath(path, pen);
  }
}

void DrawItems(TBitmap32& bitmap, const TInterfaceList& items, const TAffineMatrix& view) {
  DrawObjectsToBitmap(FilterDrawables(items), bitmap, view);
}

void DrawViewCaption(QPainter& painter, const std::string& text) {
  painter.setPen(Qt::black);
  painter.drawText(QRectF(10, 10, 1000, 100), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
}

}  // namespace zn
