/*
 * Follows user commands through the executor: who carries a command out, what is logged, and what
 * the command bears afterwards. A non-zero owner ID sends the payload to the provider registered
 * for it; with owner 0 a published action is run, and the application manager gets what is left.
 * The fakes write to one journal, so its entries show both the route taken and the order of the
 * steps. Later tests join submitter, processor and executor, where the processor's flags decide
 * whether a command gets through.
 */
#include "framework/commands/cmd_executor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"
#include "foundation/data_test_support.h"
#include "foundation/fake_prop_query.h"
#include "foundation/memory_translator.h"
#include "foundation/text/work_space.h"
#include "foundation/undo/debug_log.h"
#include "framework/commands/cmd_processor.h"
#include "framework/commands/cmd_translator.h"
#include "framework/commands/live_cmd_submitter.h"

namespace zn {
namespace {

// A shared record of what happened, in order.
struct TJournal {
  std::vector<std::string> Events;
};

class TFakeAppMan final : public IAppDataExecutor {
 public:
  explicit TFakeAppMan(TJournal& journal) : journal_(journal) {}
  // Writes to the journal before throwing, so a failing call still shows that it was reached.
  bool ExecuteData(const TData* data) override {
    journal_.Events.push_back("app " + std::to_string(data->ID));
    if (Throw) throw std::runtime_error("failed");
    return Result;
  }
  bool Result = true;
  bool Throw = false;

 private:
  TJournal& journal_;
};

// The executor's log needs its ID 12 and its caption "Weld"; the other methods are inert answers
// the interface demands.
class TFakeTool final : public TInterfacedObj, public ITool {
 public:
  int32_t GetToolID() override { return 12; }
  int32_t GetParentID() override { return 0; }
  int32_t GetContextID() override { return 0; }
  int32_t GetToolParam1() override { return 0; }
  int32_t GetToolParam2() override { return 0; }
  uint8_t GetToolFlag() override { return 0; }
  int32_t GetToolParam3() override { return 0; }
  std::string GetCaption() override { return "Weld"; }
  void SetData(std::unique_ptr<TToolData>) override {}
  TToolData* GetData() override { return nullptr; }
  void Changed() override {}
  TRef<ITool> FindTool(int32_t) override { return {}; }
  bool GetCtrlRect(int32_t, TRect&) override { return false; }
  TShowCtrlRes DisplayCtrl(int32_t, TData*) override { return {}; }
  void UnDisplayCtrl(int32_t) override {}
  void UpdateDisplay(int32_t, TShowCtrlRes&) override {}
  void HighlightCtrl(int32_t, bool) override {}
  void SimulateCmd(IUserCmd*) override {}
  TToolState GetState() override { return 0; }
  void UpdateState() override {}
  bool SetCaption(const std::string&) override { return false; }
  bool SetToolParam3(int32_t) override { return false; }
  bool SetStateBit7(bool) override { return false; }
  void ShowInSlot() override {}
  void HideFromSlot() override {}
  void PublishState() override {}
  TToolControl* GetControl() override { return nullptr; }
  void CreateControl() override {}
  void FreeControl() override {}
};

class TFakeTools final : public IToolUsage {
 public:
  explicit TFakeTools(TJournal& journal) : journal_(journal) {}
  void NotifyToolUsed(int32_t toolID) override { journal_.Events.push_back("used " + std::to_string(toolID)); }
  // Knows tool 12 and gives an empty reference for other IDs, which the log entry then shows as a
  // question mark.
  TRef<ITool> GetTool(int32_t toolID) override { return toolID == 12 ? TRef<ITool>(tool_.get()) : TRef<ITool>(); }

 private:
  TJournal& journal_;
  TRef<TFakeTool> tool_ = MakeRef<TFakeTool>();
};

class TWeldAction {
 public:
  void Run(void* sender) {
    ++Calls;
    Sender = sender;
  }
  int Calls = 0;
  // Starts as a non-null marker, so a null Sender after the run proves that Run received null and
  // is not just an untouched field.
  void* Sender = reinterpret_cast<void*>(1);
};

class CmdExecutorTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    SetDebugger(std::make_unique<TDebugger>());
  }
  void TearDown() override {
    SetDebugger(nullptr);
    // The oracle is destroyed before the base's TearDown, while what DataTest::SetUp prepared is
    // still in place.
    oracle.reset();
    DataTest::TearDown();
  }

