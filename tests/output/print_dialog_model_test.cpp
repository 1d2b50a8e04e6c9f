/*
 * Drives a print dialog model without a window and reads the outcome back from its job, its
 * preview and its values. The shared fixture opens the model on a document of two 100 x 100 pages,
 * the first being the active one, and gives it an A4 printer. Most tests write a property by id
 * through SetValue and then look at the job or the placed item. An empty result from Value means
 * that the property does not apply at the moment.
 */
#include "output/print_dialogs/print_dialog_model.h"
#include "output/print_dialogs/print_job_keeper.h"

#include <gtest/gtest.h>

#include "print_fixture.h"

namespace zn::test {
namespace {

class PrintDialogModelTest : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    doc = NewDocument();
    page = doc->AddPage({100, 100});
    doc->AddPage({100, 100});
    // A null job makes the model start from settings of its own; AJobHandedInKeepsItsSettings
    // covers the other path.
    model = std::make_unique<TPrintDialogModel>(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), nullptr, 0, "Desk");
    const TPrinterDeviceMetrics metrics = A4At300();
    model->SetPrinter(0, "Desk", &metrics);
    // A 600 x 884 preview: 3 pixels per millimetre.
    model->Printer().PreviewWidth = 714;
    model->Printer().PreviewHeight = 975;
    model->Printer().UpdatePreviewMatrix();
  }
  void TearDown() override {
    // The model holds references to the document and page, so it goes before the base fixture is
    // torn down.
    model.reset();
    DocModelFixture::TearDown();
  }
  double Value(int32_t id) { return model->Value(id).value_or(-999); }

  TZnDocument* doc = nullptr;
  TznPageObj* page = nullptr;
  std::unique_ptr<TPrintDialogModel> model;
};

TEST_F(PrintDialogModelTest, OpensOnAllPagesWithTheDefaults) {
  EXPECT_EQ(model->RangeItem(), kRangeItemAllPages);
  EXPECT_EQ(model->PrintPageCount(), 2);
  EXPECT_EQ(model->Preview().CurrentIndex, 0);
  EXPECT_EQ(model->Job().Copies, 1);
  EXPECT_EQ(model->Job().PrinterName, "Desk");
}

// Items 1 and 2 share one range and differ only in ContentOnly. One model runs through the cases
// in turn, so going from item 3 to item 4 also shows that ContentOnly is cleared again, and -3
// shows that an unknown item falls back to all pages.
TEST_F(PrintDialogModelTest, RangeItemsMapToRangeAndContentOnly) {
  struct Case {
    int32_t item;
    uint8_t range;
    bool contentOnly;
  };
  for (const Case& c : {Case{0, kPrintRangeAllPages, false}, Case{1, kPrintRangeCurrentPage, false},
                        Case{2, kPrintRangeCurrentPage, true}, Case{3, kPrintRangeSelection, true},
                        Case{4, kPrintRangeSelectedPages, false}, Case{-3, kPrintRangeAllPages, false}}) {
    model->SetRangeItem(c.item);
    EXPECT_EQ(model->Job().PrintRange, c.range) << c.item;
    EXPECT_EQ(model->Job().ContentOnly != 0, c.contentOnly) << c.item;
  }
}

// Nothing is selected, so this range builds no items. Even the copy count, which belongs to the
// job, has no value while no item is current.
TEST_F(PrintDialogModelTest, EmptySelectionLeavesNoCurrentItemAndNoValues) {
  model->SetRangeItem(kRangeItemSelection);
  EXPECT_EQ(model->Preview().CurrentIndex, -1);
  EXPECT_FALSE(model->Value(kPrintPropCopies));
}

// Each step multiplies by 1.05: 1 * 1.05 * 1.05 = 1.1025. Adding 0.05 twice would give 1.10 and
// miss the tolerance.
TEST_F(PrintDialogModelTest, EnlargeTwiceFromOneGivesTheSquaredStep) {
  model->SetValue(kPrintPropScale, 1);
  model->Enlarge();
  model->Enlarge();
  EXPECT_NEAR(model->Job().Scale, 1.1025, 1e-5);
  EXPECT_EQ(model->Job().ScaleMode, kScaleCustom);
  EXPECT_EQ(model->Job().LayoutMode, kLayoutManual);
}

