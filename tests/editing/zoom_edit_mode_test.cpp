/*
 * Drives the zoom edit mode with made-up mouse events against a fake view, then checks the
 * rectangles the view was asked to show, the cursor, the status text and the selection. The
 * fixture owns the mode: a test calls StartZoom before any gesture, and TearDown finalizes the
 * mode if one was started. Gestures leave their results in the fake view's Zooms list, which keeps
 * growing until a test clears it.
 */
#include <gtest/gtest.h>

#include "edit_mode_fakes.h"
#include "editing/zoom_edit_mode.h"

namespace zn {
namespace {

constexpr TShiftState kZoomLeft = ShiftBit(ssLeft);
constexpr TShiftState kZoomShift = ShiftBit(ssShift);
constexpr TShiftState kZoomCtrl = ShiftBit(ssCtrl);

class ZoomModeTest : public edit_test::EditModeFixture {
 protected:
  TZoomEditMode& StartZoom() {
    // The lambda reads subMode at each call, so a test picks the sub mode by setting the member,
    // before StartZoom if the starting cursor matters.
    services.ZoomSubMode = [this] { return subMode; };
    zoom = MakeRef<TZoomEditMode>(services);
    zoom->Initialize(Info());
    return *zoom;
  }
  void TearDown() override {
    // Finalized and released before the base fixture is torn down; the check covers a test that
    // never called StartZoom.
    if (zoom) zoom->Finalize();
    zoom = nullptr;
    EditModeFixture::TearDown();
  }
  // A press at (X0, Y0) moved to and released at (X1, Y1).
  void Gesture(float x0, float y0, float x1, float y1, TShiftState shift = kZoomLeft) {
    // A failed ASSERT here leaves only Gesture, and the calling test runs on.
    ASSERT_TRUE(zoom->MouseDown(Mouse(x0, y0, meMouseDown, shift)));
    zoom->HandleMouse(Mouse(x1, y1, meMouseMove, shift));
    zoom->HandleMouse(Mouse(x1, y1, meMouseUp, shift));
  }

  int32_t subMode = 0;
  TRef<TZoomEditMode> zoom;
};

TEST_F(ZoomModeTest, ClickZoomsAboutThePointerByTheModifiers) {
  // The fake view shows 200 x 150 document units.
  struct TCase {
    TShiftState Shift;
    float Factor;
  };
  StartZoom();
  // Plain click asks for about 181.8 x 136.4 units, Shift for 220 x 165; Ctrl alone keeps 200 x
  // 150 and only recentres.
  for (const TCase& c : {TCase{0, 1 / 1.1f}, TCase{kZoomShift, 1.1f}, TCase{kZoomCtrl, 1}, TCase{kZoomShift | kZoomCtrl, 1.1f}}) {
    View().Zooms.clear();
    Gesture(40, 30, 40.5f, 30, kZoomLeft | c.Shift);  // under 2 pixels: a click
    ASSERT_EQ(View().Zooms.size(), 1u);
    const TRect2D r = View().Zooms.front();
    EXPECT_FLOAT_EQ(r.Right - r.Left, 200 * c.Factor);
    EXPECT_FLOAT_EQ(r.Bottom - r.Top, 150 * c.Factor);
    // The centre is the release point, 40.5, not the press at 40.
    EXPECT_FLOAT_EQ((r.Left + r.Right) / 2, 40.5f);
    EXPECT_FLOAT_EQ((r.Top + r.Bottom) / 2, 30);
  }
}

TEST_F(ZoomModeTest, BandZoomsToItsRectangleWhicheverWayItWasDrawn) {
  StartZoom();
  Gesture(10, 20, 60, 80);
  Gesture(60, 80, 10, 20);
  // A band under 10 pixels still goes to the view, which decides.
  Gesture(10, 20, 12, 22);
  ASSERT_EQ(View().Zooms.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(View().Zooms[i].Left, 10);
    EXPECT_EQ(View().Zooms[i].Top, 20);
    EXPECT_EQ(View().Zooms[i].Right, 60);
    EXPECT_EQ(View().Zooms[i].Bottom, 80);
  }
  EXPECT_EQ(View().Zooms[2].Right, 12);
  EXPECT_FALSE(View().Has(kZoomBandLayer));
  EXPECT_EQ(View().Cursor, kCursorZoomIn);
}

TEST_F(ZoomModeTest, BandShowsWhileDraggedAndShiftShowsZoomOut) {
  StartZoom();
  zoom->MouseDown(Mouse(10, 20, meMouseDown, kZoomLeft));
  zoom->HandleMouse(Mouse(30, 50, meMouseMove, kZoomLeft | kZoomShift));
  EXPECT_TRUE(View().Has(kZoomBandLayer));
  EXPECT_EQ(View().Cursor, kCursorZoomOut);
  // rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(View().Status[1].rfind("Zooming: ", 0), 0u);
  EXPECT_THROW(zoom->HandleMouse(Mouse(30, 50, meMouseClick)), EEditModeError);
}

TEST_F(ZoomModeTest, PanSubModeShowsThePanCursorAndHint) {
  subMode = kZoomSubModePan;
  StartZoom();
  EXPECT_EQ(View().Cursor, kCursorPan);
  const auto info = zoom->GetFocusInfo(Mouse(5, 5));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Cursor, kCursorPan);
  EXPECT_EQ(info->Hint, "Pan mode");
}

TEST_F(ZoomModeTest, EnteringKeepsOnlyTheFirstSelectedObject) {
  auto* a = Add();
  auto* b = Add();
  // b is selected first though added second, so selection order decides, not page order.
  Select({b, a});
  StartZoom();
  ASSERT_EQ(document->Selection->GetCount(), 1);
  EXPECT_EQ(document->Selection->GetItem(0).get(), static_cast<IznLinkObj*>(b));
  EXPECT_TRUE(zoom->CanEditSelection());
  EXPECT_EQ(zoom->GetModeID(), kModeZoom);
}

}  // namespace
}  // namespace zn
