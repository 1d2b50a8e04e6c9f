// The PDF page loader: the page tree, the page matrix, styles of the
// converted curves, images with their clips, and the import filter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "geometry/fill/fill_kinds.h"
#include "images/zn_image_shape.h"
#include "import/fake_import_host.h"
#include "import/filters/generic_clip_filter.h"
#include "import/filters/standard_filters.h"
#include "import/pdf/pdf_import_filter.h"
#include "import/pdf/pdf_loader.h"
#include "import/pdf/pdf_page_import.h"
#include "pdf_fixture.h"
#include "pdf_page_import_fixture.h"

namespace zn::test {
namespace {

// Follows PDF bytes through the loader to the objects placed in a document, then through the
// import filter as a user would meet it. The loader tests check the page matrix, curve styles,
// images with clips, tags and the page tree. The filter tests write real files and import them
// against a fake host, which supplies the answers to questions and records what was placed, asked
// and warned about. ExpectPoint checks one PDF point against its place in millimetres.
void ExpectPoint(const TAffineMatrix& m, TPoint2D pdf, TPoint2D mm) {
  const TPoint2D p = AffineTransformPt(m, pdf);
  EXPECT_NEAR(p.X, mm.X, 0.01) << pdf.X << "," << pdf.Y;
  EXPECT_NEAR(p.Y, mm.Y, 0.01) << pdf.X << "," << pdf.Y;
}

TEST(PdfLoader, PageMatrixTurnsPointsIntoMillimetresFromTheTopLeft) {
  // A point is 25.4 / 72 = 0.3528 mm, so the height of 842 points becomes 297.04 mm. PDF counts y
  // upwards and the page downwards, which is why (0, 842) lands on the origin.
  const TAffineMatrix a4 = PdfPageMatrix({0, 0, 595, 842});
  ExpectPoint(a4, {0, 842}, {0, 0});
  ExpectPoint(a4, {595, 0}, {209.9f, 297.04f});
  const TAffineMatrix shifted = PdfPageMatrix({10, 20, 110, 120});
  // The origin is the top-left corner of the box, not PDF's (0, 0); the box is 100 points wide, or
  // 35.28 mm.
  ExpectPoint(shifted, {10, 120}, {0, 0});
  ExpectPoint(shifted, {110, 20}, {35.28f, 35.28f});
}

TEST(PdfLoader, OnePageBecomesCurvesPlacedOnThePage) {
  const TRef<TClipboardObject> bundle = ImportPdfPage(OnePagePdf("1 0 0 rg 0 0 m 100 0 l 100 100 l f"));
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->Place);
  ASSERT_EQ(bundle->GetObjectCount(), 1);
  const TRect2D r = PdfCurveAt(*bundle, 0).GetBounds(nullptr);
  EXPECT_NEAR(r.Left, 0, 0.01);
  EXPECT_NEAR(r.Right, 35.28, 0.01);
  // The triangle is 100 points high and stands on the bottom edge, so its top lies 742 points
  // below the top of the page.
  EXPECT_NEAR(r.Top, (842 - 100) * kPdfPointToMm, 0.01);
  EXPECT_NEAR(r.Bottom, 297.04, 0.01);
  const auto& curve = dynamic_cast<TznCurveObj&>(*bundle->GetObject(0));
  EXPECT_TRUE(curve.GetCurve()->Closed);
  // A plain colour is stored as the built-in flag combined with the RGB value, without alpha.
  EXPECT_EQ(curve.GetFillData().FillStyle->GetFillRef(), kBuiltInColorFillRef | 0xFF0000);
}

TEST(PdfLoader, StrokesChooseOutlineOrLineMode) {
  // The 0.3 point line becomes line mode: the stroke colour moves into the fill reference, and
  // line style and width stay 0. From the 1 point rows on, the stroke is an outline with its width
  // in millimetres, 2 points being 0.7056. The last row sets no stroke colour, so its outline is
  // black.
  const struct {
    const char* content;
    bool closed, lineMode;
    int32_t fillRef, lineStyle, lineColor;
    float lineWidth;
  } cases[] = {
      {"0 0 1 RG 0.3 w 0 0 m 10 10 l S", false, true, kBuiltInColorFillRef | 0xFF, 0, -1, 0},
      {"0 0 1 RG 1 w 0 0 m 10 10 l S", false, true, kClearFillRef, 1, kBuiltInColorFillRef | 0xFF, 0.3528f},
      // A curve object that is no line counts as closed.
      {"0 0 1 RG 1 w 0 0 10 10 re S", true, false, kClearFillRef, 1, kBuiltInColorFillRef | 0xFF, 0.3528f},
      {"0 1 0 rg 2 w 0 0 10 10 re B", true, false, kBuiltInColorFillRef | 0xFF00, 1, kBuiltInColorFillRef, 0.7056f},
  };
  for (const auto& c : cases) {
    const TRef<TClipboardObject> bundle = ImportPdfPage(OnePagePdf(c.content));
    ASSERT_TRUE(bundle) << c.content;
    const auto& curve = dynamic_cast<TznCurveObj&>(*bundle->GetObject(0));
    const TFillStyle& style = *curve.GetFillData().FillStyle;
    EXPECT_EQ(curve.GetCurve()->Closed, c.closed) << c.content;
    EXPECT_EQ(style.GetLineMode(), c.lineMode) << c.content;
    EXPECT_EQ(style.GetFillRef(), c.fillRef) << c.content;
    EXPECT_EQ(style.GetLineStyle(), c.lineStyle) << c.content;
    EXPECT_EQ(style.GetLineColor(), c.lineColor) << c.content;
    EXPECT_NEAR(style.GetLineWidth(), c.lineWidth, 1e-4) << c.content;
  }
}

// A page showing a 2 x 2 RGB image (object 5) scaled to 20 points.
std::string ImagePage(const std::string& before) {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] >>");
  pdf.Add(3, "<< /Type /Page /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /XObject << /Im 5 0 R >> >> >>");
  // The matrix stretches the unit square of the image to 20 x 20 points at (10, 10). The extra
  // content comes before the q, so a clip set there is still in force when the image is drawn.
  pdf.AddStream(4, "", before + " q 20 0 0 20 10 10 cm /Im Do Q");
  // The length 12 is 2 x 2 pixels of 3 bytes. It has to be given because the samples contain zero
  // bytes, which would end a plain C string.
  pdf.AddStream(5, "/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8",
                std::string("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12));
  return pdf.Build();
}

TEST(PdfLoader, ImagesArePlacedAndTakeTheClipBeforeThem) {
  const TRef<TClipboardObject> plain = ImportPdfPage(ImagePage(""));
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->GetObjectCount(), 1);
  auto& image = dynamic_cast<TznImageShape&>(*plain->GetObject(0));
  const TTriPoints frame = image.GetImageFrame();
  // The image's top-left pixel sits at PDF (10, 30): 70 points from the top.
  EXPECT_NEAR(frame.P0.X, 10 * kPdfPointToMm, 0.01);
  EXPECT_NEAR(frame.P0.Y, 70 * kPdfPointToMm, 0.01);
  // P1 is the top-right corner, at 10 + 20 = 30 points. P2 is the bottom-left one, at PDF y = 10
  // and so 90 points from the top.
  EXPECT_NEAR(frame.P1.X, 30 * kPdfPointToMm, 0.01);
  EXPECT_NEAR(frame.P2.Y, 90 * kPdfPointToMm, 0.01);
  EXPECT_EQ(image.GetImageSize(), (TPoint2D{2, 2}));

  const TRef<TClipboardObject> clipped = ImportPdfPage(ImagePage("10 10 5 5 re W n"));
  ASSERT_TRUE(clipped);
  // Still one object: the clip is attached to the image instead of standing beside it.
  ASSERT_EQ(clipped->GetObjectCount(), 1);
  auto& clippedImage = dynamic_cast<TznImageShape&>(*clipped->GetObject(0));
  ASSERT_NE(clippedImage.GetClipCurve(), nullptr);
  const TRect2D clip = clippedImage.GetClipCurve()->GetBounds();
  EXPECT_NEAR(clip.Right - clip.Left, 5 * kPdfPointToMm, 0.01);

  const TRef<TClipboardObject> pathAfterClip = ImportPdfPage(OnePagePdf("0 0 10 10 re W n 0 0 5 5 re f"));
  ASSERT_TRUE(pathAfterClip);
  // Before a path, the clip remains a curve of its own with the mask fill, followed by the painted
  // square.
  ASSERT_EQ(pathAfterClip->GetObjectCount(), 2);
  EXPECT_EQ(dynamic_cast<TznCurveObj&>(*pathAfterClip->GetObject(0)).GetFillData().FillStyle->GetFillRef(),
            kMaskFillRef);
}

TEST(PdfLoader, SaveDepthBecomesTheTag) {
  const TRef<TClipboardObject> bundle = ImportPdfPage(OnePagePdf("q q 0 0 1 1 re f Q 0 0 1 1 re f Q"));
  ASSERT_TRUE(bundle);
  ASSERT_EQ(bundle->GetObjectCount(), 2);
  // The first square is painted inside two q's. One Q later the depth is 1.
  EXPECT_EQ(bundle->GetObject(0)->GetTag(), 2);
  EXPECT_EQ(bundle->GetObject(1)->GetTag(), 1);
}

TEST(PdfLoader, PageTreeWalk) {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  // Kids: a page, a node without Type, a nested node that refers back to
  // the root of the tree, and a second page.
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] >>");
  pdf.Add(3, "<< /Type /Page /MediaBox [0 0 10 10] /Contents 7 0 R >>");
  pdf.Add(4, "<< /MediaBox [0 0 10 10] /Contents 7 0 R >>");
  // This node lists both its parent and itself, so a walk that did not remember visited nodes
  // would never end.
  pdf.Add(5, "<< /Type /Pages /Kids [2 0 R 5 0 R] >>");
  pdf.Add(6, "<< /Type /Page /Contents 7 0 R >>");  // its media box would be inherited
  pdf.AddStream(7, "", "0 0 5 5 re f");
  auto loader = MakeRef<TznPDFLoader>();
  ASSERT_TRUE(loader->OpenBytes(pdf.Build()));
  // Objects 3 and 6. The node without a type is not counted, and the loop adds no page twice.
  EXPECT_EQ(loader->PageCount(), 2);
  EXPECT_TRUE(loader->GetPageObject(0));
  // Being counted does not make a page usable: object 6 is in the tree, but it has neither a media
  // box nor a parent entry to find one through.
  EXPECT_FALSE(loader->GetPageObject(1));  // no media box of its own
  EXPECT_FALSE(loader->GetPageObject(2));
  EXPECT_FALSE(loader->GetPageObject(-1));
  EXPECT_FALSE(MakeRef<TznPDFLoader>()->OpenBytes("%PDF-1.4 nothing"));
}

