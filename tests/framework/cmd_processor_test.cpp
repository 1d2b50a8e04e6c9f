/*
 * Tests the order and the conditions in which a command processor runs its four stages. A stage
 * runs when the processor and the command's own mask both let it, in the order 2, 3, 1, 0; stage 3
 * executes, and a false answer from it stops the rest. The same flags give the mode, which decides
 * whether live or playback commands are let in. The recorder writes one digit per stage, so a run
 * reads as a string such as "2310".
 */
#include "framework/commands/cmd_processor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/data.h"
#include "foundation/commands/user_cmd.h"

namespace zn {
namespace {

// Records the order in which the stages saw a command; the execute stage
// answers ExecuteResult.
class TStageRecorder {
 public:
  bool Stage0(IUserCmd*, TCmdContext c) { return Record(0, c); }
  bool Stage1(IUserCmd*, TCmdContext c) { return Record(1, c); }
  bool Stage2(IUserCmd*, TCmdContext c) { return Record(2, c); }
  // Drops the true from Record and answers ExecuteResult, so a test can make the execution fail
  // while the call is still noted.
  bool Stage3(IUserCmd*, TCmdContext c) {
    Record(3, c);
    return ExecuteResult;
  }
  void InstallAll(ICmdProcessor& p) {
    p.SetHandler(0, TCmdStageHandler::Bind<&TStageRecorder::Stage0>(this));
    p.SetHandler(1, TCmdStageHandler::Bind<&TStageRecorder::Stage1>(this));
    p.SetHandler(2, TCmdStageHandler::Bind<&TStageRecorder::Stage2>(this));
    p.SetHandler(3, TCmdStageHandler::Bind<&TStageRecorder::Stage3>(this));
  }

  // Order and Contexts grow in step: digit n and context n belong to the same call.
  std::string Order;
  std::vector<TCmdContext> Contexts;
  bool ExecuteResult = true;

