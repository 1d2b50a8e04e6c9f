// CFF font programs: structure checks, DICT numbers, Type 2 charstrings run
// into outlines with their widths, subroutines, charset and encoding.
#include <gtest/gtest.h>

#include "import/fontprog/cff_parser.h"
#include "pdf_font_fixture.h"

namespace zn::test {
namespace {

// Builds small CFF programs in memory and runs TType1CParser over them, so that each expected
// outline, width and code can be worked out from the recipe above it. Cs writes charstring
// operators with their operands, BuildCff joins the parts of a TCffRecipe into program bytes, and
// TParsed holds those bytes with the reader and parser over them. Parse comes before any question
// about glyphs, names or encodings; only ReadDictNumber runs here on bare bytes without it.
enum : int32_t {
  kVMoveTo = 4, kHLineTo = 6, kRRCurveTo = 8, kHStemHM = 18, kHintMask = 19, kHHCurveTo = 27, kCallGSubr = 29,
  kFlex = 1235,
};

// Members are initialised in the order they are declared: the bytes have to exist before the
// reader is built on them, and the reader before the parser.
struct TParsed {
  std::string bytes;
  TBaseParser reader{""};
  TType1CParser parser{reader};
  explicit TParsed(std::string b) : bytes(std::move(b)), reader(bytes), parser(reader) {}
};

TEST(CffParser, RejectsOtherVersionsAndMissingCharStrings) {
  TCffRecipe recipe;
  recipe.CharStrings = {Cs({}, kEndChar)};
  recipe.Major = 4;
  TParsed wrong(BuildCff(recipe));
  EXPECT_FALSE(wrong.parser.Parse());
  EXPECT_EQ(wrong.parser.Error(), "not at start of file");

  recipe.Major = 1;
  const std::string good = BuildCff(recipe);
  // Cuts in the header, the Name INDEX and the CharStrings INDEX.
  for (size_t cut : {size_t{3}, size_t{10}, good.size() - 13}) {
    TParsed truncated(good.substr(0, cut));
    EXPECT_FALSE(truncated.parser.Parse()) << cut;
  }
  TParsed whole(good);
  EXPECT_TRUE(whole.parser.Parse());
  EXPECT_EQ(whole.parser.FontName(), "TestFont");
  EXPECT_EQ(whole.parser.GlyphCount(), 1);
}

TEST(CffParser, DictNumbers) {
  // The explicit lengths keep bytes that follow a zero. In the second row 1E starts a real number
  // packed in nibbles: 1, a for the point, 2 and f for the end give 1.2 after 3 bytes.
  const struct {
    std::string bytes;
    double value;
    int64_t length;
  } cases[] = {
      {std::string("\x1C\x80\x00", 3), -32768, 3},   {std::string("\x1E\x1A\x2F", 3), 1.2, 3}, {std::string("\xF7\x00", 2), 108, 2},
      {std::string("\xFB\x00", 2), -108, 2}, {"\x8B", 0, 1},                   {std::string("\x1D\x00\x01\x00\x00", 5), 65536, 5},
      {"\x1E\xE2\xA2\x5F", -2.25, 4}, {"\x1E\x1C\x2F", 1e-2, 3},
  };
  for (const auto& c : cases) {
    TParsed p(c.bytes);
    int64_t pos = 0;
    double value = 0;
    ASSERT_TRUE(p.parser.ReadDictNumber(pos, value)) << c.value;
    EXPECT_NEAR(value, c.value, 1e-9);
    EXPECT_EQ(pos, c.length);
  }
  // 1C announces a two-byte integer and only one byte follows.
  TParsed cut(std::string("\x1C\x01", 2));
  int64_t pos = 0;
  double value = 0;
  EXPECT_FALSE(cut.parser.ReadDictNumber(pos, value));
}

TEST(CffParser, GlyphOutlinesWidthsAndSubroutines) {
  TCffRecipe recipe;
  // A charstring without a width operand takes 600, and one with it gets 500 plus the operand:
  // glyph 1 has 50 and so is 550 wide.
  recipe.DefaultWidthX = 600;
  recipe.NominalWidthX = 500;
  // With so few subroutines the bias is 107: operand -107 calls index 0, and k + 1 - 107 calls
  // index k + 1.
  recipe.Subrs = {Cs({50, 0}, kRLineTo) + Cs({}, kReturn)};
  // Twelve global subroutines that each draw a line and call the next.
  for (int k = 0; k < 12; ++k) recipe.GlobalSubrs.push_back(Cs({10, 0}, kRLineTo) + Cs({k + 1 - 107}, kCallGSubr));
  recipe.CharStrings = {
      Cs({}, kEndChar),
      // width 50, a square
      Cs({50, 100, 200}, kRMoveTo) + Cs({300, 0}, kRLineTo) + Cs({0, 400}, kRLineTo) + Cs({-300}, kHLineTo) +
          Cs({}, kEndChar),
      Cs({250}, kVMoveTo) + Cs({100, 0}, kRLineTo) + Cs({}, kEndChar),
      // a local subroutine in the middle; drawing goes on after it
      Cs({100, 100}, kRMoveTo) + Cs({-107}, kCallSubr) + Cs({0, 50}, kRLineTo) + Cs({}, kEndChar),
      Cs({0, 0}, kRMoveTo) + Cs({-107}, kCallGSubr) + Cs({}, kEndChar),
      Cs({0, 0}, kRMoveTo) + Cs({1, 2, 3}, kRLineTo) + Cs({}, kEndChar),
      // width 20 before the stems, a hint mask byte that reads like an operator
      Cs({20, 0, 10, 20, 10}, kHStemHM) + Cs({}, kHintMask) + "\x0E" + Cs({0, 0}, kRMoveTo) +
          Cs({10, 20, 30, 40, 50}, kHHCurveTo) + Cs({10, 0, 10, 10, 0, 10}, kRRCurveTo) + Cs({}, kEndChar),
      Cs({0, 0}, kRMoveTo) + Cs({10, 0, 10, 10, 10, 0, 10, 0, 10, -10, 10, 0, 50}, kFlex) + Cs({}, kEndChar),
  };
  // Seven entries serve eight glyphs, because a charset leaves out glyph 0.
  recipe.Charset = {34, 35, 36, 37, 38, 39, 40};
  TParsed p(BuildCff(recipe));
  ASSERT_TRUE(p.parser.Parse());
  ASSERT_EQ(p.parser.GlyphCount(), 8);

  // Curves appear in the points by their ends only. Glyph 6 has five operands before its stem
  // operator, one width and two stems, so it is 500 + 20 = 520 wide; its first curve ends at x 20
  // + 30 + 50 = 100 and y 10 + 40 = 50. Glyph 4 ends at x 100: ten of the twelve chained
  // subroutines draw, and the deeper calls are dropped without failing the glyph.
  const struct {
    int32_t glyph;
    float width;
    std::vector<std::pair<int, int>> points;
  } cases[] = {
      {1, 550, {{100, 200}, {400, 200}, {400, 600}, {100, 600}}},
      {2, 600, {{0, 250}, {100, 250}}},
      {3, 600, {{100, 100}, {150, 100}, {150, 150}}},
      {4, 600, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}, {90, 0}, {100, 0}}},
      {6, 520, {{0, 0}, {100, 50}, {120, 70}}},
      {7, 600, {{0, 0}, {30, 10}, {60, 0}}},
  };
  for (const auto& c : cases) {
    TVectorPath path;
    float width = 0;
    ASSERT_TRUE(p.parser.GetGlyphPath(c.glyph, path, width)) << c.glyph;
    EXPECT_FLOAT_EQ(width, c.width) << c.glyph;
    EXPECT_EQ(Points(path), c.points) << c.glyph;
  }
  TVectorPath path;
  float width = 0;
  EXPECT_FALSE(p.parser.GetGlyphPath(5, path, width));  // rlineto with three operands
  EXPECT_FALSE(p.parser.GetGlyphPath(8, path, width));
  EXPECT_EQ(p.parser.GetString(34), "A");
}

