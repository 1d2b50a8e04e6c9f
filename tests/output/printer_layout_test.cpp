// Printer metrics, the preview fit and the placement of print items on paper,
// all on a fake printer.
#include <gtest/gtest.h>

#include "foundation/general_utils.h"
#include "output/printing/print_job_info.h"
#include "output/printing/print_page.h"
#include "output/printing/zn_printer.h"

namespace zn {
namespace {

// A4 at 300 dpi: 2480 x 3508 pixels with 50-pixel margins (about 4.2 mm).
TPrinterDeviceMetrics A4Metrics(int32_t dpiX = 300, int32_t dpiY = 300) {
  // The pixel counts grow with the resolution, so the paper stays A4, but the margins are 50
  // pixels at any resolution and so shrink in millimetres as the dpi rises.
  TPrinterDeviceMetrics m;
  m.DpiX = dpiX;
  m.DpiY = dpiY;
  // Multiplying before dividing keeps the integer arithmetic exact: 2480 * 600 / 300 = 4960.
  // Dividing first would give 0 for any resolution below 300.
  m.PhysicalWidth = 2480 * dpiX / 300;
  m.PhysicalHeight = 3508 * dpiY / 300;
  m.PhysicalOffsetX = 50;
  m.PhysicalOffsetY = 50;
  // Takes 50 pixels off for each side, so the right and bottom margins come out equal to the left
  // and top ones.
  m.PageWidth = m.PhysicalWidth - 100;
  m.PageHeight = m.PhysicalHeight - 100;
  return m;
}

// With answers set to false it stands for a device that can't be asked: it returns false and
// leaves the caller's metrics untouched.
class FakeDevice final : public IPrinterDevice {
 public:
  explicit FakeDevice(TPrinterDeviceMetrics m, bool answers = true) : m_(m), answers_(answers) {}
  bool GetDeviceMetrics(TPrinterDeviceMetrics& metrics) const override {
    if (answers_) metrics = m_;
    return answers_;
  }

