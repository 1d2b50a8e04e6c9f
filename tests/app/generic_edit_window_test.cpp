// The generic edit window on a real view box: mouse dispatch with capture
// and key order, hover hints on the stepped clock, auto-scroll, the view's
// data commands and the view services.
#include "app/generic_edit_window.h"

#include <gtest/gtest.h>

#include "controls/core/cursor_table.h"
#include "drawing/mouse_clients/pan_data.h"
#include "drawing/paint_test_support.h"
#include "drawing/view/cursor_ids.h"
#include "drawing/preview_test_support.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

// Runs a TGenericEditWindow on a real view box, with a fake clock, a fake pointer and two
// recording clients in place of the real surroundings. Mouse() wraps an event as a data item and
// sends it through the window's HandleData, which passes it to the clients, and these write what
// they got to one log owned by the fixture. Other tests send view commands the same way and read
// the centre and radius back from the box. Commands the window itself submits are collected, not
// carried out. The window must be active, so SetUp switches it on and single tests switch it off.
class TRecordingClient : public TInterfacedObj, public IMouseClient {
 public:
  TRecordingClient(int32_t key, std::string name, std::vector<std::string>& log)
      : key_(key), name_(std::move(name)), log_(log) {}
  // The offer is logged even when the press is refused, so the log shows who was asked and in what
  // order. Returning true makes this client the window's capture.
  bool MouseDown(const TMouseData&) override {
    log_.push_back(name_ + ".down");
    return TakesPress;
  }
  // The event's number is part of the entry: a move is logged as "mode.handle1" and a release as
  // "mode.handle2".
  void HandleMouse(const TMouseData& m) override { log_.push_back(name_ + ".handle" + std::to_string(m.Event)); }
  void TrackPosition(const TMouseData&) override { ++Tracked; }
  // Null passes the question on: pan has no hint, so the window goes on to mode and shows its
  // text.
  std::unique_ptr<TFocusInfo> GetFocusInfo(const TMouseData&) override {
    if (FocusHint.empty()) return nullptr;
    auto info = std::make_unique<TFocusInfo>();
    info->Hint = FocusHint;
    info->Cursor = -21;
    return info;
  }
  // Never answers, so the window has to ask the next client too; only the count matters.
  std::unique_ptr<TLayerObject> GetHintLayer(const TMouseData&) override {
    ++HintsAsked;
    return nullptr;
  }
  int32_t GetClientKey() override { return key_; }
  void UpdateOverlay() override { ++Overlays; }

  bool TakesPress = false;
  std::string FocusHint;
  int Tracked = 0, HintsAsked = 0, Overlays = 0;

 private:
  int32_t key_;
  std::string name_;
  // A reference to the fixture's log, which must outlive the client.
  std::vector<std::string>& log_;
};

// A shown 400 x 300 view box of radius 50 around the origin with an active
// edit window on it.
class EditWindowTest : public paint_test::TPaintingTest {
 protected:
  void SetUp() override {
    TPaintingTest::SetUp();
    box = std::make_unique<TViewBoxEx>(Painter(), nullptr);
    box->resize(400, 300);
    box->show();
    box->SetIsEnabled(true);
    box->SetCenterAndRadius({0, 0}, 50);
    TEditWindowServices services;
    // The services hold plain pointers to fixture members, so clock and pointer must live as long
    // as the window.
    services.Clock = &clock;
    services.Pointer = &pointer;
    services.SetCursor = [this](TViewBox&, int16_t id) { cursors.push_back(id); };
    window = MakeRef<TGenericEditWindow>(services);
    window->SubmitHandler = TCmdProc::Bind<&EditWindowTest::Submit>(this);
    window->BindViewBox(box.get());
    window->Active = true;
    // The client with the higher key, 200, goes in first, so the order pan, mode in the log can
    // only come from the keys and not from the order of adding.
    window->AddClient(mode.get());
    window->AddClient(pan.get());
  }
  // Undoes SetUp backwards: the window is let go before the box it is bound to, and the box before
  // the base fixture is torn down.
  void TearDown() override {
    window->Deactivate();
    window.Reset();
    box.reset();
    TPaintingTest::TearDown();
  }

  // Holds a reference to each command, so that a test can read its payload after the handler has
  // returned.
  void Submit(IUserCmd* cmd, TCmdContext) { submitted.push_back(TRef<IUserCmd>(cmd)); }
  // Sends one event at a document position and returns whether the window handled it. The scale is
  // read from the box on each call, so it follows the current zoom.
  bool Mouse(TMouseDataEvent event, float x, float y, int32_t zone = 0) {
    TMouseData m;
    m.Event = event;
    m.X = x;
    m.Y = y;
    m.ZoneID = zone;
    m.Scale = box->GetUnitsPerPixel();
    return window->HandleData(TDataMouse(kEditWindowMouseData, m), 1);
  }

