// The PDF object model and file parser: tokens, atoms, cross-reference
// tables and their chain, objects and stream data.
#include <gtest/gtest.h>

#include "import/pdf/pdf_atom_builder.h"
#include "import/pdf/pdf_file.h"
#include "import/pdf/pdf_tokenizer.h"
#include "pdf_fixture.h"

namespace zn::test {
namespace {

// Scanning starts at offset 0, so an offset carried in a token can be compared directly with
// positions in the text.
std::vector<TPDFToken> Tokens(const std::string& text) { return TPDF_Parser(text, 0).Tokenize(""); }

std::vector<TPDFAtomPtr> Atoms(const std::string& text) { return TPDFAtomBuilder::Build(Tokens(text)); }

TEST(PdfTokenizer, StringsAndEscapes) {
  // Line ends inside a string come out as a single CR, written as \n or as a raw run: CR LF LF
  // between "l1" and "l2" leaves one CR. A backslash before a line end removes both. Hex strings
  // skip blanks, and an odd last digit is filled up with 0, so <414> is read as 41 40, "A@".
  const struct {
    const char* text;
    std::string bytes;
    uint8_t kind;
  } cases[] = {
      {"(a\\)b)", "a)b", kTokString},
      {"(a\\nb)", "a\rb", kTokString},
      {"(x\\101)", "xA", kTokString},
      {"(a(b)c)", "a(b)c", kTokString},
      {"(l1\r\n\nl2)", "l1\rl2", kTokString},
      {"(jo\\\nined)", "joined", kTokString},
      {"(\\b\\t)", "b\t", kTokString},
      {"()", "", kTokString},
      {"<4 8 6 5 >", "He", kTokHexString},
      {"<414>", "A@", kTokHexString},
      {"<>", "", kTokHexString},
  };
  for (const auto& c : cases) {
    const auto tokens = Tokens(c.text);
    // Stops the test on a wrong count, because tokens[0] is read next.
    ASSERT_EQ(tokens.size(), 1u) << c.text;
    EXPECT_EQ(tokens[0].Kind, c.kind) << c.text;
    EXPECT_EQ(tokens[0].Text, c.bytes) << c.text;
  }
}

TEST(PdfTokenizer, NamesReferencesDelimitersAndComments) {
  // The comment runs to the line end, so its "9 9 R" must not turn up as a reference. Names lose
  // their slash, a reference keeps both numbers without the R, and "<<" is one delimiter token
  // whose text is a single "<".
  const auto tokens = Tokens("<< /Type /Page %comment 9 9 R\n/Kids [12 0 R] >> 1.5");
  const std::vector<std::pair<uint8_t, std::string>> expected = {
      {kTokDelimiter, "<"}, {kTokName, "Type"},       {kTokName, "Page"},      {kTokName, "Kids"},
      {kTokDelimiter, "["}, {kTokReference, "12 0"}, {kTokDelimiter, "]"},   {kTokDelimiter, ">"},
      {kTokWord, "1.5"}};
  ASSERT_EQ(tokens.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tokens[i].Kind, expected[i].first) << i;
    EXPECT_EQ(tokens[i].Text, expected[i].second) << i;
  }
}

TEST(PdfTokenizer, StreamKeywordEndsWithTheDataOffset) {
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    const std::string text = "<< /Length 3 >> stream" + eol + "abc";
    const auto tokens = Tokens(text);
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().Kind, kTokStreamStart);
    // The token's text is the decimal offset of the first data byte. With "\n" the keyword ends at
    // 22 and the data starts at 23, with "\r\n" at 24; the three bytes of "abc" are what follows.
    EXPECT_EQ(tokens.back().Text, std::to_string(text.size() - 3));
  }
}

