#include "app/selection/nice_step.h"

#include <cmath>

namespace zn {

float RoundToNiceStep(int direction, float x) {
  // The power of ten has no logarithm to come from for zero.
  if (x == 0 || !std::isfinite(x)) return x;
  const double a = std::fabs(x);
  const double unit = std::pow(10.0, std::trunc(std::log10(a)) - 1);
  const double m = a / unit;
  const double step = m >= 30 ? 5 : m >= 20 ? 2 : 1;
  const double q = std::trunc(m / step + 0.001);
  const double n = direction == -1 ? q - 1 : direction == 1 ? q + 1 : q;
  return static_cast<float>(std::copysign(unit * step * n, x));
}

}  // namespace zn
