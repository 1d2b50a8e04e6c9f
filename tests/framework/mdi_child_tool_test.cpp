/*
 * Tests the tool that stands for a set of MDI child windows, together with the manager that knows
 * which window is current. Activating a window in the area submits a selection command, which runs
 * through the processor to the executor and makes that window the manager's current child. In the
 * other direction the manager activates windows itself, without a command. The tool refreshes the
 * controls of the windows and passes control requests on to the current one.
 */
#include "framework/tools/mdi_child_tool.h"

#include <QMdiArea>
#include <gtest/gtest.h>

#include "controls/core/tool_host_fakes.h"
#include "foundation/memory_translator.h"
#include "foundation/text/work_space.h"
#include "framework/commands/cmd_processor.h"
#include "framework/commands/cmd_translator.h"
#include "framework/commands/live_cmd_submitter.h"
#include "framework/tools/tool_host_services.h"

namespace zn {
namespace {

using test::TFakeToolCtrl;

// A document window with one control (CtrlID 4) of its own property.
class TDocWindow : public TChildToolForm {
 public:
  TDocWindow(const TToolHostServices& services, TMDIChildManager* manager, int32_t windowID)
      : TChildToolForm(services, manager) {
    auto* content = new QWidget;
    Control = new TFakeToolCtrl(content, TCtrlInfo{-1, 7, -1, 4});
    setWidget(content);
    ToolID = 10060;
    WindowID = windowID;
    SetToolCaption(u"Window");
    // Comes last, when the control, the tool number and the window number are all in place.
    RebindControls();
  }
  // Answers with the window's own number, so the value a control shows tells which window it read
  // from.
  std::unique_ptr<TData> GetData(int32_t id) override { return std::make_unique<TDataInt>(id, WindowID); }
  TFakeToolCtrl* Control;
};

// The real command road: submitter, processor, executor; window activations
// in an MDI area become selection commands the executor hands the manager.
class MdiChildToolTest : public testing::Test {
 protected:
  MdiChildToolTest() {
    executor_.Install(*processor_);
    SetGlobalLiveCmdSubmitter(submitter_);
    // Set after Install, so that commands at this stage pass through Execute, which records them
    // and then calls the executor itself.
    processor_->SetHandler(kCmdExecuteStage, TCmdStageHandler::Bind<&MdiChildToolTest::Execute>(this));
    area_.resize(400, 300);
    for (int32_t id : {1, 2}) {
      windows_.push_back(new TDocWindow(services_, &manager_, id));
      // The area becomes the parent and deletes the windows; the vector holds plain pointers.
      area_.addSubWindow(windows_.back());
      windows_.back()->show();
    }
    area_.show();
  }
  ~MdiChildToolTest() override {
    // The submitter is global, so it is taken back before the fixture's processor goes away and a
    // later test could still reach it.
    SetGlobalLiveCmdSubmitter(nullptr);
    executor_.RemoveFrom(*processor_);
  }
  // Counts what reaches the execute stage, then executes it.
  bool Execute(IUserCmd* cmd, TCmdContext context) {
    Executed.push_back(cmd->GetCmdID());
    return executor_.HandleUserCommand(cmd, context);
  }

