/*
 * Runs typed dimension entries through the parser and compares the outcome with a number or with a
 * refusal. Two table helpers do most of the work, each giving every entry a fresh parser. Results
 * are in millimetres: a number with a unit is converted by that unit, and a bare number is
 * multiplied by the factor the caller passes. Parsing depends on the decimal and grouping marks in
 * force, so a guard sets them for each test that evaluates text.
 */
#include "foundation/text/num_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/assertion.h"
#include "support/number_locale_guard.h"

namespace zn {
namespace {

struct TValueCase {
  const char* text;
  double unitFactor;
  double expected;
};

// The tolerance is relative above 1 and absolute below it: 1e-9 for 0.0015, about 0.005 for
// 4828032. A failed ASSERT_TRUE leaves only this helper, so the rest of that table is skipped
// while the calling test goes on.
void ExpectValues(std::initializer_list<TValueCase> cases) {
  for (const TValueCase& c : cases) {
    TNumParser parser;
    ASSERT_TRUE(parser.Evaluate(c.text, c.unitFactor)) << c.text;
    EXPECT_NEAR(parser.Result, c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected))) << c.text;
  }
}

void ExpectFailures(std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    TNumParser parser;
    EXPECT_FALSE(parser.Evaluate(text, 1)) << text;
  }
}

// Holds the point as decimal mark and the comma as grouping mark for the whole of each test. Tests
// that need other marks use a plain TEST with a guard of their own.
class NumParser : public ::testing::Test {
  TNumberLocaleGuard locale_{u'.', u','};
};

// Neighbouring parts add up: "1ft 6in" is 304.8 + 152.4 = 457.2. The factor touches only numbers
// without a unit, so with 25.4 "2 mm" stays 2 while "2" becomes 50.8.
TEST_F(NumParser, UnitsConvertIntoTheCallersDefaultUnit) {
  ExpectValues({
      {"2 mm", 25.4, 2},
      {"2", 25.4, 50.8},
      {"1 ft", 1, 304.8},
      {"1ft 6in", 1, 457.2},
      {"5'6\"", 1, 1676.4},
      {"5' 6\"", 1, 1676.4},
      {"1 1/2in", 1, 38.1},
      {"2.5cm", 1, 25},
      {"1 leage", 1, 4828032},
      {"10 mil", 1, 0.254},
      {"72pt", 1, 25.4},
      {"1 KM", 1, 1e6},
      {"1 mile 1", 1, 1609345},  // the bare part counts in the default unit
  });
}

// A leading sign covers the whole mixed number: "-5 1/2" is -(5 + 0.5), not -5 + 0.5. Unbalanced
// parentheses are tolerated on either side.
TEST_F(NumParser, NumbersFractionsAndArithmetic) {
  ExpectValues({
      {"5 1/2", 1, 5.5},
      {"-5 1/2", 1, -5.5},
      {"(1+2)*(3+4)", 1, 21},
      {"((2))", 1, 2},
      {"(1+2", 1, 3},
      {"1+2)", 1, 3},
      {"--3", 1, 3},
      {"-3", 1, -3},
      {"+3", 1, 3},
      {"1.5e-3", 1, 0.0015},
      {"2.5E2", 1, 250},
      {".5", 1, 0.5},
      {"$ff", 1, 255},
      {"$7FFFFFFF", 1, 2147483647},
      {"0.1+0.2", 1, 0.3},
      {"3*", 1, 0},  // a missing operand counts as 0
      {"5 ()", 1, 5},
  });
}

// Powers group to the left as well: "2^3^2" is 8^2 = 64, not 2^9 = 512. A leading minus applies
// after the power, so "-2^2" is -4.
TEST_F(NumParser, OperatorsOfEqualRankGoLeftToRightAndSignsBindToTheirOperand) {
  ExpectValues({
      {"8 / 2 * 4", 1, 16},
      {"8 / 2 / 2", 1, 2},
      {"1 - 2 + 3", 1, 2},
      {"1 - 2 - 3", 1, -4},
      {"2+3*4", 1, 14},
      {"2^3^2", 1, 64},
      {"2*3^2", 1, 18},
      {"3*-2", 1, -6},
      {"3 - -2", 1, 5},
      {"2^-2", 1, 0.25},
      {"-2^2", 1, -4},
      {"-(2+3)*2", 1, -10},
      {"1e+5", 1, 100000},
  });
  TNumParser parser;
  ASSERT_TRUE(parser.Evaluate("2^0.5", 1));
  // Compared exactly, since the single and double precision roots of 2 already differ in the
  // eighth decimal.
  EXPECT_EQ(parser.Result, static_cast<double>(std::sqrt(2.0f))) << "powers are taken in single precision";
}

// The root of a negative number counts as 0, whereas the logarithm of 0 or of a negative number
// makes the whole entry fail.
TEST_F(NumParser, FunctionsApplyToTheOperandAfterThem) {
  ExpectValues({
      {"sqrt 16", 1, 4},
      {"sqrt(16)", 1, 4},
      {"sqrt 16^2", 1, 16},
      {"exp 0", 1, 1},
      {"cos 0", 1, 1},
      {"sin 0", 1, 0},
      {"tan 0", 1, 0},
      {"ln 1", 1, 0},
      {"log 1000", 1, 3},
      {"sqr 3", 1, 9},
      {"sqrt -4", 1, 0},
      {"2*sqrt(9)+1", 1, 7},
  });
}