 private:
  bool Record(int stage, TCmdContext context) {
    Order += std::to_string(stage);
    Contexts.push_back(context);
    return true;
  }
};

// Bit n of stageMask lets in stage n: 15 allows the four of them, 0x06 stages 1 and 2.
TRef<IUserCmd> Cmd(uint8_t stageMask) {
  return MakeRef<TUserCmd>(0, std::make_unique<TData>(500206), 1, 0, -1, 0, ctBtn, stageMask, kControlCmdID);
}

TEST(CmdProcessor, RunsTheStagesThatFlagsAndCommandMaskAllowInTheirOrder) {
  struct Case {
    uint8_t flags;
    uint8_t mask;
    bool executeResult;
    const char* order;
  };
  // Of the flags, 0x02 opens execution and 0x04 stage 0. Take flags 0x16 with mask 0x03: stages 2
  // and 3 are masked out, no execution has failed, so stage 1 runs and then stage 0, giving "10".
  const Case cases[] = {
      {0x12, 15, true, "231"},    // the GUI's flags: stage 0 never runs
      {0x16, 15, true, "2310"},   // stage 0 enabled too
      {0x12, 15, false, "23"},    // a failed execution stops the stages after it
      {0x16, 15, false, "23"},
      {0x12, 0x06, true, "2"},    // stage 1 runs only after execution or with stage 0
      {0x16, 0x03, true, "10"},   // without execution: stage 1, then stage 0
      {0x16, 0x01, true, "0"},
      {0x04, 0x0B, true, "0"},    // neither stage 1 nor execution enabled
      {0x00, 15, true, "2"},      // stage 2 is always enabled
      {0x02, 0x08, true, "3"},
      {0x12, 0x00, true, ""},
  };
  for (const Case& c : cases) {
    // A fresh processor and recorder per row keep handlers and digits from carrying over.
    auto processor = MakeRef<TCmdProcessor>();
    TStageRecorder recorder;
    recorder.ExecuteResult = c.executeResult;
    recorder.InstallAll(*processor);
    processor->SetFlags(c.flags, 0);
    processor->ProcessCmd(Cmd(c.mask).get(), kCmdKindLive);
    EXPECT_EQ(recorder.Order, c.order) << "flags " << int(c.flags) << " mask " << int(c.mask);
  }
}

TEST(CmdProcessor, PlaybackModeRunsOnlyPlaybackCommands) {
  auto processor = MakeRef<TCmdProcessor>();
  TStageRecorder recorder;
  recorder.InstallAll(*processor);
  processor->SetFlags(kCmdFlagPlayback | kCmdFlagExecute, 0);
  ASSERT_EQ(processor->GetMode(), kCmdModePlayback);

  // Mask 15 would allow the stages, but a live command does not fit the playback mode, so none
  // runs.
  processor->ProcessCmd(Cmd(15).get(), kCmdKindLive);
  EXPECT_EQ(recorder.Order, "");
  processor->ProcessCmd(Cmd(15).get(), kCmdKindPlayback);
  EXPECT_EQ(recorder.Order, "23");
  // Only the execute stage learns the mode.
  EXPECT_EQ(recorder.Contexts, (std::vector<TCmdContext>{0, kCmdModePlayback}));
}

TEST(CmdProcessor, StagesWithoutHandlerCountAsFalse) {
  auto processor = MakeRef<TCmdProcessor>();
  TStageRecorder recorder;
  // Flags 0x12 and mask 15 would allow stage 1, but the execution before it has no handler;
  // counting as false, it ends the run.
  processor->SetHandler(1, TCmdStageHandler::Bind<&TStageRecorder::Stage1>(&recorder));
  processor->SetFlags(0x12, 0);
  processor->ProcessCmd(Cmd(15).get(), kCmdKindLive);
  EXPECT_EQ(recorder.Order, "");
}

TEST(CmdProcessor, ModeIsTheHighestOfTheThreeModeBits) {
  struct Case {
    uint8_t flags;
    uint8_t mode;
  };
  // 0x10 is no mode bit and gives 0. 0x06 holds the bits for modes 1 and 2 and gives 2; 0x0E adds
  // 0x08 and gives 3.
  for (const Case& c : {Case{0x00, 0}, Case{0x10, 0}, Case{0x02, 1}, Case{0x12, 1}, Case{0x04, 2}, Case{0x06, 2},
                        Case{0x08, 3}, Case{0x0E, 3}}) {
    auto processor = MakeRef<TCmdProcessor>();
    processor->SetFlags(c.flags, 0);
    EXPECT_EQ(processor->GetMode(), c.mode) << int(c.flags);
  }
}

class TFlagsListener {
 public:
  void Changed(ICmdProcessor* sender, int32_t param) {
    Senders.push_back(sender);
    Params.push_back(param);
  }
  std::vector<ICmdProcessor*> Senders;
  std::vector<int32_t> Params;
};

TEST(CmdProcessor, SetFlagsAlwaysCopiesToTheGuiFlagsButCallsTheOwnerOnlyOnChange) {
  // Both stand before the processor, which is given their addresses and so must not outlive them.
  TGuiFlags guiFlags;
  TFlagsListener listener;
  auto processor =
      MakeRef<TCmdProcessor>(TCmdFlagsChangedEvent::Bind<&TFlagsListener::Changed>(&listener), &guiFlags);
  processor->SetFlags(0x12, 7);
  EXPECT_EQ(guiFlags.Get(), 0x12);
  EXPECT_TRUE(guiFlags.LiveCommands());
  EXPECT_EQ(listener.Params, std::vector<int32_t>{7});
  EXPECT_EQ(listener.Senders, std::vector<ICmdProcessor*>{processor.get()});

  guiFlags.Set(0);  // someone else wrote the copy
  processor->SetFlags(0x12, 8);
  EXPECT_EQ(guiFlags.Get(), 0x12);
  // Setting 0x12 over 0x12 is no change, so the 8 does not arrive, though the copy was written
  // again.
  EXPECT_EQ(listener.Params, std::vector<int32_t>{7});
  EXPECT_EQ(processor->GetMode(), kCmdModeLive);
}

TEST(CmdProcessor, RemoveHandlerClearsOnlyTheSameHandlerAndStrayStagesAreIgnored) {
  auto processor = MakeRef<TCmdProcessor>();
  TStageRecorder mine, other;
  // Stage 2 needs no flag, so flags of 0 leave it as the one stage to watch.
  processor->SetFlags(0x00, 0);
  processor->SetHandler(2, TCmdStageHandler::Bind<&TStageRecorder::Stage2>(&mine));
  processor->SetHandler(9, TCmdStageHandler::Bind<&TStageRecorder::Stage2>(&other));
  // A handler is its object and its method together: neither the same method on other nor another
  // method on mine removes the installed one.
  processor->RemoveHandler(2, TCmdStageHandler::Bind<&TStageRecorder::Stage2>(&other));
  processor->RemoveHandler(2, TCmdStageHandler::Bind<&TStageRecorder::Stage1>(&mine));
  processor->ProcessCmd(Cmd(15).get(), kCmdKindLive);
  EXPECT_EQ(mine.Order, "2");
  EXPECT_EQ(other.Order, "");

  processor->RemoveHandler(2, TCmdStageHandler::Bind<&TStageRecorder::Stage2>(&mine));
  processor->ProcessCmd(Cmd(15).get(), kCmdKindLive);
  EXPECT_EQ(mine.Order, "2");
}

}  // namespace
}  // namespace zn
