/*
 * Drives the tool manager through registration, update rounds and hiding, and compares the exact
 * sequence of calls that reaches the fake slot manager, control factory or host control. A test
 * sets tool states in a table, calls UpdateAllTools and reads the shared log, clearing it where
 * only the next round matters. Parents have to be registered before their children, and controls
 * freed before the manager goes. The last tests cover the forwarding wrapper and the sorting by
 * position without the fixture.
 */
#include "framework/tools/tool_man.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "framework/tools/auto_tool.h"
#include "framework/tools/slot_man_wrapper.h"
#include "tool_fakes.h"

namespace zn {
namespace {

using test::TCallLog;
using test::TFakeFactory;
using test::TFakeSlotManager;
using test::TFakeStateServer;

class ToolMan : public ::testing::Test {
 protected:
  ToolMan() { tools.RegisterSlotManager(3, slot); }
  // Runs before the members are destroyed, so the manager, the fakes and the log are still there
  // when the controls are freed. A test that registers a tool without Add must put its id into the
  // list itself if the tool gets a control.
  ~ToolMan() override {
    for (int32_t id : registered) tools.GetTool(id)->FreeControl();
  }

  // Slot manager and state server are set before the tool is registered. There is no control
  // factory; tests that need one assign it afterwards.
  TRef<TGenericTool> Add(int32_t id, int32_t parentID, std::string caption = "") {
    auto tool = MakeRef<TGenericTool>(TToolInit{id, parentID, 0, 0, 0, 0, std::move(caption)}, &tools);
    tool->SlotManager = slot;
    tool->StateServer = states;
    tools.RegisterTool(tool);
    registered.push_back(id);
    return tool;
  }
  // Turns the assertion's message into a value to compare. Any other exception passes through and
  // fails the test.
  std::string FailureOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const EAssertionFailed& failure) {
      return failure.Message();
    }
    return "no failure";
  }

  // Declared ahead of the slot manager, which keeps a reference to it, and therefore destroyed
  // after it.
  TCallLog log;
  TRef<TFakeSlotManager> slot = MakeRef<TFakeSlotManager>(log);
  TRef<TFakeStateServer> states = MakeRef<TFakeStateServer>();
  TToolMan tools;
  std::vector<int32_t> registered;
};

TEST_F(ToolMan, DuplicateIdFailsWithTheIdAndKeepsTheFirst) {
  const auto first = Add(100, 0, "First");
  auto second = MakeRef<TGenericTool>(TToolInit{100, 0, 0, 0, 0, 0, "Second"});
  EXPECT_EQ(FailureOf([&] { tools.RegisterTool(second); }), "Tool already Registered (100)");
  EXPECT_EQ(tools.GetTool(100).get(), first.get());
  EXPECT_EQ(tools.GetToolCount(), 1);
  // A null tool has no id to report, so the message is the bare one.
  EXPECT_EQ(FailureOf([&] { tools.RegisterTool(nullptr); }), "Assertion failure");
}

TEST_F(ToolMan, ParentsMustComeFirst) {
  auto child = MakeRef<TGenericTool>(TToolInit{20, 10, 0, 0, 0, 0, "Child"});
  EXPECT_EQ(FailureOf([&] { tools.RegisterTool(child); }), "ParentTool not yet inserted! Child");
  // A refused child leaves no entry behind, which is why the same object can be registered once
  // its parent is there.
  EXPECT_EQ(tools.GetTool(20), nullptr);
  Add(10, 0);
  tools.RegisterTool(child);
  ASSERT_NE(tools.FindLink(10), nullptr);
  EXPECT_TRUE(tools.FindLink(10)->Children.contains(20));
  // Parent id 0 stands for the root.
  EXPECT_TRUE(tools.Root().Children.contains(10));
}

TEST_F(ToolMan, LosingAvailabilityHidesTheSubtreeAndRegainingShowsParentsFirst) {
  Add(10, 0);
  // 21 is registered before 20 to show that siblings are visited in id order, not in order of
  // registration. The walk goes depth first: 10, 20, 30, then 21.
  Add(21, 10);
  Add(20, 10);
  Add(30, 20);
  states->States = {{10, 1}, {20, 1}, {21, 1}, {30, 1}};
  tools.UpdateAllTools();
  EXPECT_EQ(log, (TCallLog{"begin", "insert 10", "insert 20", "insert 30", "insert 21", "end"}));

  log.clear();
  // Only 10 loses its entry. Its descendants still have states of their own but go with it,
  // children before their parents, so that no tool is left shown under a hidden one.
  states->States.erase(10);
  tools.UpdateAllTools();
  EXPECT_EQ(log, (TCallLog{"begin", "remove 30", "remove 20", "remove 21", "remove 10", "end"}));

  log.clear();
  states->States[10] = 1;
  tools.UpdateAllTools();
  EXPECT_EQ(log, (TCallLog{"begin", "insert 10", "insert 20", "insert 30", "insert 21", "end"}));

  log.clear();
  tools.HideAllTools();
  EXPECT_EQ(log, (TCallLog{"begin", "remove 30", "remove 20", "remove 21", "remove 10", "end"}));
}

