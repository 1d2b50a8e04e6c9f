// The tool builder: a tool store built into the main menu, the command of a
// menu entry reaching the command processor, and entry states that follow
// the tool state servers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"
#include "framework/builder/component_builder.h"
#include "controls/core/menus/xp_menu.h"
#include "framework/builder/tool_builder.h"
#include "framework/flyouts/tool_ctrl_factories.h"
#include "framework/onscreen/active_display.h"
#include "framework/onscreen/wet_icon.h"
#include "tool_store_fixture.h"

namespace zn::test {
namespace {

constexpr int32_t kOpenAction = 500101;
constexpr int32_t kGridProperty = 3001;
constexpr int32_t kUnitsProperty = 3002;
constexpr int32_t kUnservedSlot = 6;
constexpr uint8_t kToolBarSlotType = 2;
constexpr uint8_t kGenericFacType = 1;

// Records what reaches the execute stage.
struct TExecuteRecorder {
  bool Stage3(IUserCmd* cmd, TCmdContext) {
    Payloads.push_back(cmd->GetPayload() ? cmd->GetPayload()->ID : -1);
    return true;
  }
  std::vector<int32_t> Payloads;
};

// Gives the published action a bound target; Run does nothing, since the tests watch the command
// at the execute stage.
struct TNoAction {
  void Run(void*) {}
};

class ToolBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeBuilder(nullptr);
    Publish(true, 2);
  }
  // Replaces the builder, with the old one cleared and destroyed first. Assigning over it would
  // create the new one while the old still used the same menu bar and oracle.
  void MakeBuilder(QWidget* toolBarHolder) {
    if (builder) builder->ClearTools();
    builder.reset();
    TToolBuilderServices services;
    services.Oracle = &oracle;
    builder = std::make_unique<TBaseToolBuilder>(&window, nullptr, toolBarHolder, window.menuBar(), services);
    // Commands pass only with flags set; with 0 the menu entries are disabled and submit nothing.
    builder->Processor()->SetFlags(kGuiStartFlags, 0);
    builder->Processor()->SetHandler(kCmdExecuteStage, TCmdStageHandler::Bind<&TExecuteRecorder::Stage3>(&recorder));
  }
  // Takes the tools out and drops the builder while the window, oracle and recorder are still
  // there.
  void TearDown() override {
    builder->ClearTools();
    builder.reset();
  }
  // Sets what the state servers report: an action that exists, the grid switch and the current
  // unit. After a later change, call RebuildTools to bring the entries up to date.
  void Publish(bool grid, int32_t units) {
    auto actions = std::make_unique<TDataList>();
    actions->Add(std::make_unique<TDataAction>(kOpenAction, TDataActionEvent::Bind<&TNoAction::Run>(&noAction)));
    oracle.ActionDispatcher.Publish(std::move(actions), nullptr);
    auto props = std::make_unique<TDataList>();
    props->Add(std::make_unique<TDataBool>(kGridProperty, grid));
    props->Add(std::make_unique<TDataInt>(kUnitsProperty, units));
    oracle.PropDispatcher.Publish(std::move(props), nullptr);
  }
  // The main menu's "Edit" section with an action, a toggle, a reversed
  // toggle and a group entry whose context no context file defines.
  void BuildEditMenu() {
    // Row 100 has no action id and so becomes the section. Both toggles read the grid property,
    // 103 in reverse, and 104 is checked while the units property equals its value 2.
    Build({{TRowKind::Action, 100, 0, 2, "&Edit"},
           {TRowKind::Action, 101, 100, 1, "&Open", kOpenAction},
           {TRowKind::Toggle, 102, 100, 2, "&Grid", kGridProperty},
           {TRowKind::Toggle, 103, 100, 3, "&No Grid", kGridProperty, 0, true},
           {TRowKind::Group, 104, 100, 4, "&Inches", kUnitsProperty, 2, false, -70000}});
    builder->RebuildTools();
  }
  void Build(const std::vector<TStoreRow>& rows) { BuildFromStore(*MakeToolStore(rows), *builder); }
  // Only for ids that were built, as the tool is used directly. The cast goes across from the tool
  // control to the QAction it also is, and gives null for another kind of control.
  QAction* Entry(int32_t toolID) { return dynamic_cast<QAction*>(builder->GetTool(toolID)->GetControl()); }

  QMainWindow window;
  TPropertyOrical oracle;
  TExecuteRecorder recorder;
  TNoAction noAction;
  std::unique_ptr<TBaseToolBuilder> builder;
};