class PdfImportFilter : public testing::Test {
 protected:
  // The filter is looked up by its ID after registration, so these tests use it as the registry
  // hands it out. The pointer is valid as long as the registry.
  void SetUp() override {
    RegisterStandardFilters(*registry, &host);
    filter = registry->FindFilter(kPdfFilterID);
    ASSERT_NE(filter, nullptr);
  }

  // The stream is a temporary, so the file is flushed and closed before the path is returned.
  // Binary mode keeps line ends as they are; translating them would shift the byte offsets the PDF
  // refers to.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // The pages draw one, two and no objects, so the number of placed objects tells which page was
  // imported. Page object n takes its content from object n + 3.
  std::string ThreePages() {
    TPdfFixture pdf;
    pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Add(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] >>");
    for (int page = 3; page <= 5; ++page)
      pdf.Add(page, "<< /Type /Page /MediaBox [0 0 10 10] /Contents " + std::to_string(page + 3) + " 0 R >>");
    pdf.AddStream(6, "", "0 0 1 1 re f");
    pdf.AddStream(7, "", "0 0 1 1 re f 0 0 2 2 re f");
    pdf.AddStream(8, "", "");
    return pdf.Build();
  }

  // Declared before the registry, which keeps a pointer to it, so the registry is destroyed first.
  TFakeImportHost host;
  std::unique_ptr<TImportFilterReg> registry =
      std::make_unique<TImportFilterReg>(&host, TImportRegPaths{testing::TempDir() + "pdf_hist.ini", "/docs/"});
  TImportFilter* filter = nullptr;
};

