/*
 * Drives the fly-out slot manager through a whole small GUI: a docked tool box whose button opens
 * a pop-up panel with two tools. Most tests build that box, put the fake pointer over the opener,
 * send mouse events and fire the clock by hand, so a hold never depends on real time. Results are
 * read from the form that holds the panel and from the commands the recording submitter has
 * collected. Tool states a test wants to differ must be set before the box is built, since
 * building shows the tools with their states.
 */
#include "framework/flyouts/flyout_slot_man.h"

#include <QFrame>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "framework/flyouts/flyout_btn.h"
#include "framework/flyouts/flyout_panel.h"
#include "flyout_rig.h"

namespace zn {
namespace {

using test::TFlyoutRig;

constexpr int32_t kOpenerID = 10021;  // in the tool box, opens kPanelID
constexpr int32_t kPanelID = 11000;
constexpr int32_t kFirstChoice = 11001;
constexpr int32_t kSecondChoice = 11002;

// A tool box with one button that opens a level-1 panel of two tools.
struct FlyoutSlot : testing::Test {
  // The tools form a chain: the root panel holds the opener, the opener names kPanelID as its
  // child, and that panel in turn has the opener as its parent. Nothing is shown until Build runs,
  // after all tools are registered. With defClick the opener runs the panel's current tool on a
  // short click; without it a press opens the panel.
  void BuildBox(bool defClick) {
    rig.AddFlyoutPanel(kFlyoutRootToolID, 0, 0, 0);
    rig.AddButton(kOpenerID, kFlyoutRootToolID, rig.Flyouts.get(), kPanelID, 1, defClick);
    rig.AddFlyoutPanel(kPanelID, kOpenerID, 1, 0);
    rig.AddButton(kFirstChoice, kPanelID, rig.Flyouts.get(), 0, 0, false, false, 501);
    rig.AddButton(kSecondChoice, kPanelID, rig.Flyouts.get(), 0, 0, false, false, 502);
    rig.Build();
  }
  // The form that shows the panel now, if any.
  QWidget* PanelForm() {
    QWidget* parent = rig.Panel(kPanelID)->Window()->parentWidget();
    // Visibility is checked too, because a closing form is hidden at once but keeps the panel
    // until Settle.
    return dynamic_cast<TFlyoutBaseForm*>(parent) && parent->isVisible() ? parent : nullptr;
  }
  int32_t SubmittedProperty(size_t index) {
    // A missing command gives -1, so the test fails on the comparison instead of reading past the
    // end.
    return index < rig.Submitter->Submitted.size() ? rig.Submitter->Submitted[index]->GetPayload()->ID : -1;
  }

