#pragma once
// Whole millimetres for the packers: halves go to the even neighbour, as the
// processor rounds, and values beyond the integer range saturate so that
// absurd geometry cannot overflow a conversion.
#include <cmath>
#include <cstdint>
#include <limits>

namespace zn {

inline int32_t CutRound(double Value) {
  if (std::isnan(Value)) return 0;
  const double R = std::nearbyint(Value);
  if (R >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (R <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(R);
}

inline int32_t CutTrunc(double Value) {
  if (std::isnan(Value)) return 0;
  if (Value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (Value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(Value);
}

}  // namespace zn
