#pragma once
// Geometric curves on Qt's painter paths: a path sink that builds a
// QPainterPath, a path source that reads one, and drawing a curve with a
// QPainter the way a canvas strokes it.
#include <QPainter>
#include <QPainterPath>

#include "geometry/curve/geo_curve.h"
#include "geometry/curve/path_sink.h"

namespace zn {

class TQtPathSink final : public IPathSink {
 public:
  explicit TQtPathSink(QPainterPath& path) : path_(path) {}

  void SetFillMode(TPathFillMode mode) override;
  void MoveTo(const TPoint2D& p) override;
  void LineTo(const TPoint2D& p) override;
  void CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) override;
  void CloseFigure() override;

 private:
  QPainterPath& path_;
};

// Qt keeps no close marks: a figure that ends where it started reads as
// closed.
class TQtPathSource final : public IPathSource {
 public:
  explicit TQtPathSource(const QPainterPath& path) : path_(path) {}

  TRect2D GetPathBounds() const override;
  void ReadPath(IPathSink& sink) const override;

 private:
  const QPainterPath& path_;
};

// The curve's contours as a path in Map's coordinates (world when null);
// Flatness is the squared distance a cubic may keep from its conic.
QPainterPath GeoCurveToPath(const TGeoCurve& curve, const IMatrix* map, float flatness);
// Strokes the curve with the painter's pen in device pixels, as a canvas
// draws it: Clip in world units, Map from world to device.
void DrawGeoCurve(QPainter& painter, const TGeoCurve& curve, const TRect2D& clip, const IMatrix* map);

}  // namespace zn