  // Builds a button command of tool 12 with control 0 and the payload value 1. The owner ID and
  // the payload ID are what decide the route through the executor.
  static TRef<TUserCmd> Cmd(int32_t ownerID, int32_t payloadID, int32_t toolID = 12, uint8_t mask = kCmdAllStages) {
    return MakeRef<TUserCmd>(ownerID, std::make_unique<TDataInt>(payloadID, 1), toolID, 0, -1, 0, ctBtn, mask,
                             kControlCmdID);
  }
  // Publishes one real action and one plain value, 500300, so that tests can tell a published ID
  // from one that can be run. The action is bound to weld by address, so weld has to outlive the
  // published list. The property dispatcher gets an empty list.
  void PublishAction(int32_t id) {
    auto list = std::make_unique<TActionDatalist>();
    list->Add(std::make_unique<TDataAction>(id, TDataActionEvent::Bind<&TWeldAction::Run>(&weld)));
    list->Add(std::make_unique<TDataInt>(500300, 4));  // published, but no action
    oracle->ActionDispatcher.Publish(std::move(list), nullptr);
    oracle->PropDispatcher.Publish(std::make_unique<TPublishedDatalist>(), nullptr);
  }

  TJournal journal;
  TFakeAppMan appMan{journal};
  TFakeTools tools{journal};
  TWeldAction weld;
  test::TTranslatorGuard texts;
  TWorkSpace workSpace;
  TCmdTranslator translator{workSpace};
  std::unique_ptr<TPropertyOrical> oracle = std::make_unique<TPropertyOrical>();
  // Declared last, since it takes references to members above, *oracle among them, and these have
  // to exist first.
  TCmdExecutor executor{*oracle, translator, &appMan, &tools};
};

TEST_F(CmdExecutorTest, OwnerWithoutProviderExecutesNothingButTheToolCountsAsUsed) {
  // The application manager does not step in for owner 5, which has no provider: the journal holds
  // the tool's use alone.
  EXPECT_FALSE(executor.ExecuteUserCommand(Cmd(5, 100100).get()));
  EXPECT_EQ(journal.Events, std::vector<std::string>{"used 12"});
}

TEST_F(CmdExecutorTest, OwnerWithProviderGetsThePayloadAndItsAnswerIsTheResult) {
  const auto provider = MakeRef<test::TFakePropQuery>(0);
  oracle->RegisterProvider(230, provider.get());
  EXPECT_TRUE(executor.ExecuteUserCommand(Cmd(230, 100100).get()));
  EXPECT_FALSE(executor.ExecuteUserCommand(Cmd(230, 100101).get()));
  // Both IDs were offered to the provider, so the second result, false, is its own answer and not
  // a refusal by the executor.
  EXPECT_EQ(provider->Applied, (std::vector<int32_t>{100100, 100101}));
  EXPECT_EQ(journal.Events, (std::vector<std::string>{"used 12", "used 12"}));
  // Withdrawn while the local provider still lives.
  oracle->UnregisterProvider(230);
}

TEST_F(CmdExecutorTest, PublishedActionsRunOnceWithoutSenderAndNeverReachTheApplication) {
  PublishAction(500206);
  // 500206 is found in the published list and runs weld once; no "app" entry appears in the
  // journal.
  EXPECT_TRUE(executor.ExecuteUserCommand(Cmd(0, 500206).get()));
  EXPECT_EQ(weld.Calls, 1);
  EXPECT_EQ(weld.Sender, nullptr);
  // Published but not an action: done all the same.
  EXPECT_TRUE(executor.ExecuteUserCommand(Cmd(0, 500300).get()));
  EXPECT_EQ(journal.Events, (std::vector<std::string>{"used 12", "used 12"}));
  // Not published: the application manager decides.
  appMan.Result = false;
  EXPECT_FALSE(executor.ExecuteUserCommand(Cmd(0, 500207).get()));
  EXPECT_EQ(journal.Events.back(), "app 500207");
}

