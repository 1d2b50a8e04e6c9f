/*
 * Checks that a component tree survives the trip between its text form and its binary form, and
 * that both readers and writers refuse what they cannot represent. One sample text holding the
 * value kinds feeds the round trip and, once written as binary, the test that cuts the stream at
 * each byte. The single value types are read from streams put together by hand, so a fault shared
 * by the binary writer and reader cannot hide there. Failed reads are expected as EReadError and
 * failed writes as EWriteError.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/read_error.h"
#include "framework/gui_def/component_binary.h"
#include "framework/gui_def/component_text_writer.h"

namespace zn {
namespace {

// Every kind of value the text form has, nested, with strings that need
// codes, quotes and continuation lines.
constexpr std::string_view kEveryKind = R"(object Root: TToolComponentStore
  Count = 7
  Small = -128
  Word = 40000
  Big = -3000000000
  Ratio = 0.1
  Tiny = 1e-300
  Whole = 2.0
  Plain = 'It''s'
  Empty = ''
  Wide = 'Gr'#246#223'e '#8364' '#55357#56832
  Lines = 'one'#13#10'two'
  Long = 'abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz' +
    ' and on'
  Flag = True
  Off = False
  Nothing = nil
  Style = hbsCntrTextOnly
  Options = [tcoDoubleRow, tcoNoCheckDraw]
  NoOptions = []
  Items.Strings = (
    'a'
    1
    ('nested' 2.5))
  Data = {00FF10}
  Cols = <
    item
      Caption = 'x'
    end
    item
    end>
  object Child: TActionText
    ActionID = 500101
  end
  inherited TAutoBtnData
  end
end
)";

// Runs text to tree, tree to binary, binary to tree and tree to text. The property comparison
// covers the root only; of the children, just their number and the inherited mark of the second
// are compared.
TEST(ComponentStreams, TextGoesThroughTheBinaryFormAndBackUnchanged) {
  const TComponentText parsed = ParseComponentText(kEveryKind);
  const std::string binary = FormatComponentBinary(parsed);
  ASSERT_TRUE(binary.starts_with("TPF0"));
  const TComponentText fromBinary = ParseComponentBinary(binary);
  EXPECT_TRUE(fromBinary.ClassName == parsed.ClassName && fromBinary.Properties == parsed.Properties);
  // This has to stop the test when it fails, because the next line indexes the second child.
  ASSERT_EQ(fromBinary.Children.size(), 2u);
  EXPECT_TRUE(fromBinary.Children[1].Inherited);

  // The written text is not compared with the sample, so its layout may differ. What must hold is
  // that parsing it gives the same properties, and that writing it a second time changes nothing.
  const std::string text = FormatComponentText(fromBinary);
  EXPECT_EQ(ParseComponentText(text).Properties, parsed.Properties);
  EXPECT_EQ(FormatComponentText(ParseComponentText(text)), text);
}

TEST(ComponentStreams, WrittenTextKeepsPrintableCharactersQuotedAndCodesTheRest) {
  TComponentText c{.Name = "S", .ClassName = "TX", .Properties = {}, .Children = {}};
  c.Properties.push_back({"Caption", {std::string("Don't \xE2\x82\xAC\n")}});
  c.Properties.push_back({"Scale", {2.5}});
  c.Properties.push_back({"Set", {TComponentValue::Set{{"a", "b"}}}});
  // The apostrophe is doubled inside the quotes. The bytes E2 82 AC are one UTF-8 character,
  // U+20AC, so they come out as the single code #8364 and not as three, and the line feed follows
  // directly as #10.
  EXPECT_EQ(FormatComponentText(c),
            "object S: TX\n"
            "  Caption = 'Don''t '#8364#10\n"
            "  Scale = 2.5\n"
            "  Set = [a, b]\n"
            "end\n");
}

// A binary stream by hand: type bytes and little-endian values.
std::string Bytes(std::initializer_list<int> values) {
  // Taking int lets the callers write bytes above 127, such as 0xFE, in braces, which a list of
  // signed char would reject as narrowing. The cast keeps the low eight bits.
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}
// One length byte, then the characters. It fits names up to 255 bytes; an empty string would give
// a lone zero byte, which is also what ends a set or a list of properties.
std::string Short(std::string_view s) { return static_cast<char>(s.size()) + std::string(s); }

TEST(ComponentStreams, ReadsEveryBinaryValueType) {
  // Value is the type byte with its payload, without the component around it.
  struct Case {
    const char* Label;
    std::string Value;
    TComponentValue Expected;
  };
  // Numbers are little-endian: 0x40, 0x9C is 0x9C40, which is 40000 unsigned and -25536 as int16.
  // Currency counts ten-thousandths, so 0x1388 = 5000 reads as 0.5. The wide string's length
  // counts 16-bit units, not bytes, so 1 covers both 0xAC and 0x20. Code page bytes become UTF-8:
  // 0x80 turns into the euro sign. The order number 3 before the collection item is read past and
  // does not show in the expected value.
  const Case cases[] = {
      {"int8", Bytes({vaInt8, 0xFE}), {int64_t{-2}}},
      {"int16", Bytes({vaInt16, 0x40, 0x9C}), {int64_t{-25536}}},
      {"int32", Bytes({vaInt32, 0xA0, 0x86, 0x01, 0x00}), {int64_t{100000}}},
      {"int64", Bytes({vaInt64, 0, 0, 0, 0, 1, 0, 0, 0}), {int64_t{1} << 32}},
      {"extended 1.5", Bytes({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}), {1.5}},
      {"extended -0.25", Bytes({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFD, 0xBF}), {-0.25}},
      {"single", Bytes({vaSingle, 0, 0, 0x20, 0x40}), {2.5}},
      {"double", Bytes({vaDouble, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), {1.0}},
      {"currency", Bytes({vaCurrency, 0x88, 0x13, 0, 0, 0, 0, 0, 0}), {0.5}},
      {"code page", Bytes({vaString, 2, 0xE9, 0x80}), {std::string("\xC3\xA9\xE2\x82\xAC")}},
      {"long string", Bytes({vaLString, 1, 0, 0, 0, 'x'}), {std::string("x")}},
      {"wide", Bytes({vaWString, 1, 0, 0, 0, 0xAC, 0x20}), {std::string("\xE2\x82\xAC")}},
      {"utf8", Bytes({vaUTF8String, 2, 0, 0, 0, 0xC3, 0xA9}), {std::string("\xC3\xA9")}},
      {"ident", Bytes({vaIdent}) + Short("stMainMenu"), {TComponentValue::Identifier{"stMainMenu"}}},
      {"true", Bytes({vaTrue}), {TComponentValue::Identifier{"True"}}},
      {"nil", Bytes({vaNil}), {TComponentValue::Identifier{"nil"}}},
      {"binary", Bytes({vaBinary, 2, 0, 0, 0, 7, 8}), {TComponentValue::Binary{{7, 8}}}},
      {"set", Bytes({vaSet}) + Short("a") + Short("b") + Bytes({0}), {TComponentValue::Set{{"a", "b"}}}},
      {"list", Bytes({vaList, vaInt8, 1, vaFalse, 0}),
       {TComponentValue::List{{{int64_t{1}}, {TComponentValue::Identifier{"False"}}}}}},
      {"collection with order", Bytes({vaCollection, vaInt8, 3, vaList}) + Short("X") + Bytes({vaInt8, 5, 0, 0}),
       {TComponentValue::Collection{{{{"X", {int64_t{5}}}}}}}},
  };
  for (const Case& c : cases) {
    // The smallest component around one value: signature, class name, component name, property
    // name. The first closing zero ends the properties and the second ends the children.
    const std::string stream = "TPF0" + Short("TX") + Short("N") + Short("P") + c.Value + Bytes({0, 0});
    const TComponentText parsed = ParseComponentBinary(stream);
    ASSERT_EQ(parsed.Properties.size(), 1u) << c.Label;
    EXPECT_EQ(parsed.Properties[0].Value, c.Expected) << c.Label;
  }
}

TEST(ComponentStreams, DamagedBinaryGivesAReadErrorAtEveryCut) {
  const std::string good = FormatComponentBinary(ParseComponentText(kEveryKind));
  // Stops one short of the full size, since the whole stream is valid. The sample nests strings,
  // lists, a collection and children, so the cuts fall inside each of them.
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_THROW(ParseComponentBinary(std::string_view(good).substr(0, n)), EReadError) << "cut at " << n;

  // Valid up to the start of the properties, so the rows built on it fail through what they
  // append.
  const std::string head = "TPF0" + Short("TX") + Short("N");
  // The four 0xFF bytes are -1 as a signed length, while 0xFF, 0xFF, 0, 0 asks for 65535 bytes
  // where three remain. Exponent bits that are all set mean infinity or NaN, which the reader must
  // refuse as values.
  for (const auto& [label, bytes] : std::initializer_list<std::pair<const char*, std::string>>{
           {"signature", "TPF1" + Short("TX") + Short("N") + Bytes({0, 0})},
           {"unknown type", head + Short("P") + Bytes({22, 0, 0})},
           {"null as value", head + Short("P") + Bytes({vaNull, 0, 0})},
           {"length past end", head + Short("P") + Bytes({vaLString, 0xFF, 0xFF, 0, 0, 'x', 0, 0})},
           {"negative length", head + Short("P") + Bytes({vaBinary, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
           {"wide length past end", head + Short("P") + Bytes({vaWString, 2, 0, 0, 0, 'x', 0, 0, 0})},
           {"name no identifier", head + Short("1P") + Bytes({vaInt8, 1, 0, 0})},
           {"keyword as property", head + Short("end") + Bytes({vaInt8, 1, 0, 0})},
           {"class no identifier", "TPF0" + Short("T X") + Short("N") + Bytes({0, 0})},
           {"infinite extended", head + Short("P") + Bytes({vaExtended, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F, 0, 0})},
           {"NaN single", head + Short("P") + Bytes({vaSingle, 0, 0, 0xC0, 0x7F, 0, 0})},
           {"collection item no list", head + Short("P") + Bytes({vaCollection, vaInt8, 1, vaInt8, 0, 0, 0})},
       })
    EXPECT_THROW(ParseComponentBinary(bytes), EReadError) << label;

  // None of the 300 nested lists is closed, so the stream ends inside the innermost one. This too
  // must surface as a read error.
  std::string deep = head + Short("P");
  for (int i = 0; i < 300; ++i) deep += Bytes({vaList});
  EXPECT_THROW(ParseComponentBinary(deep), EReadError);
}

TEST(ComponentStreams, WritersRefuseWhatTheirFormCannotHold) {
  TComponentText c{.Name = "", .ClassName = "TX", .Properties = {}, .Children = {}};
  c.Properties.push_back({"F", {std::numeric_limits<double>::infinity()}});
  EXPECT_THROW(FormatComponentText(c), EWriteError);
  EXPECT_THROW(FormatComponentBinary(c), EWriteError);
  // Replaces the infinite value, so that only the name can be at fault now. Binary names carry a
  // one-byte length, which cannot express 300.
  c.Properties[0] = {std::string(300, 'P'), {int64_t{1}}};
  EXPECT_THROW(FormatComponentBinary(c), EWriteError);
}

}  // namespace
}  // namespace zn
