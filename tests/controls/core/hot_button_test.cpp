/*
 * Plays mouse input to a ThotButton on a shown form, with fakes in place of the clock, the pointer
 * and the sounds, so that no test waits for real time or depends on the real mouse. A press starts
 * tracking and the place of the release decides whether it is a click, while a timer started by
 * painting ends the hot look once the pointer is elsewhere. The handlers of the fixture count what
 * the button reports. Playback, reference counting and the choice of sounds are tested on top of
 * that.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "controls/core/control_fakes.h"
#include "controls/core/hot_button.h"

namespace zn {
namespace {

class HotButtonTest : public testing::Test {
 public:
  void Clicked(ThotButton*) { ++clicks_; }
  void DoubleClicked(ThotButton*) { ++doubleClicks_; }
  // Runs while the press is being reported, so the release that follows finds the press already
  // cancelled.
  void CancelOnPress(ThotButton* button) { button->CancelPress(); }

 protected:
  void SetUp() override {
    form_.resize(100, 100);
    button_ = new ThotButton(fakes_.Services(), &form_);
    // The button is 20 x 20, so local coordinate 20 lies just past its last pixel.
    button_->setGeometry(10, 10, 20, 20);
    button_->OnClick = THotNotifyEvent::Bind<&HotButtonTest::Clicked>(this);
    button_->OnDblClick = THotNotifyEvent::Bind<&HotButtonTest::DoubleClicked>(this);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }
  void Enter() {
    // Sent straight to the button, so the real mouse has no part in it. The local point 5, 5 is
    // 15, 15 in the form, as the button sits at 10, 10.
    QEnterEvent event(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(button_, &event);
  }

  // Declared before the form, whose child button uses these services until it is destroyed.
  test::TFakeControlServices fakes_;
  QWidget form_;
  ThotButton* button_ = nullptr;
  int clicks_ = 0;
  int doubleClicks_ = 0;
};

TEST_F(HotButtonTest, ClicksOnlyWhenReleasedOverIt) {
  struct TCase {
    QPoint release;
    int clicks;
  };
  // The bottom edge (y = height) still counts as inside; the right edge not.
  for (const TCase& c : {TCase{{5, 5}, 1}, TCase{{5, 20}, 1}, TCase{{20, 5}, 0}, TCase{{40, 40}, 0}}) {
    clicks_ = 0;
    QTest::mousePress(button_, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button_->Tracking());
    QTest::mouseRelease(button_, Qt::LeftButton, {}, c.release);
    EXPECT_EQ(clicks_, c.clicks) << c.release.x() << "," << c.release.y();
    // Tracking must end with the release even when the pointer was outside and no click came of
    // it.
    EXPECT_FALSE(button_->Tracking());
  }
}

TEST_F(HotButtonTest, DisabledOrCancelledPressDoesNotClick) {
  button_->setEnabled(false);
  QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(5, 5));
  button_->setEnabled(true);
  // The button is enabled again for the second round, so here only the cancelled press can hold
  // back the click. One check of zero covers both rounds.
  button_->OnMouseDown = THotNotifyEvent::Bind<&HotButtonTest::CancelOnPress>(this);
  QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks_, 0);
}

TEST_F(HotButtonTest, DoubleClickIsHeardOnlyWhenDown) {
  QTest::mouseDClick(button_, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(doubleClicks_, 0);
  button_->SetDown(true);
  QTest::mouseDClick(button_, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(doubleClicks_, 1);
}

TEST_F(HotButtonTest, MarginBelowMinusOneIsIgnored) {
  button_->SetMargin(3);
  // Refused without effect, so the margin stays 3; -1 is the lowest value accepted.
  button_->SetMargin(-2);
  EXPECT_EQ(button_->Margin(), 3);
  button_->SetMargin(-1);
  EXPECT_EQ(button_->Margin(), -1);
}

TEST_F(HotButtonTest, HoverCheckDropsTheHotLookWhenThePointerLeftUnnoticed) {
  fakes_.Pointer.Under = button_;
  Enter();
  ASSERT_TRUE(button_->Hot());
  // repaint paints at once, and it is painting the hot button that starts the timer checked next.
  button_->repaint();
  ASSERT_EQ(fakes_.Clock.RunningTimers(), 1u);
  EXPECT_EQ(fakes_.Clock.TimerIntervals.back(), 100);
  fakes_.Clock.FireTimers();
  EXPECT_TRUE(button_->Hot()) << "still under the pointer";
  EXPECT_EQ(fakes_.Clock.RunningTimers(), 1u) << "checked again while hot";

  // The pointer is now over the form but no leave event is sent, so only the timer can notice.
  // Once the look is dropped no further check is scheduled.
  fakes_.Pointer.Under = &form_;
  fakes_.Clock.FireTimers();
  EXPECT_FALSE(button_->Hot());
  EXPECT_EQ(fakes_.Clock.RunningTimers(), 0u);
}

TEST_F(HotButtonTest, StateWordBits) {
  struct TCase {
    bool down, hot, pressed, enabled, highlighted;
    int32_t word;
  };
  for (const TCase& c : {TCase{false, false, false, true, false, 0}, TCase{true, false, false, true, false, 1},
                         TCase{false, true, false, true, false, 2}, TCase{false, false, true, true, false, 4},
                         TCase{false, false, false, false, false, 8}, TCase{false, false, false, true, true, 16},
                         TCase{true, true, true, false, true, 31}}) {
    // The highlight comes from the button itself, the other four bits from the arguments: 1 down,
    // 2 hot, 4 pressed, 8 when not enabled, 16 highlighted.
    button_->SetHighlighted(c.highlighted);
    EXPECT_EQ(button_->StateWord(c.down, c.hot, c.pressed, c.enabled), c.word);
  }
  button_->SetHighlighted(false);
  form_.setEnabled(false);
  // The argument says enabled, yet the disabled form still sets bit 8.
  EXPECT_EQ(button_->StateWord(false, false, false, true), 8) << "a disabled parent disables the look";
}

TEST_F(HotButtonTest, SimulatedClickShowsThePressedLookForAMoment) {
  std::vector<bool> pressed;
  // Called at each wait, so the look is sampled before, during and after the shown press.
  fakes_.Clock.OnWait = [&](int32_t) { pressed.push_back(button_->PressedLook()); };
  ThotButton::SimulateClick(button_);
  EXPECT_EQ(fakes_.Clock.Waits, (std::vector<int32_t>{50, 100, 100}));
  EXPECT_EQ(pressed, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(fakes_.Sounds.Played, std::vector<std::string>{"CLICK"});
  EXPECT_EQ(clicks_, 0) << "playback only shows the press";
  ThotButton::SimulateClick(nullptr);
}

TEST_F(HotButtonTest, ReleaseOfTheLastReferenceFreesTheButton) {
  auto* other = new ThotButton(fakes_.Services(), &form_);
  // A new button already holds one reference, so adding one gives 2.
  EXPECT_EQ(other->_AddRef(), 2);
  other->Drop();
  EXPECT_TRUE(other->Dropped());
  QPointer<QWidget> watch(other);
  // Drop has given up one reference without freeing the button; this takes the last one and
  // deletes it. Afterwards only the guarded pointer may be looked at.
  EXPECT_EQ(other->_Release(), 0);
  EXPECT_TRUE(watch.isNull());
}

TEST(GuiSoundTest, KindsNameTheirSounds) {
  test::TRecordingPlayer player;
  // Kinds 0 to 3 have a sound; 4 and -1 play nothing, so six calls leave four entries. The flag is
  // set for kind 2 only and shows as the trailing mark in "TYPE~".
  for (int32_t kind : {0, 1, 2, 3, 4, -1}) PlayGuiSound(&player, kind, kind == 2);
  EXPECT_EQ(player.Played, (std::vector<std::string>{"CLICK", "ROLLUP", "TYPE~", "WHOOSH"}));
  PlayGuiSound(nullptr, 0, false);
}

}  // namespace
}  // namespace zn
