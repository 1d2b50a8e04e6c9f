#pragma once
// The points of a curve's nodes, in order.
#include <vector>

#include "curves/base_curve.h"

namespace zn::test {

inline std::vector<TPoint2D> PointsOf(const TBaseCurve& curve) {
  std::vector<TPoint2D> points;
  for (const TControlPt& node : curve.GetNodes()) points.push_back(node.Pt());
  return points;
}

}  // namespace zn::test