TEST_F(PrintDialogModelTest, TypedScalesChooseTheirModes) {
  struct Case {
    double typed;
    float scale;
    uint8_t mode;
  };
  for (const Case& c : {Case{0.1, 0.1f, kScaleOneTenth}, Case{1, 1, kScaleActual}, Case{0, 1, kScaleActual},
                        Case{-2, 1, kScaleActual}, Case{2.5, 2.5f, kScaleCustom}}) {
    model->SetValue(kPrintPropScale, c.typed);
    EXPECT_FLOAT_EQ(model->Job().Scale, c.scale) << c.typed;
    EXPECT_EQ(model->Job().ScaleMode, c.mode) << c.typed;
  }
}

// The page is 100 wide and high, with one scale for both directions: width 50 gives 50 / 100 =
// 0.5, and height 0.2 is raised to 1, giving 1 / 100 = 0.01.
TEST_F(PrintDialogModelTest, WidthSetsTheScaleFromTheSourceWidth) {
  model->SetValue(kPrintPropWidth, 50);
  EXPECT_FLOAT_EQ(model->Job().Scale, 0.5f);
  EXPECT_DOUBLE_EQ(Value(kPrintPropWidth), 50);
  model->SetValue(kPrintPropHeight, 0.2);  // below 1 counts as 1
  EXPECT_FLOAT_EQ(model->Job().Scale, 0.01f);
}

TEST_F(PrintDialogModelTest, LeftAndTopPlaceTheItemAtACustomPosition) {
  model->SetValue(kPrintPropScale, 1);
  model->SetValue(kPrintPropLeft, 12);
  model->SetValue(kPrintPropTop, 30);
  EXPECT_EQ(model->Job().PositionMode, kPositionCustom);
  EXPECT_FLOAT_EQ(model->Preview().CurrentPrintPage()->PlacedRect.Left, 12);
  EXPECT_FLOAT_EQ(model->Preview().CurrentPrintPage()->PlacedRect.Top, 30);
}

// The checks ask whether Value returns something, not what it returns; an optional holding 0 would
// still pass EXPECT_TRUE.
TEST_F(PrintDialogModelTest, CollateNeedsTwoCopiesAndDottedLineNeedsCutColor) {
  EXPECT_FALSE(model->Value(kPrintPropCollate));
  model->SetValue(kPrintPropCopies, 2);
  EXPECT_TRUE(model->Value(kPrintPropCollate));
  EXPECT_FALSE(model->Value(kPrintPropDottedLine));
  model->SetValue(kPrintPropCutColor, 1);
  EXPECT_TRUE(model->Value(kPrintPropDottedLine));
}

TEST_F(PrintDialogModelTest, PreviousAndNextWalkTheItems) {
  EXPECT_FALSE(model->Value(kPrintPropPreviousPage));
  EXPECT_TRUE(model->Value(kPrintPropNextPage));
  model->SetValue(kPrintPropNextPage, 1);
  EXPECT_EQ(model->Preview().CurrentIndex, 1);
  EXPECT_FALSE(model->Value(kPrintPropNextPage));
}

TEST_F(PrintDialogModelTest, IncludeMastersAddsTheMasterPageItem) {
  page->PageData->Size.SetBool(kPageIsMasterSlot, true);
  // The master flag went straight into the page data, so the count is read only after SetValue.
  // Without masters just the second page is left.
  model->SetValue(kPrintPropIncludeMasters, 0);
  EXPECT_EQ(model->PrintPageCount(), 1);
  model->SetValue(kPrintPropIncludeMasters, 1);
  EXPECT_EQ(model->PrintPageCount(), 2);
}

