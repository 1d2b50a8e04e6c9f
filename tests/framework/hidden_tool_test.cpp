/*
 * Checks what a tool that can be hidden passes on when its state is published: its control, its
 * slot manager and a callback hear of a real change, while a publication without a change updates
 * only the control.
 */
#include "framework/tools/hidden_tool.h"

#include <gtest/gtest.h>

#include "tool_fakes.h"

namespace zn {
namespace {

using test::TCallLog;

TEST(HiddenTool, HidingAShownToolUpdatesItsSlotOnceAndReportsIt) {
  TCallLog log;
  std::vector<int32_t> reported;
  auto tool = MakeRef<THiddenTool>(TToolInit{42}, [&](int32_t id) { reported.push_back(id); });
  tool->SlotManager = MakeRef<test::TFakeSlotManager>(log);
  tool->ControlFactory = MakeRef<test::TFakeFactory>(log);
  tool->State = kToolAvailable | kToolEnabled;
  tool->ShowInSlot();
  tool->CreateControl();
  log.clear();

  EXPECT_TRUE(tool->SetHidden(true));
  EXPECT_TRUE(tool->IsHidden());
  // Hiding adds state bit 128 and showing again removes it; the control is updated before the slot
  // manager hears of it.
  EXPECT_EQ(log, (TCallLog{"update 42", "changed +128 -0 42"}));
  EXPECT_EQ(reported, std::vector<int32_t>{42});

  log.clear();
  // Repeating the same value returns false and reaches neither the log nor the callback.
  EXPECT_FALSE(tool->SetHidden(true));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(reported.size(), 1u);

  EXPECT_TRUE(tool->SetHidden(false));
  EXPECT_FALSE(tool->IsHidden());
  EXPECT_EQ(log, (TCallLog{"update 42", "changed +0 -128 42"}));
}

TEST(HiddenTool, UnchangedShownToolStillHasItsControlUpdated) {
  TCallLog log;
  // Neither a callback nor a slot manager is set; publishing works without them.
  auto tool = MakeRef<THiddenTool>(TToolInit{7}, nullptr);
  tool->ControlFactory = MakeRef<test::TFakeFactory>(log);
  tool->State = kToolAvailable;
  tool->CreateControl();
  tool->PublishState();
  log.clear();
  tool->PublishState();
  EXPECT_EQ(log, TCallLog{"update 7"});
}

}  // namespace
}  // namespace zn
