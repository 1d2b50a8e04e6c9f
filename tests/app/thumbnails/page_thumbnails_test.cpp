/*
 * Checks the page thumbnails from the inside out: first the label and hint of a page, then the
 * painted cell, then the panel that lists the pages and passes the user's choices on as commands.
 * The document has five pages, and slots in a page's size data tell which master it shows.
 * Painting a cell also fills the page's cached thumbnail, so the order of the paint calls matters.
 * The panel runs against a recorder, so its commands are noted and not carried out.
 */
#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "app/thumbnails/page_node_painter.h"
#include "app/thumbnails/page_thumb_panel.h"
#include "document/pages/page_list.h"
#include "foundation/text/work_space.h"
#include "page_tree_fakes.h"

namespace zn::test {
namespace {

class PageThumbnails : public SelectionFixture {
 protected:
  void SetUp() override {
    SelectionFixture::SetUp();
    // With the page the base fixture brings, this makes five.
    for (int i = 0; i < 4; ++i) doc->AddPage({210, 297});
  }
  TznPagelist& Pages() { return *doc->PageList; }
  TPageSizeObj& Size(int32_t index) { return Pages().GetPage(index)->PageData->Size; }
  // The master is stored as an index from 0, while labels show it counted from 1: index 1 reads
  // "(2)".
  void ShowMaster(int32_t index, int32_t master) {
    Size(index).SetBool(kPageShowMasterSlot, true);
    Size(index).SetInt(kPageMasterIndexSlot, master);
  }
};

TEST_F(PageThumbnails, LabelsTable) {
  Size(1).SetBool(kPageIsMasterSlot, true);
  Pages().GetPage(2)->PageData->Name.SetText(u"Front");
  ShowMaster(2, 1);
  ShowMaster(3, 3);   // its own master
  ShowMaster(4, 9);   // outside the list
  // The fourth and fifth page have a master set that cannot be shown, so their labels are the bare
  // number.
  const char* want[] = {"1", "(Master) 2", "3 \"Front\" --> (2)", "4", "5"};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(PageNodeLabel(Pages(), i), want[i]) << i;
  EXPECT_EQ(PageNodeLabel(Pages(), 7), "");
  EXPECT_EQ(ShownMasterIndex(Pages(), 3), -1);
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  doc->WorkSpace = &inches;
  // The parts of a hint are the page number, a bar, the name in quotes if there is one, a carriage
  // return and the size.
  EXPECT_EQ(PageNodeHint(Pages(), 2), "Page 3|\"Front\"\r" + inches.FormatSize(210, 297, 0));
  EXPECT_EQ(PageNodeHint(Pages(), 0), "Page 1|" + inches.FormatSize(210, 297, 0)) << "in the document's units";
  // The document only points to the local work space, so the pointer is taken back before that
  // object goes away.
  doc->WorkSpace = nullptr;
}

TEST_F(PageThumbnails, ACellShowsTheCachedThumbnailItsFrameAndItsMaster) {
  constexpr int32_t w = kThumbPanelWidth, h = kThumbNodeHeight;
  auto empty = PaintPageNode(Pages(), 9, false, w, h);
  EXPECT_EQ(empty->Pixel(w / 2, h / 2), kThumbCellColour) << "no page: an empty cell";

  auto plain = PaintPageNode(Pages(), 0, false, w, h);
  // Read after the painting, which is what puts the thumbnail into the cache.
  const TBitmap32* thumb = Pages().GetPage(0)->GetThumbnail();
  ASSERT_NE(thumb, nullptr) << "rendered and cached";
  EXPECT_LE(std::max(thumb->Width(), thumb->Height()), kThumbSize);
  // Works out the thumbnail's top left corner: centred across the cell, and centred in height
  // after leaving room for the label. The pixel checks below are all measured from here.
  const int32_t x = (w - thumb->Width()) / 2, y = (h - thumb->Height() - kThumbLabelRoom) / 2;
  EXPECT_EQ(plain->Pixel(0, 0), kThumbCellColour);
  EXPECT_EQ(plain->Pixel(x - 1, y + 10), kThumbCellColour) << "not shown: no frame";

  auto shown = PaintPageNode(Pages(), 0, true, w, h);
  // The frame's colours run outwards from the thumbnail's left edge: entry 0 lies on its first
  // column, entry 1 one pixel outside and entry 5 five pixels outside. The row 10 below the top
  // keeps clear of the corners.
  EXPECT_EQ(shown->Pixel(x, y + 10), kThumbShownFrame[0]);
  EXPECT_EQ(shown->Pixel(x - 1, y + 10), kThumbShownFrame[1]);
  EXPECT_EQ(shown->Pixel(x - 5, y + 10), kThumbShownFrame[5]);

  // Page 2 over page 1, whose thumbnail is cached: the master peeks out
  // above and right of the page.
  ShowMaster(1, 0);
  auto withMaster = PaintPageNode(Pages(), 1, false, w, h);
  EXPECT_NE(withMaster->Pixel(x + thumb->Width() + 4, y - 4), kThumbCellColour);
  ShowMaster(1, 1);
  auto ownMaster = PaintPageNode(Pages(), 1, false, w, h);
  // The same spot as before, 4 pixels right of and above the page, is empty again, because a page
  // is not drawn as its own master.
  EXPECT_EQ(ownMaster->Pixel(x + thumb->Width() + 4, y - 4), kThumbCellColour);
}

TEST_F(PageThumbnails, ThePanelListsThePagesAndHandsItsActionsOn) {
  TRecordedPageCommands commands;
  int32_t shown = 1;
  TPageThumbPanel panel;
  // The panel learns the shown page through the callback, so it can follow the window without
  // keeping an index of its own.
  panel.Bind(doc.get(), [&] { return shown; }, &commands);
  EXPECT_EQ(panel.width(), kThumbPanelWidth);
  panel.SetCaption("Shop sign.zDoc");
  // The caption drops the document's file extension.
  EXPECT_EQ(panel.Caption(), "Shop sign");
  EXPECT_EQ(panel.List().model()->rowCount(), 5);
  EXPECT_EQ(panel.List().currentIndex().row(), 1);
  EXPECT_TRUE(commands.Calls.empty()) << "following the window is no page change";

  // Choosing another row is what a click does, and this time the command must go out.
  panel.List().setCurrentIndex(panel.List().model()->index(3, 0));
  EXPECT_EQ(commands.Calls, std::vector<std::string>{"GoToPage 3"});
  commands.Calls.clear();

  // The dragged page is the current one (3).
  panel.DropPage(TPageDropMode::Above, 0);
  panel.DropPage(TPageDropMode::Below, 0);
  panel.DropPage(TPageDropMode::OnPage, 0);
  panel.DropPage(TPageDropMode::Nowhere, -1);
  // Of the four drops only the first two move the page. The last number tells above (0) from below
  // (1).
  EXPECT_EQ(commands.Calls, (std::vector<std::string>{"MovePage 3 0 0", "MovePage 3 0 1"}));
  commands.Calls.clear();

  bool frostChanged = false;
  panel.OnFrostChanged = [&] { frostChanged = true; };
  const TPageMenu menu = panel.MenuFor(1);
  EXPECT_EQ(menu.Entry(TPageMenuItem::Background).Caption, "Clear Background Page");
  panel.RunMenuItem(menu, TPageMenuItem::DeletePage);
  panel.RunMenuItem(menu, TPageMenuItem::FrostBackground);
  // The frost level is global. Starting from level 1, the first run switches it off and this
  // second one brings it back.
  panel.RunMenuItem(menu, TPageMenuItem::FrostBackground);
  EXPECT_TRUE(frostChanged);
  EXPECT_EQ(commands.Calls, std::vector<std::string>{"DeletePage 1"});

  const QString tip = panel.List().model()->data(panel.List().model()->index(0, 0), Qt::ToolTipRole).toString();
  // The bar in the page's hint has become a line break in the tooltip.
  EXPECT_TRUE(tip.startsWith("Page 1\n")) << tip.toStdString();
}

}  // namespace
}  // namespace zn::test
