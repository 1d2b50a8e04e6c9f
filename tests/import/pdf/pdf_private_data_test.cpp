/*
 * Checks how Illustrator private data is pulled out of a PDF, using small one-page files built in
 * memory. PdfWithPrivateData lays out the chain from the page through PieceInfo to the private
 * dictionary and its numbered blocks, and Extract hands the bytes to a ripper that owns the opened
 * file. The cases cover joining in key order, the compressed form, and input that must yield
 * nothing.
 */
#include "import/pdf/pdf_private_data.h"

#include <gtest/gtest.h>

#include "import/ai/ai_private_data.h"
#include "import/pdf/pdf_fixture.h"

namespace zn {
namespace {

using test::TPdfFixture;

// A one-page PDF whose page carries Illustrator private data: NumBlock
// blocks, of which the keys listed in Blocks exist (objects 10, 11, ...).
std::string PdfWithPrivateData(int numBlock, const std::vector<std::string>& blocks, bool deflated = false) {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /PieceInfo 5 0 R >>");
  std::string keys;
  // Keys count from 1 and objects from 10. The declared NumBlock is independent of the blocks
  // given, so a test can announce more than exist.
  for (size_t i = 0; i < blocks.size(); ++i) {
    const int num = 10 + static_cast<int>(i);
    keys += " /AIPrivateData" + std::to_string(i + 1) + " " + std::to_string(num) + " 0 R";
    if (deflated)
      pdf.AddStream(num, "/Filter /FlateDecode", test::Deflate(blocks[i]));
    else
      pdf.AddStream(num, "", blocks[i]);
  }
  pdf.Add(5, "<< /Illustrator << /Private 6 0 R >> >>");
  pdf.Add(6, "<< /NumBlock " + std::to_string(numBlock) + keys + " >>");
  return pdf.Build();
}

std::optional<std::string> Extract(const std::string& bytes) {
  return TPDFPrivateDataRipper(std::make_unique<TPDF_File>(bytes)).Extract();
}

TEST(PdfPrivateData, BlocksJoinInOrderAndMissingKeysAddNothing) {
  EXPECT_EQ(Extract(PdfWithPrivateData(3, {"%!PS one\n", "two\n", "three\n"})), "%!PS one\ntwo\nthree\n");
  EXPECT_EQ(Extract(PdfWithPrivateData(3, {"%!PS one\n", "two\n", "three\n"}, true)), "%!PS one\ntwo\nthree\n");

  TPDFPrivateDataRipper ripper(std::make_unique<TPDF_File>(PdfWithPrivateData(3, {"a", "b"})));
  // The absent third block is listed as 0, which keeps positions in step with the key numbers.
  EXPECT_EQ(ripper.GetBlockObjects(), (std::vector<int32_t>{10, 11, 0}));
  EXPECT_EQ(ripper.Extract(), "ab");
}

TEST(PdfPrivateData, CompressedFormYieldsOnlyTheInflatedText) {
  const std::string joined = std::string("%AI header\n") + kAiCompressedDataMarker + test::Deflate("%!PS-Adobe body\n");
  // The cut at byte 20 means the compressed data is complete only after joining. The header before
  // the marker is dropped from the result.
  EXPECT_EQ(Extract(PdfWithPrivateData(2, {joined.substr(0, 20), joined.substr(20)})), "%!PS-Adobe body\n");
}

TEST(PdfPrivateData, FilesWithoutPrivateDataYieldNothing) {
  EXPECT_FALSE(Extract("%!PS-Adobe-3.0\n%%Creator: a PostScript-based AI file\n"));
  EXPECT_FALSE(Extract(test::OnePagePdf("0 0 m 10 10 l S")));
  EXPECT_FALSE(Extract(PdfWithPrivateData(0, {"a"})));
  EXPECT_FALSE(Extract(PdfWithPrivateData(-2, {"a"})));
  EXPECT_FALSE(Extract(PdfWithPrivateData(1, {""})));
  // A cut-off file: whatever parses is no private data.
  const std::string full = PdfWithPrivateData(1, {"body"});
  // Only the absence of exceptions is checked, at every 37th length starting with the empty file.
  for (size_t cut = 0; cut < full.size(); cut += 37) EXPECT_NO_THROW(Extract(full.substr(0, cut)));
}

}  // namespace
}  // namespace zn
