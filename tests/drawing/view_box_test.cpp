/*
 * Sends Qt events to a view box and checks the commands it submits, the pixels it shows and the
 * records it reports. The fixture binds the box's mouse events back to the box's own input
 * handlers, whose commands end in Submit and are kept in submitted for inspection. Painting goes
 * through GetPainters and GetStages to one fake painter that leaves kPainted, so tests judge it by
 * pixels of a grabbed image and by the painter's call count. The clock is set by hand, and lines
 * collects the trace text. The box is built on Painter(), so it has to be created after the base
 * fixture's SetUp and freed before its TearDown.
 */
#include "drawing/view/view_box_ex.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "drawing/overlay/screen_zone.h"
#include "foundation/data/data_mouse.h"
#include "layer_test_support.h"
#include "paint_test_support.h"

namespace zn {
namespace {

// Opaque, in the 0xAARRGGBB layout of QImage::pixel(), so that pixels can be compared with it
// directly.
constexpr TColor32 kPainted = 0xFF00A000;

class TLines final : public IDebugOutput {
 public:
  // Copies the text, because a string_view need not stay valid after the call.
  void WriteLine(std::string_view line) override { Lines.emplace_back(line); }
  std::vector<std::string> Lines;
};

// The reference keeps a command available after the submit handler has returned, so that tests can
// look at it later.
struct TSubmitted {
  TRef<IUserCmd> Cmd;
  TCmdContext Context;
};

// A shown 400 x 300 view box of radius 50 around the origin (zoom 3), its
// input wired to its own command handlers, with screen zone 7 in its
// top-left corner.
class ViewBox : public paint_test::TPaintingTest {
 protected:
  // The four IDs differ from each other, so a command or record that mixes two of them up fails
  // the tests.
  void SetUp() override {
    TPaintingTest::SetUp();
    box = std::make_unique<TViewBoxEx>(Painter(), nullptr, clock, lines);
    box->OwnerID = 3;
    box->ToolID = 11;
    box->CtrlID = 10;
    box->PropertyID = 100;
    box->OnSubmitData = TCmdProc::Bind<&ViewBox::Submit>(this);
    // The box raises these events from its Qt handlers, and here they lead straight back into its
    // own command code. Clearing one of them cuts the chain before a command is made; clearing
    // OnSubmitData cuts it after.
    box->OnMouseDownInput = TMouseInputEvent::Bind<&TViewBoxEx::MouseDownInput>(box.get());
    box->OnMouseMoveInput = TMouseInputEvent::Bind<&TViewBoxEx::MouseMoveInput>(box.get());
    box->OnMouseUpInput = TMouseInputEvent::Bind<&TViewBoxEx::MouseUpInput>(box.get());
    box->SetOnGetPainterList(TSnapin_Get_Painterlist::Bind<&ViewBox::GetPainters>(this));
    box->SetOnGetPaintStages(TSnapin_Get_PaintStages::Bind<&ViewBox::GetStages>(this));
    // Realtime work is done at once, so a single grab already shows painted pixels. The background
    // painting test switches to dqNormal.
    box->SetDrawLevels({dqRealtime});
    box->resize(400, 300);
    box->show();
    box->SetIsEnabled(true);
    // Zoom is the shorter side over twice the radius, 300 / (2 * 50) = 3, and the document origin
    // lies at pixel (200, 150).
    box->SetCenterAndRadius({0, 0}, 50);
    box->AddZone(std::make_unique<TScreenZone>(7, TRect{0, 0, 50, 50}, TZoneHandler{}));
  }
  void TearDown() override {
    box.reset();
    TPaintingTest::TearDown();
  }

  void Submit(IUserCmd* cmd, TCmdContext context) { submitted.push_back({TRef<IUserCmd>(cmd), context}); }
  void GetPainters(TDrawQuality, TStagePainterList& painters) { painters.push_back(painter); }
  void GetStages(TDrawQuality, TPaintStageArray& stages) { stages = {psBackground}; }