 private:
  TPrinterDeviceMetrics m_;
  bool answers_;
};

TRef<TznPrinter> A4Printer() {
  auto printer = MakeRef<TznPrinter>();
  // The metrics must be read before any layout, since a printer without a paper size places
  // nothing. A failure here is recorded, but the printer is still returned.
  EXPECT_TRUE(printer->ReadPrinterMetrics(FakeDevice(A4Metrics())));
  return printer;
}

// ContentBounds keeps its initial value, so a test that depends on content has to set it.
TRef<TznPrintPage> PageItem(float width, float height, uint8_t kind = kPrintItemPage) {
  auto page = MakeRef<TznPrintPage>();
  page->Kind = kind;
  page->PageIndex = 0;
  page->PageRect = {0, 0, width, height};
  return page;
}

TPoint2D Map(const TAffineMatrix& m, float x, float y) { return AffineTransformPt(m, {x, y}); }

void ExpectPoint(const TPoint2D& p, float x, float y) {
  EXPECT_NEAR(p.X, x, 1e-3f);
  EXPECT_NEAR(p.Y, y, 1e-3f);
}

TEST(PrintJobInfo, ConstructionAndDefaults) {
  auto job = MakeRef<TznPrintJobInfo>();
  EXPECT_EQ(job->DocID, -1);
  EXPECT_EQ(job->PrintRange, kPrintRangeNothing);
  EXPECT_EQ(job->PrinterIndex, -1);
  // Fields get values other than their defaults first, so that the checks below show SetDefaults
  // writing them and not merely the state after construction.
  job->Copies = 5;
  job->PrintOptions = 0;
  job->ScaleMode = kScaleCustom;
  job->Mirror = job->Rotate = 1;
  job->SetLeft(3);
  job->SetTop(4);
  job->Scale = 7;
  job->SetDefaults();
  EXPECT_EQ(job->Copies, 1);
  // Five bits are set: 0x4000, 0x400, 0x200, 0x100 and 0x80. The check that follows names five
  // options, so together they tie the number to its meaning.
  EXPECT_EQ(job->PrintOptions, 0x4780);
  EXPECT_TRUE(job->HasOption(kPrintDimensions) && job->HasOption(kPrintImages) &&
              job->HasOption(kPrintUseMasters) && job->HasOption(kPrintBackground) &&
              job->HasOption(kPrintIncludeMasters));
  EXPECT_EQ(job->ScaleMode, kScaleFitPage);
  EXPECT_EQ(job->LayoutMode, kLayoutAuto);
  EXPECT_EQ(job->PositionMode, kPositionCentred);
  EXPECT_EQ(job->Mirror + job->Rotate + job->RegMarks + job->PrintAsImage, 0);
  EXPECT_EQ(job->Scale, 1);
  EXPECT_EQ(job->Left, 0);
  EXPECT_EQ(job->Top, 0);
}

// The two resolutions differ so that a mix-up of the axes shows. The width is 4960 * 25.4 / 600,
// about 210 mm; worked out with 1200 dpi it would be half of that.
TEST(Printer, MetricsPerAxisResolution) {
  auto printer = MakeRef<TznPrinter>();
  ASSERT_TRUE(printer->ReadPrinterMetrics(FakeDevice(A4Metrics(600, 1200))));
  // Width from 600 dpi, height from 1200 dpi: both give A4.
  EXPECT_NEAR(printer->PaperWidth, 4960 * 25.4f / 600, 1e-3f);
  EXPECT_NEAR(printer->PaperHeight, 14032 * 25.4f / 1200, 1e-3f);
  EXPECT_NEAR(printer->MarginLeft, 50 * 25.4f / 600, 1e-4f);
  EXPECT_NEAR(printer->MarginTop, 50 * 25.4f / 1200, 1e-4f);
  // The far margins are what remains of the paper: 4960 - 4860 - 50 = 50 pixels.
  EXPECT_EQ(printer->RightOffset, 50);
  EXPECT_EQ(printer->BottomOffset, 50);
  EXPECT_NEAR(printer->MarginRight, 50 * 25.4f / 600, 1e-4f);
  EXPECT_NEAR(printer->MarginBottom, 50 * 25.4f / 1200, 1e-4f);
  // One inch of paper becomes one inch of dots on each axis, with no margin taken off.
  ExpectPoint(Map(printer->DeviceMatrix, 25.4f, 25.4f), 600, 1200);
  EXPECT_NEAR(printer->GetPrintableWidth(), printer->PaperWidth - 2 * printer->MarginLeft, 1e-4f);
}

TEST(Printer, DeviceWithoutMetricsChangesNothing) {
  auto printer = A4Printer();
  const float width = printer->PaperWidth;
  EXPECT_FALSE(printer->ReadPrinterMetrics(FakeDevice(A4Metrics(), false)));
  // A device that answers but reports no horizontal resolution is refused as well, since lengths
  // are found by dividing by the dpi. Both refusals must leave the earlier paper size in place.
  EXPECT_FALSE(printer->ReadPrinterMetrics(FakeDevice(A4Metrics(0, 300))));
  EXPECT_EQ(printer->PaperWidth, width);
}

TEST(Printer, PreviewMatrixFitsPaperWithRoomForDimensions) {
  auto printer = A4Printer();
  printer->PreviewWidth = 500;
  printer->PreviewHeight = 600;
  printer->UpdatePreviewMatrix();
  // The fit keeps 84 pixels free on each axis: 500 - 84 = 416 and 600 - 84 = 516. For A4 these
  // allow about 1.98 and 1.74, so the height decides.
  const float scale = std::min(416 / printer->PaperWidth, 516 / printer->PaperHeight);
  EXPECT_FLOAT_EQ(printer->PreviewScale, scale);
  // Centring uses the preview less 26 pixels, which leaves more room on the right and below, where
  // the dimensions go. Here X is about (474 - 364.8) / 2 = 54.6 and Y is (574 - 516) / 2 = 29.
  EXPECT_FLOAT_EQ(printer->PreviewOffsetX, (474 - printer->PaperWidth * scale) / 2);
  EXPECT_FLOAT_EQ(printer->PreviewOffsetY, (574 - printer->PaperHeight * scale) / 2);
  const TRect paper = printer->GetPaperPreviewRect();
  EXPECT_EQ(paper.Top, RoundHalfDown(printer->PreviewOffsetY));
  // The bottom edge is rounded by itself, not found by adding a rounded height to the top; the two
  // can differ by a pixel.
  EXPECT_EQ(paper.Bottom - paper.Top, RoundHalfDown(printer->PreviewOffsetY + printer->PaperHeight * scale) - paper.Top);
  const TRect printable = printer->GetPrintablePreviewRect();
  EXPECT_GT(printable.Left, paper.Left);
  EXPECT_LT(printable.Right, paper.Right);
}

TEST(Printer, PreviewWithoutRoomOrPaperIsIdentity) {
  struct Case {
    int32_t width, height;
    bool paper;
  };
  // A side of 84 pixels is the limit case, as the room kept free leaves exactly nothing for the
  // paper. The last case has enough room but a printer that has read no metrics.
  for (const Case c : {Case{84, 600, true}, Case{600, 84, true}, Case{500, 600, false}}) {
    auto printer = c.paper ? A4Printer() : MakeRef<TznPrinter>();
    printer->PreviewWidth = c.width;
    printer->PreviewHeight = c.height;
    printer->UpdatePreviewMatrix();
    EXPECT_TRUE(printer->PreviewMatrix->GetKindFlags() & kMatrixIdentity) << c.width << "x" << c.height;
    EXPECT_EQ(printer->PreviewOffsetX, 0);
  }
}

// The page is larger than the printable area but no larger than the paper, and it still isn't
// shrunk: automatic layout measures a page against the paper.
TEST(PrinterLayout, A4PageOnA4PaperIsActualSizeCentredOnPaper) {
  auto printer = A4Printer();
  auto job = MakeRef<TznPrintJobInfo>();
  auto page = PageItem(printer->PaperWidth, printer->PaperHeight);
  printer->LayoutPage(*page, job.get());
  // LayoutPage writes the mode and the scale it chose back into the job, so the job shows the
  // outcome and not just the request.
  EXPECT_EQ(job->ScaleMode, kScaleActual);
  EXPECT_EQ(job->Scale, 1);
  EXPECT_NEAR(page->PlacedRect.Left, 0, 1e-4f);
  EXPECT_NEAR(page->PlacedRect.Top, 0, 1e-4f);
  ExpectPoint(Map(page->Transform, 10, 20), 10, 20);
}

TEST(PrinterLayout, LargePageFitsPrintableAreaRotateSwapsFirst) {
  auto printer = A4Printer();
  const float pw = printer->GetPrintableWidth(), ph = printer->GetPrintableHeight();
  struct Case {
    bool rotate;
    float scale;
  };
  // The printable area is about 201.5 x 288.5 mm. Unrotated, the width limits the scale to 201.5 /
  // 1000 = 0.20. Rotated, the page counts as 500 x 1000 and the height limits it to 288.5 / 1000 =
  // 0.29.
  for (const Case c : {Case{false, std::min(pw / 1000, ph / 500)}, Case{true, std::min(pw / 500, ph / 1000)}}) {
    // A new job for each case, because the layout changes the one it is given.
    auto job = MakeRef<TznPrintJobInfo>();
    job->Rotate = c.rotate;
    auto page = PageItem(1000, 500);
    printer->LayoutPage(*page, job.get());
    EXPECT_EQ(job->ScaleMode, kScaleFitPage);
    EXPECT_FLOAT_EQ(job->Scale, c.scale) << c.rotate;
    const float w = (c.rotate ? 500 : 1000) * c.scale, h = (c.rotate ? 1000 : 500) * c.scale;
    EXPECT_NEAR(RectWidth(page->PlacedRect), w, 1e-3f);
    EXPECT_NEAR(RectHeight(page->PlacedRect), h, 1e-3f);
    // Although the size comes from the printable area, the position is centred on the whole paper.
    EXPECT_NEAR(page->PlacedRect.Left, (printer->PaperWidth - w) / 2, 1e-3f);
    EXPECT_NEAR(page->PlacedRect.Top, (printer->PaperHeight - h) / 2, 1e-3f);
  }
}

TEST(PrinterLayout, MirrorAndRotateCornerTable) {
  auto printer = A4Printer();
  struct Case {
    bool mirror, rotate;
    // Where the source's top-left corner lands: 0 top-left, 1 top-right,
    // 2 bottom-right of the placed rectangle.
    int corner;
  };
  // Mirroring comes before a clockwise quarter turn. With both, the corner goes from top-left to
  // top-right and then to bottom-right; in the other order it would end at the top-left again.
  for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 2}}) {
    auto job = MakeRef<TznPrintJobInfo>();
    job->Mirror = c.mirror;
    job->Rotate = c.rotate;
    auto page = PageItem(100, 50);
    printer->LayoutPage(*page, job.get());
    const TRect2D& r = page->PlacedRect;
    const TPoint2D p = Map(page->Transform, 0, 0);
    const TPoint2D want = c.corner == 0 ? TPoint2D{r.Left, r.Top}
                          : c.corner == 1 ? TPoint2D{r.Right, r.Top}
                                          : TPoint2D{r.Right, r.Bottom};
    ExpectPoint(p, want.X, want.Y);
    // The whole source maps into the placed rectangle.
    const TPoint2D q = Map(page->Transform, 100, 50);
    // Checks the opposite corner too, since a wrong scale or a flip about the wrong edge could
    // still place the first corner correctly.
    EXPECT_TRUE(PtInRect2D(q, r, 1e-3f)) << c.mirror << c.rotate;
  }
}