// The nesting is no deeper than in the chain above, but the calls multiply by eight per level. The
// glyph has to fail as a whole here, where the deep chain only lost its last lines.
TEST(CffParser, SubroutinesCallingManyTimesOverAreCutOff) {
  TCffRecipe recipe;
  // Each of ten levels calls the next eight times: 8^10 lines if run.
  for (int k = 0; k < 10; ++k) {
    std::string body;
    for (int n = 0; n < 8; ++n) body += Cs({k + 1 - 107}, kCallGSubr);
    recipe.GlobalSubrs.push_back(body + Cs({}, kReturn));
  }
  recipe.GlobalSubrs.push_back(Cs({1, 0}, kRLineTo) + Cs({}, kReturn));
  recipe.CharStrings = {Cs({0, 0}, kRMoveTo) + Cs({-107}, kCallGSubr) + Cs({}, kEndChar)};
  TParsed p(BuildCff(recipe));
  ASSERT_TRUE(p.parser.Parse());
  TVectorPath path;
  float width = 0;
  EXPECT_FALSE(p.parser.GetGlyphPath(0, path, width));
}

TEST(CffParser, EncodingRangesAndCustomNames) {
  TCffRecipe recipe;
  recipe.CharStrings.assign(5, Cs({}, kEndChar));
  recipe.Charset = {34, 35, 391, 37};  // A, B, the custom name, D
  recipe.Strings = {"Bcustom"};
  // Format 1: one range from code 65 with two more codes.
  recipe.Encoding = std::string("\x01\x01\x41\x02", 4);
  TParsed p(BuildCff(recipe));
  ASSERT_TRUE(p.parser.Parse());
  ASSERT_TRUE(p.parser.HasEncoding());
  // The range gives codes 65, 66 and 67 to glyphs 1, 2 and 3. Glyph 4, D, is left without a code,
  // which CodeOfName reports as 0, just as for an unknown name.
  EXPECT_EQ(p.parser.Encoding()[65], "A");
  EXPECT_EQ(p.parser.Encoding()[66], "B");
  EXPECT_EQ(p.parser.Encoding()[67], "Bcustom");
  EXPECT_EQ(p.parser.Encoding()[68], "");
  EXPECT_EQ(p.parser.CodeOfName("Bcustom"), 67);
  EXPECT_EQ(p.parser.CodeOfName("D"), 0);
  EXPECT_EQ(p.parser.CodeOfName("nothere"), 0);
  // Numbers up to 390 are the format's own strings, so 391 is the one custom name and 392 lies
  // past the end.
  EXPECT_EQ(p.parser.GetString(392), "");

  recipe.Encoding.clear();  // the predefined standard encoding
  TParsed standard(BuildCff(recipe));
  ASSERT_TRUE(standard.parser.Parse());
  EXPECT_EQ(standard.parser.CodeOfName("A"), 65);
  // No glyph here is named quoteright, so the code must come from the encoding and not from the
  // charset.
  EXPECT_EQ(standard.parser.CodeOfName("quoteright"), 39);
}

