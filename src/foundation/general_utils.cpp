/*
 * Compares, divides, rounds and raises floating-point numbers with a defined result for awkward
 * input, and adds small bit, rectangle, input and text helpers. The closeness tests turn the bit
 * patterns of singles into ordered integers and subtract those. Both half-down roundings share one
 * ceiling computation. The rounding mode is only a number remembered per thread: setting it
 * changes no arithmetic, but RoundHalfDownFast asserts that it is "up".
 */
#include "foundation/general_utils.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>

#include "foundation/assertion.h"
#include "foundation/checked_int.h"
#include "platform/host_input.h"

namespace zn {
namespace {

// Neighbouring singles map to neighbouring integers; +0 and -0 both map to 0.
constexpr uint32_t Ordered(int32_t pattern) {
  // The smallest negative single, pattern 0x80000001, becomes 0xFFFFFFFF, which is -1 when read as
  // signed, so distances run straight through zero.
  return pattern >= 0 ? static_cast<uint32_t>(pattern)
                      : 0x80000000u - static_cast<uint32_t>(pattern);
}

constexpr int32_t AbsWrapping(int32_t v) {
  // Negating as unsigned avoids signed overflow; INT32_MIN comes back as itself.
  return static_cast<int32_t>(v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v));
}

constexpr std::array<uint8_t, 256> kByteBitCounts = [] {
  std::array<uint8_t, 256> counts{};
  // Half of i was filled in earlier: 13 is binary 1101, so it gets 1 plus the 2 bits of 6.
  for (int i = 0; i < 256; ++i) counts[i] = static_cast<uint8_t>((i & 1) + counts[i / 2]);
  return counts;
}();

// x87 default control word: all exceptions masked, extended precision, nearest.
constexpr uint16_t kDefaultControlWord = 0x037F;
constexpr uint16_t kRoundModeBits = 0x0C00;
thread_local uint16_t tControlWord = kDefaultControlWord;

int64_t CeilOfLowerHalf(float x) {
  // In double, so the exact halves of large singles survive the subtraction.
  const double c = std::ceil(static_cast<double>(x) - 0.5);
  // Out of range converts to the processor's "integer indefinite" value.
  if (!(std::fabs(c) < 9.2e18)) return INT64_MIN;
  return static_cast<int64_t>(c);
}

}  // namespace

int32_t UlpDistance(int32_t a, int32_t b) { return static_cast<int32_t>(Ordered(a) - Ordered(b)); }

int32_t UlpDistanceAbs(float a, float b) {
  return AbsWrapping(UlpDistance(std::bit_cast<int32_t>(a), std::bit_cast<int32_t>(b)));
}

int32_t UlpsFromZero(int32_t bits) { return AbsWrapping(static_cast<int32_t>(Ordered(bits))); }

// Works on patterns, so the largest finite single counts as almost equal to infinity.
bool AlmostEqual(float a, float b) { return UlpDistanceAbs(a, b) <= 5; }

bool AlmostZero(float x) { return UlpsFromZero(std::bit_cast<int32_t>(x)) < 3; }

float SafeDivide(float a, float b) {
  if (b == 0.0f) return kSafeDivideFailure;
  const float q = a / b;
  // Catches overflow and also NaN operands, which pass the zero test above.
  return std::isfinite(q) ? q : kSafeDivideFailure;
}

double SafeDivideDouble(double a, double b) {
  if (b == 0.0) return kSafeDivideDoubleFailure;
  const double q = a / b;
  return std::isfinite(q) ? q : kSafeDivideDoubleFailure;
}