TEST_F(PrintDialogModelTest, SelectedPagesFallBackToTheCurrentPage) {
  model->SetSelectedPages({});
  EXPECT_EQ(model->Job().SelectedPages, std::vector<int32_t>{0});
  EXPECT_EQ(model->RangeItem(), kRangeItemSelectedPages);
  model->SetSelectedPages({1});
  EXPECT_EQ(model->PagesToPreselect(), std::vector<int32_t>{1});
}

TEST_F(PrintDialogModelTest, DragNearThePrintableLeftEdgeSnapsAndReleaseIsManual) {
  model->SetValue(kPrintPropScale, 1);
  const TznPrintPage& item = *model->Preview().CurrentPrintPage();
  const float s = model->Printer().PreviewScale;
  const TPoint2D grab{model->Printer().PreviewOffsetX + (item.PlacedRect.Left + 5) * s,
                      model->Printer().PreviewOffsetY + (item.PlacedRect.Top + 5) * s};
  ASSERT_TRUE(model->BeginDrag(grab));
  const float margin = model->Printer().MarginLeft;
  // Two millimetres right of the margin: within 8 pixels at this scale.
  const float dx = (margin + 2 - item.PlacedRect.Left) * s;
  // The printer's left margin is 50 / 300 * 25.4 = 4.23 mm. The pointer asks for 6.23 mm, and the
  // release pulls the item back to 4.23.
  model->EndDrag({grab.X + dx, grab.Y});
  EXPECT_NEAR(model->Preview().CurrentPrintPage()->PlacedRect.Left, margin, 1e-3);
  EXPECT_EQ(model->Job().LayoutMode, kLayoutManual);
  EXPECT_EQ(model->Job().PositionMode, kPositionCustom);
}

TEST_F(PrintDialogModelTest, ResetOfSizeAndPositionIsActualSizeCentred) {
  model->SetValue(kPrintPropScale, 3);
  model->ResetSizeAndPosition();
  EXPECT_EQ(model->Job().ScaleMode, kScaleActual);
  EXPECT_EQ(model->Job().PositionMode, kPositionCentred);
  EXPECT_FLOAT_EQ(model->Job().Scale, 1);
}

TEST_F(PrintDialogModelTest, PrinterLabelShowsPaperAndResolution) {
  // Equal resolutions are shown as one number, different ones as X by Y. If the label had no ", ("
  // in it, substr would throw and fail the test.
  EXPECT_EQ(model->PrinterLabel().substr(model->PrinterLabel().find(", (")), ", (300_dpi)");
  TPrinterDeviceMetrics metrics = A4At300();
  metrics.DpiX = 600;
  model->SetPrinter(1, "Wide", &metrics);
  EXPECT_NE(model->PrinterLabel().find("(300_x_600_dpi)"), std::string::npos);
}

}  // namespace
}  // namespace zn::test

namespace zn::test {
namespace {

// The keeper hands back the same job object, not a copy. A job whose DocID was left at its default
// is not kept.
TEST(PrintJobKeeperTest, KeepsOneJobPerNumberedDocument) {
  TPrintJobKeeper keeper;
  auto job = MakeRef<TznPrintJobInfo>();
  job->DocID = 3;
  keeper.Keep(job);
  EXPECT_EQ(keeper.JobFor(3).get(), job.get());
  EXPECT_FALSE(keeper.JobFor(4));
  auto unnumbered = MakeRef<TznPrintJobInfo>();
  keeper.Keep(unnumbered);
  EXPECT_FALSE(keeper.JobFor(unnumbered->DocID));
}

// The name in the job wins over the "Desk" passed to the constructor, and the item count follows
// the job's range: one page of two.
TEST_F(PrintDialogModelTest, AJobHandedInKeepsItsSettings) {
  auto job = MakeRef<TznPrintJobInfo>();
  job->PrintRange = kPrintRangeCurrentPage;
  job->Copies = 4;
  job->PrinterName = "Kept";
  TPrintDialogModel again(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), job, 0, "Desk");
  EXPECT_EQ(again.PrintPageCount(), 1);
  EXPECT_EQ(again.Job().Copies, 4);
  EXPECT_EQ(again.Job().PrinterName, "Kept");
}

}  // namespace
}  // namespace zn::test
