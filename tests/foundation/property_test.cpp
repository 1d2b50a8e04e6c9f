/*
 * Checks property descriptions in two forms. TPropStoreData is the plain stored record, which
 * reads and writes named component properties; TProperty is built from such a record plus the UI
 * texts found under its PID, and turns the stored default text into a typed value. SampleStore is
 * the shared reference: the copy, read and write tests compare against it field by field or as a
 * whole. Tests that create data values use the DataTest fixture.
 */
#include "foundation/commands/property.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "data_test_support.h"
#include "foundation/data/data_values.h"
#include "foundation/read_error.h"
#include "memory_translator.h"
#include "support/number_locale_guard.h"

namespace zn {
namespace {

using TList = std::vector<std::string>;

// Every field away from its default.
TPropStoreData SampleStore() {
  // DefStr is empty, so a TProperty built from this record has no default value even though
  // DefType says float.
  return {.PID = 42,
          .ParentID = 1,
          .HelpID = 2,
          .Attributes = 0x21,
          .PropType = ptPosX,
          .FormatID = 3,
          .EditorID = 4,
          .ContentID = 5,
          .ActionID = 500104,
          .Increment = 0.5f,
          .Precision = 2,
          .MinValue = -10.0f,
          .MaxValue = 10.0f,
          .Scale = 25.5f,
          .ItemIcons = "ICN_A, ICN_B",
          .DefType = kDefTypeFloat,
          .DefStr = "",
          .PosNo = 9};
}

class PropertyTest : public DataTest {
 protected:
  // Sets what the default value depends on, plus the ID; the other fields keep their defaults.
  static TPropStoreData Store(int32_t pid, int32_t defType, std::string defStr) {
    TPropStoreData data;
    data.PID = pid;
    data.DefType = defType;
    data.DefStr = std::move(defStr);
    return data;
  }

