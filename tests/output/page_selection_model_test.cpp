/*
 * Checks the logic behind the page selection dialog without opening a window. An operation code
 * picks a group of related operations, and the model combines that group with a document and a
 * current page to decide the list, the accept button and the answer. The tests act as the user
 * would: show an item or set a selection, then accept or cancel and read the result fields. Two
 * smaller helpers, for size texts and for fitting the preview, are tested without a document.
 */
#include "output/print_dialogs/page_selection_model.h"

#include <gtest/gtest.h>

#include "output/page_dialog_fixture.h"
#include "document/pages/page_obj.h"
#include "output/print_dialogs/dialog_preview.h"

namespace zn::test {
namespace {

using PageSelectionModelTest = PageDialogFixture;

// A code inside a group is traced back to the group's first code: 3 belongs to the three entries
// from 2, and 7 to the five from 5. Groups without a combo box consist of their own code.
TEST(PageOperationViewTest, EachGroupHasItsComboCaptionAndListShape) {
  struct Case {
    int32_t operation;
    int32_t firstCode;
    size_t comboItems;
    const char* caption;
    bool multi, newPage, selectAll;
  };
  const Case cases[] = {
      {0, 0, 0, "Accept", false, true, false},  {1, 1, 0, "Delete", true, false, false},
      {3, 2, 3, "Accept", false, true, false},  {7, 5, 5, "Apply", false, false, false},
      {10, 10, 0, "Insert", false, false, false}, {20, 20, 0, "Select", true, false, true},
  };
  for (const Case& c : cases) {
    const TPageOperationView view = PageOperationView(c.operation);
    SCOPED_TRACE(c.operation);
    EXPECT_EQ(view.FirstCode, c.firstCode);
    EXPECT_EQ(view.ComboItems.size(), c.comboItems);
    EXPECT_EQ(view.AcceptCaption, c.caption);
    EXPECT_EQ(view.MultiSelect, c.multi);
    EXPECT_EQ(view.NewPageItem, c.newPage);
    EXPECT_EQ(view.SelectAll, c.selectAll);
  }
}

// Decimals go when they are all zeros, so 8.50 stays whole. Three zeros leave a second blank
// behind, and that blank is part of the expected text.
TEST(CompactSizeTextTest, DropsEmptyDecimals) {
  EXPECT_EQ(CompactSizeText("210.000 x 297.000 mm"), "210  x 297  mm");
  EXPECT_EQ(CompactSizeText("8.50 x 11.0 in"), "8.50 x 11 in");
  EXPECT_EQ(CompactSizeText("8.00 x 1.5 in"), "8 x 1.5 in");
}

// Pages count from 0, so page index 2 is the third and the new page entry follows the five pages
// at index 5. The star marks the current page, which cannot be its own target.
TEST_F(PageSelectionModelTest, CopyToOnPageThreeListsNewPageAndWaitsForAnotherPage) {
  TSelectPageModel model(MakeDoc(5), 3, 2);
  EXPECT_EQ(model.ItemCount(), 6);
  EXPECT_EQ(model.ListText(5), "New Page");
  EXPECT_EQ(model.ListText(2).front(), '*');
  model.ShowItem(2);
  EXPECT_FALSE(model.AcceptEnabled());
  model.ShowItem(4);
  EXPECT_TRUE(model.AcceptEnabled());
}

// Accept(1) picks the second combo entry of the group that starts at 2, hence operation 3. The new
// page answers index 2, one past the last existing page.
TEST_F(PageSelectionModelTest, NewPageItemTakesTheCurrentPageSizeAndAnswersThePageCount) {
  TRef<TZnDocument> doc = MakeDoc(2);
  doc->PageList->GetPage(1)->PageData->SetWidth(100);
  TSelectPageModel model(doc, 2, 1);
  model.ShowItem(2);
  const std::optional<TPageItemInfo> info = model.GetItemInfo(2);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Name, "[New Page]");
  EXPECT_EQ(info->Width, 100);
  model.Accept(1);
  EXPECT_EQ(model.ResultOperation, 3);
  EXPECT_EQ(model.ResultPage, 2);
}

// Three pages leave 0 to 2 as valid indices, so 3 and 9 fall away. The surviving 1 also overrides
// the current page 0 passed in.
TEST_F(PageSelectionModelTest, PreselectionOutsideTheListIsDroppedAndTheFirstBecomesCurrent) {
  TSelectPageModel model(MakeDoc(3), 20, 0, {1, 3, 9});
  EXPECT_EQ(model.InitialSelection(), std::vector<int32_t>{1});
  EXPECT_EQ(model.CurrentPage, 1);
}

// A combo index of -1 leaves the operation at the group's own code. An empty selection switches
// the accept button off.
TEST_F(PageSelectionModelTest, SelectPagesAnswersTheSelectionInListOrder) {
  TSelectPageModel model(MakeDoc(4), 20, 0);
  EXPECT_TRUE(model.AcceptEnabled());
  model.SetSelection({3, 0, 2});
  model.ShowItem(3);
  model.Accept(-1);
  EXPECT_EQ(model.ResultOperation, 20);
  EXPECT_EQ(model.SelectedPages, (std::vector<int32_t>{0, 2, 3}));
  model.SetSelection({});
  EXPECT_FALSE(model.AcceptEnabled());
}

TEST_F(PageSelectionModelTest, CancelAnswersMinusOneWhateverWasSelected) {
  TSelectPageModel model(MakeDoc(3), 1, 0);
  model.SetSelection({0, 1});
  model.ShowItem(1);
  model.Cancel();
  EXPECT_EQ(model.ResultOperation, -1);
  EXPECT_EQ(model.ResultPage, -1);
}

TEST_F(PageSelectionModelTest, FirstShownItemIsTheLastWhenTheCurrentPageLiesBeyond) {
  TSelectPageModel model(MakeDoc(3), 1, 7);
  EXPECT_EQ(model.FirstShownItem(), 2);
}

// The box less the room is 200 each way, so the scale is the smaller of 200 / 100 and 200 / 200,
// that is 1. Centring gives (240 - 100) / 2 = 70 and (240 - 200) / 2 = 20. A page without width,
// or a box smaller than the room, yields no matrix.
TEST(FitPageInPreviewTest, CentresThePageInTheBoxLessTheRoom) {
  const std::optional<TAffineMatrix> m = FitPageInPreview(100, 200, 240, 240, 40, 40, 20);
  ASSERT_TRUE(m);
  EXPECT_FLOAT_EQ(m->M11, 1);
  EXPECT_FLOAT_EQ(m->DX, 70);
  EXPECT_FLOAT_EQ(m->DY, 20);
  EXPECT_FALSE(FitPageInPreview(0, 200, 240, 240, 40, 40, 20));
  EXPECT_FALSE(FitPageInPreview(100, 200, 30, 240, 40, 40, 20));
}

}  // namespace
}  // namespace zn::test
