/*
 * Tests how a unit of measure turns values into text and picks round steps for rulers. Formatting
 * splits off feet where asked, then writes a fraction with a small denominator or decimals with
 * the locale's separators. Step choice rounds a smallest allowed step up to a round one and also
 * sets subdivisions and label decimals.
 */
#include "foundation/text/user_unit.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "foundation/assertion.h"
#include "support/number_locale_guard.h"

namespace zn {
namespace {

class UserUnit : public ::testing::Test {
 protected:
  UserUnit() { inches_.SetInchDefaults(); }

  TNumberLocaleGuard locale_{u'.', u','};
  TUserUnit inches_;
};

TEST_F(UserUnit, FractionsUpToThirtySecondsOrDecimals) {
  struct Case {
    double value;
    const char* expected;
  };
  // The fraction flag overrides the decimals argument: 2.53 finds no fraction and shows three
  // places though 0 was passed. 3.00005 is near enough to a whole number to print as "3".
  for (const Case& c : {
           Case{2.5, "2 1/2"},
           Case{2.375, "2 3/8"},
           Case{2.53, "2.530"},  // the next convergent has denominator 83
           Case{-2.5, "-2 1/2"},
           Case{0.75, "3/4"},
           Case{-0.25, "-1/4"},
           Case{3.00005, "3"},
           Case{1234.5, "1,234 1/2"},
           Case{63.5 / 25.4, "2 1/2"},  // rounded to 8 decimals first
       }) {
    EXPECT_EQ(inches_.FormatValueEx(c.value, 0, true, false), c.expected) << c.value;
  }
  EXPECT_EQ(inches_.FormatValueEx(2.53, 3, false, false), "2.530");
}

TEST_F(UserUnit, ContinuedFractionApproximation) {
  struct Case {
    double value;
    int32_t maxDenominator;
    bool found;
    int64_t numerator;
    int32_t denominator;
  };
  // Convergents of 0.53 include 1/2, 8/15, 9/17 and 53/100. 9/17 misses by about 0.0006, more than
  // the tolerance of 1e-4, and 100 is above 32, so the search needs the limit of 1000 to succeed.
  // Whole numbers, tiny values and NaN count as not found; the sign goes to the numerator.
  for (const Case& c : {
           Case{0.5, 32, true, 1, 2},
           Case{0.375, 32, true, 3, 8},
           Case{-0.375, 32, true, -3, 8},
           Case{0.53, 32, false, 0, 0},
           Case{0.53, 1000, true, 53, 100},
           Case{1.0 / 3, 32, true, 1, 3},
           Case{2.0, 32, false, 0, 0},
           Case{1e-20, 32, false, 0, 0},
           Case{std::nan(""), 32, false, 0, 0},
       }) {
    int64_t numerator = 0;
    int32_t denominator = 0;
    EXPECT_EQ(TUserUnit::ApproximateFraction(c.value, c.maxDenominator, 1e-4, numerator, denominator), c.found)
        << c.value;
    EXPECT_EQ(numerator, c.numerator) << c.value;
    EXPECT_EQ(denominator, c.denominator) << c.value;
  }
}

TEST_F(UserUnit, FeetAndInchesKeepTheInchesAtEveryMagnitude) {
  TUserUnit unit;
  unit.SetInchDefaults();
  // The base unit is the inch and 12 of them make a foot, so Suffix marks the inches and
  // SubUnitSuffix the feet.
  unit.SubUnitsPerUnit = 12;
  unit.HasSubUnits = true;
  unit.Suffix = "\"";
  unit.SubUnitSuffix = "' ";
  struct Case {
    double inches;
    const char* expected;
  };
  // 150006 is 12500 times 12 plus 6. Whole feet drop the inch part, and less than 12 inches drops
  // the feet.
  for (const Case& c : {
           Case{66, "5' 6.000\""},
           Case{60, "5' "},
           Case{-66, "-5' 6.000\""},
           Case{6, "6.000\""},
           Case{150006, "12,500' 6.000\""},
           Case{1e9, "83,333,333' 4.000\""},
       }) {
    EXPECT_EQ(unit.FormatValueEx(c.inches, 3, false, true), c.expected) << c.inches;
  }
  EXPECT_EQ(unit.FormatValueEx(66.5, 3, true, false), "5' 6 1/2");
}

TEST_F(UserUnit, NiceStepRules) {
  struct Case {
    uint8_t kind;
    double x, expected;
  };
  // Kind 1 climbs by 1, 2, 5 and moves on even from an exact step, as 1 gives 2 and 100 gives 200,
  // whereas kind 2 keeps 4. Zero, a negative x and kind 0 give 0.
  for (const Case& c : {
           Case{1, 3, 5},      Case{1, 1, 2},     Case{1, 2.1, 5},   Case{1, 6, 10},   Case{1, 0.03, 0.05},
           Case{1, 100, 200},  Case{2, 0.3, 0.5}, Case{2, 4, 4},     Case{2, 5, 8},    Case{3, 4, 6},
           Case{3, 7, 9},      Case{3, 9, 18},    Case{4, 5, 6},     Case{4, 10, 12},  Case{4, 15, 18},
           Case{4, 20, 36},    Case{5, 11, 12},   Case{5, 30, 36},   Case{5, 20, 24},  Case{5, 50, 72},    Case{5, 80, 108},
           Case{1, 0, 0},      Case{3, -2, 0},    Case{0, 5, 0},
       }) {
    EXPECT_DOUBLE_EQ(TUserUnit::NiceStep(c.kind, c.x), c.expected) << int(c.kind) << " " << c.x;
  }
}

TEST_F(UserUnit, TickSystemsChooseRangeStepAndSubdivisions) {
  struct Case {
    uint8_t system;
    double minStep, step;
    int32_t subdivisions, labelDecimals;
  };
  // In system 2 the subdivisions change from 8 to 6 at larger steps: 2 stays 2 with 8, 4 becomes 6
  // with 6. A step of 0.05 needs two label decimals, and a minimum of -3 counts like 3.
  for (const Case& c : {
           Case{1, 3, 5, 10, 0},    Case{1, 1, 2, 10, 0},    Case{1, 0.03, 0.05, 10, 2}, Case{1, -3, 5, 10, 0},
           Case{2, 0.3, 0.5, 8, 1}, Case{2, 2, 2, 8, 0},     Case{2, 4, 6, 6, 0},        Case{2, 7, 12, 6, 0},
           Case{2, 30, 36, 6, 0},   Case{3, 5, 6, 6, 0},     Case{3, 0.2, 1.0 / 3, 6, 1},
       }) {
    TUserUnit unit;
    unit.SetTickSystem(c.system);
    int32_t subdivisions = -1;
    EXPECT_DOUBLE_EQ(unit.GetNiceStep(c.minStep, subdivisions), c.step) << int(c.system) << " " << c.minStep;
    EXPECT_EQ(subdivisions, c.subdivisions);
    EXPECT_EQ(unit.LabelDecimals, c.labelDecimals);
  }
}

TEST_F(UserUnit, NumbersFollowTheUserLocale) {
  EXPECT_EQ(inches_.FormatNumber(3, 1234.5), "1,234.500");
  TNumberLocaleGuard comma(u',', u'.');
  EXPECT_EQ(inches_.FormatNumber(3, 1234.5), "1.234,500");
  EXPECT_EQ(inches_.FormatValueEx(1234.5, 3, false, false), "1.234,500");
}

TEST_F(UserUnit, FractionsNeedRoundToNearest) {
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  std::string message;
  try {
    inches_.FormatFraction(2.5);
  } catch (const EAssertionFailed& e) {
    message = e.Message();
  }
  // Restored before the check, so that a failure is reported, and later tests run, in the usual
  // mode. An empty message means nothing was raised.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(message, "incorrect Roundmode FPUword");
}

}  // namespace
}  // namespace zn
