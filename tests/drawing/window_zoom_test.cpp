/*
 * Drives TWindowZoom with mouse data that a real view box builds from pixel positions, and checks
 * what comes out: grab results, captures on a fake host, focus info and submitted pan commands. A
 * command travels from HandleMouse through the box's OnSubmitData into the fixture's list, where
 * its payload is decoded again. The fake view shares the box's matrix, so pixels and view units
 * agree. PanSettings is global state and is therefore reset around each fixture test, while a
 * manual clock controls the frame's delay. A last test covers the byte form of the pan payload by
 * itself.
 */
#include "drawing/mouse_clients/window_zoom.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/mouse_clients/pan_data.h"
#include "foundation/data/data_values.h"
#include "layer_test_support.h"
#include "mouse_client_test_support.h"
#include "paint_test_support.h"

namespace zn {
namespace {

using mouse_test::TFakeHost;
using TZoomFakeView = mouse_test::TFakeView;

constexpr TShiftState kZoomLeftButton = ShiftBit(ssLeft);

struct TZoomSubmitted {
  // A counted reference keeps the command alive after the submit handler has returned, so tests
  // can inspect it later.
  TRef<IUserCmd> Cmd;
  TCmdContext Context;
};

// A shown 400 x 300 view box of radius 50 around the origin (3 pixels per
// unit) with its pan band client.
class WindowZoom : public paint_test::TPaintingTest {
 protected:
  void SetUp() override {
    TPaintingTest::SetUp();
    PanSettings() = {};
    box = std::make_unique<TViewBoxEx>(Painter(), nullptr, clock);
    box->OwnerID = 3;
    box->ToolID = 11;
    box->CtrlID = 10;
    box->OnSubmitData = TCmdProc::Bind<&WindowZoom::Submit>(this);
    box->resize(400, 300);
    box->show();
    box->SetIsEnabled(true);
    // With 300 pixels of height for 2 x 50 units the scale is 3 pixels per unit, which the drag
    // test relies on.
    box->SetCenterAndRadius({0, 0}, 50);
    view = MakeRef<TZoomFakeView>(box->GetMatrix(), TRect{0, 0, 400, 300});
    zoom.Host = host;
    zoom.View = view;
    zoom.ViewBox = box.get();
  }
  void TearDown() override {
    PanSettings() = {};
    box.reset();
    TPaintingTest::TearDown();
  }

  void Submit(IUserCmd* cmd, TCmdContext context) { submitted.push_back({TRef<IUserCmd>(cmd), context}); }
  // The left button counts as held unless a test passes another shift state; hover tests pass 0.
  TMouseData At(TMouseDataEvent event, int32_t x, int32_t y, TShiftState shift = kZoomLeftButton) const {
    return box->MakeMouseData(0, x, y, event, shift);
  }

