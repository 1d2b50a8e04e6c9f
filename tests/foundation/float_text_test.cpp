#include "foundation/float_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace zn {
namespace {

TEST(FloatText, GeneralFormChoosesPlainOrExponentNotation) {
  const double inf = std::numeric_limits<double>::infinity();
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
  for (const auto& c : cases) EXPECT_EQ(FloatToFixedText(c.Value, c.Decimals), c.Text) << c.Value;
}

TEST(FloatText, WidenPutsInTheSeparator) {
  EXPECT_EQ(WidenWithSeparator("-1.5E-7", u','), u"-1,5E-7");
}

}  // namespace
}  // namespace zn
