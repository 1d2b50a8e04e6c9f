#pragma once
// The welder's random draws. Tracing picks the first segment of every result
// contour at random; with its own seeded sequence a weld repeats exactly,
// whatever else in the process draws random numbers.
#include <cstdint>

#include "foundation/lcg_random.h"

namespace zn::weld {

inline constexpr uint32_t kWeldSeed = 0x5EED1E55u;

}  // namespace zn::weld
