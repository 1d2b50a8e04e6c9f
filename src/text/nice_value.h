#pragma once
// Stepping a number through the "nice" values a user expects from a size
// spinner: 1, 2, 5 steps scaled to the number's decade (40, 45, 50 ...).
#include <cstdint>

namespace zn {

// Value moved to the next larger (+1), next smaller (-1) or its own
// (any other Direction) step of the grid that fits its magnitude. The step
// is 1, 2 or 5 units of 10^(digits - 2); the sign is kept. Value 0 has no
// magnitude and gives 0.
double StepToNiceValue(double value, int32_t direction);

}  // namespace zn
