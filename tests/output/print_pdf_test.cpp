// Print runs into PDF files, checked with the PDF tools of poppler-utils
// (pdfinfo for the sheets, pdftoppm for the pixels).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <limits>

#include "output/printing/print_run.h"
#include "output/printing/qt_printer_device.h"
#include "print_fixture.h"

namespace zn {
namespace {

bool HavePdfTools() {
  return !QStandardPaths::findExecutable("pdfinfo").isEmpty() && !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

// A tool that fails or runs past 30 seconds is not reported here; callers notice it by missing
// output, such as a page count of 0.
QString RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

struct TSheetLog {
  // Called through the OnSheet delegate; the recorded counts show that the call comes once per
  // sheet, after the sheet has been counted.
  void Printed(TPrintRunState* state) { Seen.push_back(state->SheetsPrinted); }
  std::vector<int32_t> Seen;
};

// 254 dpi is 10 pixels per millimetre, so 210.52 mm needs 2105.2 pixels and gets 2106. The wall at
// 300 dpi would need about 118110 pixels a side and has to be reduced.
TEST(PrintImageSize, FullResolutionUpToTheLimitThenLess) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // An A4 page at 254 dpi: 10 pixels a millimetre, whole pixels rounded up.
  const std::optional<TPrintImageSize> a4 = PrintImageSize({0, 0, 210.52f, 297.05f}, 254);
  ASSERT_TRUE(a4);
  EXPECT_EQ(a4->Width, 2106);
  EXPECT_EQ(a4->Height, 2971);
  EXPECT_FLOAT_EQ(a4->PixelsPerMm, 10);
  // A wall of 10 x 10 m keeps its shape in fewer pixels.
  const std::optional<TPrintImageSize> wall = PrintImageSize({0, 0, 10000, 10000}, 300);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->Width, wall->Height);
  // The reduced size only has to land between half the limit and twice the limit; the product is
  // formed in 64 bits.
  EXPECT_LE(int64_t{wall->Width} * wall->Height, 2 * kPrintImageMaxPixels);
  EXPECT_GT(int64_t{wall->Width} * wall->Height, kPrintImageMaxPixels / 2);
  // Nothing for what cannot be drawn.
  const TRect2D refused[] = {{0, 0, 0, 10}, {0, 0, inf, 10}, {0, nan, 10, 10}, {0, 0, 1e30f, 1}};
  for (const TRect2D& placed : refused) EXPECT_FALSE(PrintImageSize(placed, 300)) << placed.Right << " " << placed.Top;
}

class PrintPdfTest : public test::PrintFixture {
 protected:
  void SetUp() override {
    // Skipping returns from here before the base fixture is set up. The test body then does not
    // run, but TearDown still does, with preview null.
    if (!HavePdfTools()) GTEST_SKIP() << "pdfinfo and pdftoppm (Debian poppler-utils) are not installed";
    PrintFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    file = dir.filePath("out.pdf");
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(file);
    qprinter.setResolution(300);
    qprinter.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                       QPageLayout::Millimeter));
    // Read after the layout and resolution are set. It replaces the fixed metrics that the base
    // fixture gave the printer, so that items are laid out for this QPrinter.
    ASSERT_TRUE(printer->ReadPrinterMetrics(TQtPrinterDevice(qprinter)));
  }
  // "Pages:" and "Page size:" of the file.
  void Info(int& pages, double& widthPt, double& heightPt) {
    const QString info = RunTool("pdfinfo", {file});
    pages = 0;
    widthPt = heightPt = 0;
    for (const QString& line : info.split('\n')) {
      // After simplified() the size line splits into Page, size:, width, x and height, so the
      // numbers are at 2 and 4. value() gives an empty string for a missing part, which converts
      // to 0.
      const QStringList parts = line.simplified().split(' ');
      if (line.startsWith("Pages:")) pages = parts.value(1).toInt();
      if (line.startsWith("Page size:")) {
        widthPt = parts.value(2).toDouble();
        heightPt = parts.value(4).toDouble();
      }
    }
  }
  // Sheet Page (1-based) at Dpi.
  QImage Sheet(int page, int dpi) {
    const QString prefix = dir.filePath(QString("sheet%1").arg(page));
    // -singlefile keeps the page number out of the file name, so the result is exactly the prefix
    // plus .png.
    RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                     "-singlefile", "-png", file, prefix});
    return QImage(prefix + ".png");
  }
  // Layout depends on the printer metrics and the job, so it is redone before each run. The items
  // must have been built by BuildPrintPages first.
  bool PrintAll() {
    LayoutAll(*printer, preview->PrintPages, *job);
    return PrintJobItems(qprinter, *preview, state);
  }

  QTemporaryDir dir;
  QString file;
  QPrinter qprinter{QPrinter::HighResolution};
  TPrintRunState state;
};

// At 300 dpi a pixel is about 0.085 mm, so the tolerance of 0.2 mm allows for about two pixels of
// rounding.
TEST_F(PrintPdfTest, PrinterMetricsFromQtPrinter) {
  EXPECT_NEAR(printer->PaperWidth, 210, 0.2f);
  EXPECT_NEAR(printer->PaperHeight, 297, 0.2f);
  EXPECT_NEAR(printer->MarginLeft, 5, 0.2f);
  EXPECT_NEAR(printer->MarginBottom, 5, 0.2f);
  EXPECT_EQ(printer->DpiX, 300);
  qprinter.setFullPage(true);
  ASSERT_TRUE(printer->ReadPrinterMetrics(TQtPrinterDevice(qprinter)));
  EXPECT_NEAR(printer->MarginLeft, 5, 0.2f) << "the same border in full-page mode";
}