int32_t ClampInt(int32_t value, int32_t min, int32_t max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float ClampSingle(float value, float min, float max) {
  if (!(value >= min)) return min;
  if (value > max) return max;
  return value;
}

// Unlike in ClampSingle, a NaN fails both tests and comes back unchanged.
double ClampDouble(double value, double min, double max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// One positive side is enough: a rectangle of width 0 and height 5 has extent.
bool RectHasExtent(const TRect& r) { return r.Right - r.Left > 0 || r.Bottom - r.Top > 0; }

bool PointIsNonZero(const TPoint& p) { return p.X != 0 || p.Y != 0; }

void RectCenter(const TRect& r, TPoint& p) {
  p.X = (r.Left + r.Right) / 2;
  p.Y = (r.Top + r.Bottom) / 2;
}

int32_t CountBits(uint32_t value) {
  return kByteBitCounts[value & 0xFF] + kByteBitCounts[(value >> 8) & 0xFF] +
         kByteBitCounts[(value >> 16) & 0xFF] + kByteBitCounts[value >> 24];
}

// Sizes and positions from these reach pixel arithmetic: NaN and infinities
// give 0, values beyond the range clamp to it.
int32_t CeilToInt(float x) { return ClampedToInt(x, 0, TIntRounding::Ceil); }

int32_t FloorToInt(float x) { return ClampedToInt(x, 0, TIntRounding::Floor); }

long double IntPowerSingle(int32_t exponent, float x) {
  // Widened before negation, so the lowest exponent, -2147483648, gives 2147483648 without
  // overflow.
  uint64_t n = exponent < 0 ? 0ull - static_cast<int64_t>(exponent) : static_cast<uint64_t>(exponent);
  long double base = x;
  long double result = 1.0L;
  // Repeated squaring: for exponent 10, binary 1010, the result collects x^2 and x^8, so the loop
  // runs once per binary digit of n.
  while (n != 0) {
    if (n & 1) result *= base;
    base *= base;
    n >>= 1;
  }
  return exponent < 0 ? 1.0L / result : result;
}

float PowerSingle(float base, float exponent) {
  if (!(exponent < 0.0f || exponent > 0.0f)) return 1.0f;  // zero, or unordered
  if (base == 0.0f && exponent > 0.0f) return 0.0f;
  // The bound in double: as a single, 2147483647 rounds up to 2^31, which no
  // Integer holds.
  if (std::trunc(exponent) == exponent && std::fabs(static_cast<double>(exponent)) <= 2147483647.0)
    return static_cast<float>(IntPowerSingle(static_cast<int32_t>(exponent), base));
  // Left for fractional or very large exponents. A base below zero gives NaN here, since its
  // logarithm does not exist.
  return static_cast<float>(std::exp(static_cast<double>(exponent) * std::log(static_cast<double>(base))));
}

uint16_t GetFPUControlWord() { return tControlWord; }

uint8_t GetRoundMode() { return static_cast<uint8_t>((tControlWord & kRoundModeBits) >> 10); }

// Callers close their bracket by passing the returned mode back in, which lets brackets nest. Only
// the low two bits of the argument count; mode 2 turns 0x037F into 0x0B7F.
uint8_t SetRoundMode(uint8_t mode) {
  const uint8_t previous = GetRoundMode();
  tControlWord = static_cast<uint16_t>((tControlWord & ~kRoundModeBits) | ((mode & 3u) << 10));
  return previous;
}

uint8_t SetRoundModeUp() { return SetRoundMode(kRoundModeUp); }

int32_t RoundHalfDown(float x) {
  // Keeps the low 32 bits: 3000000000 wraps to -1294967296, and the INT64_MIN given for NaN
  // becomes 0.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(CeilOfLowerHalf(x))));
}

int64_t RoundHalfDownFast(float x) {
  ZN_ASSERT_MSG(GetRoundMode() == kRoundModeUp, "RoundMode not set to rmUp");
  // The full 64 bits are returned, so NaN shows up as INT64_MIN here.
  return CeilOfLowerHalf(x);
}

bool IsCtrlDown() { return HostInput().IsCtrlDown(); }
bool IsShiftDown() { return HostInput().IsShiftDown(); }
bool IsLeftButtonDown() { return HostInput().IsLeftButtonDown(); }
bool IsRightButtonDown() { return HostInput().IsRightButtonDown(); }

// No lock count is kept here: a single unlock enables redrawing and repaints, even after two
// locks.
void SetControlRedraw(IRedrawControl* control, bool lock) {
  if (!control || !control->EnsureWindow()) return;
  if (lock) {
    control->SetRedrawEnabled(false);
  } else {
    control->SetRedrawEnabled(true);
    control->RedrawAll();
  }
}

std::string TextBeforeBar(std::string_view s) {
  const auto bar = s.find('|');
  return bar == std::string_view::npos ? std::string() : std::string(s.substr(0, bar));
}

// Splits at the first bar only, so "a|b|c" gives "b|c".
std::string TextAfterBar(std::string_view s) {
  const auto bar = s.find('|');
  return std::string(bar == std::string_view::npos ? s : s.substr(bar + 1));
}

std::string DollarHex8(uint32_t value) {
  // Exactly "$", eight digits and the terminating zero.
  char text[10];
  std::snprintf(text, sizeof text, "$%08X", value);
  return text;
}

}  // namespace zn
