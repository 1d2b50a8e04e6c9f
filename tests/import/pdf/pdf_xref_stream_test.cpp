// Files of PDF 1.5 and later: cross-reference streams (with the PNG Up
// predictor), objects inside object streams, hybrid files, encryption.
#include <gtest/gtest.h>

#include "import/pdf/pdf_atom_builder.h"
#include "import/pdf/pdf_file.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_xref_stream.h"
#include "pdf_fixture.h"

namespace zn::test {
namespace {

// Rows of the cross-reference stream: type, field 2, field 3 (W [1 2 1]).
struct TRow {
  // Type 2 means a is the number of the object stream and b the index inside it; type 1 means a is
  // a byte offset in the file. Only the low 16 bits of a are written, so offsets must stay below
  // 65536.
  int type, a, b;
};

// One row per PNG line with the "Up" filter, as writers store them.
std::string UpPredicted(const std::vector<TRow>& rows) {
  // The row above the first one counts as four zero bytes, so the first row is stored unchanged.
  std::string out, prior(4, '\0');
  for (const TRow& r : rows) {
    // The two-byte field goes high byte first, the byte order cross-reference streams use.
    const std::string row = {static_cast<char>(r.type), static_cast<char>(r.a >> 8), static_cast<char>(r.a),
                             static_cast<char>(r.b)};
    // Each line starts with the filter tag 2 (Up), so four columns of data take five bytes.
    out += '\x02';
    // The difference wraps modulo 256. After row {0, 0, 255}, row {2, 5, 0} is stored as 02 00 05
    // 01, because 0 - 255 wraps to 1.
    for (size_t i = 0; i < 4; ++i) out += static_cast<char>(row[i] - prior[i]);
    prior = row;
  }
  return out;
}

// A one-page file whose catalog, page tree and page lie in object stream 5;
// the content (4) and the cross-reference stream (6) lie in the file. With
// IndirectLength the cross-reference stream's length is kept in object 7.
std::string CompressedFile(const std::string& xrefDictExtra = "", bool encrypted = false,
                           bool indirectLength = false) {
  const std::string objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>"};
  // The header lists pairs of object number and offset, the offset counted from the start of the
  // body. The catalog takes 33 characters and a space, so the header begins "1 0 2 34".
  std::string header, body;
  for (int i = 0; i < 3; ++i) {
    header += std::to_string(i + 1) + " " + std::to_string(body.size()) + " ";
    body += objects[i] + " ";
  }
  // A comment makes the file longer than the 256 bytes its tail search reads.
  std::string text = "%PDF-1.5\n%" + std::string(300, 'x') + "\n";
  // Offsets are taken just before each object is appended, so they point at its object number.
  // Adding text before an object later on would make its row wrong.
  const size_t contentAt = text.size();
  const std::string content = "0 0 1 rg 10 10 50 50 re f";
  text += "4 0 obj\n<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream\nendobj\n";
  const size_t objStmAt = text.size();
  // Header and objects are packed as one piece, so /First counts bytes of the unpacked data.
  const std::string packed = Deflate(header + body);
  text += "5 0 obj\n<< /Type /ObjStm /N 3 /First " + std::to_string(header.size()) + " /Length " +
          std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n" + packed + "\nendstream\nendobj\n";
  // The table has a row for its own stream (object 6), so this offset must be known before the
  // rows are built.
  const size_t xrefAt = text.size();
  const std::string rows = Deflate(UpPredicted({{0, 0, 255},
                                                {2, 5, 0},
                                                {2, 5, 1},
                                                {2, 5, 2},
                                                {1, static_cast<int>(contentAt), 0},
                                                {1, static_cast<int>(objStmAt), 0},
                                                {1, static_cast<int>(xrefAt), 0}}));
  // Columns is 4, the sum of the widths 1 + 2 + 1. The encrypted variant differs only in its
  // Encrypt entry; the data itself stays readable.
  text += "6 0 obj\n<< /Type /XRef /Size 7 /W [1 2 1] /Root 1 0 R /Filter /FlateDecode "
          "/DecodeParms << /Predictor 12 /Columns 4 >> " +
          std::string(encrypted ? "/Encrypt << /Filter /Standard >> " : "") + xrefDictExtra + " /Length " +
          (indirectLength ? "7 0 R" : std::to_string(rows.size())) + " >>\nstream\n" + rows + "\nendstream\nendobj\n";
  // Object 7 has no row in the table (Size is 7, so the rows cover 0 to 6). The reader therefore
  // can't look the length up there while it is still reading the table.
  if (indirectLength) text += "7 0 obj\n" + std::to_string(rows.size()) + "\nendobj\n";
  return text + "startxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
}

TEST(PdfXRefStream, FileOfObjectStreamsOpensAndImports) {
  TPDF_File file(CompressedFile());
  ASSERT_TRUE(file.Open());
  EXPECT_FALSE(file.IsEncrypted());
  const std::unique_ptr<TPDFDic> page = file.GetDictionary(3);
  ASSERT_TRUE(page);
  std::string type;
  EXPECT_TRUE(page->GetText("Type", type));
  EXPECT_EQ(type, "Page");
  EXPECT_TRUE(file.GetStream(4));
  // Object 7 lies past the last row, so asking for it gives null.
  EXPECT_FALSE(file.GetObject(7));

  auto loader = MakeRef<TznPDFLoader>();
  ASSERT_TRUE(loader->OpenBytes(CompressedFile()));
  EXPECT_EQ(loader->PageCount(), 1);
  const TRef<TClipboardObject> bundle = loader->GetPageObject(0);
  ASSERT_TRUE(bundle);
  // The page content paints one filled rectangle, hence one object.
  EXPECT_EQ(bundle->GetObjectCount(), 1);
}

TEST(PdfXRefStream, StreamWhoseLengthIsKeptInAnotherObjectRunsToItsEnd) {
  TPDF_File file(CompressedFile("", false, true));
  ASSERT_TRUE(file.Open());
  EXPECT_TRUE(file.GetDictionary(3));
  EXPECT_TRUE(file.GetStream(4));
}

TEST(PdfXRefStream, EncryptedFilesDoNotOpen) {
  TPDF_File file(CompressedFile("", true));
  EXPECT_FALSE(file.Open());
  // The flag must be set even though opening failed, so that a caller can tell encryption from
  // damage.
  EXPECT_TRUE(file.IsEncrypted());
}

TEST(PdfXRefStream, LayoutChecks) {
  // The refused layouts are a field too wide, widths that are all zero, only two widths, a
  // negative size, an Index of odd length, an Index range running too high, and a dictionary of
  // the wrong type.
  const struct {
    const char* dict;
    bool ok;
  } cases[] = {
      {"/Type /XRef /Size 3 /W [1 2 1]", true},
      {"/Type /XRef /Size 3 /W [1 2 1] /Index [0 2 5 1]", true},
      {"/Type /XRef /Size 3 /W [1 9 1]", false},
      {"/Type /XRef /Size 3 /W [0 0 0]", false},
      {"/Type /XRef /Size 3 /W [1 2]", false},
      {"/Type /XRef /Size -1 /W [1 2 1]", false},
      {"/Type /XRef /Size 3 /W [1 2 1] /Index [0]", false},
      {"/Type /XRef /Size 3 /W [1 2 1] /Index [8388607 5]", false},
      {"/Type /ObjStm /Size 3 /W [1 2 1]", false},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<< ") + c.dict + " >>";
    TPDF_Parser parser(text, 0);
    const auto atoms = TPDFAtomBuilder::Build(parser.Tokenize(""));
    ASSERT_FALSE(atoms.empty());
    ASSERT_TRUE(PdfAs<TPDFDic>(atoms[0].get()));
    TPdfXRefStreamLayout layout;
    EXPECT_EQ(ReadXRefStreamLayout(*PdfAs<TPDFDic>(atoms[0].get()), layout), c.ok) << c.dict;
  }
  // Rows that run past the data stop the reading; unknown types are skipped.
  TPdfXRefStreamLayout layout;
  // The 14 bytes make three rows of four and a cut one: 01 0010 00, 07 0000 00, 02 0005 03, 01 00.
  // The unknown type 7 gives no entry but still uses up number 11, so the next entry is object 12.
  // The explicit length is needed because the literal holds zero bytes.
  layout.W[0] = 1;
  layout.W[1] = 2;
  layout.W[2] = 1;
  layout.Index = {{10, 4}};
  std::vector<TPDFXRef> entries;
  ReadXRefStreamEntries(std::string("\x01\x00\x10\x00\x07\x00\x00\x00\x02\x00\x05\x03\x01\x00", 14), layout, 0, entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].ObjNum, 10);
  EXPECT_EQ(entries[0].Offset, 16);
  EXPECT_EQ(entries[1].ObjNum, 12);
  EXPECT_EQ(entries[1].StreamNum, 5);
  EXPECT_EQ(entries[1].Offset, 3);

  // Offsets come back with the 20 added, so 5 becomes 25. Four pairs are asked for, but only the
  // two leading ones come back.
  const auto pairs = ReadObjectStreamHeader("1 0 2 5 x y 99999 0 abc def", 4, 20);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[1], (std::pair<int32_t, size_t>{2, 25}));
  // The text holds one readable pair, yet a count of a million gives an empty result.
  EXPECT_TRUE(ReadObjectStreamHeader("1 0", 1000000, 3).empty());
}

}  // namespace
}  // namespace zn::test
