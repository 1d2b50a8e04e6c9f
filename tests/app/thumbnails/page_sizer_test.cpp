/*
 * Drives the handle at the page's corner with hand-made mouse data: a press, a move and a release.
 * On the release the sizer hands out one undo step, which the fixture counts and passes to the
 * document's undo manager, and the tests then read the page size. A second fixture adds a fake
 * view to see which overlay layers are set and removed. Positions are in document units, and Scale
 * is the number of units per pixel, so distances in pixels depend on it.
 */
#include "app/thumbnails/page_sizer.h"

#include <gtest/gtest.h>

#include "app/generic_edit_window.h"
#include "app/selection/selection_fixture.h"
#include "app/view_paint/grid_snap.h"
#include "document/undo/preview_undo.h"
#include "drawing/mouse_client_test_support.h"

namespace zn::test {
namespace {

// The defaults describe a plain move at one unit per pixel. A drag needs the button bit in the
// shift state as well.
TMouseData Mouse(float x, float y, TShiftState shift, TMouseDataEvent event = meMouseMove, float scale = 1) {
  TMouseData m;
  m.X = x;
  m.Y = y;
  m.Shift = shift;
  m.Event = event;
  m.Scale = scale;
  return m;
}

constexpr TShiftState kLeft = ShiftBit(ssLeft);

class PageSizer : public SelectionFixture {
 protected:
  void SetUp() override {
    SelectionFixture::SetUp();
    window = MakeRef<TGenericEditWindow>(TEditWindowServices{});
    sizer.MouseWindow = TRef<IMouseEditWindow>(window.get());
    sizer.Corner = {210, 297};
    // A callback instead of a fixed page, so the sizer asks for the active page when it needs it.
    sizer.ActivePage = [this] { return static_cast<TZnLink*>(page); };
    sizer.HandUndo = [this](TRef<TZnUndo> step) {
      // Counts the steps handed over, so a test can tell one step from several and from none.
      ++steps;
      doc->UndoMan->AddUndo(step.Detach(), true);
    };
  }
  // Press at the corner, drag to (X, Y), release there.
  void Drag(float x, float y) {
    // A failed assertion here leaves only this helper, not the calling test. The release below
    // carries no button bit, since the button is up by then.
    ASSERT_TRUE(sizer.MouseDown(Mouse(210, 297, kLeft, meMouseDown)));
    sizer.HandleMouse(Mouse(x, y, kLeft));
    sizer.HandleMouse(Mouse(x, y, 0, meMouseUp));
  }

