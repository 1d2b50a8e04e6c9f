/*
 * Stores a cap outline as points with type bytes and replays it to a path sink. ReadPath is the
 * one interpreter of the type bytes; ToPainterPath runs it into a Qt path, from which the
 * constructor takes the bounds.
 */
#include "resources/end_cap_path.h"

#include <QPainterPath>

#include "drawing/qt_path.h"

namespace zn {

TCapPath::TCapPath(std::vector<uint8_t> types, std::vector<TPoint2D> points)
    : types_(std::move(types)), points_(std::move(points)) {
  const size_t count = std::min(types_.size(), points_.size());
  types_.resize(count);
  points_.resize(count);
  // Must follow the resizing, because ReadPath indexes types_ by the number of points.
  const QRectF r = ToPainterPath().boundingRect();
  bounds_ = {static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right()),
             static_cast<float>(r.bottom())};
}

void TCapPath::ReadPath(IPathSink& sink) const {
  sink.SetFillMode(TPathFillMode::Winding);
  bool open = false;
  const size_t count = points_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t kind = types_[i] & kPathPointKindMask;
    size_t last = i;
    if (!open || kind == kPathPointStart) {
      sink.MoveTo(points_[i]);
      open = true;
    } else if (kind == kPathPointBezier && i + 2 < count && (types_[i + 1] & kPathPointKindMask) == kPathPointBezier &&
               (types_[i + 2] & kPathPointKindMask) == kPathPointBezier) {
      sink.CubicTo(points_[i], points_[i + 1], points_[i + 2]);
      last = i + 2;
    } else {
      sink.LineTo(points_[i]);
    }
    // Skips the curve's points: for kinds 0, 3, 3, 3 the curve at i = 1 ends at 3, and only that
    // last point's close flag counts.
    i = last;
    if (types_[last] & kPathPointClose) {
      sink.CloseFigure();
      open = false;
    }
  }
}

QPainterPath TCapPath::ToPainterPath() const {
  QPainterPath path;
  TQtPathSink sink(path);
  ReadPath(sink);
  return path;
}

}  // namespace zn