TEST(PdfAtoms, BuilderMakesTheObjectTree) {
  const auto atoms = Atoms("<< /B [1 (x) /N 2 0 R] /A -2.5 /C true >> 7");
  ASSERT_EQ(atoms.size(), 2u);
  // A borrowed pointer: the atoms vector still owns the dictionary.
  const auto* dic = PdfAs<TPDFDic>(atoms[0].get());
  ASSERT_NE(dic, nullptr);
  EXPECT_EQ(dic->KeyAt(0), "A");  // sorted by key
  double a = 0;
  EXPECT_TRUE(dic->GetDoubleOf("A", a));
  EXPECT_EQ(a, -2.5);
  int32_t rounded = 0;
  EXPECT_TRUE(dic->GetIntegerOf("A", rounded));
  // A half rounds away from zero; truncation or rounding to even would give -2.
  EXPECT_EQ(rounded, -3);
  std::string text;
  EXPECT_TRUE(dic->GetText("C", text));
  EXPECT_EQ(text, "true");
  const TPDFAtom* b = nullptr;
  ASSERT_TRUE(dic->GetItemOf("B", b));
  EXPECT_EQ(b->GetKind(), kPdfArray);
  int32_t link = 0;
  // Index 3 counts from zero past 1, (x) and /N to the reference 2 0 R, which reads as its object
  // number. Index 4 is past the end and reports false instead of throwing.
  EXPECT_TRUE(b->GetIntegerAt(3, link));
  EXPECT_EQ(link, 2);
  EXPECT_FALSE(b->GetIntegerAt(4, link));
  EXPECT_FALSE(dic->GetIntegerOf("Missing", link));
  EXPECT_EQ(atoms[1]->GetKind(), kPdfNumber);
}

TEST(PdfAtoms, SyntaxErrorsAndDepthThrow) {
  // A dictionary key has to be a name, a slash needs a name right after it, and 200 nested arrays
  // have to end in an exception rather than in ever deeper recursion.
  EXPECT_THROW(Atoms("<< 1 2 >>"), EPdfError);
  EXPECT_THROW(Atoms("[1 / ]"), EPdfError);
  EXPECT_THROW(Atoms(std::string(200, '[')), EPdfError);
  EXPECT_EQ(Atoms("1 ] 2").size(), 1u);  // a stray delimiter ends the list
}

TEST(PdfAtoms, NumberTextAndWideStrings) {
  std::string text;
  EXPECT_TRUE(TPDFNumber(0.1).AsString(text));
  EXPECT_EQ(text, "0.1");
  EXPECT_EQ(PDFStringToWide("A"), u"A");
  // The length is passed because the literal holds NUL bytes. The bytes pair up high byte first
  // without needing a byte order mark, and the fifth, unpaired one is dropped.
  EXPECT_EQ(PDFStringToWide(std::string("\0A\0B\0", 5)), u"AB");
}

// ---- Files ---------------------------------------------------------------------

TPdfFixture ThreeObjects() {
  TPdfFixture pdf;
  // The long note alone carries the file well past 256 bytes, so a test that expects Open to fail
  // on size has to cut the file itself.
  pdf.Add(1, "<< /Type /Catalog /Note (" + std::string(200, 'x') + ") >>");
  pdf.Add(2, "5");
  pdf.Add(3, "[1 2 3]");
  return pdf;
}

TEST(PdfFile, OpensAndFetchesObjects) {
  TPDF_File file(ThreeObjects().Build());
  ASSERT_TRUE(file.Open());
  ASSERT_NE(file.Trailer(), nullptr);
  const TPDFAtomPtr five = file.GetObject(2);
  ASSERT_NE(five, nullptr);
  double value = 0;
  EXPECT_TRUE(five->AsDouble(value));
  EXPECT_EQ(value, 5);
  EXPECT_NE(file.GetArray(3), nullptr);
  EXPECT_EQ(file.GetDictionary(3), nullptr);  // wrong class
  EXPECT_EQ(file.GetObject(0), nullptr);      // free
  EXPECT_EQ(file.GetObject(9), nullptr);      // absent
  // ResolvePath returns a raw pointer, so keep this vector alive for as long as the result is
  // used.
  std::vector<TPDFAtomPtr> owned;
  const TPDFAtom* type = file.ResolvePath({"Root", "Type"}, owned);
  ASSERT_NE(type, nullptr);
  std::string text;
  EXPECT_TRUE(type->AsString(text));
  EXPECT_EQ(text, "Catalog");
  // A step that is missing halfway ends the walk with null, whatever names follow it.
  EXPECT_EQ(file.ResolvePath({"Root", "Nothing", "x"}, owned), nullptr);
}