TEST_F(PdfImportFilter, OnePageAsksNothing) {
  // The extension matches in capitals too.
  EXPECT_TRUE(filter->AcceptsFile("Sign.PDF"));
  filter->ImportFile(Write("one.pdf", OnePagePdf("0 0 1 1 re f")));
  ASSERT_EQ(host.Placed.size(), 1u);
  // The caption is the file name without its folder.
  EXPECT_EQ(host.Placed[0]->Caption, "one.pdf");
  EXPECT_TRUE(host.Questions.empty());
  EXPECT_EQ(host.BusyCalls, 0);
}

TEST_F(PdfImportFilter, SeveralPagesAskWhichOne) {
  const std::string path = Write("three.pdf", ThreePages());
  // Each import uses up one answer, so the fifth import finds none left, which counts as
  // cancelling.
  host.TextAnswers = {"2", "4", "x", " 1 "};
  filter->ImportFile(path);
  ASSERT_EQ(host.Placed.size(), 1u);
  // Page numbers count from 1: the answer "2" brings in the page with two objects.
  EXPECT_EQ(host.Placed[0]->GetObjectCount(), 2);
  EXPECT_EQ(host.Questions[0], std::string(kPdfPageCaption) + "|" + kPdfPagePrompt + "3");
  filter->ImportFile(path);  // "4": nothing, silently
  filter->ImportFile(path);  // "x"
  EXPECT_EQ(host.Placed.size(), 1u);
  EXPECT_TRUE(host.Warnings.empty());
  // The answer " 1 " is accepted despite the spaces around the digit.
  filter->ImportFile(path);
  EXPECT_EQ(host.Placed.size(), 2u);
  filter->ImportFile(path);  // cancelled
  EXPECT_EQ(host.Placed.size(), 2u);
  EXPECT_TRUE(host.Warnings.empty());
}

