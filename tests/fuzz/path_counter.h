#pragma once
// A path sink of the fuzz targets that only counts what it is given.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/curve/path_sink.h"

namespace zn::fuzz {

class TPathCounter : public IPathSink {
 public:
  void SetFillMode(TPathFillMode) override {}
  void MoveTo(const TPoint2D&) override { ++Figures; }
  void LineTo(const TPoint2D&) override { ++Pieces; }
  void CubicTo(const TPoint2D&, const TPoint2D&, const TPoint2D&) override { ++Pieces; }
  void CloseFigure() override {}

  size_t Figures = 0;
  size_t Pieces = 0;
};

// The squared flatness a view uses for a shape of Bounds drawn about a
// thousand pixels wide, so that damaged coordinates far from the origin are
// flattened as coarsely as they would be drawn.
inline float ViewFlatness(const TRect2D& bounds) {
  const float extent = std::max(std::fabs(bounds.Right - bounds.Left), std::fabs(bounds.Bottom - bounds.Top));
  const float pixel = extent / 1000;
  return std::isfinite(pixel) ? std::max(pixel * pixel, 1e-4f) : 1e-4f;
}

}  // namespace zn::fuzz
