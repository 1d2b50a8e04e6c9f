#pragma once
// Outline paths turned into geometric curves, as text becomes curves: every
// path of the list that is not skipped becomes one reduced curve placed by
// a common matrix.
#include <span>

#include "document/shapes/geo_source.h"
#include "geometry/affine_matrix.h"
#include "geometry/curve/path_sink.h"

namespace zn {

// One outline path of a list; Path may be null (nothing to convert).
struct TOutlinePathItem {
  bool Skip = false;
  const IPathSource* Path = nullptr;
};

// A curve for each item that is not skipped and has a path: its figures
// built within 0.0001 (the last one left open), reduced within 0.0001, with
// M as its matrix. Empty when no item gives one.
TGeoCurveList OutlinesToCurves(std::span<const TOutlinePathItem> paths, const TAffineMatrix& m);

}  // namespace zn
