// The generic slot manager's update brackets and tool list, and the
// horizontal stacker's layout.
#include <gtest/gtest.h>

#include <QWidget>
#include <set>

#include "framework/slots/horizontal_stacker_slot.h"
#include "tool_fakes.h"

namespace zn::test {
namespace {

class TWidgetControl final : public QWidget, public TToolControl {};

// Makes widget controls of a width by tool id; tools without a width get no
// control.
class TWidgetFactory final : public TInterfacedObj, public IControlFactory {
 public:
  // The control is allocated here and deleted by FreeControl. Created counts only controls really
  // made, so a test can see whether the slot asked again.
  TToolControl* CreateControl(ITool* tool) override {
    const auto it = Widths.find(tool->GetToolID());
    if (it == Widths.end()) return nullptr;
    ++Created;
    auto* widget = new TWidgetControl;
    widget->resize(it->second, 20);
    widget->setVisible(!Hidden.contains(tool->GetToolID()));
    return widget;
  }
  void FreeControl(ITool* tool) override { delete dynamic_cast<TWidgetControl*>(tool->GetControl()); }
  void UpdateControl(ITool*) override {}
  // Reports success and leaves the rectangle untouched, so a change to it comes from the slot.
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }

  std::map<int32_t, int32_t> Widths;
  std::set<int32_t> Hidden;
  int Created = 0;
};

// Counts the layout passes.
class TCountingSlot final : public TGenericSlotManager {
 public:
  int Layouts = 0;

