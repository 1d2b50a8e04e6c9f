// Composite fonts drawn from CFF programs: glyphs found by CID, advances
// from the descendant's "W" and "DW" entries; and CFF programs wrapped in
// OpenType ("FontFile3" of Subtype "OpenType").
#include <gtest/gtest.h>

#include "import/pdf/fonts/pdf_font_widths.h"
#include "pdf_font_page.h"

namespace zn::test {
namespace {

// A glyph whose outline is a box Width x 100 units from the origin.
std::string Box(int32_t width) {
  return Cs({0, 0}, kRMoveTo) + Cs({width, 0, 0, 100, -width, 0}, kRLineTo) + Cs({}, kEndChar);
}

const char kType0[] =
    "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Boxes /Encoding /Identity-H /DescendantFonts [8 0 R]%s >>";

std::string Type0(const std::string& extra = "") {
  std::string text = kType0;
  return text.replace(text.find("%s"), 2, extra);
}

TEST(PdfCidFont, CidKeyedCffDrawsByCidWithTheWidthsOfW) {
  TCffRecipe recipe;
  recipe.CidKeyed = true;
  recipe.DefaultWidthX = 900;  // the program's own widths lose to "W"
  recipe.CharStrings = {Cs({}, kEndChar), Box(100), Box(200), Box(100), Box(100)};
  recipe.Charset = {10, 11, 12, 300};
  // CIDs 10 and 11 both show "A": each still draws its own glyph.
  const std::string toUnicode =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "3 beginbfchar <000A> <0041> <000B> <0041> <000C> <0042> endbfchar\nendcmap end end\n";
  const std::string bytes =
      FontPage("BT /F1 100 Tf 10 10 Td <000A000B000C012C012D000A> Tj ET",
               {{5, Type0(" /ToUnicode 9 0 R")},
                {8, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /ABCDEF+Boxes /FontDescriptor 6 0 R "
                    "/DW 800 /W [10 [250 350] 12 300 500] >>"},
                {6, "<< /Type /FontDescriptor /FontFile3 7 0 R >>"}},
               {{7, {"/Subtype /CIDFontType0C", BuildCff(recipe)}}, {9, {"", toUnicode}}});
  TLoadedPage page(bytes);
  ASSERT_TRUE(page.font);
  EXPECT_EQ(page.font->GetFontType(), kFontTypeGeneric);
  EXPECT_EQ(page.font->GetEncodingKind(), kEncodingCid);
  EXPECT_TRUE(page.font->TwoByteCodes());
  EXPECT_EQ(page.font->CIDToUnicode(11), U'A');
  // CID 301 has no glyph and takes "DW".
  ExpectEdges(GlyphEdges(bytes), {{10, 20}, {35, 55}, {70, 80}, {120, 130}, {250, 260}});
}

TEST(PdfCidFont, NamedCffInACompositeFontTakesGlyphIndexesAsCids) {
  const std::string bytes =
      FontPage("BT /F1 100 Tf 10 10 Td <00010001> Tj ET",
               {{5, Type0()},
                {8, "<< /Type /Font /Subtype /CIDFontType0 /FontDescriptor 6 0 R >>"},
                {6, "<< /Type /FontDescriptor /FontFile3 7 0 R >>"}},
               {{7, {"/Subtype /Type1C", SquareCff()}}});
  TLoadedPage page(bytes);
  ASSERT_TRUE(page.font);
  EXPECT_EQ(page.font->GetEncodingKind(), kEncodingCid);
  // Without "W" and "DW" every CID is 1000 units wide.
  ExpectEdges(GlyphEdges(bytes), {{20, 50}, {120, 150}});
}

TEST(PdfCidFont, WidthsReadBothFormsAndStopAtDamage) {
  const struct {
    const char* entries;
    std::vector<std::pair<uint32_t, double>> widths;  // code, em
  } cases[] = {
      {"/W [1 [100 200] 5 7 300]", {{1, 0.1}, {2, 0.2}, {3, 1}, {5, 0.3}, {7, 0.3}, {8, 1}}},
      {"/DW 500 /W [1 [100]]", {{1, 0.1}, {2, 0.5}, {70000, 0.5}}},
      {"/W [1 [100 /x 300] 5 5 700]", {{1, 0.1}, {2, 1}, {3, 1}, {5, 1}}},
      {"/W [1 [100] 4 6]", {{1, 0.1}, {4, 1}}},
      {"/W [-1 [100] 1 [200]]", {{1, 1}}},
      {"/W [65535 [100 200]]", {{65535, 0.1}, {0, 1}}},
      {"/W [0 70000 250]", {{0, 1}, {65535, 1}}},
      {"/W [3 1 250 4 [400]]", {{1, 1}, {3, 1}, {4, 0.4}}},
      {"/W (text) /DW /Name", {{0, 1}}},
      {"/W 10 0 R /DW 11 0 R", {{1, 0.4}, {2, 0.45}, {3, 0.6}}},
  };
  for (const auto& c : cases) {
    TPDF_File file(FontPage("", {{5, std::string("<< ") + c.entries + " >>"},
                                 {9, "[400 450]"},
                                 {10, "[1 9 0 R]"},
                                 {11, "600"}}));
    ASSERT_TRUE(file.Open());
    const std::unique_ptr<TPdfCodeWidths> widths = ReadCidWidths(file, *file.GetDictionary(5));
    ASSERT_TRUE(widths);
    for (const auto& [code, width] : c.widths) EXPECT_NEAR(widths->Of(code), width, 1e-6) << c.entries << " " << code;
  }
  // Ranges that each span every code: the list is read only up to a bound
  // on the codes set, so a short file cannot ask for endless work.
  std::string ranges = "<< /W [";
  for (int k = 0; k < 1000; ++k) ranges += "0 65535 100 ";
  TPDF_File file(FontPage("", {{5, ranges + "5 5 900] >>"}}));
  ASSERT_TRUE(file.Open());
  const std::unique_ptr<TPdfCodeWidths> widths = ReadCidWidths(file, *file.GetDictionary(5));
  EXPECT_NEAR(widths->Of(5), 0.1, 1e-6);
}

TEST(PdfCidFont, OpenTypeProgramsGiveTheirCffTable) {
  const std::string cff = SquareCff();
  const std::string program = BuildSfnt({{"head", std::string(54, '\0')}, {"CFF ", cff}});
  const struct {
    const char* what;
    std::string program;
    bool drawn;
  } cases[] = {
      {"OpenType", program, true},
      {"CFF table cut short", program.substr(0, program.size() - 10), false},
      {"table directory cut", program.substr(0, 30), false},
      {"no CFF table", BuildSfnt({{"head", std::string(54, '\0')}}), false},
      {"damaged CFF table", BuildSfnt({{"CFF ", cff.substr(0, 20)}}), false},
  };
  for (const auto& c : cases) {
    TLoadedPage page(FontPage("BT /F1 100 Tf 10 10 Td (A) Tj ET",
                              {{5, "<< /Type /Font /Subtype /Type1 /BaseFont /Square /FontDescriptor 6 0 R >>"},
                               {6, "<< /Type /FontDescriptor /FontFile3 7 0 R >>"}},
                              {{7, {"/Subtype /OpenType", c.program}}}));
    const bool generic = page.font && page.font->GetFontType() == kFontTypeGeneric;
    EXPECT_EQ(generic, c.drawn) << c.what;
    if (!generic) continue;
    EXPECT_NEAR(page.font->GetAdvance(U'A'), 0.55, 1e-6) << c.what;
    TVectorPath path;
    EXPECT_TRUE(page.font->GetGlyphPath(U'A', path)) << c.what;
  }
}

}  // namespace
}  // namespace zn::test