  TRef<TGenericEditWindow> window;
  TPageSizer sizer;
  int32_t steps = 0;
};

TEST_F(PageSizer, HitsOnlyWithinSixPixelsOfACorner) {
  // At scale 1, x = 215 is 5 pixels away and hits, while 216.5 is 6.5 away and misses. At scale 2
  // the 10 units to 220 are again 5 pixels, and the 13 units to 223 are 6.5. The page's origin is
  // no handle.
  struct Case {
    float x, y, scale;
    bool hit;
  } cases[] = {{210, 297, 1, true}, {214, 301, 1, true}, {215, 297, 1, true}, {216.5f, 297, 1, false},
               {220, 297, 2, true}, {223, 297, 2, false}, {0, 0, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(sizer.HitsCorner(Mouse(c.x, c.y, 0, meMouseMove, c.scale)), c.hit) << c.x << "," << c.y;
  // A corner at the origin means that there is nothing to drag, so even a pointer right on it
  // misses.
  sizer.Corner = {0, 0};
  EXPECT_FALSE(sizer.HitsCorner(Mouse(0, 0, 0)));

  sizer.Corner = {210, 297};
  EXPECT_FALSE(sizer.MouseDown(Mouse(210, 297, ShiftBit(ssRight), meMouseDown))) << "left button only";
  const auto info = sizer.GetFocusInfo(Mouse(211, 296, 0));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Cursor, -21);
  // The same cursor number read as an unsigned 16-bit value: 65536 - 21 = 65515.
  EXPECT_EQ(static_cast<uint16_t>(info->Cursor), 65515);
  EXPECT_EQ(info->Hint, "Resize page");
  EXPECT_EQ(sizer.GetFocusInfo(Mouse(100, 100, 0)), nullptr);
  EXPECT_EQ(sizer.GetClientKey(), 102);
}

TEST_F(PageSizer, ReleasingTheCornerResizesThePageAsOneUndoStep) {
  Drag(150, 200);
  // The move and the release both carry the new size, yet they give a single step.
  EXPECT_EQ(steps, 1);
  EXPECT_FLOAT_EQ(page->GetPageWidth(), 150);
  EXPECT_FLOAT_EQ(page->GetPageHeight(), 200);
  Undo();
  EXPECT_FLOAT_EQ(page->GetPageWidth(), 210);
  EXPECT_FLOAT_EQ(page->GetPageHeight(), 297);
}

TEST_F(PageSizer, ASizeBelowTenByTenChangesNothing) {
  // One size is too narrow and the other too low, so each side is seen to be checked by itself.
  for (TPoint2D size : {TPoint2D{5, 300}, TPoint2D{300, 9.9f}}) {
    Drag(size.X, size.Y);
    EXPECT_FLOAT_EQ(page->GetPageWidth(), 210);
    EXPECT_FLOAT_EQ(page->GetPageHeight(), 297);
  }
  EXPECT_EQ(steps, 0);
  // The limit itself is included. The step is only built here, so the page keeps its size.
  EXPECT_EQ(ResizePageStep(page, {10, 10}).get() != nullptr, true) << "10 x 10 is allowed";
}

TEST_F(PageSizer, TheDraggedCornerSnapsToTheGrid) {
  const TRef<IMatrix> view = AffineToIMatrix({0, 0, 1, 0, 0, 1});
  // Plugs the real grid snap into the window, with lines every 50 units. The lambda refers to the
  // local view matrix, so it may run only while this test does.
  window->OnSnapPoint = [&](const TPoint2D& p, TSnapData& data, float scale) {
    SnapPointToGrid({true, {50, 50}, view.get()}, p, scale, data);
  };
  // 8 pixels from the grid lines at 1 px per unit.
  Drag(158, 192);
  // 158 is pulled to 150 and 192 to 200, so the page takes the snapped corner and not the
  // pointer's position.
  EXPECT_FLOAT_EQ(page->GetPageWidth(), 150);
  EXPECT_FLOAT_EQ(page->GetPageHeight(), 200);
}

}  // namespace
}  // namespace zn::test

namespace zn::test {
namespace {

// Adds a view that keeps its layers, drawn at 2 pixels per unit. That is why the mouse data in
// these tests carries a scale of 0.5.
class PageSizerOverlays : public PageSizer {
 protected:
  void SetUp() override {
    PageSizer::SetUp();
    sizer.View = TRef<IViewLayer>(view.get());
  }
  TRef<mouse_test::TFakeView> view =
      MakeRef<mouse_test::TFakeView>(AffineToIMatrix({0, 0, 2, 0, 0, 2}), TRect{0, 0, 800, 700});
};

TEST_F(PageSizerOverlays, TheDragShowsItsGuidesUntilTheRelease) {
  ASSERT_TRUE(sizer.MouseDown(Mouse(210, 297, kLeft, meMouseDown, 0.5f)));
  sizer.HandleMouse(Mouse(180, 250, kLeft, meMouseMove, 0.5f));
  // The guides are there after the first move of the drag and must be gone after the release, or
  // they would stay on the view.
  EXPECT_NE(view->Layer(kPageSizerDragLayer), nullptr);
  EXPECT_EQ(view->Cursor, kPageSizerCursor);
  sizer.HandleMouse(Mouse(180, 250, 0, meMouseUp, 0.5f));
  EXPECT_EQ(view->Layer(kPageSizerDragLayer), nullptr);
  EXPECT_FLOAT_EQ(page->GetPageWidth(), 180);
}

TEST_F(PageSizerOverlays, TheHintAndTheCornerMarkShowOnlyWhereTheyShould) {
  const auto hint = sizer.GetHintLayer(Mouse(210, 297, 0, meMouseMove, 0.5f));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->LayerID, kPageSizerHintLayer);
  EXPECT_EQ(sizer.GetHintLayer(Mouse(210, 297, kLeft, meMouseMove, 0.5f)), nullptr) << "a button is down";
  EXPECT_EQ(sizer.GetHintLayer(Mouse(100, 100, 0, meMouseMove, 0.5f)), nullptr);

  sizer.UpdateOverlay();
  EXPECT_NE(view->Layer(kPageSizerCornerLayer), nullptr);
  // Removes the mark by hand, so that finding none at the end proves that the second update did
  // not set it again.
  view->SetLayer(kPageSizerCornerLayer, nullptr);
  // A corner with no height encloses no page, so it gets no mark.
  sizer.Corner = {210, 0};
  sizer.UpdateOverlay();
  EXPECT_EQ(view->Layer(kPageSizerCornerLayer), nullptr);
}

}  // namespace
}  // namespace zn::test
