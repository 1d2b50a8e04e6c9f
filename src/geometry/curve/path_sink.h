#pragma once
// The two ends of vector path exchange: curves write their outlines into a
// path sink (a graphics path, a canvas) and read figures from a path source.
// The drawing layer implements both on its graphics library; geometry itself
// stays free of it.
#include "geometry/vector2d.h"

namespace zn {

enum class TPathFillMode { Alternate, Winding };

class IPathSink {
 public:
  virtual void SetFillMode(TPathFillMode mode) = 0;
  // Starts a new figure at P.
  virtual void MoveTo(const TPoint2D& p) = 0;
  virtual void LineTo(const TPoint2D& p) = 0;
  // Cubic Bezier from the current point through the controls C1, C2 to P.
  virtual void CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) = 0;
  // Closes the current figure with a line back to its start.
  virtual void CloseFigure() = 0;

 protected:
  ~IPathSink() = default;
};

class IPathSource {
 public:
  // Tight bounds of the path.
  virtual TRect2D GetPathBounds() const = 0;
  // Plays the figures into Sink in order: MoveTo opens each figure, and a
  // closed figure ends with CloseFigure.
  virtual void ReadPath(IPathSink& sink) const = 0;

 protected:
  ~IPathSource() = default;
};

}  // namespace zn
