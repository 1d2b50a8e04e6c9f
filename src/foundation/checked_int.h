#pragma once
// The one conversion of a floating-point value that may come from outside
// (a coordinate, size, angle or count read from a file, or computed from
// one) to an integer. A plain cast of NaN, of an infinity or of a value
// beyond the integer's range is undefined; on this processor it gives the
// lowest integer, which then indexes memory far from any buffer. This
// refuses NaN and infinities (an empty result) and clamps every finite
// value to the integer's range, so the caller decides what a refused value
// means (a load error, nothing drawn) and never sees a wild one.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

namespace zn {

enum class TIntRounding {
  Truncate,  // towards zero, as a cast
  Nearest,   // halves to the even neighbour, as the processor rounds
  HalfAway,  // halves away from zero, as std::lround
  Floor,
  Ceil,
};

template <std::integral TInt = int32_t>
[[nodiscard]] std::optional<TInt> CheckedToInt(double value, TIntRounding rounding = TIntRounding::Truncate) {
  if (!std::isfinite(value)) return std::nullopt;
  double whole = value;
  switch (rounding) {
    case TIntRounding::Truncate: whole = std::trunc(value); break;
    case TIntRounding::Nearest: whole = std::nearbyint(value); break;
    case TIntRounding::HalfAway: whole = std::round(value); break;
    case TIntRounding::Floor: whole = std::floor(value); break;
    case TIntRounding::Ceil: whole = std::ceil(value); break;
  }
  // The limits as doubles: the lowest is a power of two (or 0) and exact;
  // the highest may round up to the next power of two, which no value
  // below it reaches, so a whole number under it always fits.
  constexpr double lowest = static_cast<double>(std::numeric_limits<TInt>::min());
  constexpr double highest = static_cast<double>(std::numeric_limits<TInt>::max());
  if (whole <= lowest) return std::numeric_limits<TInt>::min();
  if (whole >= highest) return std::numeric_limits<TInt>::max();
  return static_cast<TInt>(whole);
}

// The checked conversion with a stand-in for a refused value.
template <std::integral TInt = int32_t>
[[nodiscard]] TInt ClampedToInt(double value, TInt refused, TIntRounding rounding = TIntRounding::Truncate) {
  return CheckedToInt<TInt>(value, rounding).value_or(refused);
}

}  // namespace zn