// Spacing matters for the bar: "1/2/3" is read as one malformed fraction, while "8 / 2 / 2" with
// spaces is two divisions.
TEST_F(NumParser, MistypedEntriesFailInsteadOfGivingAValue) {
  ExpectFailures({
      "", "   ", "()", "mm", "e",
      "12 abc",        // unknown word
      "5 + 1.2.3",     // invalid number
      "1.2e3e4",       // two exponents
      "1/2/3",         // fraction with two bars
      "5 $",           // "$" without digits
      "$100000000",    // beyond the 32-bit integers
      "1/0", "1 / 0", "5 / (2-2)",  // division by zero
      "ln 0", "log(-1)",
      "(-8)^0.5",      // no real result
      "1e999", "exp 1000",
      "(2)(3)", "2 (3)",  // two values without an operator
  });
}

TEST_F(NumParser, ResultMustLieWithinTheMagnitudeLimits) {
  TNumParser parser;
  EXPECT_EQ(parser.MaxMagnitude, 1e16);
  EXPECT_EQ(parser.MinMagnitude, 0);
  EXPECT_TRUE(parser.Evaluate("1e16", 1));
  EXPECT_FALSE(parser.Evaluate("2e16", 1));
  // 1e15 * 100 is 1e17, above the default limit of 1e16.
  EXPECT_FALSE(parser.Evaluate("1e15", 100)) << "the limit applies after the unit factor";
  parser.MaxMagnitude = 100;
  parser.MinMagnitude = 1;
  // Limits apply to the absolute value and are inclusive, so -100 passes and -101 does not.
  EXPECT_TRUE(parser.Evaluate("-100", 1));
  EXPECT_FALSE(parser.Evaluate("-101", 1));
  EXPECT_FALSE(parser.Evaluate("0.5", 1));
  EXPECT_TRUE(parser.Evaluate("0.5", 2));
  EXPECT_EQ(parser.Result, 1);
}

TEST_F(NumParser, NegativeZeroComesOutAsZero) {
  TNumParser parser;
  ASSERT_TRUE(parser.Evaluate("-0", 1));
  // Negative zero compares equal to 0, so only the sign bit can show the difference.
  EXPECT_FALSE(std::signbit(parser.Result));
}

TEST_F(NumParser, ThousandsSeparatorsOfThePointLocaleAreIgnored) {
  TNumParser parser;
  ASSERT_TRUE(parser.Evaluate("1,234.5", 1));
  EXPECT_EQ(parser.Result, 1234.5);
  // Text holds the entry after the separators were taken out.
  EXPECT_EQ(parser.Text, "1234.5");
}

TEST(NumParserLocale, CommaDecimalLocaleAcceptsBothDecimalMarks) {
  TNumberLocaleGuard locale(u',', u'.');
  ExpectValues({
      {"1,5", 1, 1.5},
      {"1.5", 1, 1.5},  // the grouping point is not removed: it stays a decimal point
      {"2,5 mm", 25.4, 2.5},
      {"5 1/2", 1, 5.5},
  });
  // The point stays, so the entry has two decimal marks and is no valid number.
  ExpectFailures({"1.000,5"});
}

TEST(NumParserLocale, MultiByteGroupSeparatorIsRemoved) {
  // This narrow no-break space takes three bytes in UTF-8, so it cannot be removed as a single
  // char.
  TNumberLocaleGuard locale(u',', u'\u202f');
  ExpectValues({{"1\u202f234,5", 1, 1234.5}});
}

// Removing the apostrophe would turn 5'6" into 56", and removing the space would turn "5 1/2" into
// "51/2".
TEST(NumParserLocale, GroupSeparatorsThatTheSyntaxUsesStay) {
  {
    TNumberLocaleGuard locale(u'.', u'\'');
    ExpectValues({{"5'6\"", 1, 1676.4}});
  }
  {
    TNumberLocaleGuard locale(u',', u' ');
    ExpectValues({{"5 1/2", 1, 5.5}});
  }
}

// Nested(2) gives "((1))".
std::string Nested(int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); }

// One round per group plus the final one over the whole list: 999 groups
// reach the thousandth round.
TEST_F(NumParser, ThousandEvaluationRoundsAreAnAssertionFailure) {
  TNumParser parser;
  // 998 groups and the final round make 999, one below the limit.
  EXPECT_TRUE(parser.Evaluate(Nested(998), 1));
  try {
    (void)parser.Evaluate(Nested(999), 1);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Infinite loop \r" + Nested(999));
  }
}

TEST_F(NumParser, LongSignChainsFailWithoutExhaustingTheStack) {
  std::string chain;
  for (int i = 0; i < 5000; ++i) chain += "- ";
  TNumParser parser;
  EXPECT_FALSE(parser.Evaluate(chain + "3", 1));
  // The same parser still works after the refusal. Three signs leave the value negative.
  EXPECT_TRUE(parser.Evaluate("- - - 3", 1));
  EXPECT_EQ(parser.Result, -3);
}

}  // namespace
}  // namespace zn
