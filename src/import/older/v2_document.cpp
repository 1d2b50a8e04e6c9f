/*
 * Turns a placement record into coordinates: scale, then shear, then rotation by Angle in radians,
 * then the offset.
 */
#include "import/older/v2_document.h"

#include <cmath>

namespace zn {

TPoint2D TV2Placement::Place(const TPoint2D& p) const {
  const double x1 = static_cast<double>(p.X) * ScaleX, y1 = static_cast<double>(p.Y) * ScaleY;
  // Both shears start from the scaled values: with ShearX 0.5, a scaled (2, 4) gives a = 4.
  const double a = x1 + ShearX * y1, b = y1 + ShearY * x1;
  const double c = std::cos(static_cast<double>(Angle)), s = std::sin(static_cast<double>(Angle));
  return {static_cast<float>(a * c - b * s + X), static_cast<float>(a * s + b * c + Y)};
}

TAffineMatrix TV2Placement::Matrix() const {
  // The placement is affine: three placed points fix it.
  const TPoint2D o = Place({0, 0}), ex = Place({1, 0}), ey = Place({0, 1});
  return {o.X, o.Y, ex.X - o.X, ex.Y - o.Y, ey.X - o.X, ey.Y - o.Y};
}

}  // namespace zn
