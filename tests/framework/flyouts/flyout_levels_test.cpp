/*
 * Tests the three stacked fly-out levels with plain widgets as panels. A test shows a panel at a
 * point and level, then calls Settle, which fires the fake clock's timers and carries out deferred
 * deletions, because opening and closing both finish only in those steps. While a panel is shown
 * its parent is the pop-up form, and after closing it is home again, so the tests read a panel's
 * state from its parent. Presses are sent to the topmost form at points given in screen
 * coordinates.
 */
#include "framework/flyouts/flyout_levels.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/core/control_fakes.h"
#include "foundation/assertion.h"

namespace zn {
namespace {

struct FlyoutLevels : testing::Test {
  // The manager is a member and is built before this body runs, so it sees the clock, pointer and
  // main form set here only because it refers to services instead of copying them.
  FlyoutLevels() {
    services.Clock = &fakes.Clock;
    services.Pointer = &fakes.Pointer;
    services.MainForm = &main;
    main.setGeometry(0, 0, 300, 300);
    main.show();
    for (QWidget*& panel : panels) {
      panel = new QWidget(&home);
      panel->resize(40, 60);
    }
  }
  ~FlyoutLevels() override {
    levels.CloseAll();
    // Forms are deleted through posted events, and no event loop runs here to deliver them. They
    // must go while the fixture's members still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Settle() {
    fakes.Clock.FireTimers();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Gives null when the panel is not in a form, for instance when it is back under home.
  TFlyoutBaseForm* FormOf(QWidget* panel) { return dynamic_cast<TFlyoutBaseForm*>(panel->parentWidget()); }

  test::TFakeControlServices fakes;
  TFlyoutServices services;
  QWidget main;
  QWidget home;
  QWidget* panels[3] = {};
  TMultiFlyoutManager levels{services, &home};
};

TEST_F(FlyoutLevels, LevelNumbersAboveThreeGiveLevelThreeAndZeroFails) {
  EXPECT_EQ(&levels.GetLevel(5), &levels.GetLevel(3));
  EXPECT_EQ(levels.GetLevel(1).LevelName(), "Main");
  EXPECT_EQ(levels.GetLevel(2).LevelName(), "sub");
  EXPECT_EQ(levels.GetLevel(2).Parent, &levels.GetLevel(1));
  EXPECT_EQ(levels.GetLevel(2).Child, &levels.GetLevel(3));
  // A plain throw check could not see the message, which has to name the rejected level.
  try {
    levels.GetLevel(0);
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "no flyout level 0!");
  }
}

TEST_F(FlyoutLevels, FormOpensOnTheFirstTickAndIsNamedAfterItsLevel) {
  levels.ShowAt(panels[0], {50, 70}, nullptr, 1);
  TFlyoutBaseForm* form = FormOf(panels[0]);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Main0");
  // ShowAt places and sizes the form immediately, but it counts as open only after the first timer
  // tick.
  EXPECT_EQ(form->State(), TFlyoutBaseForm::fsOpening);
  EXPECT_EQ(fakes.Clock.TimerIntervals.back(), kFlyoutFormTickMs);
  EXPECT_EQ(form->pos(), QPoint(50, 70));
  EXPECT_EQ(form->size(), QSize(40, 60));
  fakes.Clock.FireTimers();
  EXPECT_EQ(form->State(), TFlyoutBaseForm::fsOpen);
  EXPECT_TRUE(levels.IsShownAt(panels[0], 1));
  EXPECT_FALSE(levels.IsShownAt(panels[0], 2));
}

TEST_F(FlyoutLevels, ClosingReturnsThePanelHomeWhole) {
  levels.ShowAt(panels[0], {50, 70}, nullptr, 1);
  Settle();
  levels.CloseCurrent();
  // The form is hidden at once yet still holds the panel; the panel goes home only when Settle
  // runs.
  EXPECT_FALSE(FormOf(panels[0])->isVisible());
  Settle();
  EXPECT_EQ(panels[0]->parentWidget(), &home);
  EXPECT_EQ(levels.GetLevel(1).FormCount(), 0);
  levels.ShowAt(panels[0], {10, 10}, nullptr, 1);
  EXPECT_NE(FormOf(panels[0]), nullptr);
}

TEST_F(FlyoutLevels, CloseNotificationFiresWhenClosingStarts) {
  int notified = 0;
  struct TCounter {
    int* Count;
    void Closed(TFlyoutBaseForm*) { ++*Count; }
  } counter{&notified};
  auto notify = MakeRef<TFlyoutCloseNotify>(TFlyoutCloseNotify::THandler::Bind<&TCounter::Closed>(&counter));
  levels.ShowAt(panels[0], {0, 0}, notify, 1);
  EXPECT_EQ(notified, 0);
  levels.CloseCurrent();
  // The count is already 1 before any timer fires, so the notice does not wait for the form to be
  // gone.
  EXPECT_EQ(notified, 1);
  levels.CloseAll();  // while the counter lives
}

TEST_F(FlyoutLevels, ShowingALevelTwoPanelAtLevelOneMovesIt) {
  levels.ShowAt(panels[0], {0, 0}, nullptr, 1);
  levels.ShowAt(panels[1], {40, 0}, nullptr, 2);
  Settle();
  ASSERT_EQ(FormOf(panels[1])->Level(), &levels.GetLevel(2));
  // The panel changes level without being closed first. Level 2 loses its current form
  // immediately, while the form it replaces at level 1 closes during Settle.
  levels.ShowAt(panels[1], {0, 0}, nullptr, 1);
  EXPECT_EQ(FormOf(panels[1])->Level(), &levels.GetLevel(1));
  EXPECT_EQ(levels.GetLevel(2).CurrentForm(), nullptr);
  Settle();
  EXPECT_EQ(panels[0]->parentWidget(), &home);  // the earlier level-1 form closed
}

TEST_F(FlyoutLevels, NothingAtLevelOneClosesLevelTwo) {
  levels.ShowAt(panels[0], {0, 0}, nullptr, 1);
  levels.ShowAt(panels[1], {40, 0}, nullptr, 2);
  Settle();
  // A null panel means showing nothing: level 1 closes and takes level 2 with it. The current
  // level still reads 1 when no form is left.
  levels.ShowAt(nullptr, {0, 0}, nullptr, 1);
  Settle();
  EXPECT_EQ(panels[1]->parentWidget(), &home);
  EXPECT_EQ(panels[0]->parentWidget(), &home);
  EXPECT_EQ(levels.CurrentLevel(), 1);
}

TEST_F(FlyoutLevels, PressOnAParentFormClosesOnlyTheLevelsBelowIt) {
  levels.ShowAt(panels[0], {0, 0}, nullptr, 1);
  levels.ShowAt(panels[1], {100, 0}, nullptr, 2);
  levels.ShowAt(panels[2], {200, 0}, nullptr, 3);
  Settle();
  // The forms are 40 wide and start at x 0, 100 and 200, so the press at (10, 10) hits the level-1
  // form. Levels 2 and 3 close and level 1 stays.
  TFlyoutBaseForm* top = FormOf(panels[2]);
  // A pop-up sees the press first, wherever it lands.
  QTest::mousePress(top, Qt::LeftButton, {}, top->mapFromGlobal(QPoint(10, 10)));
  Settle();
  EXPECT_NE(FormOf(panels[0]), nullptr);
  EXPECT_EQ(panels[1]->parentWidget(), &home);
  EXPECT_EQ(panels[2]->parentWidget(), &home);
  EXPECT_TRUE(levels.GetLevel(1).AutoClose);
}

TEST_F(FlyoutLevels, PressOutsideEveryFormClosesTheWholeChain) {
  levels.ShowAt(panels[0], {0, 0}, nullptr, 1);
  levels.ShowAt(panels[1], {100, 0}, nullptr, 2);
  Settle();
  TFlyoutBaseForm* top = FormOf(panels[1]);
  // Point (250, 250) lies outside both forms, which cover x 0 to 40 and 100 to 140 and reach down
  // only to y 60.
  QTest::mousePress(top, Qt::LeftButton, {}, top->mapFromGlobal(QPoint(250, 250)));
  Settle();
  EXPECT_EQ(panels[0]->parentWidget(), &home);
  EXPECT_EQ(panels[1]->parentWidget(), &home);
}

TEST_F(FlyoutLevels, PlaybackKeepsFlyoutsOpen) {
  // The same kind of outside press would normally close the form; with the playback flag set it
  // has to survive.
  services.GuiFlags = [] { return kGuiFlagPlayback; };
  levels.ShowAt(panels[0], {0, 0}, nullptr, 1);
  Settle();
  TFlyoutBaseForm* form = FormOf(panels[0]);
  QTest::mousePress(form, Qt::LeftButton, {}, form->mapFromGlobal(QPoint(250, 250)));
  Settle();
  EXPECT_EQ(FormOf(panels[0]), form);
}

TEST_F(FlyoutLevels, ActiveOnlyWhileTheTopLevelIsArmed) {
  EXPECT_FALSE(levels.GetLevel(2).IsActive());
  levels.ShowAt(panels[0], {0, 0}, nullptr, 1);
  // Level 2 has no form of its own, yet showing something at level 1 makes it active. Marking
  // level 1 as opened by a click makes only level 1 inactive, and closing it ends the activity of
  // the levels below.
  EXPECT_TRUE(levels.GetLevel(2).IsActive());
  levels.GetLevel(1).OpenedByClick = true;
  EXPECT_FALSE(levels.GetLevel(1).IsActive());
  EXPECT_TRUE(levels.GetLevel(3).IsActive());
  levels.CloseCurrent();
  EXPECT_FALSE(levels.GetLevel(3).IsActive());
}

}  // namespace
}  // namespace zn
