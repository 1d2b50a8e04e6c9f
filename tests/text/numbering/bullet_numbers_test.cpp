/*
 * Checks the conversions between numbers and bullet labels in both directions: writing letters and
 * Roman numerals, adding brackets and a period, and reading a label back. A start label is read
 * again as a number, so labels from 1 to 99 must not repeat.
 */
#include "text/numbering/bullet_numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

namespace zn {
namespace {

// Letters are the base 26 digits of n - 1 with A as zero: 27 gives 26 = 1 * 26 + 0, so BA, and 99
// gives 98 = 3 * 26 + 20, so DU. AA would have a leading zero, so it is no label and reads as 1.
TEST(BulletNumbers, LettersCountOnPastZWithoutRepeating) {
  const struct {
    int32_t n;
    const char* letters;
  } cases[] = {{0, ""},     {-3, ""},    {1, "A"},    {25, "Y"},   {26, "Z"},  {27, "BA"},
               {28, "BB"},  {29, "BC"},  {52, "BZ"},  {53, "CA"},  {99, "DU"}};
  for (const auto& c : cases) {
    EXPECT_EQ(LetterNumeral(c.n), c.letters) << c.n;
    if (c.n > 0) {
      EXPECT_EQ(ParseStartNumber(c.letters, kNumberLetterUpper), c.n) << c.letters;
    }
  }
  // Every label a start can have is its own.
  std::set<std::string> labels;
  for (int32_t n = 1; n <= 99; ++n) EXPECT_TRUE(labels.insert(LetterNumeral(n)).second) << n;
  EXPECT_EQ(ParseStartNumber("AA", kNumberLetterUpper), 1) << "no start has this label";
}

TEST(BulletNumbers, RomanNumeralsWriteHundredsAndThousands) {
  // The sign is dropped, and 0 and 4000 come out in decimal digits. The magnitude of the lowest
  // int32_t is one above the type's maximum, so it cannot be had by negating in int32_t.
  const struct {
    int32_t n;
    const char* roman;
  } cases[] = {{0, "0"},       {4, "IV"},     {-4, "IV"},         {9, "IX"},        {14, "XIV"},
               {49, "XLIX"},   {99, "XCIX"},  {100, "C"},         {123, "CXXIII"},  {400, "CD"},
               {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "4000"},
               {std::numeric_limits<int32_t>::min(), "2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(RomanNumeral(c.n), c.roman) << c.n;
  // Every numeral a start can have reads back as its number; beyond the
  // dialog's 99 nothing matches.
  for (int32_t n = 1; n <= 99; ++n) ASSERT_EQ(ParseStartNumber(RomanNumeral(n), kNumberRomanUpper), n) << n;
  EXPECT_EQ(ParseStartNumber("C", kNumberRomanUpper), 1);
}

TEST(BulletNumbers, LabelsPutBracketsInsideThePeriod) {
  // A negative number gives no label at all, while 0 in letters has an empty numeral and still
  // gets its brackets and period. The unknown style 99 writes decimals.
  const struct {
    int32_t n, style;
    bool period, brackets;
    const char* label;
  } cases[] = {{4, kNumberDecimal, true, true, "(4)."},     {4, kNumberDecimal, false, false, "4"},
               {4, kNumberRomanLower, true, false, "iv."},  {28, kNumberLetterLower, false, true, "(bb)"},
               {7, 99, true, false, "7."},                  {-1, kNumberDecimal, true, true, ""},
               {0, kNumberLetterUpper, true, true, "()."}};
  for (const auto& c : cases) EXPECT_EQ(FormatBulletNumber(c.n, c.style, c.period, c.brackets), c.label) << c.n;
}

TEST(BulletNumbers, StartLabelsReadByStyle) {
  EXPECT_EQ(NormalizeNumberText("(iv)."), "IV");
  EXPECT_EQ(NormalizeNumberText("a-b c\xC3\xA9"), "ABC");
  // Digits are read under a Roman style too, but letters under decimals fall back to 1, as do
  // IIII, which is not how 4 is written, and a number too large for int32_t. 150 is kept, so the
  // limit of 99 does not apply to digits here.
  const struct {
    const char* text;
    int32_t style, number;
  } cases[] = {{"(iv).", kNumberRomanLower, 4}, {"(iv).", kNumberDecimal, 1},  {"(12).", kNumberRomanUpper, 12},
               {"0", kNumberDecimal, 0},        {"150", kNumberDecimal, 150},  {"IIII", kNumberRomanUpper, 1},
               {"bb", kNumberLetterLower, 28},  {"1A", kNumberLetterUpper, 1}, {"", kNumberDecimal, 1},
               {"zz", kNumberRomanUpper, 1},    {"99999999999", kNumberDecimal, 1},
               {"2147483647", kNumberDecimal, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(ParseStartNumber(c.text, c.style), c.number) << c.text << " " << c.style;
}

}  // namespace
}  // namespace zn