 protected:
  void Relayout() override { ++Layouts; }
};

TRef<TGenericTool> MakeTool(int32_t id, int32_t posNo, IControlFactory* factory, TToolState state = 3) {
  TToolInit init;
  init.ToolID = id;
  init.PosNo = posNo;
  auto tool = MakeRef<TGenericTool>(init);
  tool->ControlFactory = TRef<IControlFactory>(factory);
  tool->State = state;
  return tool;
}

class SlotManagerTest : public ::testing::Test {
 protected:
  TRef<TWidgetFactory> factory = MakeRef<TWidgetFactory>();
};

TEST_F(SlotManagerTest, NestedBracketsLayOutOnceAtTheOuterEnd) {
  factory->Widths = {{1, 10}};
  auto slot = MakeRef<TCountingSlot>();
  auto tool = MakeTool(1, 0, factory.get());
  slot->BeginUpdate();
  slot->BeginUpdate();
  EXPECT_TRUE(slot->InsertTool(tool.get()));
  // Depth goes from 2 to 1 here, so the layout still waits; the outer end takes it to 0 and lays
  // out once for the whole bracket.
  slot->EndUpdate();
  EXPECT_EQ(slot->Layouts, 0);
  slot->EndUpdate();
  EXPECT_EQ(slot->Layouts, 1);
  slot->Clear();
}

TEST_F(SlotManagerTest, UnmatchedEndUpdateResetsDepthAndLaysOutWhenModified) {
  factory->Widths = {{1, 10}};
  auto slot = MakeRef<TCountingSlot>();
  auto tool = MakeTool(1, 0, factory.get());
  EXPECT_TRUE(slot->InsertTool(tool.get()));
  // No bracket is open, so the depth would fall to -1; it is set back to 0 and later brackets
  // still count right. Together with the insertion this makes one layout pass.
  slot->EndUpdate();
  EXPECT_EQ(slot->UpdateDepth(), 0);
  EXPECT_EQ(slot->Layouts, 1);
  slot->Clear();
}

TEST_F(SlotManagerTest, RefusesTakenIdsToolsWithoutControlAndAfterRelease) {
  factory->Widths = {{1, 10}};
  auto slot = MakeRef<TCountingSlot>();
  auto tool = MakeTool(1, 0, factory.get());
  auto twin = MakeTool(1, 0, factory.get());
  auto noControl = MakeTool(2, 0, factory.get());
  EXPECT_TRUE(slot->InsertTool(tool.get()));
  EXPECT_FALSE(slot->InsertTool(twin.get()));
  // The twin is refused before a control is requested, otherwise the count would be 2.
  EXPECT_EQ(factory->Created, 1);
  EXPECT_FALSE(slot->InsertTool(noControl.get()));
  EXPECT_FALSE(slot->RemoveTool(noControl.get()));
  // An absent tool just gives false, but null is a caller's error and trips the assertion.
  EXPECT_THROW(slot->RemoveTool(nullptr), EAssertionFailed);
  // Release empties the list and takes the control from the tool, and from then on the slot
  // accepts no tool, not even one it held before.
  slot->MarkReleased();
  EXPECT_EQ(slot->Tools().GetCount(), 0);
  EXPECT_EQ(tool->GetControl(), nullptr);
  EXPECT_FALSE(slot->InsertTool(tool.get()));
}

TEST_F(SlotManagerTest, ToolRectNeedsAnAvailableAndEnabledTool) {
  factory->Widths = {{1, 10}, {2, 10}};
  auto slot = MakeRef<TCountingSlot>();
  auto enabled = MakeTool(1, 0, factory.get(), kToolAvailable | kToolEnabled);
  auto disabled = MakeTool(2, 0, factory.get(), kToolAvailable);
  slot->InsertTool(enabled.get());
  slot->InsertTool(disabled.get());
  // Starts non-zero to show that the slot itself clears the rectangle, as the factory writes
  // nothing to it.
  TRect rect{1, 1, 1, 1};
  EXPECT_TRUE(slot->GetToolRect(1, rect));
  EXPECT_EQ(rect, TRect{});
  EXPECT_FALSE(slot->GetToolRect(2, rect));
  EXPECT_FALSE(slot->GetToolRect(3, rect));
  slot->Clear();
}

TEST_F(SlotManagerTest, StackerLinesUpVisibleControlsByPosition) {
  factory->Widths = {{1, 40}, {2, 60}, {3, 30}};
  factory->Hidden = {2};
  QWidget panel;
  auto stacker = MakeRef<THorizontalStackerSlot>(&panel);
  // Inserted out of order: the position numbers decide.
  auto third = MakeTool(3, 30, factory.get());
  auto first = MakeTool(1, 10, factory.get());
  auto second = MakeTool(2, 20, factory.get());
  // The bracket puts off the layout until all three tools are in. Tool 1 then takes 0 to 40,
  // hidden tool 2 takes no room, tool 3 starts at 40, and the panel ends at 40 + 30 = 70.
  stacker->BeginUpdate();
  for (auto* tool : {third.get(), first.get(), second.get()}) EXPECT_TRUE(stacker->InsertTool(tool));
  stacker->EndUpdate();
  auto* firstWidget = dynamic_cast<QWidget*>(first->GetControl());
  auto* thirdWidget = dynamic_cast<QWidget*>(third->GetControl());
  EXPECT_EQ(firstWidget->parentWidget(), &panel);
  EXPECT_EQ(firstWidget->x(), 0);
  EXPECT_EQ(thirdWidget->x(), 40);
  EXPECT_EQ(panel.width(), 70);
  stacker->Clear();
  EXPECT_EQ(panel.width(), 0);
}

TEST_F(SlotManagerTest, StackerRelaysOutOnAddedBitsOrLostVisibility) {
  struct TCase {
    TToolState Removed, Added;
    bool Relayout;
  };
  // Gaining a bit, or losing kToolAvailable or kToolHidden, needs a new layout; losing only
  // kToolEnabled and kToolChecked, or no change, does not.
  const TCase cases[] = {{0, kToolChecked, true},           {kToolAvailable, 0, true}, {kToolHidden, 0, true},
                         {kToolEnabled | kToolChecked, 0, false}, {0, 0, false}};
  factory->Widths = {{1, 40}};
  QWidget panel;
  auto stacker = MakeRef<THorizontalStackerSlot>(&panel);
  auto tool = MakeTool(1, 0, factory.get());
  stacker->InsertTool(tool.get());
  for (const TCase& c : cases) {
    // Marks the panel with a width the layout does not give, so 40 afterwards proves a relayout.
    // The fixed width also limits later resizing, so the stacker has to change those limits to get
    // back to 40.
    panel.setFixedWidth(5);
    stacker->ToolStateChanged(tool.get(), c.Removed, c.Added);
    EXPECT_EQ(panel.width() == 40, c.Relayout) << c.Removed << " " << c.Added;
  }
  stacker->Clear();
}

}  // namespace
}  // namespace zn::test
