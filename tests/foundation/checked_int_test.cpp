/*
 * Converts floating-point values to integers and checks refusal, rounding and clamping.
 * CheckedToInt returns an empty optional for NaN and infinities; a finite value is rounded in the
 * requested way and then limited to the range of the target type. ClampedToInt returns a caller's
 * fallback where there is no such result. Without a rounding argument the fraction is cut off.
 */
#include "foundation/checked_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zn {
namespace {

constexpr double kCheckedNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kCheckedInf = std::numeric_limits<double>::infinity();

TEST(CheckedToInt, RefusesNaNAndInfinitiesWhateverTheRounding) {
  for (TIntRounding r : {TIntRounding::Truncate, TIntRounding::Nearest, TIntRounding::HalfAway, TIntRounding::Floor,
                         TIntRounding::Ceil})
    for (double v : {kCheckedNaN, -kCheckedNaN, kCheckedInf, -kCheckedInf}) {
      EXPECT_FALSE(CheckedToInt(v, r).has_value()) << v;
      EXPECT_FALSE(CheckedToInt<uint8_t>(v, r).has_value()) << v;
      EXPECT_FALSE(CheckedToInt<int64_t>(v, r).has_value()) << v;
    }
  EXPECT_EQ(ClampedToInt(kCheckedNaN, -7), -7);
  // An infinity yields the fallback 3 and not the highest integer; clamping is kept for finite
  // values.
  EXPECT_EQ(ClampedToInt(float(kCheckedInf), 3), 3) << "an infinite single is refused too";
}

TEST(CheckedToInt, RoundsAsAsked) {
  struct Case {
    double Value;
    TIntRounding Rounding;
    int32_t Expected;
  };
  // Nearest sends halves to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, while HalfAway
  // turns 2.5 into 3 and -2.5 into -3.
  const Case cases[] = {
      {2.7, TIntRounding::Truncate, 2},  {-2.7, TIntRounding::Truncate, -2}, {2.5, TIntRounding::Nearest, 2},
      {3.5, TIntRounding::Nearest, 4},   {-2.5, TIntRounding::Nearest, -2},  {2.5, TIntRounding::HalfAway, 3},
      {-2.5, TIntRounding::HalfAway, -3}, {-2.1, TIntRounding::Floor, -3},   {2.1, TIntRounding::Ceil, 3},
      {-0.0, TIntRounding::Truncate, 0}, {1e-300, TIntRounding::Ceil, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckedToInt(c.Value, c.Rounding), c.Expected) << c.Value;
}

TEST(CheckedToInt, ClampsFiniteValuesToTheTargetRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(CheckedToInt(2147483647.0), kMax);
  EXPECT_EQ(CheckedToInt(2147483647.9), kMax);
  EXPECT_EQ(CheckedToInt(2147483648.0), kMax);
  // Rounding comes before clamping: 2147483647.5 becomes 2147483648, which is then limited to the
  // maximum.
  EXPECT_EQ(CheckedToInt(2147483647.5, TIntRounding::Nearest), kMax) << "rounds up beyond the range";
  EXPECT_EQ(CheckedToInt(-2147483648.0), kMin);
  EXPECT_EQ(CheckedToInt(-2147483649.0), kMin);
  EXPECT_EQ(CheckedToInt(double(std::numeric_limits<float>::max())), kMax);
  EXPECT_EQ(CheckedToInt(-1e300), kMin);

  EXPECT_EQ(CheckedToInt<uint8_t>(-1.0), 0);
  // Truncation leaves 255, which needs no clamping, unlike 300 below.
  EXPECT_EQ(CheckedToInt<uint8_t>(255.9), 255);
  EXPECT_EQ(CheckedToInt<uint8_t>(300.0), 255);
  EXPECT_EQ(CheckedToInt<int16_t>(-40000.0), -32768);

  // The highest 64-bit integer is no double: the nearest one above it
  // clamps, the largest one below it converts exactly.
  EXPECT_EQ(CheckedToInt<int64_t>(9223372036854775808.0), std::numeric_limits<int64_t>::max());
  // This is 2^63 - 1024, as doubles just below 2^63 lie 1024 apart.
  EXPECT_EQ(CheckedToInt<int64_t>(9223372036854774784.0), int64_t{9223372036854774784});
  EXPECT_EQ(CheckedToInt<int64_t>(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(CheckedToInt<uint64_t>(1e30), std::numeric_limits<uint64_t>::max());
}

}  // namespace
}  // namespace zn
