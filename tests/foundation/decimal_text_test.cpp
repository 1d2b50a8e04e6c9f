/*
 * Pins down how doubles become decimal text: rounding to a decimal place, grouped number text
 * limited by both decimals and significant digits, and exponent text. The cases are tables of
 * inputs with exact expected results, so a changed tie rule or a second rounding pass shows up as
 * a failing row. RoundDecimalHalfEven sends ties to the even digit, while the number text sends
 * them away from zero.
 */
#include "foundation/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zn {
namespace {

TEST(DecimalText, HalfEvenRoundingFollowsTheShortestDecimalForm) {
  struct Case {
    double value;
    int32_t decimals;
    double expected;
  };
  for (const Case& c : {
           Case{2.675, 2, 2.68},  // stored as 2.67499999..., rounds as written
           Case{0.125, 2, 0.12},  // exact half to even
           Case{0.135, 2, 0.14},
           Case{-0.125, 2, -0.12},
           Case{63.5 / 25.4, 8, 2.5},
           Case{2.5, 0, 2},
           Case{3.5, 0, 4},
           Case{0.96, 1, 1.0},
           Case{1250, -2, 1200},
           Case{123.456, 8, 123.456},
       }) {
    // The result must equal the double that the literal denotes. 1250 at -2 is a tie between 12
    // and 13 hundreds, and the even 12 wins.
    EXPECT_EQ(RoundDecimalHalfEven(c.value, c.decimals), c.expected) << c.value << " @" << c.decimals;
  }
  // -0.0 compares equal to 0, so the missing sign needs a check of its own.
  EXPECT_FALSE(std::signbit(RoundDecimalHalfEven(-1e-9, 8)));
  EXPECT_TRUE(std::isinf(RoundDecimalHalfEven(std::numeric_limits<double>::infinity(), 8)));
}

TEST(DecimalText, NumberTextRoundsOnceAtTheCoarserPlace) {
  struct Case {
    double value;
    int32_t decimals, precision;
    const char* expected;
  };
  for (const Case& c : {
           Case{2.53, 3, 8, "2.530"},
           Case{1234567.891, 3, 8, "1,234,567.900"},
           Case{123456789.0, 0, 8, "123,456,790"},
           Case{0.0449, 1, 2, "0.0"},  // not 0.045 first, then 0.1
           Case{0.0005, 3, 8, "0.001"},
           Case{-0.0004, 3, 8, "0.000"},  // a rounded zero has no sign
           Case{999.9996, 3, 8, "1,000.000"},
           Case{-1234.5, 0, 10, "-1,235"},
           Case{0, 2, 8, "0.00"},
           Case{12, 0, 8, "12"},
       }) {
    EXPECT_EQ(FormatNumberText(c.value, c.decimals, c.precision, ".", ","), c.expected) << c.value;
  }
  EXPECT_EQ(FormatNumberText(1234.5, 1, 8, ",", "\u00a0"), "1\u00a0234,5");
  EXPECT_EQ(FormatNumberText(1234.5, 1, 8, ".", ""), "1234.5");
  EXPECT_EQ(FormatNumberText(std::nan(""), 1, 8, ".", ""), "NAN");
}

TEST(DecimalText, ScientificTextPadsDigitsAndExponent) {
  TDecimalDigits digits(-1234.5);
  digits.Round(kAllDigits, 3, TDecimalRounding::HalfAway);
  EXPECT_EQ(digits.ScientificText(3, ".", 3, true), "-1.23E+003");
  EXPECT_EQ(TDecimalDigits(0.00012).ScientificText(4, ",", 0, false), "1,200E-4");
  EXPECT_EQ(TDecimalDigits(0).ScientificText(2, ".", 3, true), "0.0E+000");
}

}  // namespace
}  // namespace zn