  test::TTranslatorGuard texts_;
};

TEST_F(PropertyTest, TakesCaptionItemsAndHintFromThePropertysUiTexts) {
  // The third argument picks the text: 2 gives the caption, with 1 as its fallback, 6 the items
  // and 7 the hint.
  texts_.Add(100205, tcProperty, 1, "Width name");
  texts_.Add(100205, tcProperty, 2, "Width");
  // The quotes keep "Far right" together; without them the blank would split it into two items.
  texts_.Add(100205, tcProperty, 6, "Left,Centre,\"Far right\"");
  texts_.Add(100205, tcProperty, 7, "%.2f mm");
  texts_.Add(100206, tcProperty, 1, "Height name");
  const TPropStoreData width = Store(100205, kDefTypeInteger, "");
  const TPropStoreData height = Store(100206, kDefTypeInteger, "");

  const TProperty withCaption(&width);
  EXPECT_EQ(withCaption.ID, 100205);
  EXPECT_EQ(withCaption.Caption, "Width");
  EXPECT_EQ(withCaption.Items, (TList{"Left", "Centre", "Far right"}));
  EXPECT_EQ(withCaption.Hint, "%.2f mm");

  const TProperty fromName(&height);
  EXPECT_EQ(fromName.Caption, "Height name") << "an empty caption text falls back to the name";
  EXPECT_TRUE(fromName.Items.empty());
  EXPECT_EQ(fromName.Hint, "");
}

TEST_F(PropertyTest, CopiesTheStoredDescription) {
  const TPropStoreData data = SampleStore();
  const TProperty p(&data);
  EXPECT_EQ(p.ID, 42);
  EXPECT_EQ(p.ParentID, 1);
  EXPECT_EQ(p.HelpID, 2);
  EXPECT_EQ(p.Attributes, 0x21);
  EXPECT_EQ(p.PropType, ptPosX);
  EXPECT_EQ(p.FormatID, 3);
  EXPECT_EQ(p.EditorID, 4);
  EXPECT_EQ(p.ContentID, 5);
  EXPECT_EQ(p.ActionID, 500104);
  EXPECT_EQ(p.Increment, 0.5f);
  EXPECT_EQ(p.Precision, 2);
  EXPECT_EQ(p.MinValue, -10.0f);
  EXPECT_EQ(p.MaxValue, 10.0f);
  EXPECT_EQ(p.Scale, 25.5f);
  // The stored icon string is split into a list, and the blank after the comma is not kept.
  EXPECT_EQ(p.ItemIcons, (TList{"ICN_A", "ICN_B"}));
  EXPECT_EQ(p.DefType, kDefTypeFloat);
  EXPECT_EQ(p.PosNo, 9);
  EXPECT_EQ(p.DefaultValue, nullptr) << "an empty DefStr gives no default";
  EXPECT_EQ(p.Value, nullptr);
}

TEST_F(PropertyTest, DefaultValueFollowsDefType) {
  // With a comma as decimal sign, "2.5" and "2,5" must both read as 2.5, so stored defaults do not
  // depend on the user's locale.
  TNumberLocaleGuard commaLocale(u',', u'.');
  auto expectDefault = [](int32_t defType, const char* defStr, const TData& expected) {
    SCOPED_TRACE(defStr);
    const TPropStoreData data = Store(expected.ID, defType, defStr);
    const TProperty p(&data);
    ASSERT_NE(p.DefaultValue, nullptr);
    // Checks the concrete class behind the base pointer, so a default of the wrong value type
    // fails here.
    EXPECT_EQ(typeid(*p.DefaultValue), typeid(expected));
    EXPECT_EQ(p.DefaultValue->ID, expected.ID);
    EXPECT_EQ(p.DefaultValue->Compare(&expected), 0);
  };
  expectDefault(kDefTypeInteger, "42", TDataInt(7, 42));
  // Text that is no number still gives a default of the right type, with value 0.
  expectDefault(kDefTypeInteger, "forty", TDataInt(7, 0));
  expectDefault(kDefTypeFloat, "2.5", TDataFloat(7, 2.5f));
  expectDefault(kDefTypeFloat, "2,5", TDataFloat(7, 2.5f));
  expectDefault(kDefTypeFloat, "wide", TDataFloat(7, 0.0f));
  // The bytes C3 BC are UTF-8 for U+00FC, so the default text is converted to UTF-16.
  expectDefault(kDefTypeString, "Gr\xC3\xBCn", TDataString(7, u"Gr\u00FCn"));
  // An empty text is a valid default for a string, while an empty DefStr with DefType float gives
  // none.
  expectDefault(kDefTypeString, "", TDataString(7, u""));

  const TPropStoreData other = Store(7, 3, "1");
  EXPECT_EQ(TProperty(&other).DefaultValue, nullptr) << "no default for an unknown DefType";
}

TEST_F(PropertyTest, NoSourceGivesAnEmptyDescription) {
  const TProperty p(nullptr);
  EXPECT_EQ(p.ID, 0);
  EXPECT_EQ(p.Caption, "");
  EXPECT_TRUE(p.Items.empty());
  EXPECT_EQ(p.DefaultValue, nullptr);

  // This constructor takes caption, items and hint directly. With no stored record Increment is 0,
  // unlike the 1.0 that a default TPropStoreData carries.
  const TProperty direct(5, "Caption", "a b", "Hint", nullptr);
  EXPECT_EQ(direct.ID, 5);
  EXPECT_EQ(direct.Caption, "Caption");
  EXPECT_EQ(direct.Items, (TList{"a", "b"}));
  EXPECT_EQ(direct.Hint, "Hint");
  EXPECT_EQ(direct.Increment, 0.0f);
}

TEST_F(PropertyTest, SetValueFreesTheOldValueAndSetItemsReplacesTheItems) {
  TProperty p(5, "", "x,y", "", nullptr);
  // Counting live values shows ownership: after two SetValue calls one more is alive, so the first
  // was freed, and SetValue(nullptr) frees the second.
  const int32_t before = LiveDataCount();
  p.SetValue(std::make_unique<TDataInt>(5, 1));
  p.SetValue(std::make_unique<TDataInt>(5, 2));
  EXPECT_EQ(LiveDataCount(), before + 1);
  int32_t value = 0;
  ASSERT_TRUE(p.Value->GetInt(value));
  EXPECT_EQ(value, 2);
  p.SetValue(nullptr);
  EXPECT_EQ(LiveDataCount(), before);

  p.SetItems("z");
  EXPECT_EQ(p.Items, TList{"z"});
  p.SetItems("");
  EXPECT_TRUE(p.Items.empty());
}

TEST(PropStoreData, FieldsStartAtTheirDefaults) {
  const TPropStoreData data;
  EXPECT_EQ(data.Increment, 1.0f);
  EXPECT_EQ(data.FormatID, 0);
  EXPECT_EQ(data.PosNo, 0);
  EXPECT_EQ(data.PropType, ptNoValue);
}

TEST(PropStoreData, ReadsItsPublishedPropertiesFromAComponentDescription) {
  // Attributes 33 equals the 0x21 of SampleStore, and MinValue is written as an integer to show
  // that a float field accepts one.
  const TComponentText text = ParseComponentText(
      "object P: TPropItem\n"
      "  PID = 42\n  ParentID = 1\n  HelpID = 2\n  Attributes = 33\n  PropType = ptPosX\n"
      "  FormatID = 3\n  EditorID = 4\n  ContentID = 5\n  ActionID = 500104\n  Increment = 0.5\n"
      "  Precision = 2\n  MinValue = -10\n  MaxValue = 10.0\n  Scale = 25.5\n  ItemIcons = 'ICN_A, ICN_B'\n"
      "  DefType = 1\n  PosNo = 9\n"
      "end");
  TPropStoreData data;
  for (const TComponentProperty& property : text.Properties) EXPECT_TRUE(data.ReadProperty(property)) << property.Name;
  TPropStoreData copy;
  copy.Assign(data);
  EXPECT_TRUE(copy == SampleStore());
}

TEST(PropStoreData, WritesTheFieldsAwayFromTheirDefaultsSoTheyReadBackEqual) {
  std::vector<TComponentProperty> written;
  SampleStore().WriteProperties(written, "PropData.");
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.front().Name, "PropData.PID");
  TPropStoreData data;
  for (TComponentProperty property : written) {
    // Writing puts a prefix before the names but ReadProperty expects the bare name, so the prefix
    // is cut off first. The loop variable is a copy because of this.
    property.Name.erase(0, std::string_view("PropData.").size());
    EXPECT_TRUE(data.ReadProperty(property)) << property.Name;
  }
  EXPECT_TRUE(data == SampleStore());