TEST(CffParser, CidKeyedProgramsKeepCidsAndTheirFontDictWidths) {
  TCffRecipe recipe;
  recipe.CidKeyed = true;
  recipe.DefaultWidthX = 700;
  recipe.NominalWidthX = 400;
  recipe.CharStrings = {Cs({}, kEndChar), Cs({100, 0, 0}, kRMoveTo) + Cs({50, 0}, kRLineTo) + Cs({}, kEndChar),
                        Cs({0, 0}, kRMoveTo) + Cs({10, 10}, kRLineTo) + Cs({}, kEndChar)};
  recipe.Charset = {10, 500};
  const std::string program = BuildCff(recipe);
  TParsed p(program);
  ASSERT_TRUE(p.parser.Parse());
  EXPECT_TRUE(p.parser.IsCidKeyed());
  EXPECT_FALSE(p.parser.HasEncoding());
  // A 0 for glyph 0 is put in front, so that the index is the glyph and the value its CID.
  EXPECT_EQ(p.parser.Charset(), (std::vector<uint16_t>{0, 10, 500}));
  EXPECT_EQ(p.parser.CodeOfName("A"), 0);
  // Glyph 1 carries the width operand 100, so 400 + 100 = 500; glyph 2 has none and takes 700.
  const std::pair<int32_t, float> widths[] = {{1, 500}, {2, 700}};
  for (const auto& [glyph, expected] : widths) {
    TVectorPath path;
    float width = 0;
    ASSERT_TRUE(p.parser.GetGlyphPath(glyph, path, width)) << glyph;
    EXPECT_FLOAT_EQ(width, expected) << glyph;
  }

  // FDSelect's sentinel beyond the glyph count, and cuts in the charset,
  // the font DICT INDEX and FDSelect.
  std::string sentinel = program;
  // The program ends with the low byte of the sentinel, which has to equal the glyph count 3.
  sentinel.back() = 4;
  TParsed wrongSentinel(sentinel);
  EXPECT_FALSE(wrongSentinel.parser.Parse());
  for (size_t cut : {program.size() - 1, program.size() - 9, program.size() - 30}) {
    TParsed truncated(program.substr(0, cut));
    EXPECT_FALSE(truncated.parser.Parse()) << cut;
  }
}

}  // namespace
}  // namespace zn::test