// The expected text comes from comparing the two states. Bit 0x20 is special: it is published as
// added in each round in which the new state has it, even if the old one had it too, and its loss
// is silent. The other bits count only when they differ: 0x01 to 0x83 adds 0x82, which is 130.
TEST_F(ToolMan, PublishesOnlyRealChanges) {
  const struct {
    TToolState From, To;
    std::string Published;
  } cases[] = {
      {0x0023, 0x0003, ""},
      {0x0003, 0x0023, "changed +32 -0 5"},
      {0x0023, 0x0023, "changed +32 -0 5"},
      {0x0003, 0x0003, ""},
      {0x0007, 0x0003, "changed +0 -4 5"},
      {0x0001, 0x0083, "changed +130 -0 5"},
  };
  Add(5, 0);
  for (const auto& c : cases) {
    states->States[5] = c.From;
    tools.UpdateAllTools();
    // The step to the starting state may insert the tool or publish a change of its own, so the
    // log is emptied before the step under test.
    log.clear();
    states->States[5] = c.To;
    tools.UpdateAllTools();
    const TCallLog expected = c.Published.empty() ? TCallLog{"begin", "end"} : TCallLog{"begin", c.Published, "end"};
    EXPECT_EQ(log, expected) << c.From << " -> " << c.To;
  }
}

TEST_F(ToolMan, CompoundToolsRefreshTheirControlEvenWithoutChange) {
  auto factory = MakeRef<TFakeFactory>(log);
  auto tool = MakeRef<TGenericCompoundTool>(TToolInit{7, 0, 0, 0, 0, 0, ""}, &tools);
  tool->SlotManager = slot;
  tool->StateServer = states;
  tool->ControlFactory = factory;
  tools.RegisterTool(tool);
  registered.push_back(7);
  states->States[7] = 3;
  tools.UpdateAllTools();
  // The control is made after the first round, and clearing the log then drops both the insertion
  // and the creation. What remains belongs to a round in which the state stays 3.
  tool->CreateControl();
  log.clear();
  tools.UpdateAllTools();
  EXPECT_EQ(log, (TCallLog{"begin", "update 7", "end"}));
}

TEST_F(ToolMan, ControlsMustBeFreedBeforeTheEnd) {
  auto factory = MakeRef<TFakeFactory>(log);
  const auto tool = Add(8, 0);
  tool->ControlFactory = factory;
  tool->CreateControl();
  // The second call finds a control already there and creates nothing, hence the single "create 8"
  // below.
  tool->CreateControl();
  EXPECT_EQ(FailureOf([&] { tools.CheckControlsFreed(); }), "8 control not free");
  tool->FreeControl();
  EXPECT_TRUE(tools.CheckControlsFreed());
  EXPECT_EQ(log, (TCallLog{"create 8", "free 8"}));
}

TEST_F(ToolMan, ControlRectComesFromTheSlotRefinedByTheFactory) {
  const auto tool = Add(9, 0);
  TRect rect;
  // Without a factory the slot's rectangle stands as it is, with Left 1; with one, the factory
  // moves it by 5 to 6.
  EXPECT_TRUE(tool->GetCtrlRect(0, rect));
  EXPECT_EQ(rect.Left, 1);
  tool->ControlFactory = MakeRef<TFakeFactory>(log);
  EXPECT_TRUE(tool->GetCtrlRect(0, rect));
  EXPECT_EQ(rect.Left, 6);
  EXPECT_FALSE(tool->DisplayCtrl(0, nullptr).Shown);
  tool->UnDisplayCtrl(0);
  EXPECT_EQ(log.back(), "close");
}

TEST_F(ToolMan, SlotManagersAndStateItems) {
  tools.FreeSlotManager(3);
  // The manager empties the slots before it lets go of the slot manager.
  EXPECT_EQ(log, (TCallLog{"clear all"}));
  EXPECT_EQ(tools.GetSlotManager(3), nullptr);
  EXPECT_EQ(FailureOf([&] { tools.RegisterSlotManager(4, nullptr); }), "Assertion failure");
  EXPECT_EQ(FailureOf([&] { tools.RegisterControlFactory(4, nullptr); }), "Assertion failure");

  auto item = MakeRef<TznContextItem>();
  tools.RegisterStateItem(item);
  // The item's state is taken over during an update round and reads false until then. Index 1 has
  // no item and stays false.
  EXPECT_FALSE(tools.GetStateOf(0));
  tools.UpdateAllTools();
  EXPECT_TRUE(tools.GetStateOf(0));
  EXPECT_FALSE(tools.GetStateOf(1));
}

