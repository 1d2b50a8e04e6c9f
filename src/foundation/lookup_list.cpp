#include "foundation/lookup_list.h"

#include <bit>

namespace zn {

namespace {

using TUInt128 = unsigned __int128;

// The golden-ratio fraction 0.6180339887498948482 as an extended-precision
// number: this 64-bit mantissa times 2^-64.
constexpr uint64_t kGoldenMantissa = 0x9E3779B97F4A7C16;

// X rounded to 64 significant bits, ties to even: what the floating-point
// unit keeps of an exact product in extended precision.
TUInt128 RoundToExtended(TUInt128 x) {
  const auto high = static_cast<uint64_t>(x >> 64);
  const int bits = high ? 64 + std::bit_width(high) : std::bit_width(static_cast<uint64_t>(x));
  if (bits <= 64) return x;
  const int dropped = bits - 64;
  const TUInt128 unit = TUInt128(1) << dropped;
  const TUInt128 rest = x & (unit - 1);
  x -= rest;
  const TUInt128 half = unit >> 1;
  if (rest > half || (rest == half && (x & unit) != 0)) x += unit;
  return x;
}

}  // namespace

uint32_t GoldenRatioSlot(int32_t key, uint32_t slotCount) {
  // Integer arithmetic that reproduces the extended-precision computation
  // bit for bit: values are fixed-point numbers with 64 fraction bits. It is
  // much faster than the floating-point unit's extended operations and does
  // not depend on its rounding mode.
  const TUInt128 product = RoundToExtended(TUInt128(static_cast<uint32_t>(key)) * kGoldenMantissa);
  const auto fraction = static_cast<uint64_t>(product);
  const TUInt128 scaled = RoundToExtended(TUInt128(fraction) * slotCount);
  uint64_t slot = static_cast<uint64_t>(scaled >> 64);
  const auto rest = static_cast<uint64_t>(scaled);
  constexpr uint64_t kHalf = uint64_t(1) << 63;
  if (rest > kHalf || (rest == kHalf && (slot & 1) != 0)) ++slot;
  return static_cast<uint32_t>(slot % slotCount);
}

}  // namespace zn