TEST(PrinterLayout, LayoutModesChooseScaleAndPosition) {
  auto printer = A4Printer();
  struct Case {
    uint8_t layout;
    float width;
    uint8_t kind;
    uint8_t scale, position;
  };
  // A width of 100 fits the paper and 1000 doesn't. In automatic mode an oversized page is fitted
  // by its page rectangle, while an oversized selection is fitted with all its content. The
  // actual-size modes keep their scale even when the page is too large.
  const Case cases[] = {
      {kLayoutAuto, 100, kPrintItemPage, kScaleActual, kPositionCentred},
      {kLayoutAuto, 1000, kPrintItemPage, kScaleFitPage, kPositionCentred},
      {kLayoutAuto, 1000, kPrintItemSelection, kScaleFitAll, kPositionCentred},
      {kLayoutAutoWithContent, 100, kPrintItemPage, kScaleFitAll, kPositionCentred},
      {kLayoutActualCentred, 1000, kPrintItemPage, kScaleActual, kPositionCentred},
      {kLayoutActualTopLeft, 1000, kPrintItemPage, kScaleActual, kPositionPrintableTopLeft},
  };
  for (const Case& c : cases) {
    auto job = MakeRef<TznPrintJobInfo>();
    job->LayoutMode = c.layout;
    // Both modes start as custom, a value no case expects, so a match proves that AutoLayout set
    // them.
    job->ScaleMode = kScaleCustom;
    job->PositionMode = kPositionCustom;
    auto page = PageItem(c.width, 100, c.kind);
    // The content reaches beyond the paper: only mode 1 looks at it for a page.
    page->ContentBounds = c.kind == kPrintItemSelection ? page->PageRect : TRect2D{-500, 0, 50, 50};
    printer->AutoLayout(*page, *job);
    EXPECT_EQ(job->ScaleMode, c.scale) << int(c.layout) << " " << c.width;
    EXPECT_EQ(job->PositionMode, c.position) << int(c.layout) << " " << c.width;
  }
}

