// The preview picture, print items drawn on surfaces, the print items of a
// job and the thumbnail cells, checked by what they draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drawing/draw_surface32.h"
#include "output/printing/preview_dimension.h"
#include "print_fixture.h"
#include "support/colours.h"

namespace zn {
namespace {

using zn::test::kRed;
using zn::test::kBlue;

// The tests look at drawing in two ways. Render and DrawItem draw one print item straight onto a
// surface, while Refresh runs the whole preview and PreviewAt reads a pixel back from it. Both
// work on the items that BuildItems made, so a test sets the job first, then builds, then draws.
// Drawn objects also leave their names in the log, in drawing order.
class PrintPreviewTest : public test::PrintFixture {
 protected:
  // Item Index drawn on white through its transform and PaperToPixels.
  TBitmap32 Render(int32_t index, const IMatrix& paperToPixels, int32_t w, int32_t h) {
    // The index isn't checked, so BuildItems must already have made at least Index + 1 items.
    const TznPrintPage& item = *preview->PrintPages[index];
    // The item's transform applies first and takes page units to paper millimetres; PaperToPixels
    // then takes those to pixels. The surface gets a bare pointer, so the product is held in a
    // local declared before it and destroyed after it.
    const TRef<IMatrix> m = TMatrixObj::CreateProduct(AffineToIMatrix(item.Transform).get(), &paperToPixels);
    TznDrawSurface32 s(w, h, nullptr, nullptr, m.get());
    // White goes down before any drawing, so a test can take each pixel that differs from
    // 0xFFFFFFFF as ink.
    s.Bitmap->Clear(0xFFFFFFFF);
    s.InitGraphics();
    preview->DrawPrintPage(s, item);
    s.FreeGraphics();
    TBitmap32 out(w, h);
    s.CopyDrawingArea(out);
    return out;
  }
  // Item Index at 1 pixel per paper millimetre.
  void DrawItem(int32_t index) { Render(index, *TMatrixObj::Create(), 220, 300); }
  // Fixed sample points in the tests, such as (250, 3) or (0, 300), count on the default size of
  // 500 x 600.
  void Refresh(int32_t w = 500, int32_t h = 600) {
    preview->Preview.SetSize(w, h);
    preview->RefreshPreview();
  }
  TPoint PreviewPoint(float x, float y) const { return printer->PreviewMatrix->TransformXYRounded(x, y); }
  // X and Y are paper millimetres, so a sample stays on the same spot of the paper whatever the
  // preview's size. The point must fall inside the bitmap, as nothing here checks it.
  TColor32 PreviewAt(float x, float y) const {
    const TPoint p = PreviewPoint(x, y);
    return preview->Preview.Pixel(p.X, p.Y);
  }
};

// The log shows stacking: what is logged first lies underneath. Item 0 is the master page itself
// and item 1 the page that uses it, so item 1 is the one to draw.
TEST_F(PrintPreviewTest, PageItemDrawsMasterObjectsBelowItsOwn) {
  TznPageObj* other = AddPageOverMaster();
  Add(page, "master", {0, 0, 10, 10}, kBlue);
  Add(other, "own", {0, 0, 10, 10}, kRed);
  job->PrintRange = kPrintRangeAllPages;
  BuildItems(other);
  ASSERT_EQ(preview->PrintPages.size(), 2u);
  DrawItem(1);
  EXPECT_EQ(log, (std::vector<std::string>{"master", "own"}));

  log.clear();
  // The items aren't rebuilt after this change. The option has to be read while drawing, not when
  // the list is made.
  job->PrintOptions &= ~kPrintUseMasters;
  DrawItem(1);
  EXPECT_EQ(log, (std::vector<std::string>{"own"}));

  log.clear();
  job->PrintOptions |= kPrintUseMasters;
  job->ContentOnly = 1;
  DrawItem(1);
  EXPECT_EQ(log, (std::vector<std::string>{"own"})) << "content only leaves the master out";
}

// The option to use masters is left as it was, so it is the item's kind that keeps the master out.
TEST_F(PrintPreviewTest, SelectionItemNeverDrawsAMaster) {
  TznPageObj* other = AddPageOverMaster();
  Add(page, "master", {0, 0, 10, 10}, kBlue);
  test::TRectLink* own = Add(other, "own", {20, 20, 40, 30}, kRed);
  Add(other, "unselected", {50, 50, 60, 60}, kRed);
  doc->Selection->Add(own);
  job->PrintRange = kPrintRangeSelection;
  BuildItems(other);
  ASSERT_EQ(preview->PrintPages.size(), 1u);
  const TznPrintPage& item = *preview->PrintPages[0];
  EXPECT_EQ(item.Kind, kPrintItemSelection);
  EXPECT_EQ(item.Title, "Current Selection");
  // The item's rectangle is the bounds of the selected object alone, 20, 20 to 40, 30. Had the
  // unselected one counted, the bottom would be 60.
  EXPECT_EQ(item.PageRect.Left, 20);
  EXPECT_EQ(item.PageRect.Bottom, 30);
  DrawItem(0);
  EXPECT_EQ(log, (std::vector<std::string>{"own"}));
}

// The last argument of Add is the object's kind. Guides, dimensions and images each depend on an
// option, while kind 300 prints under both option sets tried here.
TEST_F(PrintPreviewTest, ObjectsPrintByTheirKindOptions) {
  Add(page, "guide", {0, 0, 1, 1}, kRed, 112);
  Add(page, "dimension", {0, 0, 1, 1}, kRed, 110);
  Add(page, "image", {0, 0, 1, 1}, kRed, 400);
  Add(page, "curve", {0, 0, 1, 1}, kRed, 300);
  BuildItems();
  DrawItem(0);
  EXPECT_EQ(log, (std::vector<std::string>{"dimension", "image", "curve"})) << "default options leave guides out";
  log.clear();
  // This replaces the whole set of options instead of adding to it, so the dimension and the image
  // drop out as the guide comes in.
  job->PrintOptions = kPrintGuides;
  DrawItem(0);
  EXPECT_EQ(log, (std::vector<std::string>{"guide", "curve"}));
}

TEST_F(PrintPreviewTest, DrawingStopsOnceTheSurfaceIsAborted) {
  Add(page, "a", {0, 0, 1, 1}, kRed);
  Add(page, "b", {0, 0, 1, 1}, kRed);
  BuildItems();
  const TRef<IMatrix> m = TMatrixObj::Create();
  TznDrawSurface32 s(10, 10, nullptr, nullptr, m.get());
  // The flag is set before drawing starts, so not even "a" may reach the log. A check made only
  // after each object would let "a" through.
  s.SetAborted(true);
  preview->DrawPrintPage(s, *preview->PrintPages[0]);
  EXPECT_TRUE(log.empty());
}

TEST_F(PrintPreviewTest, PreviewPixelSamples) {
  Add(page, "red", {50, 50, 160, 250}, kRed);
  BuildItems();
  Refresh();
  const TBitmap32& p = preview->Preview;
  // Read after Refresh, because the rectangle follows the preview matrix, which is fitted to the
  // preview's size.
  const TRect paper = printer->GetPaperPreviewRect();
  EXPECT_EQ(p.Pixel(5, 5), kPreviewBackColor) << "grey around the paper";
  EXPECT_EQ(PreviewAt(100, 150), kRed) << "the page drawn 1:1 where it prints";
  EXPECT_EQ(PreviewAt(20, 20), 0xFFFFFFFFu) << "white paper";
  EXPECT_EQ(p.Pixel(paper.Left, (paper.Top + paper.Bottom) / 2), 0xFF000000u) << "black paper outline";
  EXPECT_NE(p.Pixel(0, 300), kPreviewBackColor) << "shadow line along the left edge";
  EXPECT_NE(p.Pixel(250, 0), kPreviewBackColor) << "and along the top";
  // The printable area's top margin line runs dotted across the whole paper.
  const TRect printable = printer->GetPrintablePreviewRect();
  // Counting stops short of the printable area, which shows that the line runs on through the
  // paper's margin. With a gap of 7 pixels, 6 are looked at: alternate dots mark 3 of them, within
  // the limit of (7 + 1) / 2 = 4, whereas a solid line would mark all 6 and fail.
  int32_t silver = 0;
  for (int32_t x = paper.Left + 1; x < printable.Left; ++x) silver += p.Pixel(x, printable.Top) == kPreviewMarginColor;
  EXPECT_GE(silver, 1);
  EXPECT_LE(silver, (printable.Left - paper.Left + 1) / 2);
}

// The paper's measures, drawn by the drawer the program hands in: the
// width 26 pixels below the paper, the height 26 pixels right of it.
TEST_F(PrintPreviewTest, ThePaperIsMeasuredBelowAndRightOfIt) {
  // Keeps a copy of each dimension, so that they can be checked once the refresh is over. The
  // order matters below: the width is expected first and the height second.
  struct TRecorded final : IPreviewDimensionDrawer {
    void DrawPreviewDimension(QPainter&, const TPreviewDimension& dimension) override { Drawn.push_back(dimension); }
    std::vector<TPreviewDimension> Drawn;
  } recorded;
  BuildItems();
  // The preview is given the address of a local, which has to stay alive for as long as refreshes
  // may use the drawer.
  preview->Dimensions = &recorded;
  Refresh();
  ASSERT_EQ(recorded.Drawn.size(), 2u);
  const TRect paper = printer->GetPaperPreviewRect();
  const TPreviewDimension& width = recorded.Drawn[0];
  const TPreviewDimension& height = recorded.Drawn[1];
  EXPECT_FLOAT_EQ(width.Value, printer->PaperWidth);
  EXPECT_FLOAT_EQ(height.Value, printer->PaperHeight);
  // Start lies on the dimension line and Base on the paper's edge, 26 pixels apart. The paper
  // rectangle is in whole pixels, and the tolerance of 1.5 takes up the rounding.
  EXPECT_NEAR(width.Start.Y, paper.Bottom + 26, 1.5);
  EXPECT_NEAR(width.Base.Y, paper.Bottom, 1.5);
  EXPECT_NEAR(width.End.X - width.Start.X, paper.Right - paper.Left, 1.5);
  EXPECT_NEAR(height.Start.X, paper.Right + 26, 1.5);
  EXPECT_NEAR(height.End.Y - height.Start.Y, paper.Bottom - paper.Top, 1.5);
  EXPECT_EQ(width.Colors.Line, kPreviewDimLineColor);
}

// Half scale makes the placed rectangle smaller than the page, so that its top edge crosses blank
// white paper instead of falling on the paper's outline.
TEST_F(PrintPreviewTest, PlacedBoundsAreDottedNotXor) {
  job->LayoutMode = kLayoutManual;
  job->ScaleMode = kScaleCustom;
  job->Scale = 0.5f;
  BuildItems();
  Refresh();
  // PlacedRect is in paper millimetres and needs the preview matrix before it can be compared with
  // pixels.
  const TRect r = printer->PreviewMatrix->TransformRectRounded(preview->PrintPages[0]->PlacedRect);
  // Not-xor of white with RGB(0, 128, 255) gives RGB(0, 128, 255); the dots alternate.
  const int32_t y = r.Top;
  // Twenty pixels are sampled, starting 4 in from the corner to keep clear of the left edge.
  // Alternate dots give about 10 of each colour; a solid line would give 20 and 0 and fail the
  // second check.
  int32_t marked = 0, white = 0;
  for (int32_t x = r.Left + 4; x < r.Left + 24; ++x) {
    const TColor32 c = preview->Preview.Pixel(x, y);
    marked += c == kPlacedBoundsColor;
    white += c == 0xFFFFFFFF;
  }
  EXPECT_GT(marked, 5);
  EXPECT_GT(white, 5);
  preview->ShowBounds = false;
  Refresh();
  EXPECT_NE(preview->Preview.Pixel(r.Left + 4, y), kPlacedBoundsColor);
}

TEST_F(PrintPreviewTest, ColourModes) {
  Add(page, "red", {50, 50, 160, 250}, kRed);
  BuildItems();
  Refresh();
  // A copy, since the next Refresh draws over the preview. The comparison below reads both buffers
  // over the same number of bytes, so the two refreshes must use the same size.
  const TBitmap32 rgb = preview->Preview;
  // Names a file that isn't expected to exist, so that loading fails and the fallback to plain RGB
  // can be seen.
  preview->CmykLutFile = (std::filesystem::temp_directory_path() / "zn_missing_cmyk.lut").string();
  preview->PreviewColorMode = kPreviewCMYK;
  preview->EnsureColorLuts();
  EXPECT_FALSE(preview->CmykLutLoaded);
  Refresh();
  EXPECT_EQ(PreviewAt(100, 150), kRed) << "no CMYK table file: the preview stays RGB";
  EXPECT_EQ(std::memcmp(rgb.Bits(), preview->Preview.Bits(), size_t(rgb.Width()) * rgb.Height() * 4), 0);

  preview->PreviewColorMode = kPreviewGrayscale;
  Refresh();
  const TColor32 grey = PreviewAt(100, 150);
  EXPECT_EQ((grey >> 16) & 0xFF, grey & 0xFF);
  EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
  // With the usual luma weight of 0.299, a full red of 255 comes to about 76, which is within the
  // tolerance of 2.
  EXPECT_NEAR(int(grey & 0xFF), 77, 2);

  // A table file that turns everything blue.
  const std::string file = (std::filesystem::temp_directory_path() / "zn_blue_cmyk.lut").string();
  {
    // The inner block closes the stream, so the table is completely on disk before BuildColorLuts
    // reads it.
    std::ofstream out(file, std::ios::binary);
    // The length is given as 4 because the literal holds zero bytes, which would end an ordinary
    // string after its first byte. With all entries alike, any input colour comes out the same.
    for (int32_t i = 0; i < kLutEntryCount; ++i) out.write("\xFF\x00\x00\x00", 4);
  }
  // The file name must be set before the tables are built, and the mode is still greyscale here,
  // so it has to go back to CMYK before the refresh.
  preview->CmykLutFile = file;
  preview->BuildColorLuts();
  EXPECT_TRUE(preview->CmykLutLoaded);
  preview->PreviewColorMode = kPreviewCMYK;
  Refresh();
  EXPECT_EQ(PreviewAt(100, 150), kBlue);
  std::filesystem::remove(file);
}

// The repaint delegate's target. The delegate is bound to the counter's address, so the counter
// must outlive the refreshes.
struct TRepaintCounter {
  void Repainted(TPrintPreview*) { ++Count; }
  int Count = 0;
};

TEST_F(PrintPreviewTest, RefreshAsksForRepaint) {
  TRepaintCounter counter;
  preview->OnRepaint = TDelegate<void(TPrintPreview*)>::Bind<&TRepaintCounter::Repainted>(&counter);
  Refresh();
  Refresh();
  // The second refresh changes neither size nor content and still has to ask for a repaint:
  // requests aren't merged or skipped.
  EXPECT_EQ(counter.Count, 2);
}

TEST_F(PrintPreviewTest, EmptyPaperWithoutItemOrPaper) {
  // The object would cover the sampled point, but BuildItems isn't called, so there is no item to
  // draw it.
  Add(page, "red", {0, 0, 210, 297}, kRed);
  Refresh();
  EXPECT_EQ(PreviewAt(100, 150), 0xFFFFFFFFu) << "no current item: only the paper";
  EXPECT_TRUE(log.empty());
  // A new printer has read no metrics and so has no paper size. Even the middle of the preview
  // must then show the background.
  preview->Printer = MakeRef<TznPrinter>();
  printer = preview->Printer;
  Refresh();
  EXPECT_EQ(preview->Preview.Pixel(250, 300), kPreviewBackColor);
}

TEST_F(PrintPreviewTest, RulersAndMarksReachThePreview) {
  job->RegMarks = kRegMarksFrameAndCorners;
  job->PrintOptions |= kPrintGrid | kPrintRulers;
  job->LayoutMode = kLayoutManual;
  job->ScaleMode = kScaleCustom;
  job->Scale = 0.5f;
  BuildItems();
  // The dotted bounds run along the same rectangle as the frame and could pass for it, so they are
  // switched off.
  preview->ShowBounds = false;
  Refresh();
  // The job's own rulers and marks are already in this picture. The difference at the top edge can
  // thus come from the preview ruler alone.
  const TBitmap32 plain = preview->Preview;
  preview->ShowRulers = true;
  Refresh();
  EXPECT_NE(preview->Preview.Pixel(250, 3), plain.Pixel(250, 3)) << "the preview ruler over the top edge";
  const TRect2D placed = preview->PrintPages[0]->PlacedRect;
  // The frame is thin at preview scale and may blend with the white around it, so the check asks
  // for a darkened pixel, not a black one.
  EXPECT_LT(PreviewAt(placed.Left + 40, placed.Top) & 0xFF, 0xF0u) << "the frame along the placed rectangle";
}

TEST_F(PrintPreviewTest, RegistrationMarksAtTheirPlaces) {
  // The item at 4 device pixels per millimetre: marks 20 to 60 pixels out.
  job->RegMarks = kRegMarksFrameAndCorners;
  job->LayoutMode = kLayoutManual;
  job->PositionMode = kPositionCustom;
  job->SetLeft(50);
  job->SetTop(50);
  job->ScaleMode = kScaleCustom;
  job->Scale = 0.25f;
  BuildItems();
  // A scale of 0.25 times 16 pixels per paper millimetre gives the 4 pixels per page unit. The
  // offset moves the corner to 50 * 16 - 700 = 100, which leaves room for the marks to its left
  // and above it.
  const TBitmap32 out = Render(0, *TMatrixObj::CreateScaleOffset(16, 16, -700, -700), 600, 800);
  // The placed rectangle's top-left corner lands at (100, 100).
  EXPECT_EQ(out.Pixel(100 - 40, 100), 0xFF000000u) << "corner mark";
  EXPECT_EQ(out.Pixel(100, 100 - 40), 0xFF000000u);
  EXPECT_EQ(out.Pixel(100 - 10, 100), 0xFFFFFFFFu) << "gap before the mark";
  EXPECT_EQ(out.Pixel(100 - 70, 100), 0xFFFFFFFFu) << "beyond the mark";
  EXPECT_EQ(out.Pixel(200, 100), 0xFF000000u) << "frame";
}

TEST_F(PrintPreviewTest, RulersInABandOutsideEachEdge) {
  TznPageObj* small = doc->AddPage({50, 60});
  job->PrintOptions |= kPrintRulers;
  job->LayoutMode = kLayoutManual;
  job->PositionMode = kPositionCustom;
  job->SetLeft(25);
  job->SetTop(25);
  job->ScaleMode = kScaleActual;
  // The new page has no objects, so all the ink found below comes from the rulers. Its edges
  // follow from the 4 pixels per millimetre: left 25 * 4 = 100, right (25 + 50) * 4 = 300, bottom
  // (25 + 60) * 4 = 340.
  BuildItems(small);
  // The item at 4 pixels per mm: (100, 100) to (300, 340), rulers 40 pixels wide.
  const TBitmap32 out = Render(0, *TMatrixObj::CreateScaleOffset(4, 4, 0, 0), 400, 440);
  // Counts the pixels that aren't white. Right and bottom are exclusive, so bands that share an
  // edge don't count a pixel twice.
  auto inked = [&](const TRect& r) {
    int32_t n = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) n += out.Pixel(x, y) != 0xFFFFFFFF;
    return n;
  };
  EXPECT_GT(inked({100, 60, 300, 100}), 50) << "top";
  EXPECT_GT(inked({300, 100, 340, 340}), 50) << "right";
  EXPECT_GT(inked({100, 340, 300, 380}), 50) << "bottom";
  EXPECT_GT(inked({60, 100, 100, 340}), 50) << "left";
  // Two pixels are left off on each side, so that a ruler line along the item's edge doesn't count
  // as ink over it.
  EXPECT_EQ(inked({102, 102, 298, 338}), 0) << "nothing over the item";
}

// Page 0 is the master, page 1 the current page and page 2 a plain one of 100 x 100.
TEST_F(PrintPreviewTest, BuildPrintPagesByRange) {
  TznPageObj* other = AddPageOverMaster();
  doc->AddPage({100, 100});
  struct Case {
    uint8_t range;
    bool includeMasters;
    std::vector<int32_t> selected;
    std::vector<int32_t> indices;
  };
  // In the fourth case, pages 7 and -1 don't exist and are dropped, while 2 and 0 stay in the
  // order in which they were selected instead of being sorted. The last case has nothing selected
  // and yields an empty list.
  const Case cases[] = {
      {kPrintRangeAllPages, true, {}, {0, 1, 2}},
      {kPrintRangeAllPages, false, {}, {1, 2}},
      {kPrintRangeCurrentPage, true, {}, {1}},
      {kPrintRangeSelectedPages, true, {2, 7, -1, 0}, {2, 0}},
      {kPrintRangeSelection, true, {}, {}},
  };
  // All cases share one job, so each sets the range, the selected pages and the options afresh.
  for (const Case& c : cases) {
    job->PrintRange = c.range;
    job->SelectedPages = c.selected;
    job->PrintOptions = c.includeMasters ? kDefaultPrintOptions : kDefaultPrintOptions & ~kPrintIncludeMasters;
    BuildItems(other);
    std::vector<int32_t> indices;
    for (const auto& item : preview->PrintPages) indices.push_back(item->PageIndex);
    EXPECT_EQ(indices, c.indices) << int(c.range);
  }
  // The last case left the masters included, and the three items expected here rely on that.
  job->PrintRange = kPrintRangeAllPages;
  BuildItems(other);
  EXPECT_EQ(preview->PrintPages[0]->Kind, kPrintItemMaster);
  EXPECT_EQ(preview->PrintPages[1]->Kind, kPrintItemPage);
  EXPECT_EQ(preview->PrintPages[2]->PageRect.Right, 100);
  // The three items come from the build just before; this range must neither clear the list nor
  // add to it.
  job->PrintRange = kPrintRangeNothing;
  BuildItems(other);
  EXPECT_EQ(preview->PrintPages.size(), 3u) << "range 0 leaves the list as it was";
}

TEST_F(PrintPreviewTest, ThumbnailCells) {
  TznPageObj* other = AddPageOverMaster();
  Add(page, "master", {0, 0, 210, 297}, kBlue);
  // Covers 105 of the page's 210 units, so the right half stays open for the master to show
  // through.
  Add(other, "own", {0, 0, 105, 297}, kRed);
  job->PrintRange = kPrintRangeAllPages;
  BuildItems(other);
  preview->Page = TRef<TznPageObj>(other);
  TBitmap32 cell(160, 164);
  preview->DrawPageThumbnail(cell, 1, true);
  EXPECT_EQ(cell.Pixel(0, 0), 0xFF0000FFu) << "the current item's frame";
  EXPECT_EQ(cell.Pixel(1, 1), 0xFF887777u);
  EXPECT_EQ(cell.Pixel(4, 80), 0xFFF5F5F5u);
  ASSERT_TRUE(other->GetThumbnail()) << "the thumbnail is cached in the page";
  ASSERT_TRUE(page->GetThumbnail()) << "and the master's";
  EXPECT_LE(other->GetThumbnail()->Width(), 120);
  // The page's longer side fills the 120 pixels and the width follows its proportions.
  EXPECT_EQ(other->GetThumbnail()->Height(), 120);
  // The master shows 8 pixels up and right of the page: blue above the page's top edge.
  const int32_t x = (160 - other->GetThumbnail()->Width()) / 2, y = (164 - 20 - 120) / 2;
  // The thumbnail starts at y = (164 - 20 - 120) / 2 = 12, with 20 pixels kept for the caption.
  // Row 8 is therefore above the page but still inside the 8 pixels by which the master stands
  // out.
  const TColor32 above = cell.Pixel(x + 40, y - 4);
  EXPECT_GT(above & 0xFF, 0xC0u);
  EXPECT_LT((above >> 16) & 0xFF, 0x80u);
  // Red page in the left half, veiled master in the right half.
  EXPECT_GT((cell.Pixel(x + 20, y + 60) >> 16) & 0xFF, 0xC0u);

  TBitmap32 plain(160, 164);
  preview->DrawPageThumbnail(plain, 0, false);
  EXPECT_EQ(plain.Pixel(0, 0), 0xFFF5F5F5u);
  // Red caption pixels for the master page's item.
  int32_t red = 0;
  for (int32_t yy = 164 - 40; yy < 164 - 10; ++yy)
    for (int32_t xx = 0; xx < 160; ++xx) {
      // Strong red with little blue picks out the caption alone. The grey cell has as much blue as
      // red, and the master's thumbnail, which reaches into these rows, is blue.
      const TColor32 c = plain.Pixel(xx, yy);
      red += ((c >> 16) & 0xFF) > 0xC0 && (c & 0xFF) < 0x60;
    }
  EXPECT_GT(red, 5);
}

}  // namespace
}  // namespace zn
