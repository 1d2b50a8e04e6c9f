#pragma once
// A path sink of the fuzz targets that only counts what it is given.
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

}  // namespace zn::fuzz