// A control that hosts the tools below its own, logging what it is told.
class THostControl final : public TToolControl, public TInterfacedObj, public IToolHost {
 public:
  explicit THostControl(TCallLog& log) : log_(log) {}
  bool InsertTool(ITool* tool) override { return Note("host insert", tool); }
  bool RemoveTool(ITool* tool) override { return Note("host remove", tool); }
  // The host gets the added bits first, the reverse of the slot manager's ToolStateChanged;
  // swapping them would turn +4 -0 into +0 -4.
  void Invalidate(ITool* tool, TToolState added, TToolState removed) override {
    Note("host changed +" + std::to_string(added) + " -" + std::to_string(removed), tool);
  }
  bool GetToolRect(int32_t, TRect&) override { return false; }
  void SetCurrentTool(int32_t) override {}
  void Clear() override {}
  void Update() override { log_.push_back("host update"); }

 private:
  bool Note(const std::string& what, ITool* tool) {
    log_.push_back(what + " " + std::to_string(tool->GetToolID()));
    return true;
  }
  TCallLog& log_;
};

TEST_F(ToolMan, ToolsWithoutSlotAreShownByTheirParentsHostControl) {
  const auto page = Add(10, 0);
  THostControl* host = new THostControl(log);
  // The test keeps a reference of its own, so the host stays alive while the page points at it.
  host->_AddRef();
  page->Control = host;
  // The pane gets no slot manager, which sends its calls to the control of its parent, tool 10.
  auto pane = MakeRef<TGenericTool>(TToolInit{11, 10, 0, 0, 0, 0, ""}, &tools);
  pane->StateServer = states;
  tools.RegisterTool(pane);
  states->States = {{10, 1}, {11, 1}};
  tools.UpdateAllTools();
  // Going from 1 to 5 adds 4. The page's state does not change, so the second round has nothing
  // for the slot manager between "begin" and "end".
  states->States[11] = 5;
  tools.UpdateAllTools();
  TRect rect;
  EXPECT_FALSE(pane->GetCtrlRect(0, rect));
  EXPECT_EQ(log, (TCallLog{"begin", "insert 10", "host insert 11", "host update", "end", "begin",
                           "host changed +4 -0 11", "host update", "end"}));
  // Detached before the reference is given up, because the fixture's destructor calls FreeControl
  // on tool 10 and must not reach the released host.
  page->Control = nullptr;
  host->_Release();
}

TEST(SlotManWrapper, ForwardsToTheVariablesCurrentObject) {
  TCallLog log;
  IInterface* current = nullptr;
  // The wrapper is given the address of the variable, not its value, so each call sees the object
  // that is current at that moment.
  auto wrapper = MakeRef<TSlotManWrapper<IInterface>>(&current);
  TGenericTool tool(TToolInit{4, 0, 0, 0, 0, 0, ""});
  EXPECT_FALSE(wrapper->InsertTool(&tool));
  wrapper->BeginUpdate();
  auto manager = MakeRef<TFakeSlotManager>(log);
  current = manager.get();
  EXPECT_TRUE(wrapper->InsertTool(&tool));
  wrapper->EndUpdate();
  // This object is no slot manager, so the call is answered with false, just as for a null
  // variable.
  auto notManager = MakeRef<TFakeStateServer>();
  current = notManager.get();
  EXPECT_FALSE(wrapper->RemoveTool(&tool));
  EXPECT_EQ(log, (TCallLog{"insert 4", "end"}));
}

TEST(SortToolsByPosNo, OrdersByPositionKeepingEqualOnesInIdOrder) {
  TLookupInterfaceList<ITool> list;
  EXPECT_TRUE(SortToolsByPosNo(list).empty());
  // Holds a reference to each tool beyond the loop that creates it.
  std::vector<TRef<TGenericTool>> held;
  for (auto [id, pos] : {std::pair{1, 30}, {2, 10}, {3, 30}, {4, 20}}) {
    held.push_back(MakeRef<TGenericTool>(TToolInit{id, 0, 0, pos, 0, 0, ""}));
    list.Add(id, held.back().get());
  }
  std::vector<int32_t> ids;
  for (const auto& tool : SortToolsByPosNo(list)) ids.push_back(tool->GetToolID());
  // Tools 1 and 3 share position 30 and keep their id order behind 10 and 20.
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, 1, 3}));
}

}  // namespace
}  // namespace zn
