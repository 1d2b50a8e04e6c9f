// The pieces a running program gives its document windows, on a real
// window, application state and document editor (headless): the view
// paints the page and the grid, snapping follows the window's grid, the
// page buttons and the thumbnail list reach the editor's page commands,
// and the thumbnail setting is shared by the windows.
#include "app/doc_window/doc_window_pieces.h"

#include <gtest/gtest.h>

#include "app/doc_editor/doc_editor.h"
#include "app/doc_window/doc_window_fixture.h"
#include "app/doc_window/window_thumbnails.h"
#include "app/thumbnails/page_thumb_panel.h"
#include "document/app_state.h"
#include "document/pages/page_list.h"
#include "drawing/overlay/layer_manager.h"
#include "drawing/snapping/snap_manager.h"
#include "drawing/view/view_window.h"
#include "foundation/document_lock.h"

namespace zn::test {
namespace {

constexpr TColor32 kMinorGridColour = 0xFFE0E0E0;
constexpr TColor32 kMajorGridColour = 0xFFC8C8C8;

class DocWindowPiecesTest : public DocWindowTest {
 protected:
  void SetUp() override {
    DocWindowTest::SetUp();
    // Undo steps change only documents the application state has open.
    SetAppState(state.get());
  }
  void AddServices(TDocWindowServices& services) override { pieces.Install(services); }
  void TearDown() override {
    SetAppState(nullptr);
    DocWindowTest::TearDown();
    editor.Reset();
  }

  // What the view's painting gave (background, page frame, grid; no
  // objects on an empty page), painted at once on this thread. An active
  // window's view is layered: its painting lands in the layers' base.
  const TBitmap32& PaintedView() {
    TViewWindow& view = *window->ViewBox()->Window;
    view.InvalidateAll();
    while (BackgroundPainter().PaintNow({dqNormal, dqHighQuality})) {
    }
    return view.Layers ? view.Layers->Base : view.Pixels();
  }
  static int CountGridPixels(const TBitmap32& pixels) {
    int count = 0;
    for (int32_t y = 0; y < pixels.Height(); ++y)
      for (int32_t x = 0; x < pixels.Width(); ++x)
        count += pixels.Pixel(x, y) == kMinorGridColour || pixels.Pixel(x, y) == kMajorGridColour;
    return count;
  }
  int32_t PageCount() const { return doc->PageList->GetPageCount(); }
  TWindowThumbnails& Thumbnails() { return dynamic_cast<TWindowThumbnails&>(*window->ThumbnailPanel()); }

  TRef<TDocEditor> editor = MakeRef<TDocEditor>(*state);
  bool drawPageFill = true;
  TDocumentLock lock;
  TDocWindowPieces pieces{
      {.Editor = [this] { return editor.get(); }, .DrawPageFill = [this] { return drawPageFill; }, .Lock = &lock}};
};

TEST_F(DocWindowPiecesTest, TheViewPaintsTheGridOnlyWhileItIsShown) {
  TZnDocWindow& w = Open(1);
  w.Grid = {.Show = false, .Spacing = {10, 10}};
  // The page frame's edge may share a grey with the grid.
  const int hidden = CountGridPixels(PaintedView());
  w.Grid.Show = true;
  const int shown = CountGridPixels(PaintedView());
  EXPECT_GT(shown, hidden + 1000);
  w.Grid.Spacing = {10, 0};
  const int vertical = CountGridPixels(PaintedView());
  EXPECT_GT(vertical, hidden + 100) << "vertical lines only";
  EXPECT_LT(vertical, shown);
}

TEST_F(DocWindowPiecesTest, PaintStateFollowsTheWindowAndTheDrawOption) {
  TZnDocWindow& w = Open(2, 1);
  w.Grid = {.Show = true, .Dots = true, .Spacing = {5, 7}};
  drawPageFill = false;
  const TViewPaintState s = DocWindowPaintState(w, pieces.Services());
  EXPECT_FALSE(s.Destroying);
  EXPECT_TRUE(s.ShowGrid);
  EXPECT_TRUE(s.GridDots);
  EXPECT_EQ(s.GridSpacing, (TPoint2D{5, 7}));
  EXPECT_EQ(s.PageRect, (TRect2D{0, 0, 210, 297}));
  EXPECT_EQ(s.PageLink, dynamic_cast<TZnLink*>(Page(1).get()));
  EXPECT_FALSE(s.DrawPageFill);
  EXPECT_EQ(s.Lock, &lock);
}

TEST_F(DocWindowPiecesTest, SnappingFollowsTheWindowsGrid) {
  TZnDocWindow& w = Open(1);
  ISnapManager& snap = *w.EditWindow();
  w.Grid = {.Snap = true, .Spacing = {10, 10}};
  snap.ClearSnap();
  snap.SnapPoint({12, 39}, 1);
  EXPECT_EQ(snap.GetSnapData()->SnapX, 10);
  EXPECT_EQ(snap.GetSnapData()->SnapY, 40);

  w.Grid.Snap = false;
  snap.ClearSnap();
  const TSnapData cleared = *snap.GetSnapData();
  snap.SnapPoint({12, 39}, 1);
  EXPECT_EQ(snap.GetSnapData()->DistX, cleared.DistX) << "snapping off leaves the record alone";
  EXPECT_EQ(snap.GetSnapData()->SnapX, cleared.SnapX);
}

TEST_F(DocWindowPiecesTest, PageButtonsRunTheEditorsPageCommands) {
  TZnDocWindow& w = Open(2);
  EXPECT_TRUE(Set(kPropNewPage, 1));
  EXPECT_EQ(PageCount(), 3);
  EXPECT_TRUE(Set(kPropDeletePage, 1));
  EXPECT_EQ(PageCount(), 2);
  const TDataBool master(kPropSetMaster, true);
  EXPECT_TRUE(w.SetData(&master));
  bool isMaster = false;
  ASSERT_TRUE(w.GetData(kPropSetMaster)->GetBool(isMaster));
  EXPECT_TRUE(isMaster);
}

TEST_F(DocWindowPiecesTest, ThumbnailListShowsThePagesAndMovesBetweenThem) {
  TZnDocWindow& w = Open(3);
  EXPECT_TRUE(Set(kPropPageThumbnails, 1));
  ASSERT_TRUE(w.ThumbnailPanel()->IsShown());
  QListView& list = Thumbnails().Panel().List();
  EXPECT_TRUE(list.isVisibleTo(&w));
  EXPECT_EQ(list.model()->rowCount(), 3);
  list.setCurrentIndex(list.model()->index(2, 0));
  EXPECT_EQ(w.PageIndex(), 2);
  Thumbnails().Panel().DropPage(TPageDropMode::Above, 0);
  EXPECT_EQ(doc->PageList->GetPage(0), w.GetPageLink()) << "the shown page moved to the front";
}

TEST_F(DocWindowPiecesTest, EveryWindowFollowsTheSharedThumbnailSetting) {
  TZnDocWindow& first = Open(1);
  EXPECT_FALSE(pieces.ThumbnailsShown);
  const TDataInt toggle(kPropPageThumbnails, 1);
  first.SetData(&toggle);
  EXPECT_TRUE(pieces.ThumbnailsShown);
  TZnDocWindow& second = Open(1);
  second.UpdateControls();
  EXPECT_TRUE(second.ThumbnailPanel()->IsShown());
  second.SetData(&toggle);
  first.UpdateControls();
  EXPECT_FALSE(first.ThumbnailPanel()->IsShown());
}

}  // namespace
}  // namespace zn::test