TEST_F(CmdExecutorTest, PropertyCommandsWithoutOwnerGoToTheApplicationManager) {
  PublishAction(500206);
  EXPECT_TRUE(executor.ExecuteUserCommand(Cmd(0, 100335).get()));
  EXPECT_EQ(journal.Events, (std::vector<std::string>{"used 12", "app 100335"}));
  EXPECT_EQ(weld.Calls, 0);

  // Built without application manager and tools: a property command with owner 0 then has no one
  // to run it, and the result is false.
  TCmdExecutor withoutApp(*oracle, translator);
  EXPECT_FALSE(withoutApp.ExecuteUserCommand(Cmd(0, 100335).get()));
}

TEST_F(CmdExecutorTest, MissingCommandOrPayloadIsAnAssertionAndRunsNothing) {
  // The empty journal at the end shows that both checks come before the tool is reported as used.
  EXPECT_THROW(executor.ExecuteUserCommand(nullptr), EAssertionFailed);
  const auto empty = MakeRef<TUserCmd>(0, nullptr, 12, 0, -1, 0, ctBtn, kCmdAllStages, kControlCmdID);
  EXPECT_THROW(executor.ExecuteUserCommand(empty.get()), EAssertionFailed);
  EXPECT_TRUE(journal.Events.empty());
}

TEST_F(CmdExecutorTest, HandledCommandsAreMarkedExecutedAlsoWhenExecutionRaises) {
  const auto cmd = Cmd(0, 100335);
  EXPECT_TRUE(executor.HandleUserCommand(cmd.get(), kCmdModeLive));
  // The command was built with kControlCmdID; 5119 is the mark it bears once handled.
  EXPECT_EQ(cmd->GetCmdID(), 5119);

  appMan.Throw = true;
  const auto failing = Cmd(0, 100335);
  // The exception reaches the caller, yet the mark is set. It tells that a command was handled,
  // not that it succeeded.
  EXPECT_THROW(executor.HandleUserCommand(failing.get(), kCmdModeLive), std::runtime_error);
  EXPECT_EQ(failing->GetCmdID(), 5119);
}

TEST_F(CmdExecutorTest, LogEntryCarriesTheIdsTheSentenceAndNineDetailLines) {
  // This text belongs to the tool. The command names control 3, which has no text, and the tool's
  // name does not take its place, so the sentence stops after "the ".
  texts.Add(12, tcTool, 1, "Weld <tool>");
  auto cmd = MakeRef<TUserCmd>(7, std::make_unique<TDataInt>(100100, 25), 12, 3, -1, 0, ctBtn, kCmdAllStages,
                               kControlCmdID);
  cmd->GetPayload()->Desc = u"25 mm";
  executor.LogUserCommand(cmd.get());
  ASSERT_EQ(Debugger()->Entries().size(), 1u);
  const TLogEvent& entry = Debugger()->Entries().back();
  EXPECT_EQ(entry.Category, "UserCmd");
  EXPECT_EQ(entry.Text, "12 , (3) 100100 \tClick on the ");  // control 3 has no name
  // Separators are compared too: PayloadID has no colon, Payload and Desc have no tab. ToolCap is
  // the tool's own caption, while the last line repeats the translated sentence.
  EXPECT_EQ(entry.Detail,
            "ToolID:\t12\r\nCtrlID:\t3\r\nCmdType:\tctBtn\r\nToolCap:\tWeld\r\nTargetID:\t7\r\n"
            "PayloadID\t100100\r\nPayload:25\r\nDesc:25 mm\r\nClick on the ");

  // TFakeTools does not know tool 99, so the caption line shows "?", and the sentence lacks a name
  // as well.
  executor.LogUserCommand(Cmd(0, 1, 99).get());
  EXPECT_EQ(Debugger()->Entries().back().Text, "99 , (0) 1 \tClick on the ");
  EXPECT_NE(Debugger()->Entries().back().Detail.find("ToolCap:\t?\r\n"), std::string::npos);

  // With control 0 the tool's text names the target, and its tag becomes "button" for ctBtn.
  executor.LogUserCommand(Cmd(0, 1, 12).get());
  EXPECT_EQ(Debugger()->Entries().back().Text, "12 , (0) 1 \tClick on the Weld button");
}

