#include "text/nice_value.h"

#include <cmath>

namespace zn {

double StepToNiceValue(double value, int32_t direction) {
  if (value == 0.0) return 0.0;
  const double a = std::fabs(value);
  // Two significant digits: 47 -> unit 1, 470 -> unit 10, 4.7 -> unit 0.1.
  const double e = std::trunc(std::log10(a)) - 1.0;
  const double unit = std::pow(10.0, e);
  const double g = a / unit;
  const double step = g < 20.0 ? 1.0 : g < 30.0 ? 2.0 : 5.0;
  // The small bias keeps values that sit on a step (rounding noise below
  // them) on that step.
  double n = std::trunc(g / step + 0.001);
  if (direction == -1)
    n -= 1.0;
  else if (direction == 1)
    n += 1.0;
  return std::copysign(unit * step * n, value);
}

}  // namespace zn