  test::TOracleScope oracle_{{7, 0}};
  test::TTranslatorGuard texts_;
  // From here on the order matters, as members are built in the order of declaration: the
  // translator needs the work space, the executor the translator, the submitter the processor, and
  // the manager the list, which needs the area.
  TWorkSpace workSpace_;
  TCmdTranslator translator_{workSpace_};
  TCmdExecutor executor_{PropertyOrical(), translator_};
  TGuiFlags guiFlags_;
  TRef<TCmdProcessor> processor_ = MakeRef<TCmdProcessor>(TCmdFlagsChangedEvent{}, &guiFlags_);
  TRef<TLiveCmdSubmitter> submitter_ = MakeRef<TLiveCmdSubmitter>(processor_.get());
  TPropRegistry registry_;
  TToolHostServices services_ = FrameworkHostServices(guiFlags_, registry_);
  QMdiArea area_;
  TMdiAreaWindowList list_{&area_};
  TMDIChildManager manager_{kMdiChildOwnerID, list_};
  std::vector<TDocWindow*> windows_;
  std::vector<uint16_t> Executed;
};

TEST_F(MdiChildToolTest, ActivatingAWindowRunsOneSelectionCommandThatMakesItCurrent) {
  ASSERT_TRUE(manager_.ActivateChild(1, false));
  // Drops whatever the first activation ran, so the counts below start at zero.
  Executed.clear();
  area_.setActiveSubWindow(windows_[1]);
  EXPECT_EQ(Executed, std::vector<uint16_t>{kChildSelectCmdID | 0}) << "exactly one command 208";
  EXPECT_EQ(manager_.GetCurrentChild(), windows_[1]);
  EXPECT_EQ(manager_.CurrentWindowID(), 2);
  area_.setActiveSubWindow(windows_[0]);
  ASSERT_EQ(Executed.size(), 2u);
  EXPECT_EQ(manager_.GetCurrentChild(), windows_[0]);
  // Window 2 becomes active directly. The count stays at the two commands from the area's
  // activations, so the manager's own switch does not come back as another selection.
  manager_.ActivateChild(2, false);
  EXPECT_EQ(area_.activeSubWindow(), windows_[1]);
  EXPECT_EQ(Executed.size(), 2u) << "the manager's own activation submits nothing";
}

TEST_F(MdiChildToolTest, HostToolRefreshesEveryWindowAndReachesTheCurrentOne) {
  TMDIChildTool tool(kMdiHostToolID, &manager_);
  EXPECT_EQ(tool.GetCaption(), "<MDI Host>");
  tool.UpdateState();
  EXPECT_EQ(tool.GetState(), 3);
  tool.PublishState();
  EXPECT_EQ(windows_[0]->Control->LastShown(), 1) << "owner 3 reads its window";
  EXPECT_EQ(windows_[1]->Control->LastShown(), 2);
  // The tool's state has not changed since the first publication, yet the windows are refreshed
  // again.
  tool.PublishState();
  EXPECT_EQ(windows_[0]->Control->Shown.size(), 2u) << "refreshed on every publication";

  TRect rect{1, 2, 3, 4};
  // Number -1 leaves no window current, and requests for control 4 then fail instead of falling
  // back to some window.
  manager_.ActivateChild(-1, false);
  EXPECT_FALSE(tool.GetCtrlRect(4, rect)) << "no current window";
  EXPECT_FALSE(tool.DisplayCtrl(4, nullptr).Shown);
  manager_.ActivateChild(2, false);
  EXPECT_TRUE(tool.GetCtrlRect(4, rect));
  EXPECT_TRUE(tool.DisplayCtrl(4, nullptr).Shown);
  tool.HighlightCtrl(4, true);
  EXPECT_TRUE(windows_[1]->Control->Highlighted);
  tool.UnDisplayCtrl(4);
  EXPECT_FALSE(windows_[1]->Control->Highlighted);
  // Window 2 is current here, but the command carries Index 1 and so plays in the first window.
  tool.SimulateCmd(MakeRef<TUserCmd>(3, nullptr, 10060, 4, 1, 0, ctBtn, kCmdAllStages, 1023).get());
  EXPECT_EQ(windows_[0]->Control->Played.size(), 1u) << "the window of the command's Index";
}

// With the processor's flags at zero an update leaves the control without a value, not with an old
// one.
TEST_F(MdiChildToolTest, ValuesStayHiddenWhileLiveCommandsAreOff) {
  processor_->SetFlags(0, 0);
  manager_.UpdateAllChildren();
  EXPECT_EQ(windows_[0]->Control->LastShown(), std::nullopt);
}

}  // namespace
}  // namespace zn
