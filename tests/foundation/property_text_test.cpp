/*
 * Checks the text conversions behind stored property values: integers, floats and comma-separated
 * lists. The number readers turn unusable text into 0 instead of failing, and TryStrToInt is there
 * for callers that must tell a real 0 from no number. CommaTextToList and ListToCommaText are
 * inverses for the lists tested, which rests on quoting.
 */
#include "foundation/text/property_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/number_locale_guard.h"

namespace zn {
namespace {

TEST(StrToIntDefZero, ReadsDecimalAndHexadecimalIntegersElseZero) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  // Decimal text must fit a signed 32-bit integer, while hexadecimal may use all 32 bits:
  // $FFFFFFFF wraps to -1, but 2147483648 gives 0. Leading blanks are skipped and a trailing blank
  // spoils the number.
  for (const Case& c : {Case{"42", 42},
                        Case{"  -17", -17},
                        Case{"+8", 8},
                        Case{"2147483647", 2147483647},
                        Case{"-2147483648", INT32_MIN},
                        Case{"$FF", 255},
                        Case{"0x10", 16},
                        Case{"-$FF", -255},
                        Case{"$FFFFFFFF", -1},
                        Case{"2147483648", 0},
                        Case{"$100000000", 0},
                        Case{"", 0},
                        Case{"-", 0},
                        Case{"$", 0},
                        Case{"12 ", 0},
                        Case{"1.5", 0},
                        Case{"abc", 0},
                        Case{"--3", 0},
                        Case{"99999999999999999999999", 0}}) {
    EXPECT_EQ(StrToIntDefZero(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(TryStrToInt, TellsZeroApartFromNoInteger) {
  EXPECT_EQ(TryStrToInt("0"), 0);
  EXPECT_EQ(TryStrToInt("$80000000"), INT32_MIN);
  EXPECT_EQ(TryStrToInt("x"), std::nullopt);
  EXPECT_EQ(TryStrToInt(""), std::nullopt);
}

struct FloatCase {
  const char* text;
  float expected;
};

void ExpectFloats(std::initializer_list<FloatCase> cases) {
  for (const FloatCase& c : cases) EXPECT_EQ(StrToFloatDefZero(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StrToFloatDefZero, ReadsSinglesWithAPointElseZero) {
  TNumberLocaleGuard locale(u'.', u',');
  // Blanks are allowed on both sides here. The thousands separator is not accepted, so "1,000"
  // gives 0, and 1e39 exceeds the largest float, about 3.4e38, and gives 0 too.
  ExpectFloats({{"2.5", 2.5f},
                {" -0.125 ", -0.125f},
                {"+3", 3.0f},
                {".5", 0.5f},
                {"5.", 5.0f},
                {"1e3", 1000.0f},
                {"1.5E-2", 0.015f},
                {"0.1", 0.1f},
                {"2,5", 0.0f},
                {"1,000", 0.0f},
                {"", 0.0f},
                {".", 0.0f},
                {"1e", 0.0f},
                {"e5", 0.0f},
                {"inf", 0.0f},
                {"nan", 0.0f},
                {"1.2.3", 0.0f},
                {"1e39", 0.0f}});
}

TEST(StrToFloatDefZero, StoredDefaultsReadTheSameInACommaLocale) {
  TNumberLocaleGuard locale(u',', u'.');
  // The point still works beside the locale's comma, but text with both, as "1,5.3", is no number.
  ExpectFloats({{"2.5", 2.5f}, {"-0.75", -0.75f}, {"1.5e1", 15.0f}, {"2,5", 2.5f}, {"1,5.3", 0.0f}, {"x", 0.0f}});
}

TEST(CommaTextToList, SplitsAtCommasAndBlanksAndKeepsQuotedItemsWhole) {
  using TList = std::vector<std::string>;
  struct Case {
    const char* text;
    TList expected;
  };
  // An unquoted blank separates items just as a comma does, yet a blank after a comma adds no
  // empty item. Two commas in a row, or one at either end, do give an empty item. Inside quotes a
  // doubled quote stands for one, and a missing closing quote takes the rest of the text.
  for (const Case& c : {Case{"", {}},
                        Case{"   ", {}},
                        Case{"Red", {"Red"}},
                        Case{"Red,Green, Blue", {"Red", "Green", "Blue"}},
                        Case{"Light Red,Blue", {"Light", "Red", "Blue"}},
                        Case{"\"Light Red\",\"a,b\"", {"Light Red", "a,b"}},
                        Case{"\"say \"\"hi\"\"\"", {"say \"hi\""}},
                        Case{"\"open", {"open"}},
                        Case{"a,,b", {"a", "", "b"}},
                        Case{"a,", {"a", ""}},
                        Case{",a", {"", "a"}},
                        Case{"Gr\xC3\xBCn,x", {"Gr\xC3\xBCn", "x"}}}) {
    EXPECT_EQ(CommaTextToList(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ListToCommaText, QuotesWhatCommaTextWouldSplitAndReadsBackTheSame) {
  using TList = std::vector<std::string>;
  EXPECT_EQ(ListToCommaText({"$01000000", "161=1", "S"}), "$01000000,161=1,S");
  // Blanks, commas and quotes force quoting, and an empty item is written as a pair of quotes.
  EXPECT_EQ(ListToCommaText({"(a AND b)", "x,y", "say \"hi\"", ""}),
            "\"(a AND b)\",\"x,y\",\"say \"\"hi\"\"\",\"\"");
  for (const TList& items : {TList{"a"}, TList{"", ""}, TList{"tab\there", " lead", "trail,"},
                             TList{"\"", "Gr\xC3\xBCn"}, TList{"a", "", "b", ""}}) {
    EXPECT_EQ(CommaTextToList(ListToCommaText(items)), items) << ListToCommaText(items);
  }
}

}  // namespace
}  // namespace zn