// The whole road: submitter, processor with the GUI's flags, executor.
class TStage1Probe {
 public:
  explicit TStage1Probe(TJournal& journal) : journal_(journal) {}
  // Notes the command ID at the time of the call, which shows whether the executor had marked the
  // command by then.
  bool Run(IUserCmd* cmd, TCmdContext) {
    journal_.Events.push_back("stage 1 id " + std::to_string(cmd->GetCmdID()));
    return true;
  }

 private:
  TJournal& journal_;
};

TEST_F(CmdExecutorTest, SubmittedCommandIsLoggedThenExecutedThenPassedToStageOne) {
  auto processor = MakeRef<TCmdProcessor>();
  // After Install the processor carries the GUI's flags and the executor's handlers; the probe is
  // then put on stage 1.
  executor.Install(*processor);
  EXPECT_EQ(processor->GetFlags(), kGuiStartFlags);
  TStage1Probe probe(journal);
  processor->SetHandler(1, TCmdStageHandler::Bind<&TStage1Probe::Run>(&probe));
  const auto submitter = MakeRef<TLiveCmdSubmitter>(processor.get());
  EXPECT_EQ(submitter->GetMode(), kCmdModeLive);
  EXPECT_EQ(submitter->GetFlags(), kGuiStartFlags);

  submitter->SubmitCmd(Cmd(0, 100335).get());
  // The 5119 in the last entry proves that stage 1 came after the execution and saw the marked
  // command. The log entry goes to the debugger, not to the journal, so it is counted apart.
  EXPECT_EQ(journal.Events, (std::vector<std::string>{"used 12", "app 100335", "stage 1 id 5119"}));
  ASSERT_EQ(Debugger()->Entries().size(), 1u);
  EXPECT_EQ(Debugger()->Entries().front().Category, "UserCmd");

  // Playback mode: live commands are held back.
  processor->SetFlags(kCmdFlagPlayback, 0);
  submitter->SubmitCmd(Cmd(0, 100335).get());
  EXPECT_EQ(journal.Events.size(), 3u);

  // The live flags return first, so the silence below is due to RemoveFrom and not to the mode.
  // The probe is still on stage 1 but is not called, because an execute stage without handler
  // counts as failed.
  processor->SetFlags(kGuiStartFlags, 0);
  executor.RemoveFrom(*processor);
  submitter->SubmitCmd(Cmd(0, 100335).get());
  EXPECT_EQ(journal.Events.size(), 3u);
}

class TSubmitSink {
 public:
  // Keeps the bare pointer without a reference, so the test's command has to live until the
  // comparison.
  void Submit(IUserCmd* cmd) { Submitted.push_back(cmd); }
  // Packs both arguments into one number: value 4 with param 1 gives 41.
  void Notified(int32_t value, int32_t param) { Notes.push_back(value * 10 + param); }
  std::vector<IUserCmd*> Submitted;
  std::vector<int32_t> Notes;
};

TEST(LiveCmdSubmitter, UsesTheGivenCallbacksAndNeedsAProcessor) {
  auto processor = MakeRef<TCmdProcessor>();
  TSubmitSink sink;
  const auto submitter = MakeRef<TLiveCmdSubmitter>(
      processor.get(), TLiveCmdSubmitter::TNotifyCallback::Bind<&TSubmitSink::Notified>(&sink),
      TLiveCmdSubmitter::TSubmitCallback::Bind<&TSubmitSink::Submit>(&sink));
  const auto cmd = MakeRef<TUserCmd>(0, std::make_unique<TData>(1), 0, 0, -1, 0, ctBtn, 15, kControlCmdID);
  submitter->SubmitCmd(cmd.get());
  submitter->Notify(4);
  // Comparing pointers shows that the submitter hands on the very same command object.
  EXPECT_EQ(sink.Submitted, std::vector<IUserCmd*>{cmd.get()});
  EXPECT_EQ(sink.Notes, std::vector<int32_t>{41});

  MakeRef<TLiveCmdSubmitter>(processor.get())->Notify(4);  // no callback: nothing
  // A null processor fails in the constructor, before a command could be submitted.
  EXPECT_THROW(MakeRef<TLiveCmdSubmitter>(nullptr), EAssertionFailed);
}

}  // namespace
}  // namespace zn
