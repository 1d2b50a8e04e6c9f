#pragma once
// Editable curves of sharp contours built from point lists, for the node
// editor's and the curve tools' tests.

#include <memory>
#include <utility>
#include <vector>

#include "curves/base_curve.h"

namespace zn::edit_test {

using TContourSpec = std::vector<TPoint2D>;

// One contour per entry, closed where its flag says so.
inline std::unique_ptr<TBaseCurve> MakeCurve(const std::vector<std::pair<TContourSpec, bool>>& contours) {
  auto curve = std::make_unique<TBaseCurve>();
  curve->BeginUpdate(1e-6f);
  for (const auto& [points, closed] : contours) {
    for (const TPoint2D& p : points) curve->AddPoint(p);
    curve->EndContour(closed);
  }
  curve->EndUpdate();
  return curve;
}

}  // namespace zn::edit_test