  layer_test::TManualClock clock;
  std::unique_ptr<TViewBoxEx> box;
  TRef<TFakeHost> host = MakeRef<TFakeHost>();
  TRef<TZoomFakeView> view;
  TWindowZoom zoom{clock};
  std::vector<TZoomSubmitted> submitted;
};

TEST_F(WindowZoom, ThePanBandRunsAlongTheEdgesInsideTheRulers) {
  // On the left the band covers columns 16 to 31: 15 is still ruler and 32 is already past it. On
  // the right it starts at 385.
  struct TCase {
    int32_t X, Y;
    bool Inside;
  } const cases[] = {
      {20, 150, true},    // 20 pixels from the left edge
      {8, 150, false},    // under the left ruler
      {15, 150, false},   //
      {16, 150, true},    //
      {31, 150, true},    //
      {32, 150, false},   // past the left band
      {200, 150, false},  // the middle
      {385, 150, true},   // right band
      {384, 150, false},  //
      {399, 150, true},   //
      {200, 20, true},    // top band
      {200, 32, false},   //
      {200, 290, true},   // bottom band
      {395, 5, false},    // above the top band's inner part
  };
  for (const TCase& c : cases) EXPECT_EQ(zoom.InPanZone(At(meMouseMove, c.X, c.Y)), c.Inside) << c.X << "," << c.Y;

  PanSettings().PanEverywhere = true;
  for (const TCase& c : cases) EXPECT_TRUE(zoom.InPanZone(At(meMouseMove, c.X, c.Y))) << c.X << "," << c.Y;
  // A missing view wins over PanEverywhere, which is still on here.
  zoom.View = nullptr;
  EXPECT_FALSE(zoom.InPanZone(At(meMouseMove, 20, 150)));
}

TEST_F(WindowZoom, APressInTheBandGrabsItsPoint) {
  EXPECT_FALSE(zoom.MouseDown(At(meMouseDown, 200, 150)));
  const TMouseData press = At(meMouseDown, 20, 150);
  EXPECT_TRUE(zoom.MouseDown(press));
  EXPECT_EQ(zoom.DragStart.X, press.X);
  EXPECT_EQ(zoom.DragStart.Y, press.Y);
  // The same press that was just accepted is refused once there is no host.
  zoom.Host = nullptr;
  EXPECT_FALSE(zoom.MouseDown(press));
  EXPECT_EQ(zoom.GetClientKey(), 101);
}

TEST_F(WindowZoom, ADragPansBySixteenPixelStepsKeepingTheGrabbedPoint) {
  const TMouseData press = At(meMouseDown, 20, 150);
  ASSERT_TRUE(zoom.MouseDown(press));
  // Ten pixels from the press is less than one step, so nothing is submitted; the next move, at 20
  // pixels, is enough.
  zoom.HandleMouse(At(meMouseMove, 30, 150));
  EXPECT_TRUE(submitted.empty());

  const TMouseData move = At(meMouseMove, 40, 150);
  zoom.HandleMouse(move);
  ASSERT_EQ(submitted.size(), 1u);
  const IUserCmd& cmd = *submitted[0].Cmd;
  EXPECT_EQ(submitted[0].Context, 1);
  EXPECT_EQ(cmd.GetOwnerID(), 3);
  EXPECT_EQ(cmd.GetToolID(), 11);
  EXPECT_EQ(cmd.GetCtrlID(), 10);
  EXPECT_EQ(cmd.GetIndex(), -1);
  EXPECT_EQ(cmd.GetValue(), 0);
  EXPECT_EQ(cmd.GetCmdType(), ctMouseScroll);
  EXPECT_EQ(cmd.GetFlags(), 15);
  EXPECT_EQ(cmd.GetCmdID(), 1895);
  const auto* payload = dynamic_cast<const TDataBinaryString*>(cmd.GetPayload());
  ASSERT_NE(payload, nullptr);
  EXPECT_EQ(payload->ID, 120);
  const std::optional<TPanData> pan = DecodePanData(payload->Value);
  ASSERT_TRUE(pan);
  // Dragging right moves the centre left by the same distance: 20 pixels at 3 per unit make -20/3.
  EXPECT_FLOAT_EQ(pan->CenterX, 0 - (move.X - press.X));
  EXPECT_NEAR(pan->CenterX, -20.0f / 3, 1e-4f);
  EXPECT_FLOAT_EQ(pan->CenterY, 0);
  EXPECT_EQ(pan->PointerX, move.X);
  EXPECT_EQ(pan->PointerY, move.Y);
  // The view is moved by the command processor, not here.
  EXPECT_EQ(box->GetCenter(), (TPoint2D{0, 0}));
  // DragStart takes over the event of the move but keeps the pressed coordinates, so later moves
  // are still measured from the grabbed point.
  EXPECT_EQ(zoom.DragStart.X, press.X);
  EXPECT_EQ(zoom.DragStart.Y, press.Y);
  EXPECT_EQ(zoom.DragStart.Event, meMouseMove);
  EXPECT_TRUE(host->Captures.empty());
}

TEST_F(WindowZoom, ReleasingTheButtonFreesTheCapture) {
  // A move without the button counts as a release too, which covers a button-up that never
  // arrived.
  for (const TMouseData& end : {At(meMouseUp, 22, 150), At(meMouseMove, 22, 150, 0)}) {
    host->Captures.clear();
    ASSERT_TRUE(zoom.MouseDown(At(meMouseDown, 20, 150)));
    zoom.HandleMouse(At(meMouseMove, 21, 150));
    EXPECT_TRUE(host->Captures.empty());
    zoom.HandleMouse(end);
    // Exactly one capture call, with null, is expected.
    EXPECT_EQ(host->Captures, std::vector<IMouseClient*>{nullptr});
  }
  EXPECT_TRUE(submitted.empty());
}

TEST_F(WindowZoom, ADisabledViewBoxOrOneWithoutSubmitHandlerPansNothing) {
  ASSERT_TRUE(zoom.MouseDown(At(meMouseDown, 20, 150)));
  box->setEnabled(false);
  // Forty pixels would be enough for a pan, so only the disabled box holds it back.
  zoom.HandleMouse(At(meMouseMove, 60, 150));
  box->setEnabled(true);
  box->OnSubmitData = {};
  zoom.HandleMouse(At(meMouseMove, 60, 150));
  EXPECT_TRUE(submitted.empty());
}

TEST_F(WindowZoom, InTheBandTheFocusIsThePanCursorWithAFrameThatShowsAfterADelay) {
  EXPECT_EQ(zoom.GetFocusInfo(At(meMouseMove, 200, 150, 0)), nullptr);
  const auto plain = zoom.GetFocusInfo(At(meMouseMove, 20, 150, 0));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Cursor, 0);
  EXPECT_EQ(plain->Hint, "Pan");