// The result is wider than the paper, as 12 + 1000 * 0.5 = 512, and it is neither shrunk nor
// moved: manual mode takes the user's numbers as they are.
TEST(PrinterLayout, ManualModeKeepsUsersScaleAndPosition) {
  auto printer = A4Printer();
  auto job = MakeRef<TznPrintJobInfo>();
  job->LayoutMode = kLayoutManual;
  job->ScaleMode = kScaleCustom;
  job->PositionMode = kPositionCustom;
  job->Scale = 0.5f;
  job->SetLeft(12);
  job->SetTop(34);
  auto page = PageItem(1000, 500);
  printer->LayoutPage(*page, job.get());
  EXPECT_EQ(job->Scale, 0.5f);
  EXPECT_FLOAT_EQ(page->PlacedRect.Left, 12);
  EXPECT_FLOAT_EQ(page->PlacedRect.Top, 34);
  EXPECT_FLOAT_EQ(page->PlacedRect.Right, 512);
  EXPECT_FLOAT_EQ(page->PlacedRect.Bottom, 284);
}

TEST(PrinterLayout, SourceChoiceAndFixedScales) {
  auto printer = A4Printer();
  struct Case {
    uint8_t contentOnly, scaleMode, position;
    TRect2D source;
    float scale;
    TPoint2D topLeft;
  };
  // The content starts at (20, 30), yet its corner is expected at (0, 0) of the paper. The
  // placement has to take the source's own origin off.
  const TRect2D content{20, 30, 60, 50};
  const TRect2D pageRect{0, 0, 100, 100};
  // The third case starts at the printer's margins instead of the paper's corner. The last passes
  // 9 as a bare scale mode and ends up at a scale of 1.
  const Case cases[] = {
      {1, kScaleActual, kPositionPaperOrigin, content, 1, {0, 0}},
      {0, kScaleOneTenth, kPositionPaperOrigin, pageRect, 0.1f, {0, 0}},
      {0, kScaleActual, kPositionPrintableTopLeft, pageRect, 1, {printer->MarginLeft, printer->MarginTop}},
      {0, 9, kPositionPaperOrigin, pageRect, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    auto job = MakeRef<TznPrintJobInfo>();
    job->LayoutMode = kLayoutManual;
    job->ContentOnly = c.contentOnly;
    job->ScaleMode = c.scaleMode;
    job->PositionMode = c.position;
    auto page = PageItem(100, 100);
    page->ContentBounds = content;
    printer->LayoutPage(*page, job.get());
    EXPECT_EQ(page->SourceRect.Left, c.source.Left);
    EXPECT_EQ(page->SourceRect.Right, c.source.Right);
    EXPECT_FLOAT_EQ(job->Scale, c.scale);
    ExpectPoint({page->PlacedRect.Left, page->PlacedRect.Top}, c.topLeft.X, c.topLeft.Y);
  }
}

// The content reaches left of the page and the page reaches right of the content, so the source
// must run from -400 to 100, wider than either alone.
TEST(PrinterLayout, FitAllUsesUnionOfContentAndPage) {
  auto printer = A4Printer();
  auto job = MakeRef<TznPrintJobInfo>();
  job->LayoutMode = kLayoutAutoWithContent;
  auto page = PageItem(100, 100);
  page->ContentBounds = {-400, 0, 50, 50};
  printer->LayoutPage(*page, job.get());
  EXPECT_EQ(job->ScaleMode, kScaleFitAll);
  EXPECT_EQ(page->SourceRect.Left, -400);
  EXPECT_EQ(page->SourceRect.Right, 100);
}

TEST(PrinterLayout, NothingPlacedWithoutPaperJobOrSource) {
  // Nothing placed means that both rectangles are zero and the transform is back to its initial
  // value.
  auto placedNothing = [](const TznPrintPage& page) {
    return RectIsZero(page.PlacedRect) && RectIsZero(page.SourceRect) && page.Transform == TAffineMatrix{};
  };
  auto job = MakeRef<TznPrintJobInfo>();
  {
    auto page = PageItem(100, 100);
    // Leftovers from an earlier layout, which must be cleared rather than kept when there is no
    // paper.
    page->PlacedRect = {1, 2, 3, 4};
    MakeRef<TznPrinter>()->LayoutPage(*page, job.get());
    EXPECT_TRUE(placedNothing(*page));
  }
  auto printer = A4Printer();
  {
    auto page = PageItem(100, 100);
    printer->LayoutPage(*page, nullptr);
    EXPECT_TRUE(placedNothing(*page));
  }
  {
    // One zero side is enough to make the source empty, and no scale could be worked out from it.
    auto page = PageItem(0, 100);
    printer->LayoutPage(*page, job.get());
    EXPECT_TRUE(placedNothing(*page));
  }
  {
    // Content only with no content: the empty bounds are no source.
    job->ContentOnly = 1;
    auto page = PageItem(100, 100);
    printer->LayoutPage(*page, job.get());
    EXPECT_TRUE(placedNothing(*page));
  }
}

}  // namespace
}  // namespace zn