TEST_F(PdfImportFilter, PagesThatGiveNothingAreReported) {
  host.TextAnswers = {"3"};
  filter->ImportFile(Write("three.pdf", ThreePages()));  // an empty page
  // A dictionary whose key has no value spoils the whole page: the valid rectangle after it is not
  // imported either.
  filter->ImportFile(Write("bad.pdf", OnePagePdf("<< /A >> 0 0 1 1 re f")));
  filter->ImportFile(Write("junk.pdf", "no pdf at all"));
  EXPECT_TRUE(host.Placed.empty());
  ASSERT_EQ(host.Warnings.size(), 3u);
  EXPECT_NE(host.Warnings[0].find(kFileNotRecognized), std::string::npos);
}

// A one-page file, encrypted: named in the trailer, or only in the older
// trailer of a file updated since (the update's trailer leaves it out).
std::string EncryptedPdf(bool onlyOlderTrailer) {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add(2, "<< /Type /Pages /Kids [3 0 R] >>");
  pdf.Add(3, "<< /Type /Page /MediaBox [0 0 10 10] /Contents 4 0 R >>");
  pdf.AddStream(4, "", "0 0 1 1 re f");
  // Build places this text in the trailer.
  std::string bytes = pdf.Build("/Encrypt << /Filter /Standard /V 1 /R 2 >>");
  if (!onlyOlderTrailer) return bytes;
  // The leading line break in the search rules out the "xref" at the end of "startxref". Adding 1
  // steps over that break, so the offset points at the word itself.
  const size_t older = bytes.rfind("\nxref\n") + 1;
  const size_t update = bytes.size();
  // The update holds only the free entry for object 0. Everything else, the encryption entry
  // included, is reached through /Prev, so a loader that reads the newest trailer alone would miss
  // it.
  return bytes + "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 5 /Root 1 0 R /Prev " + std::to_string(older) +
         " >>\nstartxref\n" + std::to_string(update) + "\n%%EOF\n";
}

TEST_F(PdfImportFilter, EncryptedFilesAreRefusedWithTheirReason) {
  for (const bool onlyOlderTrailer : {false, true}) {
    const std::string bytes = EncryptedPdf(onlyOlderTrailer);
    auto loader = MakeRef<TznPDFLoader>();
    EXPECT_FALSE(loader->OpenBytes(bytes)) << onlyOlderTrailer;
    EXPECT_TRUE(loader->IsEncrypted()) << onlyOlderTrailer;
    const std::string path = Write("locked.pdf", bytes);
    // Both rounds share one host, so the warning of the first would otherwise be counted in the
    // second.
    host.Warnings.clear();
    filter->ImportFile(path);
    EXPECT_TRUE(host.Placed.empty());
    ASSERT_EQ(host.Warnings.size(), 1u);
    EXPECT_EQ(host.Warnings[0], FileRefusedText(path, kPdfEncryptedText));
  }
  // The same file without "Encrypt" imports, and the loader forgets the refusal.
  auto loader = MakeRef<TznPDFLoader>();
  EXPECT_FALSE(loader->OpenBytes(EncryptedPdf(false)));
  std::string plain = EncryptedPdf(false);
  // Both names are 8 characters long, so the file keeps its size and only the key changes.
  plain.replace(plain.find("/Encrypt"), 8, "/Ignored");
  EXPECT_TRUE(loader->OpenBytes(plain));
  EXPECT_FALSE(loader->IsEncrypted());
}

}  // namespace
}  // namespace zn::test