  PanSettings().PanCursor = 7;
  const auto info = zoom.GetFocusInfo(At(meMouseMove, 20, 150, 0));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Cursor, 7);
  ASSERT_NE(info->Layer, nullptr);
  TVectorLayer& frame = *info->Layer;
  EXPECT_EQ(frame.LayerID, 1063);
  EXPECT_EQ(frame.Level, kLayerOnScreen);
  EXPECT_FALSE(frame.Scrolls);
  EXPECT_EQ(frame.Bounds, (TRect{0, 0, 400, 300}));

  TBitmap32 shown(400, 300);
  shown.Clear(clWhite);
  frame.PaintTo(shown, shown.BoundsRect());
  EXPECT_EQ(shown.Pixel(32, 100), clWhite);  // faded out at first
  clock.Advance(179);
  // The delay ends at exactly 180: 179 gives no change, one more reports a change once, and asking
  // again at the same time reports none.
  EXPECT_FALSE(frame.Animate());
  clock.Advance(1);
  EXPECT_TRUE(frame.Animate());
  EXPECT_FALSE(frame.Animate());
  frame.PaintTo(shown, shown.BoundsRect());
  // The dotted outline of (32, 32, 384, 284) in navy.
  int32_t navy = 0;
  for (int32_t y = 40; y < 280; ++y) navy += shown.Pixel(32, y) == clNavy;
  // Being dotted, the line colours only part of the 240 rows checked, hence a lower bound instead
  // of an exact count.
  EXPECT_GT(navy, 60);
  EXPECT_EQ(shown.Pixel(31, 100), clWhite);
  EXPECT_EQ(shown.Pixel(100, 100), clWhite);
}

TEST(PanData, IsStoredPackedLittleEndianAndReadBackOnlyWhenWellFormed) {
  const TPanData pan{kPanDataMarker, 1.5f, -2.0f, 3.25f, 4.0f, 0x05};
  const std::string bytes = EncodePanData(pan);
  // Four marker bytes, four floats of 4 bytes and one flag byte give 21, with no padding.
  ASSERT_EQ(bytes.size(), 21u);
  // The explicit length is needed because the literal contains zero bytes.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x34\x12\x00\x00\x00\x00\xC0\x3F", 8));
  EXPECT_EQ(bytes[20], 0x05);
  EXPECT_EQ(DecodePanData(bytes), pan);

  EXPECT_FALSE(DecodePanData(bytes.substr(0, 20)));
  EXPECT_FALSE(DecodePanData(bytes + '\0'));
  std::string wrongMarker = bytes;
  wrongMarker[0] = 0x35;
  EXPECT_FALSE(DecodePanData(wrongMarker));
}

}  // namespace
}  // namespace zn