  preview_test::TFakeClock clock;
  preview_test::TFakePointer pointer;
  std::unique_ptr<TViewBoxEx> box;
  TRef<TGenericEditWindow> window;
  std::vector<std::string> log;
  std::vector<int16_t> cursors;
  std::vector<TRef<IUserCmd>> submitted;
  // Both clients are built with a reference to log, so log must be declared before them.
  TRef<TRecordingClient> mode = MakeRef<TRecordingClient>(200, "mode", log);
  TRef<TRecordingClient> pan = MakeRef<TRecordingClient>(101, "pan", log);
};

TEST_F(EditWindowTest, PressIsOfferedInKeyOrderAndTheTakerGetsTheDrag) {
  EXPECT_TRUE(Mouse(meMouseDown, 1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"pan.down", "mode.down"}));
  EXPECT_EQ(window->Capture(), nullptr) << "nobody took it";

  mode->FocusHint = "Move";
  EXPECT_TRUE(Mouse(meMouseMove, 2, 2));
  EXPECT_EQ(window->GetStatusText(1), "Move") << "a move without capture shows focus feedback";
  EXPECT_EQ(cursors.back(), -21);

  log.clear();
  // Pan is still asked first and refuses; once mode has taken the press, the move and the release
  // go to mode's HandleMouse alone.
  mode->TakesPress = true;
  Mouse(meMouseDown, 1, 1);
  EXPECT_EQ(window->Capture(), mode.get());
  Mouse(meMouseMove, 3, 3);
  Mouse(meMouseUp, 3, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"pan.down", "mode.down", "mode.handle1", "mode.handle2"}));
  // The two are the moves to (2, 2) and (3, 3); presses and the release are not tracked.
  EXPECT_EQ(pan->Tracked, 2) << "every client sees every move";
  EXPECT_EQ(window->Capture(), mode.get()) << "the capture stays until released";

  window->RemoveClient(mode.get());
  EXPECT_EQ(window->Capture(), nullptr);
  EXPECT_FALSE(Mouse(meMouseClick, 0, 0)) << "clicks are not dispatched";
}

TEST_F(EditWindowTest, HoverHintWaitsForThePointerToRest) {
  Mouse(meMouseMove, 0, 0);
  EXPECT_TRUE(window->HoverTimerRunning());
  clock.Advance(kHoverDelayMs);
  EXPECT_EQ(pan->HintsAsked, 1);
  EXPECT_EQ(mode->HintsAsked, 1) << "no answer: every client is asked";

  const float scale = box->GetUnitsPerPixel();
  // Positions are document units, so 5 * scale is 5 pixels from where the hint was asked for. That
  // leaves the timer stopped, while 13 pixels starts it again.
  Mouse(meMouseMove, 5 * scale, 0);
  EXPECT_FALSE(window->HoverTimerRunning()) << "still resting near the hint";
  Mouse(meMouseMove, 13 * scale, 0);
  EXPECT_TRUE(window->HoverTimerRunning());
  window->Active = false;
  clock.Advance(kHoverDelayMs);
  EXPECT_EQ(pan->HintsAsked, 1) << "an inactive window asks nobody";
}

TEST_F(EditWindowTest, CentringRecordMustBeWholeAndMarked) {
  TPanData pan;
  pan.CenterX = 10;
  pan.CenterY = -5;
  const std::string good = EncodePanData(pan);
  std::string badMark = good;
  // Changes the first byte and keeps the length, so this case fails on the mark alone.
  badMark[0] = 0x35;
  struct Case {
    std::string bytes;
    bool handled;
  };
  // The whole record, one cut to 20 bytes, one with a zero byte too many, and one with a wrong
  // mark.
  const Case cases[] = {{good, true}, {good.substr(0, 20), false}, {good + '\0', false}, {badMark, false}};
  for (const Case& c : cases) {
    // Back to the origin, so a refused record shows as a centre still at 0.
    box->SetCenter({0, 0});
    EXPECT_EQ(window->HandleData(TDataBinaryString(kEditWindowCentre, c.bytes), 1), c.handled) << c.bytes.size();
    EXPECT_EQ(box->GetCenter().X, c.handled ? 10.0f : 0.0f);
  }
}

TEST_F(EditWindowTest, ZoomStepsAndCentreCommands) {
  struct Case {
    int32_t id;
    float value;
    float radius, centreX;
  };
  // From radius 50, step 1 zooms in to about 41.67 and step 2 out to 60. Step 7 counts as handled
  // but changes nothing.
  const Case cases[] = {
      {kEditWindowZoomStep, 1, 50 / 1.2f, 0},
      {kEditWindowZoomStep, 2, 50 * 1.2f, 0},
      {kEditWindowZoomStep, 7, 50, 0},
      {kEditWindowCentreX, 12, 50, 12},
      {kEditWindowCentreX, 0, 50, 0},
  };
  for (const Case& c : cases) {
    box->SetCenterAndRadius({0, 0}, 50);
    const bool handled = c.id == kEditWindowZoomStep
                             ? window->HandleData(TDataInt(c.id, static_cast<int32_t>(c.value)), 1)
                             : window->HandleData(TDataFloat(c.id, c.value), 1);
    EXPECT_TRUE(handled);
    EXPECT_NEAR(box->GetRadius(), c.radius, 1e-3) << c.id << " " << c.value;
    EXPECT_FLOAT_EQ(box->GetCenter().X, c.centreX);
  }
}