TEST(PdfFile, DamagedTablesDoNotOpen) {
  const std::string good = ThreeObjects().Build();
  // Changes the last occurrence only. The pattern must exist, since replace throws when given
  // npos.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.rfind(from), from.size(), to);
    return text;
  };
  // The in-place edits lie at or behind the start of the table, so the offset after "startxref"
  // still leads to it and only the named damage counts. For the same reason the insert position
  // taken from the intact text stays valid after the end marker has been removed behind it.
  const std::string cases[] = {
      good.substr(good.size() - 200),                       // shorter than 256 bytes
      replaced("startxref", "startxrefs"),                  // offset no integer
      replaced("xref\n0 4", "xrff\n0 4"),                   // no "xref" at the offset
      replaced("trailer\n", "trailer<<\n"),                 // no trailer line
      replaced("\n%%EOF\n", "\n").insert(good.rfind("startxref"), "%%EOF\n"),  // "%%EOF" only before
      good.substr(0, good.rfind("startxref")) + "startxref\n99999999\n%%EOF\n",  // offset past the end
  };
  for (const std::string& text : cases) {
    TPDF_File file(text);
    EXPECT_FALSE(file.Open()) << text.substr(text.size() - 60);
  }
}

TEST(PdfFile, OneLineHeadersAndShortEntriesRead) {
  std::string text = ThreeObjects().Build();
  // 'xref 0 4' on one line, 'trailer <<' on one line, entries ending in LF only.
  text.replace(text.rfind("xref\n0 4"), 8, "xref 0 4");
  // Same length as before, and behind the table's start, so no recorded offset moves.
  text.replace(text.rfind("trailer\n"), 8, "trailer ");
  // Shortens in-use entries from 20 to 19 bytes, so they can't be found by multiplying an index by
  // 20. Objects lie before the table and keep their offsets.
  for (size_t at = text.find(" n \n"); at != std::string::npos; at = text.find(" n \n", at)) text.erase(at + 2, 1);
  TPDF_File file(text);
  ASSERT_TRUE(file.Open());
  EXPECT_NE(file.GetObject(3), nullptr);
}

TEST(PdfFile, NewerSectionsWinAndPrevChainsEnd) {
  std::string text = ThreeObjects().Build();
  // The leading newline keeps the search from matching the tail of "startxref"; adding 1 steps
  // over it to the "x".
  const size_t firstXref = text.rfind("\nxref\n") + 1;
  // An update: object 2 rewritten, object 3 freed; its "Prev" leads back.
  const size_t two = text.size();
  text += "2 0 obj\n6\nendobj\n";
  const size_t xref = text.size();
  // The subsection "2 2" covers objects 2 and 3 only, so object 1 can be found only by following
  // "Prev" to the first table.
  text += "xref\n2 2\n" + TPdfFixture::Entry(two) + "0000000000 00001 f \ntrailer\n<< /Root 1 0 R /Prev " +
          std::to_string(firstXref) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  TPDF_File file(text);
  ASSERT_TRUE(file.Open());
  double value = 0;
  ASSERT_NE(file.GetObject(2), nullptr);
  file.GetObject(2)->AsDouble(value);
  EXPECT_EQ(value, 6);
  // The newer free entry hides the older one that still has an offset.
  EXPECT_EQ(file.GetObject(3), nullptr);
  EXPECT_NE(file.GetObject(1), nullptr);

  // A "Prev" that points at its own table ends the chain.
  std::string loop = text;
  // The 6 is the length of "/Prev ". A different digit count shifts only text behind the table, so
  // the offset of the table stays right.
  loop.replace(loop.rfind("/Prev " + std::to_string(firstXref)), 6 + std::to_string(firstXref).size(),
               "/Prev " + std::to_string(xref));
  TPDF_File looping(loop);
  EXPECT_TRUE(looping.Open());
}

