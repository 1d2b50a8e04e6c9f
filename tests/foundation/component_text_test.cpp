/*
 * Parses the textual form of component trees and builds objects from it. ParseComponentText turns
 * text into a TComponentText with a name, a class, properties and children, and reports bad syntax
 * as EParserError with the line number. ComponentFromText goes on to create objects through a
 * TComponentFactory, handing them their properties and children; an unregistered class or a
 * refused property ends in EReadError. TButton below is the component that the factory tests
 * build.
 */
#include "foundation/component_text.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

using V = TComponentValue;

TEST(ComponentText, ParsesEveryValueKind) {
  // Quoted pieces and #codes that touch join into one string, and + continues it on the next line:
  // #39 is the apostrophe and #8364 is U+20AC, the euro sign, stored as UTF-8 E2 82 AC. The nested
  // object counts as a child, which leaves nine properties.
  const TComponentText desc = ParseComponentText(R"(object Main: TTool
  Caption = 'Weld'#39's' +
    ' job'#8364
  Count = -12
  Mask = $FF
  Scale = 1.5
  Visible = True
  Options = [toFlat, toAuto]
  Items.Strings = (
    'a'
    'b')
  Data = {0A ff
    10}
  Columns = <
    item
      Width = 3
    end>
  object Child: TSub
  end
end)");
  EXPECT_EQ(desc.Name, "Main");
  EXPECT_EQ(desc.ClassName, "TTool");
  ASSERT_EQ(desc.Properties.size(), 9u);
  EXPECT_EQ(desc.Properties[0].Value, V{std::string("Weld's job\xE2\x82\xAC")});
  EXPECT_EQ(desc.Properties[1].Value, V{int64_t{-12}});
  EXPECT_EQ(desc.Properties[2].Value, V{int64_t{255}});
  EXPECT_EQ(desc.Properties[3].Value, V{1.5});
  // True stays an identifier; the parser does not turn it into a boolean or a number.
  EXPECT_EQ(desc.Properties[4].Value, V{V::Identifier{"True"}});
  EXPECT_EQ(desc.Properties[5].Value, (V{V::Set{{"toFlat", "toAuto"}}}));
  EXPECT_EQ(desc.Properties[6].Name, "Items.Strings");
  EXPECT_EQ(desc.Properties[6].Value, (V{V::List{{V{std::string("a")}, V{std::string("b")}}}}));
  EXPECT_EQ(desc.Properties[7].Value, (V{V::Binary{{0x0A, 0xFF, 0x10}}}));
  const auto& columns = std::get<V::Collection>(desc.Properties[8].Value.Value);
  ASSERT_EQ(columns.Items.size(), 1u);
  EXPECT_EQ(columns.Items[0][0].Name, "Width");
  ASSERT_EQ(desc.Children.size(), 1u);
  EXPECT_EQ(desc.Children[0].ClassName, "TSub");
}

TEST(ComponentText, SurrogatePairsBecomeOneCharacter) {
  // 55357 = 0xD83D and 56832 = 0xDE00 form a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600, four bytes in UTF-8. Converting the halves separately would give invalid UTF-8.
  const TComponentText desc = ParseComponentText("object X: T\n S = #55357#56832\nend");
  EXPECT_EQ(desc.Properties[0].Value, V{std::string("\xF0\x9F\x98\x80")});
}

TEST(ComponentText, MalformedTextNamesTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"thing X: T\nend", "Line 1: 'object' expected"},
                        Case{"object X: T\n  A 1\nend", "Line 2: '=' expected"},
                        Case{"object X: T\n  A = 'open\nend", "Line 2: Unterminated string; ''' expected"},
                        Case{"object X: T\n  A = {ABC}\nend", "Line 2: Even number of hex digits expected"},
                        Case{"object X: T\n  A = 1\n", "Line 3: Identifier expected"},
                        Case{"object X: T\nend\nextra", "Line 3: end of text expected"},
                        Case{"object X: T[", "Line 1: Number expected"}}) {
    try {
      ParseComponentText(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const EParserError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ComponentText, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  // Neither text closes what it opens, so a parser without a depth limit would recurse 100000
  // levels before it met the end. The message is searched for the nesting text, which tells this
  // refusal from other syntax errors.
  const std::string deepList = "object X: T\n A = " + std::string(100000, '(');
  std::string deepObjects;
  for (int i = 0; i < 100000; ++i) deepObjects += "object X: T\n";
  for (const std::string& text : {deepList, deepObjects}) {
    try {
      ParseComponentText(text);
      ADD_FAILURE() << "accepted";
    } catch (const EParserError& e) {
      EXPECT_NE(std::string(e.what()).find("Nesting too deep"), std::string::npos) << e.what();
    }
  }
  // Ordinary nesting is well within the limit.
  EXPECT_NO_THROW(ParseComponentText("object A: T\n object B: T\n  L = ((1) (2))\n end\nend"));
}

class TButton : public TComponent {
 public:
  std::string Caption;
  std::vector<std::unique_ptr<TComponent>> Children;

  // Returning false tells the reader that the property is unknown, which surfaces as the
  // EReadError tested below. Caption must hold a string; another kind makes std::get throw
  // std::bad_variant_access.
  bool ReadProperty(const TComponentProperty& p) override {
    if (p.Name != "Caption") return false;
    Caption = std::get<std::string>(p.Value.Value);
    return true;
  }
  // Takes ownership of the child, so a built tree is freed together with its root.
  bool ReadChild(std::unique_ptr<TComponent> child) override {
    Children.push_back(std::move(child));
    return true;
  }
};

class ComponentFactoryTest : public ::testing::Test {
 protected:
  ComponentFactoryTest() {
    // Registered names form the allow list: a class name found in the text is created through its
    // entry here or refused.
    factory_.Register("TButton", [] { return std::make_unique<TButton>(); });
  }
  TComponentFactory factory_;
};

TEST_F(ComponentFactoryTest, BuildsAllowedClassesWithPropertiesAndChildren) {
  auto component = ComponentFromText("object Ok: TButton\n Caption = 'OK'\n object Inner: TButton\n end\nend", factory_);
  // The cast gives null for another class, and the ASSERT then stops the test before the pointer
  // is used.
  auto* button = dynamic_cast<TButton*>(component.get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Name, "Ok");
  EXPECT_EQ(button->Caption, "OK");
  ASSERT_EQ(button->Children.size(), 1u);
  EXPECT_EQ(button->Children[0]->Name, "Inner");
}

TEST_F(ComponentFactoryTest, RejectsClassesOutsideTheAllowList) {
  EXPECT_FALSE(factory_.IsRegistered("TShellRunner"));
  try {
    // The outer class is allowed, so the refusal must come from checking nested objects too.
    ComponentFromText("object Ok: TButton\n object Evil: TShellRunner\n end\nend", factory_);
    FAIL() << "unregistered class built";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Class TShellRunner not found");
  }
}

TEST_F(ComponentFactoryTest, UnknownPropertyIsAReadError) {
  try {
    ComponentFromText("object Ok: TButton\n Colour = 3\nend", factory_);
    FAIL() << "unknown property accepted";
  } catch (const EReadError& e) {
    // The message combines the object's name from the text with the property that
    // TButton::ReadProperty refused.
    EXPECT_STREQ(e.what(), "Error reading Ok.Colour: Property Colour does not exist");
  }
}

}  // namespace
}  // namespace zn
