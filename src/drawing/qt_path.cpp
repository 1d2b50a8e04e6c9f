/*
 * Translates path calls into a QPainterPath and back. The sink forwards each call to the path it
 * refers to, and the source walks a path's elements and replays them on another sink. The free
 * functions let a curve write into a local path through the sink, then return or stroke it.
 */
#include "drawing/qt_path.h"

namespace zn {
namespace {

TPoint2D Pt(const QPointF& p) { return {static_cast<float>(p.x()), static_cast<float>(p.y())}; }

}  // namespace

void TQtPathSink::SetFillMode(TPathFillMode mode) {
  path_.setFillRule(mode == TPathFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void TQtPathSink::MoveTo(const TPoint2D& p) { path_.moveTo(p.X, p.Y); }

void TQtPathSink::LineTo(const TPoint2D& p) { path_.lineTo(p.X, p.Y); }

void TQtPathSink::CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) {
  path_.cubicTo(c1.X, c1.Y, c2.X, c2.Y, p.X, p.Y);
}

void TQtPathSink::CloseFigure() { path_.closeSubpath(); }

TRect2D TQtPathSource::GetPathBounds() const {
  const QRectF r = path_.boundingRect();
  return {static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right()),
          static_cast<float>(r.bottom())};
}

void TQtPathSource::ReadPath(IPathSink& sink) const {
  const int count = path_.elementCount();
  QPointF figureStart, current;
  bool inFigure = false;
  // Runs before each new figure and once after the last. inFigure keeps a lone MoveTo from being
  // closed, since its start and current point are equal.
  auto endFigure = [&] {
    if (inFigure && current == figureStart) sink.CloseFigure();
    inFigure = false;
  };
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element e = path_.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        endFigure();
        figureStart = current = e;
        sink.MoveTo(Pt(e));
        break;
      case QPainterPath::LineToElement:
        current = e;
        sink.LineTo(Pt(e));
        inFigure = true;
        break;
      case QPainterPath::CurveToElement:
        // A cubic fills three elements: first control point, second control point, end point. One
        // starting at element 4 reads 4 to 6, and the loop goes on at 7; a path cut short inside a
        // cubic ends the reading.
        if (i + 2 >= count) return;
        current = path_.elementAt(i + 2);
        sink.CubicTo(Pt(e), Pt(path_.elementAt(i + 1)), Pt(current));
        inFigure = true;
        i += 2;
        break;
      case QPainterPath::CurveToDataElement:
        break;
    }
  }
  endFigure();
}

QPainterPath GeoCurveToPath(const TGeoCurve& curve, const IMatrix* map, float flatness) {
  QPainterPath path;
  TQtPathSink sink(path);
  curve.MakePath(sink, map, flatness);
  return path;
}

void DrawGeoCurve(QPainter& painter, const TGeoCurve& curve, const TRect2D& clip, const IMatrix* map) {
  QPainterPath path;
  TQtPathSink sink(path);
  curve.Draw(sink, clip, map);
  painter.strokePath(path, painter.pen());
}

}  // namespace zn