  // As in Qt, button is the one that caused the event and buttons are those held after it, so a
  // release does not list its own button. sendEvent delivers before it returns, which lets a test
  // look at submitted on the next line.
  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers keys = Qt::NoModifier) {
    const QPointF local(x, y);
    QMouseEvent event(type, local, box->mapToGlobal(local), button, buttons, keys);
    QApplication::sendEvent(box.get(), &event);
  }
  // A missing index or a payload of another type throws here, so the test fails instead of reading
  // a wrong record.
  const TMouseData& MouseOf(size_t i) const {
    return dynamic_cast<const TDataMouse&>(*submitted.at(i).Cmd->GetPayload()).Mouse;
  }

  layer_test::TManualClock clock;
  TLines lines;
  TRef<paint_test::TFakePainter> painter = MakeRef<paint_test::TFakePainter>(kPainted);
  std::unique_ptr<TViewBoxEx> box;
  std::vector<TSubmitted> submitted;
};

// The press lands in zone 7 and captures it, so the drag and the release are reported in that zone
// although they lie outside its 50 x 50 rectangle. The release ends the capture, and the same
// point then belongs to no zone.
TEST_F(ViewBox, PressDragAndReleaseSubmitMouseCommandsThatKeepThePressedZone) {
  Mouse(QEvent::MouseButtonPress, 20, 30, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(box->Captured);
  EXPECT_EQ(box->CapturedZoneID, 7);
  Mouse(QEvent::MouseMove, 100, 120, Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, 230, 180, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(box->Captured);
  EXPECT_EQ(box->CapturedZoneID, 0);
  // A move with no button down, outside the zone: document coordinates.
  Mouse(QEvent::MouseMove, 230, 180, Qt::NoButton, Qt::NoButton);

  struct TExpected {
    TCmdType Type;
    uint8_t Flags;
    TMouseDataEvent Event;
    int32_t Zone;
    TShiftState Shift;
    float X, Y, Scale;
  };
  // Zone 7 starts at (0, 0), so its coordinates equal the pixels and the scale is 1. The last row
  // is a document point: (230 - 200) / 3 = 10 and (180 - 150) / 3 = 10, with a scale of 1 / 3. The
  // release still carries the left button bit 0x08, though the button is no longer held.
  const TExpected expected[] = {
      {ctMouseDown, 15, meMouseDown, 7, 0x08, 20, 30, 1},
      {ctMouseMove, 8, meMouseMove, 7, 0x08, 100, 120, 1},
      {ctMouseUp, 15, meMouseUp, 7, 0x08, 230, 180, 1},
      {ctMouseMove, 8, meMouseMove, 0, 0, 10, 10, 1.0f / 3},
  };
  // Must stop the test on a mismatch, since the loop below uses the submitted count to index the
  // expected rows.
  ASSERT_EQ(submitted.size(), std::size(expected));
  for (size_t i = 0; i < submitted.size(); ++i) {
    const IUserCmd& cmd = *submitted[i].Cmd;
    const TExpected& e = expected[i];
    EXPECT_EQ(submitted[i].Context, 1) << i;
    EXPECT_EQ(cmd.GetCmdType(), e.Type) << i;
    EXPECT_EQ(cmd.GetFlags(), e.Flags) << i;
    EXPECT_EQ(cmd.GetCmdID(), 1895) << i;
    EXPECT_EQ(cmd.GetOwnerID(), 3) << i;
    EXPECT_EQ(cmd.GetToolID(), 11) << i;
    EXPECT_EQ(cmd.GetCtrlID(), 10) << i;
    EXPECT_EQ(cmd.GetIndex(), -1) << i;
    EXPECT_EQ(cmd.GetValue(), 0) << i;
    // MouseOf dereferences the payload, so a missing one has to end the test here.
    ASSERT_TRUE(cmd.GetPayload()) << i;
    // The payload carries the box's PropertyID; the other three IDs travel on the command itself.
    EXPECT_EQ(cmd.GetPayload()->ID, 100) << i;
    const TMouseData& m = MouseOf(i);
    EXPECT_EQ(m.Event, e.Event) << i;
    EXPECT_EQ(m.ZoneID, e.Zone) << i;
    EXPECT_EQ(m.Shift, e.Shift) << i;
    EXPECT_NEAR(m.X, e.X, 1e-4f) << i;
    EXPECT_NEAR(m.Y, e.Y, 1e-4f) << i;
    EXPECT_FLOAT_EQ(m.Scale, e.Scale) << i;
    // The test leaves the manual clock alone, so all four records have the same time.
    EXPECT_EQ(m.Time, 5000u) << i;
  }
}

// For a press or release, the button that acted alone sets the button bits, whatever else is held.
// A move has no acting button and takes the held ones instead.
TEST_F(ViewBox, ButtonsReplaceTheButtonBitsOfTheShiftState) {
  // The left button is down too but leaves no trace: Ctrl 0x04 and right 0x10 make 0x14.
  Mouse(QEvent::MouseButtonPress, 200, 150, Qt::RightButton, Qt::RightButton | Qt::LeftButton, Qt::ControlModifier);
  Mouse(QEvent::MouseButtonRelease, 200, 150, Qt::RightButton, Qt::LeftButton, Qt::ControlModifier);
  // A double click arrives as a mouse down with the double bit added: 0x01 + 0x20 + 0x40 = 0x61.
  Mouse(QEvent::MouseButtonDblClick, 200, 150, Qt::MiddleButton, Qt::MiddleButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseMove, 200, 150, Qt::NoButton, Qt::LeftButton | Qt::MiddleButton, Qt::AltModifier);
  ASSERT_EQ(submitted.size(), 4u);
  EXPECT_EQ(MouseOf(0).Shift, 0x14);  // Ctrl and the right button
  EXPECT_EQ(MouseOf(1).Shift, 0x14);
  EXPECT_EQ(MouseOf(2).Shift, 0x61);  // Shift, the middle button, double
  EXPECT_EQ(MouseOf(2).Event, meMouseDown);
  EXPECT_EQ(MouseOf(3).Shift, 0x2A);  // Alt, left and middle held
}

// Capturing hangs on the mouse down handler: without it the press neither captures the zone nor
// submits a command, so the move that follows is the first entry in submitted.
TEST_F(ViewBox, WithoutInputHandlersNothingIsCapturedAndWithoutSubmitHandlerNothingIsSubmitted) {
  box->OnMouseDownInput = {};
  Mouse(QEvent::MouseButtonPress, 20, 30, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(box->Captured);
  EXPECT_EQ(box->CapturedZoneID, 0);
  // Not captured: a move reports the zone under the pointer.
  Mouse(QEvent::MouseMove, 100, 120, Qt::NoButton, Qt::LeftButton);
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(MouseOf(0).ZoneID, 0);

  box->OnSubmitData = {};
  Mouse(QEvent::MouseButtonRelease, 20, 30, Qt::LeftButton, Qt::NoButton);
  // Calls the handler directly as well, to show that it is the missing submit handler, not the
  // event wiring, that drops the command.
  box->MouseMoveInput(box->MakeMouseData(0, 1, 1, meMouseMove, 0), nullptr);
  EXPECT_EQ(submitted.size(), 1u);
}

// A focus edit in a form that is not shown is passed over. The test asks the form for its
// focusWidget(), which is kept per window, so it does not depend on the form becoming the active
// window.
TEST_F(ViewBox, APressGivesTheFocusToTheFocusEditWhenItIsShowing) {
  QWidget form;
  auto* edit = new QWidget(&form);
  edit->setFocusPolicy(Qt::StrongFocus);
  box->FocusEdit = edit;
  Mouse(QEvent::MouseButtonPress, 200, 150, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(form.focusWidget(), nullptr);
  form.show();
  Mouse(QEvent::MouseButtonPress, 200, 150, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(form.focusWidget(), edit);
}

TEST_F(ViewBox, EnterAndLeaveFollowThePointer) {
  int32_t entered = 0, left = 0;
  // A local class cannot use the test's local variables, so the counters are handed in as
  // pointers.
  struct TListener {
    int32_t* Entered;
    int32_t* Left;
    void Enter(TViewBox*) { ++*Entered; }
    void Exit(TViewBox*) { ++*Left; }
  } listener{&entered, &left};
  box->OnEnter = TViewBoxNotifyEvent::Bind<&TListener::Enter>(&listener);
  box->OnExit = TViewBoxNotifyEvent::Bind<&TListener::Exit>(&listener);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(box.get(), &enter);
  EXPECT_TRUE(box->MouseInside);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(box.get(), &leave);
  EXPECT_FALSE(box->MouseInside);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST_F(ViewBox, ThePaintEventShowsThePaintedViewInItsSunkenFrameAndSettles) {
  // grab() runs the paint event before it returns, so no event loop is needed.
  const QImage shot = box->grab().toImage();
  EXPECT_EQ(shot.pixel(200, 150), kPainted);
  // Dark on the left edge and light on the right one is what makes the frame look sunken.
  EXPECT_EQ(shot.pixel(0, 150), QGuiApplication::palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(shot.pixel(399, 150), QGuiApplication::palette().color(QPalette::Light).rgb());
}

TEST_F(ViewBox, ResultsOfBackgroundPaintingAreShownWithoutBeingPaintedAgain) {
  box->SetDrawLevels({dqNormal});
  // A new zoom invalidates the whole view, which gives the normal quality something to paint.
  box->SetRadius(40);
  // The idle loop in short slices, until Done or for at most Limit (a view
  // that painted again whatever it showed would keep it busy for ever).
  const auto idle = [&](auto done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      // The painter is polled by hand in each round, next to Qt's own events.
      Painter().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  // A painter with no work left does not prove that anything was painted, hence the call count as
  // a third condition.
  idle([&] { return Painter().PendingAreas() == 0 && !Painter().IsBusy() && painter->CallCount() > 0; },
       std::chrono::seconds(5));
  const int32_t calls = painter->CallCount();
  EXPECT_GT(calls, 0);
  // The condition is never met, so this runs the full 200 ms and gives an unwanted repaint time to
  // raise the call count.
  idle([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(painter->CallCount(), calls);
  EXPECT_EQ(Painter().PendingAreas(), 0);
  EXPECT_EQ(box->grab().toImage().pixel(200, 150), kPainted);
}

TEST_F(ViewBox, ADisabledViewShowsTheBackground) {
  box->SetIsEnabled(false);
  const QImage shot = box->grab().toImage();
  EXPECT_EQ(shot.pixel(200, 150), box->palette().window().color().rgb());
  // Also shows that SetUp, which enables the box and sets its centre and radius, has not painted
  // by itself.
  EXPECT_EQ(painter->CallCount(), 0);
}

// The frame is two pixels wide: columns 0 and 1 are red, column 2 shows the view again, and (398,
// 298) is the inner pixel of the bottom right corner in a 400 x 300 box.
TEST_F(ViewBox, HighlightingDrawsARedDoubleFrameAndTracesPlayback) {
  box->HighlightCtrl(true);
  EXPECT_TRUE(box->Highlighted());
  QImage shot = box->grab().toImage();
  EXPECT_EQ(shot.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(shot.pixel(1, 150), 0xFFFF0000u);
  EXPECT_EQ(shot.pixel(398, 298), 0xFFFF0000u);
  EXPECT_EQ(shot.pixel(2, 150), kPainted);
  // Ends the highlight as well, so the next grab must come without the red frame.
  box->UnDisplayCtrl();
  EXPECT_FALSE(box->Highlighted());
  shot = box->grab().toImage();
  EXPECT_NE(shot.pixel(1, 150), 0xFFFF0000u);
  EXPECT_EQ(lines.Lines, (std::vector<std::string>{"ctrl- HL pb", "ctrl-UnDisplay pb"}));
}

// SetUp gives the box no parent. The call is traced all the same, but the record stays at its zero
// values.
TEST_F(ViewBox, DisplayCtrlWithoutAParentWindowGivesAZeroedRecord) {
  const TShowCtrlRes res = box->DisplayCtrl(nullptr);
  EXPECT_FALSE(res.Shown);
  EXPECT_EQ(res.Style, 0);
  EXPECT_EQ(res.Anchor, (TPoint{}));
  EXPECT_EQ(res.Bounds, (TRect{}));
  EXPECT_EQ(lines.Lines, (std::vector<std::string>{"ctrlDisplay pb"}));
}

TEST_F(ViewBox, DisplayCtrlPointsAtTheBoxOrAtTheDocumentPointOfAMousePayload) {
  QWidget form;
  form.resize(600, 500);
  box->setParent(&form);
  box->move(40, 30);
  form.show();
  // Taken after the form is shown, because the expected rectangles are in global coordinates and
  // depend on where the form lies.
  const QPoint origin = box->mapToGlobal(QPoint(0, 0));
  TShowCtrlRes res = box->DisplayCtrl(nullptr);
  EXPECT_TRUE(res.Shown);
  EXPECT_EQ(res.Style, 54);
  EXPECT_EQ(res.Bounds, (TRect{origin.x(), origin.y(), origin.x() + 400, origin.y() + 300}));
  // Without a mouse payload the anchor is the middle of the box, half of 400 x 300.
  EXPECT_EQ(res.Anchor, (TPoint{origin.x() + 200, origin.y() + 150}));
  EXPECT_EQ(res.Anchor2, (TPoint{}));

  TMouseData point;
  point.Event = meMousePoint;
  point.X = 10;
  point.Y = -10;
  const TDataMouse payload(100, point);
  res = box->DisplayCtrl(&payload);
  // Document (10, -10) at zoom 3 is 30 pixels right of and 30 above the middle: 200 + 30 and 150 -
  // 30.
  EXPECT_EQ(res.Anchor, (TPoint{origin.x() + 230, origin.y() + 120}));
  EXPECT_EQ(res.Anchor2, res.Anchor);
  // A QWidget deletes its children. The box belongs to the fixture's unique_ptr, so it must leave
  // the form before the form goes out of scope.
  box->setParent(nullptr);
}

// A box built with just a painter has -1 for each ID, so whatever it holds afterwards came from
// the record.
TEST_F(ViewBox, TheControlIdentityIsReadAndWrittenAsOneRecord) {
  TViewBoxEx fresh(Painter());
  EXPECT_EQ(fresh.OwnerID, -1);
  EXPECT_EQ(fresh.ToolID, -1);
  EXPECT_EQ(fresh.CtrlID, -1);
  EXPECT_EQ(fresh.PropertyID, -1);
  const TCtrlInfo info = box->GetCtrlInfo();
  EXPECT_EQ(info.OwnerID, 3);
  EXPECT_EQ(info.PropertyID, 100);
  EXPECT_EQ(info.ToolID, 11);
  EXPECT_EQ(info.CtrlID, 10);
  fresh.SetCtrlInfo(info);
  EXPECT_EQ(fresh.GetCtrlInfo().PropertyID, 100);
  EXPECT_EQ(fresh.GetPayload(), nullptr);
  TToolText text;
  text.Name = "View";
  fresh.SetToolText(text);
  EXPECT_EQ(fresh.ToolText(), text);
  EXPECT_TRUE(Supports<IDisplayCtrl>(&fresh));
}

TEST_F(ViewBox, AutoScrollAsksForANewCentreOnlyInTheBand) {
  TPoint2D p, center;
  QCursor::setPos(box->mapToGlobal(QPoint(200, 150)));
  // Some platforms ignore setPos; the test is skipped there, since the result depends on the real
  // cursor position.
  if (QCursor::pos() != box->mapToGlobal(QPoint(200, 150))) GTEST_SKIP() << "the platform cannot move the cursor";
  EXPECT_FALSE(box->GetAutoScroll(p, center));
  // The document point under the cursor is filled in even when no scrolling is asked for.
  EXPECT_NEAR(p.X, 0.0f, 1e-4f);
  QCursor::setPos(box->mapToGlobal(QPoint(390, 150)));
  // 10 pixels from the right edge is inside the band. Vertically the cursor is in the middle, so
  // the new centre moves along X alone.
  ASSERT_TRUE(box->GetAutoScroll(p, center));
  EXPECT_GT(center.X, 0.0f);
  EXPECT_EQ(center.Y, 0.0f);
}

}  // namespace
}  // namespace zn