TEST_F(ToolBuilderTest, StoreBecomesTheMainMenuAndAnEntrySubmitsItsCommand) {
  BuildEditMenu();
  const QList<QAction*> top = window.menuBar()->actions();
  ASSERT_EQ(top.size(), 1);
  EXPECT_EQ(top[0]->text(), "&Edit");
  ASSERT_NE(top[0]->menu(), nullptr);
  QStringList captions;
  for (QAction* action : top[0]->menu()->actions())
    if (action->isVisible()) captions << action->text();
  EXPECT_EQ(captions, QStringList({"&Open", "&Grid", "&No Grid", "&Inches"}));
  // The entry submits through the builder's processor, which runs the command up to the execute
  // stage, where the recorder notes the action's id.
  Entry(101)->trigger();
  EXPECT_EQ(recorder.Payloads, std::vector<int32_t>({kOpenAction}));
}

TEST_F(ToolBuilderTest, EntryStatesFollowTheStateServers) {
  BuildEditMenu();
  // With the grid on and units at 2, the plain action 101 is unchecked, 102 is checked and 103,
  // its reverse, is not. 104 matches the units but its context fails: an entry can be checked and
  // disabled at once.
  struct TCase {
    int32_t ToolID;
    bool Checked, Enabled;
  };
  // Context -70000 asks for item 70000, which no context file defines.
  for (const TCase& c : {TCase{101, false, true}, TCase{102, true, true}, TCase{103, false, true},
                         TCase{104, true, false}}) {
    EXPECT_EQ(Entry(c.ToolID)->isChecked(), c.Checked) << c.ToolID;
    EXPECT_EQ(Entry(c.ToolID)->isEnabled(), c.Enabled) << c.ToolID;
  }
  Publish(false, 1);
  builder->RebuildTools();
  EXPECT_FALSE(Entry(102)->isChecked());
  EXPECT_TRUE(Entry(103)->isChecked());
  EXPECT_FALSE(Entry(104)->isChecked());
}

TEST_F(ToolBuilderTest, EntriesAreDisabledWhileLiveCommandsAreOff) {
  BuildEditMenu();
  builder->Processor()->SetFlags(0, 0);
  builder->RebuildTools();
  EXPECT_FALSE(Entry(101)->isEnabled());
  // A disabled QAction does not fire on trigger, so nothing reaches the recorder.
  Entry(101)->trigger();
  EXPECT_TRUE(recorder.Payloads.empty());
}

TEST_F(ToolBuilderTest, ActionWithoutIdInAMenuIsASectionAndPlainAutoButtonsOnlyTexts) {
  Build({{TRowKind::Action, 100, 0, 1, "&File"}, {TRowKind::PlainButton, 105, 100, 1, "Plain"}});
  // The section exists as a tool but is not an IAutoTool, as its row has no action id to run. The
  // plain button gets no tool at all.
  EXPECT_EQ(dynamic_cast<IAutoTool*>(builder->GetTool(100)), nullptr);
  EXPECT_NE(builder->GetTool(100), nullptr);
  EXPECT_EQ(builder->GetTool(105), nullptr);
}

TEST_F(ToolBuilderTest, InconsistentComponentsAreLeftOutTheRestIsBuilt) {
  // A button between two menu entries in a slot no slot manager serves.
  Build({{TRowKind::Action, 100, 0, 1, "&File"},
         {TRowKind::Action, 106, 0, 1, "Nowhere", kOpenAction, 0, false, 0, 0, kUnservedSlot},
         {TRowKind::Action, 101, 100, 1, "&Open", kOpenAction}});
  EXPECT_EQ(builder->GetTool(106), nullptr);
  EXPECT_NE(builder->GetTool(101), nullptr);
}

TEST_F(ToolBuilderTest, OnScreenItemsBecomeIconsOfTheOnScreenDisplay) {
  Build({{TRowKind::Action, 106, 0, 1, "On screen", kOpenAction, 0, false, 0, 0, kOnScreenSlot}});
  builder->RebuildTools();
  ITool* tool = builder->GetTool(106);
  ASSERT_NE(tool, nullptr);
  // The row names parent 0; the builder hangs the item under the on-screen root by its slot.
  EXPECT_EQ(tool->GetParentID(), kOnScreenToolID);
  const auto* icon = dynamic_cast<TWetIcon*>(tool->GetControl());
  ASSERT_NE(icon, nullptr) << "placed by the display and made by the icon factory";
  EXPECT_EQ(icon->ToolID, 106);
  EXPECT_EQ(builder->ToolMan().GetSlotManager(kOnScreenSlot).get(),
            static_cast<ISlotManager*>(builder->OnScreenDisplay()));
}

