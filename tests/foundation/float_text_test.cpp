/*
 * Checks the general, fixed and exponent text of a double, the step that puts local separators
 * into finished text, and the half-even rounding of values. The number functions write a point and
 * no grouping; LocalizeNumberText takes such text and sets the separators afterwards. Ties in
 * fixed text go away from zero, whereas RoundDecimalHalfEven sends them to the even digit.
 */
#include "foundation/text/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zn {
namespace {

TEST(FloatText, GeneralFormChoosesPlainOrExponentNotation) {
  const double inf = std::numeric_limits<double>::infinity();
  // The limit of 15 significant digits decides the form of large values: 123456789012345 just fits
  // and stays plain, while 1234567890123456 is rounded to 15 digits and takes an exponent. On the
  // small side 0.0001 is still plain and 0.00001 is not.
  const struct {
    double Value;
    const char* Text;
  } cases[] = {
      {static_cast<double>(0.1f), "0.100000001490116"},
      {0.0, "0"},
      {-0.0, "0"},
      {-2.5, "-2.5"},
      {100.0, "100"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.5e-7, "1.5E-7"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {1e20, "1E20"},
      {0.99999999999999999, "1"},
      {9.9999999999999995, "10"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {inf, "INF"},
      {-inf, "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToGeneralText(c.Value, 15), c.Text) << c.Value;
}

TEST(FloatText, FixedFormRoundsHalvesAwayFromZero) {
  const struct {
    double Value;
    int Decimals;
    const char* Text;
  } cases[] = {
      {1.125, 2, "1.13"},   {-1.125, 2, "-1.13"}, {2.0, 2, "2.00"},      {0.004, 2, "0.00"},
      {-0.004, 2, "0.00"},  {0.005, 2, "0.01"},   {999.996, 2, "1000.00"}, {0.5, 0, "1"},
      {0.4, 0, "0"},        {123.0, 0, "123"},    {1e6, 2, "1000000.00"},  {0.0, 2, "0.00"},
  };
  // 999.996 carries through all its digits to 1000.00, and -0.004 loses its minus sign because it
  // rounds to zero.
  for (const auto& c : cases) EXPECT_EQ(FloatToFixedText(c.Value, c.Decimals), c.Text) << c.Value;
}

TEST(FloatText, FixedFormWithFewerSignificantDigitsRoundsOnce) {
  const struct {
    double Value;
    int Decimals, Precision;
    const char* Text;
  } cases[] = {
      {2.53, 3, 8, "2.530"},
      {123456789.0, 0, 8, "123456790"},
      {1234567.891, 3, 8, "1234567.900"},
      {0.0449, 1, 2, "0.0"},  // not 0.045 first and then 0.1
      {999.9996, 3, 8, "1000.000"},
      {-0.0004, 3, 8, "0.000"},
  };
  // The coarser limit decides: 1234567.891 may have three decimals, but eight digits end at the
  // first one, so 1234567.9 is padded to 1234567.900.
  for (const auto& c : cases) EXPECT_EQ(FloatToFixedText(c.Value, c.Decimals, c.Precision), c.Text) << c.Value;
}

TEST(FloatText, ExponentFormPadsDigitsAndExponent) {
  EXPECT_EQ(FloatToExponentText(1234.5, 15, 3), "1.23450000000000E+003");
  EXPECT_EQ(FloatToExponentText(-0.00012345, 3, 3), "-1.23E-004");
  // Rounding 9.99 to two digits gives 10, so the mantissa becomes 1.0 and the exponent grows by
  // one.
  EXPECT_EQ(FloatToExponentText(9.99, 2, 0), "1.0E+1");
  EXPECT_EQ(FloatToExponentText(0, 2, 3), "0.0E+000");
  EXPECT_EQ(FloatToExponentText(7, 1, 3), "7E+000");
}

TEST(FloatText, SeparatorsAreSetIntoTheText) {
  EXPECT_EQ(WidenWithSeparator("-1.5E-7", u','), u"-1,5E-7");
  // The second argument is the decimal separator and the third the group separator. The minus sign
  // is not counted as a digit when groups are formed.
  EXPECT_EQ(LocalizeNumberText("-1234567.50", ",", "."), "-1.234.567,50");
  EXPECT_EQ(LocalizeNumberText("1234.5", ".", "\u202f"), "1\u202f234.5");
  EXPECT_EQ(LocalizeNumberText("123", ",", "."), "123");
  EXPECT_EQ(LocalizeNumberText("1234.5E+003", ",", ""), "1234,5E+003");
  EXPECT_EQ(LocalizeNumberText("NAN", ",", "."), "NAN");
}

TEST(FloatText, HalfEvenRoundingJudgesHalvesOnTheShortestForm) {
  const struct {
    double Value;
    int Decimals;
    double Rounded;
  } cases[] = {
      {2.675, 2, 2.68},  // stored as 2.67499999..., entered as a half
      {0.125, 2, 0.12},  {0.135, 2, 0.14}, {-0.125, 2, -0.12}, {63.5 / 25.4, 8, 2.5},
      {2.5, 0, 2},       {3.5, 0, 4},      {0.96, 1, 1.0},     {1250, -2, 1200},
      {123.456, 8, 123.456},
  };
  // For 2.675 the digits in front of the tie are 2.67, and the odd 7 goes up to 8; for 0.125 the
  // even 2 stays.
  for (const auto& c : cases) EXPECT_EQ(RoundDecimalHalfEven(c.Value, c.Decimals), c.Rounded) << c.Value;
  EXPECT_FALSE(std::signbit(RoundDecimalHalfEven(-1e-9, 8)));
  EXPECT_TRUE(std::isinf(RoundDecimalHalfEven(std::numeric_limits<double>::infinity(), 8)));
}

}  // namespace
}  // namespace zn