  TFlyoutRig rig;
};

TEST_F(FlyoutSlot, RootPanelIsDockedInTheToolBoxWithItsButton) {
  BuildBox(false);
  QWidget* root = rig.Panel(kFlyoutRootToolID)->Window();
  EXPECT_EQ(root->parentWidget(), rig.ToolBox);
  EXPECT_EQ(root->pos(), QPoint(2, 2));
  // The root panel sits 2 pixels in from the left, and the tool box is fitted to its width plus 2
  // pixels on each side.
  EXPECT_EQ(rig.ToolBox->width(), root->width() + 4);
  TBaseFlyoutBtn* opener = rig.Button(kOpenerID);
  EXPECT_EQ(opener->parentWidget(), root);
  EXPECT_TRUE(opener->isVisible());
  EXPECT_TRUE(opener->GetShowFlyoutMark());
  // The level-1 panel waits in the parking panel.
  EXPECT_EQ(rig.Panel(kPanelID)->Window()->parentWidget(), rig.Hidden);
}

TEST_F(FlyoutSlot, PressOnAButtonWithoutDefaultActionOpensItsFlyoutBesideIt) {
  BuildBox(false);
  TBaseFlyoutBtn* opener = rig.Button(kOpenerID);
  // The fake pointer does not follow the simulated mouse events, so each test says which widget
  // lies under it.
  rig.Fakes.Pointer.Under = opener;
  QTest::mousePress(opener, Qt::LeftButton, {}, QPoint(5, 5));
  QWidget* form = PanelForm();
  ASSERT_NE(form, nullptr);
  const QPoint buttonTopLeft = opener->mapToGlobal(QPoint(0, 0));
  // The form opens at the button's right edge and kPopupTopOffset below its top.
  EXPECT_EQ(form->pos(), QPoint(buttonTopLeft.x() + opener->width(), buttonTopLeft.y() + kPopupTopOffset));
  EXPECT_EQ(form->size(), rig.Panel(kPanelID)->Window()->size());
  EXPECT_TRUE(opener->IsOpen());
  QTest::mouseRelease(opener, Qt::LeftButton, {}, QPoint(5, 5));
  // This button has no default action, so pressing and releasing it opens the panel but submits no
  // command.
  EXPECT_TRUE(rig.Submitter->Submitted.empty());
}

TEST_F(FlyoutSlot, ClickInsideTheFlyoutRunsTheToolAndAClickOutsideClosesIt) {
  BuildBox(false);
  TBaseFlyoutBtn* opener = rig.Button(kOpenerID);
  rig.Fakes.Pointer.Under = opener;
  QTest::mousePress(opener, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(opener, Qt::LeftButton, {}, QPoint(5, 5));
  rig.Settle();
  ASSERT_NE(PanelForm(), nullptr);

  TBaseFlyoutBtn* second = rig.Button(kSecondChoice);
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(3, 3));
  // Property 502 belongs to the second choice, which shows that the click reached the tool inside
  // the pop-up.
  EXPECT_EQ(SubmittedProperty(0), 502);

  // Real input goes to the open pop-up first.
  QTest::mouseClick(rig.Main.windowHandle(), Qt::LeftButton, {}, QPoint(590, 390));
  EXPECT_EQ(PanelForm(), nullptr);
  EXPECT_FALSE(opener->IsOpen());
  rig.Settle();
  // The panel is back home, whole, and opens again.
  EXPECT_EQ(rig.Panel(kPanelID)->Window()->parentWidget(), rig.Hidden);
  // After Settle the level has no form left, so the next press has to open the panel from its
  // parked state.
  EXPECT_EQ(rig.Flyouts->Levels().GetLevel(1).FormCount(), 0);
  QTest::mousePress(opener, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_NE(PanelForm(), nullptr);
}

TEST_F(FlyoutSlot, DefaultActionButtonRunsItsPanelsCurrentToolOnAShortClick) {
  BuildBox(true);
  TBaseFlyoutBtn* opener = rig.Button(kOpenerID);
  // The face of the panel's first enabled tool.
  EXPECT_EQ(opener->Caption(), QString("B%1").arg(kFirstChoice));
  rig.Fakes.Pointer.Under = opener;
  QTest::mousePress(opener, Qt::LeftButton, {}, QPoint(5, 5));
  // The press only starts the hold timer. Releasing before it fires makes this a short click,
  // which runs the first choice with property 501 and leaves the panel closed.
  EXPECT_EQ(rig.Fakes.Clock.TimerIntervals.back(), kFlyoutHoldMs);
  QTest::mouseRelease(opener, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(SubmittedProperty(0), 501);
  EXPECT_EQ(PanelForm(), nullptr);
}

TEST_F(FlyoutSlot, HoldingADefaultActionButtonOpensTheFlyout) {
  BuildBox(true);
  TBaseFlyoutBtn* opener = rig.Button(kOpenerID);
  rig.Fakes.Pointer.Under = opener;
  QTest::mousePress(opener, Qt::LeftButton, {}, QPoint(5, 5));
  // Firing the timer with the button still down turns the press into a hold. The release that
  // follows must not run the default tool as well.
  rig.Fakes.Clock.FireTimers();
  EXPECT_NE(PanelForm(), nullptr);
  QTest::mouseRelease(opener, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(rig.Submitter->Submitted.empty());
}

TEST_F(FlyoutSlot, PressOnTheFlyoutMarkOpensOnTheNextTick) {
  BuildBox(true);
  TBaseFlyoutBtn* opener = rig.Button(kOpenerID);
  rig.Fakes.Pointer.Under = opener;
  // Four pixels in from the bottom right corner is on the fly-out mark, where the press uses
  // kFlyoutMarkHoldMs in place of the normal hold time.
  QTest::mousePress(opener, Qt::LeftButton, {}, QPoint(opener->width() - 4, opener->height() - 4));
  EXPECT_EQ(rig.Fakes.Clock.TimerIntervals.back(), kFlyoutMarkHoldMs);
}

TEST_F(FlyoutSlot, HoldEndsWithoutOpeningWhenThePointerLeftTheButton) {
  BuildBox(true);
  TBaseFlyoutBtn* opener = rig.Button(kOpenerID);
  rig.Fakes.Pointer.Under = opener;
  QTest::mousePress(opener, Qt::LeftButton, {}, QPoint(5, 5));
  // The pointer moves away between the press and the timer, so the button under it has to be
  // checked when the timer fires and not just at the press.
  rig.Fakes.Pointer.Under = &rig.Main;
  rig.Fakes.Clock.FireTimers();
  EXPECT_EQ(PanelForm(), nullptr);
}

TEST_F(FlyoutSlot, ButtonIsDisabledWhileItsPanelHasNoEnabledTool) {
  // Both choices are available but not enabled, which leaves the panel no tool to offer. The
  // opener is then disabled and loses its mark.
  rig.States->States[kFirstChoice] = kToolAvailable;
  rig.States->States[kSecondChoice] = kToolAvailable;
  BuildBox(true);
  EXPECT_FALSE(rig.Button(kOpenerID)->isEnabled());
  EXPECT_FALSE(rig.Button(kOpenerID)->GetShowFlyoutMark());
}

TEST_F(FlyoutSlot, CheckedToolBecomesTheCurrentOne) {
  rig.States->States[kSecondChoice] = kToolAvailable | kToolEnabled | kToolChecked;
  BuildBox(true);
  // The checked second choice is preferred to the first enabled one, and the opener takes over
  // both its caption and its pressed look.
  EXPECT_EQ(rig.Button(kOpenerID)->Caption(), QString("B%1").arg(kSecondChoice));
  EXPECT_TRUE(rig.Button(kOpenerID)->Down());
}

TEST_F(FlyoutSlot, ToolWithAnUnknownParentFails) {
  BuildBox(false);
  // Parent 999 was never added, so the manager finds no panel to put the button in.
  auto stray = MakeRef<TGenericTool>(TToolInit{12345, 999});
  stray->SetData(std::make_unique<TFlyoutBtnParams>());
  stray->ControlFactory = rig.ButtonFactory;
  try {
    rig.Flyouts->InsertTool(stray.get());
    FAIL() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Parent Not found!");
  }
  // The stray tool is not registered with the tool manager, so the rig's clean-up would not free
  // its control.
  stray->FreeControl();
}

TEST_F(FlyoutSlot, ChangeOfEditorContentAloneChangesNothing) {
  BuildBox(false);
  TBaseFlyoutPanel* panel = rig.Panel(kPanelID);
  rig.Flyouts->BeginUpdate();
  rig.Flyouts->ToolStateChanged(rig.Tools.GetTool(kPanelID).get(), 0, kToolShowsValue);
  // The flags are read before EndUpdate, while the update is still pending. A change of
  // kToolShowsValue alone must leave both clear, whereas kToolCaptionChanged sets both.
  EXPECT_FALSE(panel->Modified);
  EXPECT_FALSE(panel->Republish);
  rig.Flyouts->ToolStateChanged(rig.Tools.GetTool(kPanelID).get(), 0, kToolCaptionChanged);
  EXPECT_TRUE(panel->Modified);
  EXPECT_TRUE(panel->Republish);
  rig.Flyouts->EndUpdate();
}

TEST_F(FlyoutSlot, PopupNearTheScreenEdgesGoesLeftOfAndAboveThePoint) {
  BuildBox(false);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The expected position depends on the panel's size, so the layout must be settled before the
  // size is read.
  rig.Panel(kPanelID)->EnsureLayout();
  const QSize size = rig.Panel(kPanelID)->Window()->size();
  rig.Flyouts->PopupFlyoutAt({screen.width() - 5, screen.height() - 5}, kPanelID);
  QWidget* form = PanelForm();
  ASSERT_NE(form, nullptr);
  // The form ends 3 pixels left of the point and exactly at its height. On a screen 800 wide, a
  // panel 100 wide asked for at x 795 starts at 795 - 100 - 3 = 692.
  EXPECT_EQ(form->pos(), QPoint(screen.width() - 5 - size.width() - 3, screen.height() - 5 - size.height()));
}

TEST_F(FlyoutSlot, RectOfAHiddenLevelOnePanelOffTheWorkAreaPopsItUpAtTheCentre) {
  rig.AddFlyoutPanel(kFlyoutRootToolID, 0, 0, 0);
  rig.AddFlyoutPanel(kPanelID, 0, 1, 0);
  rig.AddButton(kFirstChoice, kPanelID, rig.Flyouts.get());
  rig.Build();
  // An x of -1 is off the work area, so asking for the rectangle shows the hidden panel at the
  // screen centre instead of at this position.
  rig.Flyouts->PopupPosition = {-1, 50};
  TRect rect;
  ASSERT_TRUE(rig.Flyouts->GetToolRect(kPanelID, rect));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ((TPoint{rect.Left, rect.Top}), (TPoint{screen.width() / 2, screen.height() / 2}));
}

TEST_F(FlyoutSlot, RemovingTheToolsFreesEveryControl) {
  BuildBox(false);
  rig.Tools.HideAllTools();
  EXPECT_EQ(rig.Flyouts->PanelCount(), 0);
  EXPECT_TRUE(rig.Tools.CheckControlsFreed());
  // The manager drops its panels at once, but the last controls may wait for deferred deletion, so
  // the count is taken after Settle.
  rig.Settle();
  EXPECT_EQ(rig.Fakes.Counter.Count(), 0);
}

}  // namespace
}  // namespace zn
