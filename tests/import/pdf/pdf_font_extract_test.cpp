// Fonts of PDF pages as glyph sources: embedded CFF, Type 1 and TrueType
// programs, encodings and widths of simple fonts, composite fonts, and the
// installed stand-in for fonts whose program is missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"
#include "import/pdf/fonts/pdf_font_extractor.h"
#include "import/pdf/fonts/pdf_truetype_font.h"
#include "import/pdf/pdf_atom_builder.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_page_import.h"
#include "pdf_fixture.h"
#include "pdf_font_fixture.h"
#include "pdf_font_page.h"
#include "support/test_data_dir.h"

namespace zn::test {
namespace {

// Sends small PDF files through the importer and looks at the fonts and curves that come out.
// FontPage puts font dictionaries and program streams into a one-page file, and TLoadedPage opens
// it and gives the page's font; other checks measure the glyphs placed on the page. A code reaches
// its glyph in two steps: CharToUnicode or CIDToUnicode turns it into a character, and GetAdvance
// and GetGlyphPath are then asked for that character. Checks that need a font installed on the
// machine are passed over when there is none.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error, so it shows up only in the caller's checks.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(PdfFontExtract, EmbeddedCffDrawsItsOwnOutlines) {
  const std::string bytes = FontPage(
      "BT /F1 100 Tf 10 10 Td (AA) Tj ET",
      {{5, "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Square /FontDescriptor 6 0 R "
           "/Encoding /WinAnsiEncoding >>"},
       {6, "<< /Type /FontDescriptor /FontFile3 7 0 R /Ascent 800 /Flags 32 >>"}},
      {{7, {"/Subtype /Type1C /Filter /FlateDecode", Deflate(SquareCff())}}});
  TLoadedPage page(bytes);
  ASSERT_TRUE(page.font);
  EXPECT_EQ(page.loader->Engine()->Fonts()[1], page.font);  // one source for both names
  EXPECT_EQ(page.font->GetFontType(), kFontTypeGeneric);
  EXPECT_EQ(page.font->Name, "ABCDEF+Square");
  // The descriptor counts in thousandths of an em, so 800 becomes 0.8.
  EXPECT_FLOAT_EQ(page.font->GetMetrics().Ascent, 0.8f);
  EXPECT_EQ(page.font->GetMetrics().Flags, 32);
  EXPECT_EQ(page.font->CharToUnicode(65), U'A');
  EXPECT_EQ(page.font->CharToUnicode(0x80), U'\u20AC');
  EXPECT_NEAR(page.font->GetAdvance(U'A'), 0.55, 1e-6);

