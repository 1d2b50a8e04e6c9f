#include "geometry/conic/conic_triangle_weight.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/checked_int.h"

namespace zn {

float ConicWeightForTriangle(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
  // The table covers the triangles whose first leg is the longer one.
  TPoint2D start = a, end = c;
  if (PtDistSqr(b, c) > PtDistSqr(a, b)) std::swap(start, end);
  const double legX = static_cast<double>(b.X) - start.X, legY = static_cast<double>(b.Y) - start.Y;
  const double len = std::sqrt(legX * legX + legY * legY);
  if (len == 0) return 1;
  // End point in the frame with Start at the origin and B at (1, 0).
  const double ux = legX / len, uy = legY / len;
  const double ex = static_cast<double>(end.X) - start.X, ey = static_cast<double>(end.Y) - start.Y;
  const double x = std::clamp((ex * ux + ey * uy) / len, 0.0, 2.0);
  const double y = std::clamp(std::fabs(ey * ux - ex * uy) / len, 0.0, 1.0);

  // Clamping leaves NaN alone: it picks the first cell.
  const int32_t i = ClampedToInt(32 * x, 0, TIntRounding::Floor);
  const int32_t j = ClampedToInt(32 * y, 0, TIntRounding::Floor);
  const double fx = 32 * x - i, fy = 32 * y - j;
  const int32_t i1 = std::min(i + 1, kTriangleWeightColumns - 1);
  const int32_t j1 = std::min(j + 1, kTriangleWeightRows - 1);
  const auto& row0 = kTriangleWeightTable[j];
  const auto& row1 = kTriangleWeightTable[j1];
  const double lower = row0[i] + fx * (row0[i1] - row0[i]);
  const double upper = row1[i] + fx * (row1[i1] - row1[i]);
  return static_cast<float>(lower + fy * (upper - lower));
}

}  // namespace zn
