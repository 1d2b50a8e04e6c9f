/*
 * Checks tool bars as real widgets: how buttons are placed in a bar, how bars are stacked in their
 * holder, and how both react to width, state and removal. Each test registers bars and buttons
 * with the rig and then calls Build, which creates the widgets that the checks measure. Positions
 * are compared with heights read from the widgets, so the stacking tests do not depend on the size
 * of a button.
 */
#include "framework/flyouts/tool_bar_slot_man.h"

#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/flyouts/flyout_btn.h"
#include "framework/flyouts/tool_bar_panel.h"
#include "flyout_rig.h"

namespace zn {
namespace {

struct ToolBarSlot : testing::Test {
  TBaseToolBarPanel* Bar(int32_t id) { return ToolBarPanelOf(rig.Tools.GetTool(id).get()); }
  int32_t Separators() {
    // The lines are found by object name among all descendants of the holder, so a renamed frame
    // would no longer be counted.
    return static_cast<int32_t>(rig.ToolBarHolder->findChildren<QFrame*>("ToolBarSeparator").size());
  }
  test::TFlyoutRig rig;
};

TEST_F(ToolBarSlot, InsertedToolIsAButtonThatIssuesItsCommand) {
  rig.AddToolBar(10031);
  rig.AddButton(20001, 10031, rig.ToolBars.get(), 0, 0, false, false, 777);
  rig.Build();
  TBaseFlyoutBtn* button = rig.Button(20001);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->parentWidget(), Bar(10031)->Window());
  EXPECT_TRUE(button->isVisible());
  // The left margin is two pixels, and the button is centred in a 40-pixel row that starts two
  // pixels down.
  EXPECT_EQ(button->pos(), QPoint(2, 2 + (40 - button->height()) / 2));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
  ASSERT_EQ(rig.Submitter->Submitted.size(), 1u);
  EXPECT_EQ(rig.Submitter->Submitted[0]->GetPayload()->ID, 777);
}

TEST_F(ToolBarSlot, BarsAreStackedWithALineBetweenThem) {
  for (const int32_t id : {10031, 10032, 10033}) {
    rig.AddToolBar(id);
    rig.AddButton(id + 100, id, rig.ToolBars.get());
  }
  rig.Build();
  EXPECT_EQ(Separators(), 2);
  const int32_t first = Bar(10031)->Window()->height(), second = Bar(10032)->Window()->height();
  EXPECT_EQ(Bar(10031)->Window()->y(), 0);
  // Each line adds its two pixels to the offset of the bars below it. There is none after the last
  // bar, so the holder ends exactly where that bar does.
  EXPECT_EQ(Bar(10032)->Window()->y(), first + 2);
  EXPECT_EQ(Bar(10033)->Window()->y(), first + 2 + second + 2);
  EXPECT_EQ(rig.ToolBarHolder->height(), Bar(10033)->Window()->y() + Bar(10033)->Window()->height());
  for (QFrame* line : rig.ToolBarHolder->findChildren<QFrame*>("ToolBarSeparator")) EXPECT_EQ(line->height(), 2);
}

TEST_F(ToolBarSlot, NarrowerHolderWrapsTheBar) {
  rig.AddToolBar(10031);
  for (int32_t i = 0; i < 6; ++i) rig.AddButton(20001 + i, 10031, rig.ToolBars.get());
  rig.Build();
  const int32_t oneLine = Bar(10031)->Window()->height();
  // The bar is laid out again inside this call, without a resize event or another Build. With a
  // single bar there is no separator, so the holder takes exactly the bar's new height.
  rig.ToolBars->SetBarWidth(60);
  EXPECT_GT(Bar(10031)->Window()->height(), oneLine);
  EXPECT_EQ(Bar(10031)->Window()->width(), 60);
  EXPECT_EQ(rig.ToolBarHolder->height(), Bar(10031)->Window()->height());
}

TEST_F(ToolBarSlot, HiddenToolShowsNoButton) {
  // Set before Build so that the button gets the hidden flag with its first state. Available and
  // enabled are set too, which shows that the hidden flag outweighs them.
  rig.States->States[20002] = kToolAvailable | kToolEnabled | kToolHidden;
  rig.AddToolBar(10031);
  rig.AddButton(20001, 10031, rig.ToolBars.get());
  rig.AddButton(20002, 10031, rig.ToolBars.get());
  rig.Build();
  EXPECT_TRUE(rig.Button(20001)->isVisible());
  EXPECT_FALSE(rig.Button(20002)->isVisible());
}

TEST_F(ToolBarSlot, ClearRemovesEveryBar) {
  rig.AddToolBar(10031);
  rig.AddButton(20001, 10031, rig.ToolBars.get());
  rig.Build();
  // Removing the tools, not the bars, is what empties the holder; the slot manager has to drop
  // each bar along the way.
  rig.Tools.HideAllTools();
  EXPECT_EQ(rig.ToolBars->BarCount(), 0);
  EXPECT_EQ(rig.ToolBarHolder->height(), 0);
  EXPECT_TRUE(rig.Tools.CheckControlsFreed());
}

}  // namespace
}  // namespace zn