TEST_F(EditWindowTest, ZoomToDocRectStepsForClicksAndZoomsForRectangles) {
  const float px = box->GetUnitsPerPixel();
  struct Case {
    TRect2D r;
    float radius;
  };
  // A rectangle of 2 pixels counts as a click, and its direction picks the step: left to right
  // zooms in to about 41.67, right to left zooms out to 60.
  const Case cases[] = {
      {{0, 0, 2 * px, 2 * px}, 50 / 1.2f},
      {{2 * px, 0, 0, 2 * px}, 50 * 1.2f},
  };
  for (const Case& c : cases) {
    box->SetCenterAndRadius({0, 0}, 50);
    window->ZoomToDocRect(c.r);
    EXPECT_NEAR(box->GetRadius(), c.radius, 1e-3);
  }
  box->SetCenterAndRadius({0, 0}, 50);
  // Left is -20 and right is -40, so the centre is (-20 - 40) / 2 = -30.
  window->ZoomToDocRect({-20, -10, -40, 30});
  EXPECT_NEAR(box->GetCenter().X, -30, 1e-3) << "a backwards rectangle zooms around its centre";
}

TEST_F(EditWindowTest, ScrollIntoViewMovesJustEnough) {
  const TRect2D v = box->GetVisibleRect();
  const float halfWidth = (v.Right - v.Left) / 2;
  window->ScrollIntoView({v.Right + 5, -1, v.Right + 10, 1});
  // The right edge of the target ends up on the right edge of the view, hence half a view width is
  // taken off.
  EXPECT_NEAR(box->GetCenter().X, v.Right + 10 - halfWidth, 1e-3);
  window->ScrollIntoView({-1000, -1, 1000, 1});
  EXPECT_NEAR(box->GetCenter().X, 0, 1e-3) << "wider than the view: centred";
}

TEST_F(EditWindowTest, AutoScrollRunsOneTimerAndSubmitsCentreThenMove) {
  window->SetAutoScroll(kAutoScrollOn);
  // The second call changes the mode of the running scroll. A second timer would make four
  // commands in the tick below instead of two.
  window->SetAutoScroll(kAutoScrollActive);
  EXPECT_EQ(window->AutoScrollMode(), kAutoScrollActive);
  EXPECT_TRUE(window->AutoScrollRunning());

  // A point 30 pixels left of the box at half its height, turned into screen coordinates for the
  // fake pointer.
  const QPoint beyond = box->mapToGlobal(QPoint(-30, 150));
  pointer.Pos = {beyond.x(), beyond.y()};
  clock.Advance(kAutoScrollIntervalMs);
  ASSERT_EQ(submitted.size(), 2u) << "one tick, one pair";
  EXPECT_EQ(submitted[0]->GetPayload()->ID, kEditWindowCentre);
  EXPECT_EQ(submitted[1]->GetPayload()->ID, kEditWindowMouseData);
  EXPECT_TRUE(window->AutoScrollRunning());

  window->SetAutoScroll(kAutoScrollOff);
  EXPECT_FALSE(window->AutoScrollRunning());
  clock.Advance(10 * kAutoScrollIntervalMs);
  EXPECT_EQ(submitted.size(), 2u);
}

TEST_F(EditWindowTest, InactiveWindowDoesNothing) {
  // Clients and view box stay attached, so each refusal below comes from this flag alone.
  window->Active = false;
  EXPECT_FALSE(Mouse(meMouseDown, 0, 0));
  EXPECT_FALSE(window->HandleData(TDataInt(kEditWindowZoomStep, 1), 1));
  window->SetAutoScroll(kAutoScrollOn);
  EXPECT_FALSE(window->AutoScrollRunning());
  window->SetStatusText("x", 2);
  EXPECT_EQ(window->GetStatusText(2), "");
  EXPECT_EQ(window->GetMatrix(), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(EditWindowTest, SnappingGoesToTheWindowsCallbacks) {
  // A stale offset is planted first, so that the 0 below proves that the window cleared it.
  window->GetSnapData()->OffsetX = 4;
  window->SnapPoint({1, 1}, 1);
  EXPECT_EQ(window->GetSnapData()->OffsetX, 0) << "no callback: cleared";
  // Copies the point's X into the offset, so the 3 below shows that the callback got the point and
  // wrote to the record GetSnapData returns.
  window->OnSnapPoint = [](const TPoint2D& p, TSnapData& data, float) { data.OffsetX = p.X; };
  window->SnapPoint({3, 1}, 1);
  EXPECT_EQ(window->GetSnapData()->OffsetX, 3);
  window->ClearSnap();
  EXPECT_EQ(window->GetSnapData()->OffsetX, 0);
}

TEST_F(EditWindowTest, CursorNumbersComeFromTheCursorTable) {
  TCursorTable table;
  // Called directly on the box, so the real cursor changes; the fixture's own SetCursor only
  // records numbers.
  const TCursorSetter set = CursorTableSetter(table);
  set(*box, crHandPoint);
  EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
  set(*box, crDefault);
  EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor) << "back to the default";
}

}  // namespace
}  // namespace zn::test
