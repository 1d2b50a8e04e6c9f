// Glyph names to Unicode, the standard PDF encodings, ligatures and
// ToUnicode CMaps.
#include <gtest/gtest.h>

#include "import/fontprog/glyph_names.h"
#include "import/pdf/fonts/pdf_encodings.h"
#include "import/pdf/fonts/pdf_unicode_map.h"

namespace zn::test {
namespace {

// Checks the ways from what a font says about a character to Unicode: glyph names, the predefined
// encodings and ToUnicode maps. They differ in how they report that nothing was found: an unknown
// name gives 0, letters without a ligature give 0xFFFF, and a code missing from a map gives
// itself.
TEST(PdfFontEncoding, GlyphNames) {
  // Each step is hash * 33 ^ character, starting from 0, so "ab" gives 3201 ^ 98 = 3299.
  EXPECT_EQ(GlyphNameHash("A"), 65u);
  EXPECT_EQ(GlyphNameHash("ab"), (97u * 33u) ^ 98u);
  const struct {
    const char* name;
    uint16_t unicode;
  } cases[] = {
      {"A", 0x41},          {"z", 0x7A},        {"space", 0x20},      {"adieresis", 0xE4}, {"Euro", 0x20AC},
      {"fi", 0xFB01},       {"bullet", 0x2022}, {"germandbls", 0xDF}, {"dotlessi", 0x131}, {"Acutesmall", 0xF7B4},
      {"uni20AC", 0},       {"", 0},            {"notaglyphname", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GlyphNameToUnicode(c.name), c.unicode) << c.name;
}

TEST(PdfFontEncoding, StandardTables) {
  EXPECT_EQ(EncodingOfName("StandardEncoding"), kStandardEncoding);
  EXPECT_EQ(EncodingOfName("MacExpertEncoding"), kMacExpertEncoding);
  // An unknown encoding name falls back to WinAnsi.
  EXPECT_EQ(EncodingOfName("Foo"), kWinAnsiEncoding);
  const struct {
    uint8_t table;
    uint8_t code;
    uint16_t unicode;
  } cases[] = {
      {kWinAnsiEncoding, 0x80, 0x20AC}, {kWinAnsiEncoding, 0x41, 0x41},    {kWinAnsiEncoding, 0xE4, 0xE4},
      {kStandardEncoding, 0x27, 0x2019}, {kStandardEncoding, 0xA4, 0x2044}, {kStandardEncoding, 0x80, 0},
      {kMacRomanEncoding, 0x80, 0xC4},  {kPDFDocEncoding, 0xA0, 0x20AC},   {kPDFDocEncoding, 0x80, 0x2022},
      {kMacExpertEncoding, 0x27, 0xF7B4}, {9, 0x80, 0x20AC},
  };
  // A 0 means that the table has no character at the code, as the standard encoding at 0x80.
  for (const auto& c : cases) EXPECT_EQ(FillEncoding(c.table)[c.code], c.unicode) << int(c.table) << " " << int(c.code);
}

TEST(PdfFontEncoding, LigaturesAndUnicodeMaps) {
  EXPECT_EQ(LigatureOf(u"ffi"), 0xFB03);
  EXPECT_EQ(LigatureOf(u"\u017Ft"), 0xFB05);
  EXPECT_EQ(LigatureOf(u"xy"), 0xFFFF);

  const std::unique_ptr<TUnicodeMap> map = TUnicodeMap_Parser::ParseText(
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
      "4 beginbfchar <0003> <0020> <01> <0041> <0010> <00660069> <0011> <00780079> endbfchar\n"
      "2 beginbfrange <0020> <0022> <0061> <0030> <0031> [<0044> <00660066>] endbfrange\n"
      "1 beginbfchar <0002> <0042> endbfchar\n"
      "endcmap CMapName currentdict /CMap defineresource pop end end");
  ASSERT_TRUE(map);
  // Code 0x10 maps to f and i, which fold into the ligature 0xFB01. Code 0x11 maps to x and y,
  // which have none, so UnicodeOf gives 0xFFFF and the string has to be taken from GetText. Code 2
  // comes after higher codes in the text and must still be found.
  const struct {
    uint32_t code;
    uint16_t unicode;
  } cases[] = {
      {3, 0x20},    {1, 0x41},    {0x10, 0xFB01}, {0x11, 0xFFFF}, {0x20, 0x61}, {0x22, 0x63},
      {0x30, 0x44}, {0x31, 0xFB00}, {2, 0x42},    {0x99, 0x99},
  };
  for (const auto& c : cases) EXPECT_EQ(map->UnicodeOf(c.code), c.unicode) << c.code;
  EXPECT_EQ(map->GetText(0x11), u"xy");
  EXPECT_EQ(map->GetText(0x12), u"");
  EXPECT_FALSE(TUnicodeMap_Parser::ParseText(""));
  // A range beyond two-byte codes is refused, not walked.
  const std::unique_ptr<TUnicodeMap> wide =
      TUnicodeMap_Parser::ParseText("1 beginbfrange <00000000> <FFFFFFFF> <0041> endbfrange endcmap");
  // Refusing the range leaves a map without entries, not a null pointer.
  ASSERT_TRUE(wide);
  EXPECT_TRUE(wide->Empty());
}

}  // namespace
}  // namespace zn::test