  written.clear();
  // A record with default values writes nothing, so absent names must mean defaults when reading
  // back.
  TPropStoreData().WriteProperties(written, "");
  EXPECT_TRUE(written.empty());
}

TEST(PropStoreData, RefusesUnknownNamesAndValuesOfTheWrongKind) {
  // An unknown name answers False so the caller can go on, while a bad value throws. 3000000000 is
  // above the int32 limit of 2147483647, 1e300 is beyond a float, and PropType needs a name, so
  // the plain number 2 is refused.
  const TComponentText text = ParseComponentText(
      "object P: TPropItem\n"
      "  Colour = 1\n  PID = 'x'\n  PID = 3000000000\n  PropType = ptNothing\n  PropType = 2\n"
      "  Increment = 'a'\n  MinValue = 1e300\n  DefStr = 5\n"
      "end");
  TPropStoreData data;
  EXPECT_FALSE(data.ReadProperty(text.Properties[0]));
  // Starts at 1 because entry 0, Colour, is the unknown name checked above.
  for (size_t i = 1; i < text.Properties.size(); ++i) {
    try {
      data.ReadProperty(text.Properties[i]);
      ADD_FAILURE() << "accepted " << text.Properties[i].Name << " #" << i;
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "Invalid property value");
    }
  }
}

}  // namespace
}  // namespace zn
