#pragma once
// TEmfPath: a vector path built the way a metafile's drawing calls build
// one. Lines, Beziers and arcs continue the current figure (its last point
// is joined to the first new point), polygons, rectangles and ellipses are
// closed figures of their own, and StartFigure ends the current figure
// open. It counts its points, since several records only act on a path
// with more than one or two of them.
#include <cstdint>
#include <memory>
#include <vector>

#include "import/model/vector_path.h"

namespace zn {

class TEmfPath {
 public:
  void AddLines(const std::vector<TPoint2D>& points);
  // Points[0] is the start, then three points per Bezier; a trailing
  // incomplete Bezier is dropped.
  void AddBeziers(const std::vector<TPoint2D>& points);
  void AddPolygon(const std::vector<TPoint2D>& points);
  void AddRectangle(float x, float y, float width, float height);
  // Part of the ellipse around Centre, continuing the current figure
  // (angles as TVectorPath::AddArc).
  void AddArc(const TPoint2D& centre, float rx, float ry, double start, double sweep);
  // Adds Figure (a path of its own) as closed figures.
  void AddClosed(const TVectorPath& figure);
  void StartFigure() { figureOpen_ = false; }
  void CloseFigure();

  int32_t PointCount() const { return points_; }
  const TVectorPath& Path() const { return path_; }
  // A copy of the path, with every figure closed when CloseAll is set.
  std::unique_ptr<TVectorPath> Copy(bool closeAll) const;

 private:
  // Joins P to the open figure or starts a new one there.
  void Continue(const TPoint2D& p);

  TVectorPath path_;
  bool figureOpen_ = false;
  int32_t points_ = 0;
};

}  // namespace zn