TEST(PdfFile, ObjectTextMustMatch) {
  TPdfFixture pdf = ThreeObjects();
  pdf.Add(4, "");
  std::string text = pdf.Build();
  TPDF_File empty(text);
  ASSERT_TRUE(empty.Open());
  EXPECT_EQ(empty.GetObject(4), nullptr);  // '4 0 obj endobj'
  // Both headers have the same length, so the table still leads object 2 to this place, where the
  // text now names object 7.
  text.replace(text.find("2 0 obj"), 7, "7 0 obj");
  TPDF_File wrong(text);
  ASSERT_TRUE(wrong.Open());
  EXPECT_EQ(wrong.GetObject(2), nullptr);
}

TEST(PdfFile, StreamDataLengthsAndFilters) {
  TPdfFixture pdf = ThreeObjects();
  pdf.AddStream(4, "", "plain");
  // The length is a link to object 12, whose value 12 is the size of "linked bytes". Object 6
  // links to 13, which is never added, so its data can't be measured and comes back as nullopt.
  pdf.Add(5, "<< /Length 12 0 R >>\nstream\nlinked bytes\nendstream");
  pdf.Add(6, "<< /Length 13 0 R >>\nstream\nlost\nendstream");
  pdf.Add(7, "<< /Length 0 >>\nstream\n\nendstream");
  // Only the Flate step is undone; the DCT data is handed on as it stands, still encoded.
  pdf.AddStream(8, "/Filter [/FlateDecode /DCTDecode]", Deflate("JPEGDATA"));
  pdf.AddStream(9, "/Filter /ASCIIHexDecode", "48656C6C6F>");
  // The full filter name is decoded, while the short form /AHx in the next object leaves the data
  // as written.
  pdf.AddStream(10, "/Filter /AHx", "48>");
  pdf.Add(11, "<< /Length 999999 >>\nstream\ncut");
  pdf.Add(12, "12");
  const std::string text = pdf.Build();
  TPDF_File file(text);
  ASSERT_TRUE(file.Open());
  auto data = [&](int num) {
    const std::unique_ptr<TPDFStream> stream = file.GetStream(num);
    EXPECT_NE(stream, nullptr) << num;
    return stream ? file.GetStreamData(*stream, true) : std::nullopt;
  };
  EXPECT_EQ(data(4), "plain");
  EXPECT_EQ(data(5), "linked bytes");
  EXPECT_EQ(data(6), std::nullopt);
  // A zero length gives nullopt, not an empty string.
  EXPECT_EQ(data(7), std::nullopt);
  EXPECT_EQ(data(8), "JPEGDATA");
  EXPECT_EQ(data(9), "Hello");
  EXPECT_EQ(data(10), "48>");
  // Never beyond the end of the file.
  const std::optional<std::string> cut = data(11);
  ASSERT_TRUE(cut);
  // The data must be a tail of the file, however many bytes the reader returned for the length of
  // 999999.
  EXPECT_EQ(text.substr(text.size() - cut->size()), *cut);
}

TEST(PdfFile, PageContentsJoinArrayParts) {
  TPdfFixture pdf = ThreeObjects();
  // Object 2 is a number, not a stream, and adds nothing to the joined contents.
  pdf.Add(4, "<< /Contents [5 0 R 6 0 R 2 0 R] >>");
  pdf.AddStream(5, "", "0 0 m");
  pdf.AddStream(6, "", "1 1 l S");
  // Here the link leads to an array rather than a stream, so it has to be resolved before its
  // parts are read.
  pdf.Add(7, "<< /Contents 8 0 R >>");
  pdf.Add(8, "[5 0 R]");
  TPDF_File file(pdf.Build());
  ASSERT_TRUE(file.Open());
  // Each part is followed by a newline; without it "m" and "1" would run together as one word.
  EXPECT_EQ(file.GetPageContents(*file.GetObject(4)), "0 0 m\n1 1 l S\n");
  EXPECT_EQ(file.GetPageContents(*file.GetObject(7)), "0 0 m\n");
  EXPECT_EQ(file.GetPageContents(*file.GetObject(3)), std::nullopt);
}

}  // namespace
}  // namespace zn::test
