// Type 1 font programs: eexec and charstring decryption, the font's own
// encoding, Subrs, glyph values and metrics, accented and flexed glyphs.
#include <gtest/gtest.h>

#include <cmath>

#include "import/fontprog/type1_decoder.h"
#include "pdf_font_fixture.h"

namespace zn::test {
namespace {

// Builds small encrypted Type 1 programs, decodes them and compares the resulting outlines,
// metrics and character values with worked numbers. A test fills a TType1Recipe with charstrings
// written by T1, and Decoded runs BuildType1 and the decoder over it. Outline coordinates in the
// charstrings are in thousandths of an em, so Points gives them back unscaled, while metrics come
// out as fractions of an em.
enum : int32_t {
  kClosePath = 9, kHsbw = 13,
  kSeac = 1206, kDiv = 1212, kCallOtherSubr = 1216, kPop = 1217, kSetCurrentPoint = 1233,
};

// Passing true makes numbers beyond 1131 either way take the five-byte Type 1 form. Two-byte
// operators go in as 1200 + x, so kSeac is written as bytes 12 and 6.
std::string T1(std::initializer_list<int32_t> numbers, int32_t op) { return Cs(numbers, op, true); }

// kHsbw starts the pen at x = 50 and sets the advance to 500. The move then leads to (50, 100) and
// the single line to (150, 100), so despite its name the figure has just one drawn segment.
const std::string kType1Square = T1({50, 500}, kHsbw) + T1({0, 100}, kRMoveTo) + T1({100, 0}, kRLineTo) +
                            T1({}, kClosePath) + T1({}, kEndChar);

// Gives nullptr when no glyph has the name. The pointer comes from the font, which has to outlive
// its use.
const TGenericType1Glyph* Named(const TType1FontDecoder& font, const std::string& name) {
  for (int32_t i = 0; i < font.GlyphCount(); ++i)
    if (font.GetGlyph(i)->Name == name) return font.GetGlyph(i);
  return nullptr;
}

TType1FontDecoder Decoded(const TType1Recipe& recipe, bool knownLength = true) {
  const auto [program, length1] = BuildType1(recipe);
  // A length of -1 stands for an unknown clear part, leaving the decoder to find the encrypted
  // part itself.
  TType1FontDecoder font(program, knownLength ? length1 + 1 : -1);
  font.Decode();
  return font;
}

TEST(Type1Font, GlyphOutlineAndMetrics) {
  TType1Recipe recipe;
  recipe.Glyphs = {{"A", kType1Square}};
  for (const bool known : {true, false}) {
    const TType1FontDecoder font = Decoded(recipe, known);
    ASSERT_EQ(font.GlyphCount(), 1) << known;
    const TGenericType1Glyph& glyph = *font.GetGlyph(0);
    // Two points for a closed figure, because Points skips the Close operation.
    EXPECT_EQ(Points(glyph.Path), (std::vector<std::pair<int, int>>{{50, 100}, {150, 100}}));
    EXPECT_EQ(glyph.Path.FigureCount(), 1);
    EXPECT_FLOAT_EQ(glyph.LeftSideBearing, 0.05f);
    EXPECT_FLOAT_EQ(glyph.AdvanceWidth(), 0.5f);
    // The ink runs from 50 to 150, hence 0.1 em.
    EXPECT_NEAR(glyph.InkWidth, 0.1f, 1e-6);
  }
  // Only the clear part: no glyphs, no error.
  const auto [program, length1] = BuildType1(recipe);
  TType1FontDecoder clearOnly(program.substr(0, static_cast<size_t>(length1)), length1 + 1);
  clearOnly.Decode();
  EXPECT_EQ(clearOnly.GlyphCount(), 0);
}

TEST(Type1Font, GlyphValuesFromNamesThenTheFontsEncoding) {
  TType1Recipe recipe;
  recipe.Encoding = "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\ndup 65 /A put\n"
                  "dup 200 /g123 put\nreadonly def\n";
  recipe.Glyphs = {{"A", kType1Square}, {"g123", kType1Square}, {"zzunknown", kType1Square}, {"adieresis", kType1Square}};
  const TType1FontDecoder font = Decoded(recipe);
  ASSERT_EQ(font.GlyphCount(), 4);
  EXPECT_EQ(Named(font, "A")->Value, 65);
  // No standard name here: 200 comes from the "dup 200 /g123 put" entry.
  EXPECT_EQ(Named(font, "g123")->Value, 200);
  EXPECT_EQ(Named(font, "zzunknown")->Value, 0);
  // The font's encoding has no entry for this glyph, so its value comes from the name.
  EXPECT_EQ(Named(font, "adieresis")->Value, 0xE4);
  EXPECT_EQ(font.EncodingEntries().size(), 2u);  // the .notdef loop adds nothing
}

TEST(Type1Font, SubrsArraysAndCalls) {
  const std::string callsZero = T1({0, 500}, kHsbw) + T1({0, 0}, kRMoveTo) + T1({0}, kCallSubr) +
                                T1({0, 10}, kRLineTo) + T1({}, kEndChar);
  // Every case runs the same glyph, which calls subroutine 0 and then draws (0, 10). An endchar
  // inside the subroutine ends the glyph too, so that last line is missing. With 600 declared the
  // call adds nothing but the glyph goes on. For a slot filled twice the first entry counts: x
  // reaches 10, not 20.
  const struct {
    const char* what;
    std::vector<std::pair<int32_t, std::string>> subrs;
    int32_t count;
    std::vector<std::pair<int, int>> points;
  } cases[] = {
      {"a line", {{0, T1({10, 0}, kRLineTo) + T1({}, kReturn)}}, -1, {{0, 0}, {10, 0}, {10, 10}}},
      {"endchar in the subroutine", {{0, T1({10, 0}, kRLineTo) + T1({}, kEndChar)}}, -1, {{0, 0}, {10, 0}}},
      {"600 declared", {{0, T1({10, 0}, kRLineTo) + T1({}, kReturn)}}, 600, {{0, 0}, {0, 10}}},
      {"slot filled twice",
       {{0, T1({10, 0}, kRLineTo) + T1({}, kReturn)}, {0, T1({20, 0}, kRLineTo) + T1({}, kReturn)}},
       2,
       {{0, 0}, {10, 0}, {10, 10}}},
  };
  for (const auto& c : cases) {
    TType1Recipe recipe;
    recipe.Subrs = c.subrs;
    recipe.SubrCount = c.count;
    recipe.Glyphs = {{"A", callsZero}};
    const TType1FontDecoder font = Decoded(recipe);
    ASSERT_EQ(font.GlyphCount(), 1) << c.what;
    EXPECT_EQ(Points(font.GetGlyph(0)->Path), c.points) << c.what;
  }
}

TEST(Type1Font, AccentsFlexDivisionAndTheOtherBinaryProcedure) {
  TType1Recipe recipe;
  recipe.Rd = "-|";
  // seac: "A" (code 65) with "acute" (code 194) raised by 300.
  const std::string accented = T1({0, 600}, kHsbw) + T1({0, 0, 300, 65, 194}, kSeac);
  const std::string acute = T1({0, 300}, kHsbw) + T1({0, 500}, kRMoveTo) + T1({50, 50}, kRLineTo) + T1({}, kEndChar);
  // A flex of seven points drawn as two curves, then the end point set.
  std::string flex = T1({0, 500}, kHsbw) + T1({0, 0}, kRMoveTo) + T1({0, 1}, kCallOtherSubr);
  // The first move only sets the reference point (30, 10). The other six give the control and end
  // points (10, 10), (20, 20), (30, 20) and (40, 20), (50, 10), (60, 0). Points reports curve ends
  // alone, hence (30, 20) and (60, 0) below.
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{30, 10}, {-20, 0}, {10, 10}, {10, 0}, {10, 0}, {10, -10}, {10, -10}})
    flex += T1({dx, dy}, kRMoveTo) + T1({0, 2}, kCallOtherSubr);
  // Three arguments (50, 60, 0) go to procedure 0, which ends the flex. The two pops bring back
  // the end point (60, 0) for kSetCurrentPoint, and the next line starts there.
  flex += T1({50, 60, 0, 3, 0}, kCallOtherSubr) + T1({}, kPop) + T1({}, kPop) + T1({}, kSetCurrentPoint) +
          T1({0, 5}, kRLineTo) + T1({}, kEndChar);
  // 1000 / 2 leaves 0 and 500 on the stack, which kHsbw then takes without numbers of its own.
  const std::string divided = T1({0, 1000, 2}, kDiv) + T1({}, kHsbw) + T1({}, kEndChar);
  recipe.Glyphs = {{"A", kType1Square}, {"acute", acute}, {"Aacute", accented}, {"f", flex}, {"half", divided}};
  const TType1FontDecoder font = Decoded(recipe);
  ASSERT_EQ(font.GlyphCount(), 5);
  const TGenericType1Glyph* aacute = Named(font, "Aacute");
  // The base glyph's points come first, then the accent's (0, 500) and (50, 550) raised by 300.
  // The advance is the accented glyph's own 600, not the 500 of "A".
  EXPECT_EQ(Points(aacute->Path), (std::vector<std::pair<int, int>>{{50, 100}, {150, 100}, {0, 800}, {50, 850}}));
  EXPECT_FLOAT_EQ(aacute->AdvanceWidth(), 0.6f);
  EXPECT_EQ(Points(Named(font, "f")->Path),
            (std::vector<std::pair<int, int>>{{0, 0}, {30, 20}, {60, 0}, {60, 5}}));
  EXPECT_FLOAT_EQ(Named(font, "half")->AdvanceWidth(), 0.5f);
}

}  // namespace
}  // namespace zn::test