  auto loader = MakeRef<TznPDFLoader>();
  ASSERT_TRUE(loader->OpenBytes(bytes));
  const TRef<TClipboardObject> bundle = loader->GetPageObject(0);
  ASSERT_TRUE(bundle);
  // The page becomes nested groups: the first object is the text block, its first child the shown
  // string, and the children of that one curve per glyph. The casts are to references, so a
  // different nesting throws and fails the test.
  auto& string = dynamic_cast<TZnGroupObj&>(*dynamic_cast<TZnGroupObj&>(*bundle->GetObject(0)).GetChildObj(0));
  ASSERT_EQ(string.GetChildCount(), 2);
  const TRect2D first = dynamic_cast<TznCurveObj&>(*string.GetChildObj(0)).GetBounds(nullptr);
  const TRect2D second = dynamic_cast<TznCurveObj&>(*string.GetChildObj(1)).GetBounds(nullptr);
  // The square spans 10 + 10..40 pt across and 10..50 pt up (page 100 pt high).
  EXPECT_NEAR(first.Left, 20 * kPdfPointToMm, 0.01);
  EXPECT_NEAR(first.Right, 50 * kPdfPointToMm, 0.01);
  // PDF heights count up from the bottom and bounds count down from the top: on the 100 pt page,
  // 50 pt up is 50 pt down, and 10 pt up is 90 pt down.
  EXPECT_NEAR(first.Top, 50 * kPdfPointToMm, 0.01);
  EXPECT_NEAR(first.Bottom, 90 * kPdfPointToMm, 0.01);
  EXPECT_NEAR(second.Left - first.Left, 55 * kPdfPointToMm, 0.01);  // the advance 0.55 em
}

TEST(PdfFontExtract, SimpleFontWidthsWinOverTheProgram) {
  // The program's "A" is 0.55 em wide; "MissingWidth" is 250.
  const struct {
    // The second glyph's left edge shows the first one's advance: 10 for the start, the advance,
    // and 10 inside the glyph. A width of 700 gives 10 + 70 + 10 = 90. Code 65 lies before
    // FirstChar 66 and takes MissingWidth, 10 + 25 + 10 = 45. Where FirstChar or the widths
    // themselves are unusable, MissingWidth is not applied either, and the program's 0.55 em gives
    // 75.
    const char* entries;
    double secondLeft;  // pt
  } cases[] = {
      {"/FirstChar 65 /Widths [700]", 90},          {"/FirstChar 64 /Widths [100 700 /x]", 90},
      {"/FirstChar 65 /Widths 9 0 R", 90},           {"/FirstChar 66 /Widths [700]", 45},
      {"/Widths [700]", 75},                         {"/FirstChar 65 /Widths [/x]", 75},
      {"/FirstChar 300 /Widths [700]", 75},          {"/FirstChar 65 /Widths (700)", 75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    const std::string bytes = FontPage(
        "BT /F1 100 Tf 10 10 Td (AA) Tj ET",
        {{5, std::string("<< /Type /Font /Subtype /Type1 /BaseFont /Square /FontDescriptor 6 0 R ") + c.entries +
                 " >>"},
         {6, "<< /Type /FontDescriptor /FontFile3 7 0 R /MissingWidth 250 >>"},
         {9, "[700]"}},
        {{7, {"/Subtype /Type1C", SquareCff()}}});
    // The right edge stays 30 pt from the left one: the widths move the next glyph and do not
    // stretch the outline.
    ExpectEdges(GlyphEdges(bytes), {{20, 50}, {c.secondLeft, c.secondLeft + 30}});
  }
  // An installed stand-in keeps the widths too.
  TLoadedPage standIn(FontPage("BT /F1 10 Tf (A) Tj ET",
                               {{5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /Widths [700] >>"}}));
  if (standIn.font) {
    EXPECT_EQ(standIn.font->GetFontType(), kFontTypeFallback);
    EXPECT_NEAR(standIn.font->AdvanceOfCode(65, U'A'), 0.7, 1e-6);
  }
}

TEST(PdfFontExtract, EmbeddedType1AndEncodings) {
  TType1Recipe recipe;
  // A Type 1 charstring opens with side bearing and width, so 0 and 400 make the bullet 0.4 em
  // wide.
  recipe.Glyphs = {{"bullet", Cs({0, 400}, 13, true) + Cs({0, 0}, 21, true) + Cs({100, 100}, 5, true) + Cs({}, 14, true)}};
  const auto [program, length1] = BuildType1(recipe);
  const std::string bytes = FontPage(
      "BT /F1 10 Tf (\x80) Tj ET",
      {{5, "<< /Type /Font /Subtype /Type1 /BaseFont /Dot /FontDescriptor 6 0 R /Encoding 8 0 R >>"},
       {6, "<< /Type /FontDescriptor /FontFile 7 0 R >>"},
       {8, "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [128 /bullet 40 /A /B] >>"}},
      {{7, {"/Length1 " + std::to_string(length1), program}}});
  TLoadedPage page(bytes);
  ASSERT_TRUE(page.font);
  EXPECT_EQ(page.font->GetFontType(), kFontTypeGeneric);
  // Differences win over the base encoding, where 0x80 would be the Euro sign.
  EXPECT_EQ(page.font->CharToUnicode(0x80), U'\u2022');
  // A number in Differences sets the code and each name after it takes the next one: 40 is A, so
  // 41 is B.
  EXPECT_EQ(page.font->CharToUnicode(41), U'B');
  EXPECT_NEAR(page.font->GetAdvance(U'\u2022'), 0.4, 1e-6);
  TVectorPath path;
  EXPECT_TRUE(page.font->GetGlyphPath(U'\u2022', path));
  // The encoding names B but the program has no such glyph, so the code has a character and no
  // outline.
  EXPECT_FALSE(page.font->GetGlyphPath(U'B', path));

  TPDF_File file(FontPage("", {{5, "<< /Type /Font /Encoding /Identity-H >>"}}));
  ASSERT_TRUE(file.Open());
  const TPDFFontExtractor extractor(file);
  // An unknown name falls back to WinAnsi, but a dictionary without BaseEncoding starts from the
  // standard encoding, which has the curly quote 0x2019 at 0x27.
  const struct {
    const char* encoding;
    uint8_t code;
    uint16_t unicode;
  } cases[] = {{"/WinAnsiEncoding", 0x80, 0x20AC}, {"/Foo", 0x80, 0x20AC},
               {"<< /Differences [128 /bullet] >>", 0x80, 0x2022}, {"<< /Differences [128 /bullet] >>", 0x27, 0x2019}};
  for (const auto& c : cases) {
    const std::string text = std::string("<< /Encoding ") + c.encoding + " >>";
    TPDF_Parser parser(text, 0);
    // LoadEncoding gets a reference to an object that atoms owns, so atoms has to live until the
    // call is done.
    const auto atoms = TPDFAtomBuilder::Build(parser.Tokenize(""));
    const std::unique_ptr<TPdfEncodingTable> table = extractor.LoadEncoding(*PdfAs<TPDFDic>(atoms[0].get()));
    ASSERT_TRUE(table) << c.encoding;
    EXPECT_EQ((*table)[c.code], c.unicode) << c.encoding;
  }
  // Identity-H maps the two-byte codes of composite fonts, so there is no table of 256 characters
  // to return.
  EXPECT_FALSE(extractor.LoadEncoding(*file.GetDictionary(5)));
}

// A subset Type 1 program as TeX writes them: glyphs at the codes of its
// own encoding, among them ligatures and names without a Unicode value.
TEST(PdfFontExtract, Type1ProgramsShowTheirGlyphsByTheirOwnEncoding) {
  TType1Recipe recipe;
  // The loop sets the codes to .notdef first, and the lines after it place the five glyphs; in the
  // other order the loop would wipe them out.
  recipe.Encoding = "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\ndup 12 /fi put\n"
                    "dup 39 /quoteright put\ndup 65 /A put\ndup 123 /endash put\ndup 200 /g123 put\nreadonly def\n";
  auto glyph = [](int32_t width) {
    return Cs({0, width}, 13, true) + Cs({0, 0}, 21, true) + Cs({100, 100}, 5, true) + Cs({}, 14, true);
  };
  // The widths all differ, so an advance alone tells which glyph was reached.
  recipe.Glyphs = {{"fi", glyph(600)}, {"quoteright", glyph(300)}, {"A", glyph(700)}, {"endash", glyph(500)},
                   {"g123", glyph(400)}};
  const auto [program, length1] = BuildType1(recipe);
  // Without an Encoding entry the program's own encoding holds, and g123, which has no Unicode
  // value, is shown under its code 200. Differences alone change single codes: 65 becomes the dash
  // while 12 stays fi. A BaseEncoding takes the place of the program's encoding, so 39 becomes the
  // straight quote and 123 the brace, for which the program has no glyphs.
  const struct {
    const char* encoding;  // the font dictionary's entry
    std::vector<std::pair<uint8_t, char32_t>> codes;
    bool drawn;  // every code has an outline
  } cases[] = {
      {"", {{12, U'\uFB01'}, {39, U'\u2019'}, {65, U'A'}, {123, U'\u2013'}, {200, 200}}, true},
      {"/Encoding << /Differences [65 /endash] >>", {{12, U'\uFB01'}, {65, U'\u2013'}, {123, U'\u2013'}}, true},
      {"/Encoding << /BaseEncoding /WinAnsiEncoding >>", {{39, U'\''}, {65, U'A'}, {123, U'{'}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    TLoadedPage page(FontPage(
        "BT /F1 10 Tf (A) Tj ET",
        {{5, std::string("<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+LMRoman10-Regular /FontDescriptor 6 0 R ") +
                 c.encoding + " >>"},
         {6, "<< /Type /FontDescriptor /Flags 4 /FontFile 7 0 R >>"}},
        {{7, {"/Length1 " + std::to_string(length1), program}}}));
    ASSERT_TRUE(page.font);
    for (const auto& [code, unicode] : c.codes) {
      EXPECT_EQ(page.font->CharToUnicode(code), unicode) << int(code);
      TVectorPath path;
      if (c.drawn) {
        EXPECT_TRUE(page.font->GetGlyphPath(unicode, path)) << int(code);
      }
    }
  }
  TLoadedPage plain(FontPage("BT /F1 10 Tf (A) Tj ET",
                             {{5, "<< /Type /Font /Subtype /Type1 /BaseFont /X /FontDescriptor 6 0 R >>"},
                              {6, "<< /Type /FontDescriptor /FontFile 7 0 R >>"}},
                             {{7, {"/Length1 " + std::to_string(length1), program}}}));
  ASSERT_TRUE(plain.font);
  // Code 12 leads to the ligature of 600 units and code 39 to the quote of 300. This descriptor
  // has no Flags entry, and the program's encoding must hold all the same.
  EXPECT_NEAR(plain.font->GetAdvance(plain.font->CharToUnicode(12)), 0.6, 1e-6);
  EXPECT_NEAR(plain.font->GetAdvance(plain.font->CharToUnicode(39)), 0.3, 1e-6);
}

TEST(PdfFontExtract, GenericFontsShowBulletsForUnmappedCodes) {
  auto font = std::make_unique<TGenericFont>();
  auto glyph = std::make_unique<TGenericGlyph>();
  glyph->Code = 65;
  glyph->Unicode = 0x41;
  font->AddGlyph(std::move(glyph));
  font->Sort();
  TMultiFont_Generic generic(std::move(font));
  EXPECT_EQ(generic.CharToUnicode(65), U'A');
  // These pin where the substitute starts: code 40 gives 0 and code 41 the bullet. CIDs get no
  // bullet, so 66 gives 0.
  EXPECT_EQ(generic.CharToUnicode(40), 0u);
  EXPECT_EQ(generic.CharToUnicode(41), U'\u2022');
  EXPECT_EQ(generic.CIDToUnicode(66), 0u);
}

TEST(PdfFontExtract, EmbeddedTrueTypeSimpleAndComposite) {
  if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu Sans";
  const std::string ttf = ReadFile(kDejaVu);
  std::string family, style;
  ASSERT_TRUE(GetTTFNames(ttf, family, style));
  EXPECT_EQ(family, "DejaVu Sans");
  EXPECT_EQ(style, "Book");
  // Forty bytes end inside the table directory, after the 12-byte header and one 16-byte record,
  // so the names cannot be reached.
  EXPECT_FALSE(GetTTFNames(ttf.substr(0, 40), family, style));

  const std::map<int, std::pair<std::string, std::string>> program = {{7, {"", ttf}}};
  TLoadedPage simple(FontPage("BT /F1 10 Tf (A) Tj ET",
                              {{5, "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FontDescriptor 6 0 R >>"},
                               {6, "<< /Type /FontDescriptor /FontFile2 7 0 R >>"}},
                              program));
  ASSERT_TRUE(simple.font);
  EXPECT_EQ(simple.font->GetFontType(), kFontTypeTrueType);
  EXPECT_FALSE(simple.font->TwoByteCodes());
  EXPECT_EQ(simple.font->CharToUnicode(65), 65u);
  TVectorPath path;
  EXPECT_TRUE(simple.font->GetGlyphPath(65, path));
  EXPECT_NEAR(simple.font->GetAdvance(65), 0.684, 0.01);

  // Identity CIDs are glyph indexes: glyph 36 is "A" in DejaVu Sans.
  TLoadedPage composite(FontPage(
      "BT /F1 10 Tf <0024> Tj ET",
      {{5, "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H /DescendantFonts [8 0 R] >>"},
       {8, "<< /Type /Font /Subtype /CIDFontType2 /FontDescriptor 6 0 R /CIDToGIDMap /Identity >>"},
       {6, "<< /Type /FontDescriptor /FontFile2 7 0 R >>"}},
      program));
  ASSERT_TRUE(composite.font);
  EXPECT_TRUE(composite.font->TwoByteCodes());
  // Advances are asked for by character, so the CID goes through CIDToUnicode first. The result
  // must match the simple font's A.
  EXPECT_NEAR(composite.font->GetAdvance(composite.font->CIDToUnicode(0x24)), 0.684, 0.01);
}

// Pages of "Hello" and "A\u00E4" (the composite font: "Hello A") in fonts
// made from DejaVu Sans by tools/make_pdf_samples.py.
TEST(PdfFontExtract, SamplesOfRealFonts) {
  const struct {
    const char* file;
    uint8_t type;
    // The space draws no curve, so "Hello A" counts six glyphs and not seven.
    std::vector<int32_t> glyphs;  // per string
  } cases[] = {
      {"font_cff", kFontTypeGeneric, {5, 2}},
      {"font_type1", kFontTypeGeneric, {5, 2}},
      {"font_truetype", kFontTypeTrueType, {5, 2}},
      {"font_cid", kFontTypeTrueType, {6}},
  };
  for (const auto& c : cases) {
    const std::string bytes = ReadFile((zn::test::TestDataDir() + "/import/pdf_fonts/" + c.file + ".pdf").c_str());
    TLoadedPage page(bytes);
    ASSERT_TRUE(page.font) << c.file;
    EXPECT_EQ(page.font->GetFontType(), c.type) << c.file;
    auto loader = MakeRef<TznPDFLoader>();
    ASSERT_TRUE(loader->OpenBytes(bytes)) << c.file;
    const TRef<TClipboardObject> bundle = loader->GetPageObject(0);
    ASSERT_TRUE(bundle) << c.file;
    auto& block = dynamic_cast<TZnGroupObj&>(*bundle->GetObject(0));
    ASSERT_EQ(block.GetChildCount(), static_cast<int32_t>(c.glyphs.size())) << c.file;
    for (size_t i = 0; i < c.glyphs.size(); ++i) {
      auto& string = dynamic_cast<TZnGroupObj&>(*block.GetChildObj(static_cast<int32_t>(i)));
      EXPECT_EQ(string.GetChildCount(), c.glyphs[i]) << c.file << " " << i;
    }
    // "H" of 36 pt stands on the base line 100 pt up an A4 page, 0.73 em high.
    const TRect2D h = dynamic_cast<TznCurveObj&>(
        *dynamic_cast<TZnGroupObj&>(*block.GetChildObj(0)).GetChildObj(0)).GetBounds(nullptr);
    // The base line lies 842 - 100 = 742 pt below the top edge, and the letter above it is 36 *
    // 0.729, about 26.2 pt, high.
    EXPECT_NEAR(h.Bottom, (842 - 100) * kPdfPointToMm, 0.05) << c.file;
    EXPECT_NEAR(h.Bottom - h.Top, 36 * 0.729 * kPdfPointToMm, 0.1) << c.file;
  }
}

TEST(PdfFontExtract, MissingOrDamagedProgramsFallBackToTheStandIn) {
  const struct {
    const char* what;
    std::map<int, std::string> objects;
    std::map<int, std::pair<std::string, std::string>> streams;
  } cases[] = {
      {"no program", {{5, "<< /Type /Font /Subtype /TrueType /BaseFont /Helvetica >>"}}, {}},
      {"damaged CFF",
       {{5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FontDescriptor 6 0 R >>"},
        {6, "<< /FontFile3 7 0 R >>"}},
       {{7, {"/Subtype /Type1C", std::string("\x01\x00\x04\x01\xFF\xFF", 6)}}}},
      {"damaged Type 1",
       {{5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FontDescriptor 6 0 R >>"},
        {6, "<< /FontFile 7 0 R >>"}},
       {{7, {"/Length1 5", "%!PS-garbage eexec \x01\x02\x03"}}}},
      {"Type 3", {{5, "<< /Type /Font /Subtype /Type3 /BaseFont /Helvetica >>"}}, {}},
  };
  for (const auto& c : cases) {
    TLoadedPage page(FontPage("BT /F1 10 Tf (A) Tj ET", c.objects, c.streams));
    // The stand-in when an installed family serves, else nothing.
    if (page.font) {
      EXPECT_EQ(page.font->GetFontType(), kFontTypeFallback) << c.what;
    }
  }
}

}  // namespace
}  // namespace zn::test
