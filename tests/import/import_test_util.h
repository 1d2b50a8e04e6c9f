#pragma once
// Small helpers of the import tests: the points of a recorded path and
// points on its figures.
#include <vector>

#include "import/model/mfp_logo.h"

namespace zn::test {

// The end points of every drawing operation of Path, in order.
inline std::vector<TPoint2D> PathEnds(const TVectorPath& path) {
  std::vector<TPoint2D> points;
  for (const TVectorPath::TOp& op : path.Ops()) {
    if (op.Kind == TVectorPath::TOpKind::Cubic)
      points.push_back(op.P[2]);
    else if (op.Kind != TVectorPath::TOpKind::Close)
      points.push_back(op.P[0]);
  }
  return points;
}

inline bool PathIsClosed(const TVectorPath& path) {
  return !path.Ops().empty() && path.Ops().back().Kind == TVectorPath::TOpKind::Close;
}

inline const TVectorPath& ItemPath(const TmfpLogo& logo, int32_t index) {
  return *dynamic_cast<const TmfpGeoPath&>(*logo.GetItem(index)).GetPath();
}

}  // namespace zn::test