TEST_F(PrintPdfTest, PageOnA4WithMarksAtTheirPlaces) {
  TznPageObj* small = doc->AddPage({100, 100});
  Add(small, "red", {10, 10, 90, 90}, 0xFFFF0000);
  job->RegMarks = kRegMarksFrameAndCorners;
  // The small page is passed as the active one and the job's range is the current page, so only
  // that page is printed.
  BuildPrintPages(*job, *doc, small, preview->PrintPages);
  ASSERT_TRUE(PrintAll());
  int pages = 0;
  double w = 0, h = 0;
  Info(pages, w, h);
  EXPECT_EQ(pages, 1);
  EXPECT_NEAR(w, 595.28, 1);
  EXPECT_NEAR(h, 841.89, 1);

  // 1:1, centred on the paper: the page's top-left corner at (55, 98.5) mm.
  const QImage sheet = Sheet(1, 254);  // 10 pixels per millimetre
  ASSERT_FALSE(sheet.isNull());
  auto at = [&](float xMm, float yMm) { return sheet.pixelColor(int(xMm * 10), int(yMm * 10)); };
  EXPECT_EQ(at(105, 148.5), QColor(Qt::red)) << "the object";
  // Samples the middle of the mark, 10 mm out; the gap check below takes 3 mm, inside the first 5
  // mm that stay blank.
  EXPECT_LT(at(55 - 10, 98.5).lightness(), 100) << "corner mark 5..15 mm left of the corner";
  EXPECT_LT(at(155, 198.5 + 10).lightness(), 100) << "corner mark below the bottom-right corner";
  EXPECT_GT(at(55 - 3, 98.5).lightness(), 200) << "gap between corner and mark";
  EXPECT_LT(at(105, 98.5).lightness(), 100) << "frame";
  EXPECT_GT(at(105, 60).lightness(), 200) << "paper";
}

TEST_F(PrintPdfTest, CopiesCollatedOrTogether) {
  TznPageObj* second = doc->AddPage({210, 297});
  Add(page, "red", {0, 0, 210, 297}, 0xFFFF0000);
  Add(second, "blue", {0, 0, 210, 297}, 0xFF0000FF);
  job->PrintRange = kPrintRangeAllPages;
  job->Copies = 2;
  struct Case {
    bool collate;
    const char* order;
  };
  TSheetLog sheets;
  state.OnSheet = TDelegate<void(TPrintRunState*)>::Bind<&TSheetLog::Printed>(&sheets);
  for (const Case c : {Case{true, "RBRB"}, Case{false, "RRBB"}}) {
    sheets.Seen.clear();
    // A copy count left from the printer's setup must not multiply the copies.
    qprinter.setCopyCount(2);
    job->PrintOptions = c.collate ? kDefaultPrintOptions | kPrintCollate : kDefaultPrintOptions;
    BuildPrintPages(*job, *doc, page, preview->PrintPages);
    ASSERT_TRUE(PrintAll());
    EXPECT_EQ(state.SheetsPrinted, 4);
    // The run sends the copies as sheets of its own, so the device must be left at one copy: 2
    // items * 2 copies = 4 sheets, not 8.
    EXPECT_EQ(qprinter.copyCount(), 1);
    EXPECT_EQ(sheets.Seen, (std::vector<int32_t>{1, 2, 3, 4}));
    int pages = 0;
    double w = 0, h = 0;
    Info(pages, w, h);
    ASSERT_EQ(pages, 4);
    std::string order;
    // At 20 dpi the A4 sheet is about 165 x 234 pixels, so (80, 110) is near its middle, where the
    // full-page colour lies.
    for (int p = 1; p <= 4; ++p) order += Sheet(p, 20).pixelColor(80, 110).red() > 128 ? 'R' : 'B';
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(PrintPdfTest, PrintAsImage) {
  Add(page, "red", {50, 50, 160, 250}, 0xFFFF0000);
  job->PrintAsImage = 1;
  BuildPrintPages(*job, *doc, page, preview->PrintPages);
  ASSERT_TRUE(PrintAll());
  const QImage sheet = Sheet(1, 50);
  const QColor inside = sheet.pixelColor(int(100 / 25.4 * 50), int(150 / 25.4 * 50));
  EXPECT_GT(inside.red(), 240) << "the bitmap may be stored lossily";
  EXPECT_LT(inside.green() + inside.blue(), 20);
  EXPECT_GT(sheet.pixelColor(int(20 / 25.4 * 50), int(20 / 25.4 * 50)).lightness(), 200);
}

TEST_F(PrintPdfTest, NothingPrintedWhenEmptyAbortedOrUnwritable) {
  EXPECT_FALSE(PrintJobItems(qprinter, *preview, state)) << "no items";
  BuildPrintPages(*job, *doc, page, preview->PrintPages);
  TAbortFlag abort;
  abort.Abort = 1;
  state.Abort = &abort;
  EXPECT_FALSE(PrintAll());
  EXPECT_EQ(state.SheetsPrinted, 0);
  // The state still points to the local flag; clearing it lets the next run get as far as the
  // output file, whose folder does not exist.
  state.Abort = nullptr;
  qprinter.setOutputFileName(dir.filePath("missing/folder/out.pdf"));
  EXPECT_FALSE(PrintAll());
}

}  // namespace
}  // namespace zn
