/*
 * Checks how text keys are computed from an ID, a category and an element, and how lookups by key,
 * category or command use the registered dictionary. TextIds supplies a dictionary for each of its
 * tests; the plain tests run without one.
 */
#include "foundation/text/translator_interface.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "memory_translator.h"
#include "support/number_locale_guard.h"

namespace zn {
namespace {

class TextIds : public ::testing::Test {
 protected:
  void Add(int32_t id, TTextCatagory category, int32_t element, std::string text) {
    dictionary_.Add(id, category, element, std::move(text));
  }

  test::TTranslatorGuard dictionary_;
};

std::string AssertionMessage(int32_t id, TTextCatagory category, int32_t element) {
  try {
    MakeTextKey(id, category, element);
  } catch (const EAssertionFailed& e) {
    return e.Message();
  }
  // Returned when nothing was thrown, so a failed comparison says so plainly.
  return "no assertion";
}

// The element counts from 1: category base + 10 * ID + element - 1, so 3, tcControl, 2 gives
// 20000000 + 30 + 1. The largest ID with element 7 ends in 9999996, which stays below the next
// category's base.
TEST(TextKey, CategoryBasePlusTenPerIdPlusElement) {
  EXPECT_EQ(MakeTextKey(5, tcProperty, 1), 40000050);
  EXPECT_EQ(MakeTextKey(999999, tcAction, 7), 59999996);
  EXPECT_EQ(MakeTextKey(1, tcTool, 1), 10000010);
  EXPECT_EQ(MakeTextKey(3, tcControl, 2), 20000031);
  EXPECT_EQ(MakeTextKey(3, tcVirtualCmd, 4), 30000033);
  EXPECT_EQ(MakeTextKey(0, tcTool, 1), -1);
  // The ID is tested first, so the invalid category and element go unnoticed.
  EXPECT_EQ(MakeTextKey(-4, tcGeneral, 99), -1) << "no checks for IDs <= 0";
}

TEST(TextKey, OutOfRangeArgumentsAreAssertionFailures) {
  EXPECT_EQ(AssertionMessage(1000000, tcTool, 1), "ID must be <= 999,999 = 1000000");
  EXPECT_EQ(AssertionMessage(1, tcTool, 0), "Unknown TextElement ");
  // Elements run from 1 to 7.
  EXPECT_EQ(AssertionMessage(1, tcTool, 8), "Unknown TextElement ");
  EXPECT_EQ(AssertionMessage(1, tcGeneral, 1), "Unknown Text Catagory");
  EXPECT_EQ(AssertionMessage(1, tcNone, 1), "Unknown Text Catagory");
  EXPECT_THROW(GetCategoryText(1, tcGeneral, 1), EAssertionFailed);
}

TEST(TextIdHelpers, ActionIdsJoinAndDefaults) {
  EXPECT_FALSE(IsActionTextID(499999));
  EXPECT_TRUE(IsActionTextID(500000));
  EXPECT_TRUE(IsActionTextID(999999));
  EXPECT_FALSE(IsActionTextID(1000000));
  EXPECT_EQ(JoinTextWithBar("", "Body"), "Body");
  EXPECT_EQ(JoinTextWithBar("Title", ""), "Title");
  EXPECT_EQ(JoinTextWithBar("Title", "Body"), "Title|Body");
  EXPECT_EQ(JoinTextWithBar("", ""), "");
  EXPECT_EQ(TextOrDefault("", "Default"), "Default");
  EXPECT_EQ(TextOrDefault("Own", "Default"), "Own");
  EXPECT_EQ(LiteralText("On"), "On");
}

TEST(TextIdLookup, WithoutDictionaryEveryTextIsEmpty) {
  // Relies on no earlier test leaving a dictionary registered.
  ASSERT_EQ(Translator(), nullptr);
  EXPECT_EQ(GetTranslatedText(123, true), "");
  EXPECT_EQ(GetCommandText(1, 2, 3, true), "");
}

TEST_F(TextIds, UnknownKeysGiveTheFallbackOnlyWhenAsked) {
  // 40000050 is the key of ID 5, tcProperty, element 1, which the category lookup below finds.
  dictionary_.AddKey(40000050, "Width");
  EXPECT_EQ(GetTranslatedText(40000050, true), "Width");
  EXPECT_EQ(GetTranslatedText(123, true), "?:123");
  EXPECT_EQ(GetTranslatedText(123, false), "");
  EXPECT_EQ(GetCategoryText(5, tcProperty, 1), "Width");
  EXPECT_EQ(GetCategoryText(6, tcProperty, 1), "") << "category texts never fall back";
  EXPECT_EQ(GetCategoryText(0, tcProperty, 1), "");
}

TEST_F(TextIds, CommandTextPrefersControlThenToolThenProperty) {
  // Elements 3 and 4 serve as title and body, 1 as the name used when a property has neither.
  Add(7, tcTool, 3, "Tool title");
  Add(7, tcTool, 4, "Tool body");
  Add(8, tcControl, 3, "Control title");
  Add(20, tcProperty, 3, "Prop title");
  Add(20, tcProperty, 4, "Prop body");
  Add(21, tcProperty, 1, "Prop name");
  // A property ID from 500000 to 999999 is looked up under tcAction instead of tcProperty.
  Add(500101, tcAction, 4, "Action body");

  struct Case {
    int32_t tool, control, prop;
    bool pair;
    const char* expected;
  };
  // Control 8 has a title but no body, so no bar is added. The tool is asked only when the control
  // is exactly 0, and the property when the one asked before it gave no text. Without pair a body
  // alone does not count, hence the empty text for 500101.
  for (const Case& c : {
           Case{7, 8, 20, true, "Control title"},
           Case{7, 0, 20, true, "Tool title|Tool body"},
           Case{7, 0, 20, false, "Tool title"},
           Case{7, -1, 20, true, "Prop title|Prop body"},  // a negative control skips the tool
           Case{7, 9, 20, true, "Prop title|Prop body"},   // control without text
           Case{0, 0, 21, true, "Prop name"},
           Case{0, 0, 21, false, "Prop name"},
           Case{0, 0, 500101, true, "Action body"},
           Case{0, 0, 500101, false, ""},
           Case{0, 0, 22, true, ""},
       }) {
    EXPECT_EQ(GetCommandText(c.tool, c.control, c.prop, c.pair), c.expected)
        << c.tool << "/" << c.control << "/" << c.prop;
  }
}

TEST(SafeWideFormat, FormatErrorsGiveTheRawFormat) {
  TNumberLocaleGuard locale(u',', u'.');
  // The text "five" does not fit %d; the format error is caught and the format string returned
  // behind a prefix.
  EXPECT_EQ(SafeWideFormat("%d mm", {"five"}), "RawFmtErr: %d mm");
  EXPECT_EQ(SafeWideFormat("%s, %s", {"1", "2"}), "1, 2");
  EXPECT_EQ(SafeWideFormat("%.1f Deg.", {180.0}), "180,0 Deg.") << "numbers follow the user's locale";
}

}  // namespace
}  // namespace zn