TEST_F(ToolBuilderTest, ToolBarsWrapToTheirHolderAsItIsResized) {
  auto* holder = new QWidget(&window);
  holder->resize(100, 3);
  window.show();  // hidden widgets get their resize events only when shown
  MakeBuilder(holder);
  std::vector<TStoreRow> rows = {{TRowKind::Generic, 12000, kToolBarRootToolID, 1, "Bar", 0, 0, false, 0,
                                  kToolBarSlotType, 0, kGenericFacType, kToolBarPanelControlKind}};
  for (int32_t i = 1; i <= 6; ++i)
    rows.push_back({TRowKind::Action, 12000 + i, 12000, i, "B", kOpenAction, 0, false, 0, kToolBarSlotType});
  Build(rows);
  builder->RebuildTools();
  const QWidget* bar = dynamic_cast<TMultiPanel*>(builder->GetTool(12000)->GetControl())->Window();
  const int32_t narrow = bar->height();
  // Only the width changes here. The resize event makes the bar take the 700 and wrap again, after
  // which the holder has the bar's new, smaller height.
  holder->resize(700, holder->height());
  EXPECT_EQ(bar->width(), 700);
  EXPECT_LT(bar->height(), narrow) << "fewer lines on the wider bar";
  EXPECT_EQ(holder->height(), bar->height()) << "the holder fits its bars";
}

TEST_F(ToolBuilderTest, ShortCutRunsTheFirstAvailableEnabledToolOnlyInTheMainForm) {
  BuildEditMenu();
  // One key for three tools, listed out of order; Sort puts 101 first. $4053 is Ctrl+S: 0x53 is
  // the letter S and 0x4000 the Ctrl key.
  builder->ShortCuts().LoadLines({"$4053=104", "$4053=101", "$4053=102"});
  builder->ShortCuts().Sort();
  // Tool 101 comes first by id; 104 is disabled by its context.
  EXPECT_TRUE(builder->HandleShortCut(0x4053));
  EXPECT_EQ(recorder.Payloads, std::vector<int32_t>({kOpenAction}));
  EXPECT_FALSE(builder->HandleShortCut(0x4054));
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
  QApplication::sendEvent(&window, &press);
  // The first payload came from calling HandleShortCut directly, the second from the key press.
  // The same key sent to the dialog leaves the count at 2.
  EXPECT_EQ(recorder.Payloads.size(), 2u);
  QDialog dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QApplication::sendEvent(&dialog, &press);
  EXPECT_EQ(recorder.Payloads.size(), 2u);
}

TEST_F(ToolBuilderTest, MenuEntriesShowTheirShortCut) {
  // Loaded before the menu is built, so the entry can pick up its text when it is made.
  builder->ShortCuts().LoadLines({"$4053=101"});
  builder->ShortCuts().Sort();
  BuildEditMenu();
  // Native text differs by platform, so the expected caption is computed instead of written out.
  const QString expected = QKeySequence("Ctrl+S").toString(QKeySequence::NativeText);
  EXPECT_EQ(dynamic_cast<TXPMenuAction*>(Entry(101))->ShortCutText, expected);
}

TEST_F(ToolBuilderTest, HiddenToolsAnswerAsPropertiesOfProvider11) {
  Build({{TRowKind::Generic, 120, 0, 1, "Hidden", 0, 0, false, 0, 0, 0, ftHidden}});
  const TRef<IPropQuery> provider = oracle.GetProvider(11);
  ASSERT_NE(provider, nullptr);
  // The property id is the tool id, 120. Tool 101 is not built here, so the provider has no data
  // for it.
  TDataBool hide(120, true);
  EXPECT_TRUE(provider->SetData(&hide));
  bool value = false;
  EXPECT_TRUE(provider->GetData(120)->GetBool(value));
  EXPECT_TRUE(value);
  EXPECT_EQ(provider->GetData(101), nullptr);
}

// A state item of any kind that is always true.
class TTrueItem final : public TznContextItem {
 public:
  explicit TTrueItem(int32_t kind) : kind_(kind) { Value = true; }
  int32_t GetKind() override { return kind_; }

 private:
  int32_t kind_;
};

TEST_F(ToolBuilderTest, AvailabilityIdsUpTo65536AreToolStatesLargerOnesContextItems) {
  // Both items are true, so the differing answers come only from where the id is looked up: 65536
  // still goes to the tool manager, 65537 does not.
  builder->ToolMan().RegisterStateItem(MakeRef<TTrueItem>(65536));
  builder->ToolMan().RegisterStateItem(MakeRef<TTrueItem>(65537));
  EXPECT_TRUE(builder->GetAvailability(65536));
  // The context engine has no item 65537, whatever the tool manager holds.
  EXPECT_FALSE(builder->GetAvailability(65537));
}

TEST_F(ToolBuilderTest, TheBuilderIsTheGlobalSubmitterWhileItLives) {
  EXPECT_NE(GlobalLiveCmdSubmitter(), nullptr);
  builder.reset();
  EXPECT_EQ(GlobalLiveCmdSubmitter(), nullptr);
  TToolBuilderServices services;
  services.Oracle = &oracle;
  // TearDown uses the builder, so one must exist again.
  builder = std::make_unique<TBaseToolBuilder>(&window, nullptr, nullptr, window.menuBar(), services);
}

}  // namespace
}  // namespace zn::test
