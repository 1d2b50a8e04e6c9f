#pragma once
// The command road of the running program, for tests of dialogs and panels
// whose controls submit commands: a process-wide property oracle (with a
// published property list, as the program publishes before any dialog
// opens) and debug log, the executor installed on a processor with the GUI's flags, and a
// live submitter registered process-wide. Stage 1, where lessons are
// recorded, keeps every command that passed. Playback switches the
// processor to playback mode and plays a command as a lesson does.
#include <memory>
#include <vector>

#include "foundation/commands/property_orical.h"
#include "foundation/text/work_space.h"
#include "foundation/undo/debug_log.h"
#include "framework/commands/cmd_executor.h"
#include "framework/commands/cmd_processor.h"
#include "framework/commands/cmd_translator.h"
#include "framework/commands/live_cmd_submitter.h"

namespace zn::test {

class TCommandRoad {
 public:
  TCommandRoad() {
    PropertyOrical().PropDispatcher.Publish(std::make_unique<TPublishedDatalist>(), nullptr);
    executor_.Install(*processor_);
    processor_->SetHandler(1, TCmdStageHandler::Bind<&TCommandRoad::Record>(this));
    previousSubmitter_ = SetGlobalLiveCmdSubmitter(MakeRef<TLiveCmdSubmitter>(processor_.get()));
  }
  ~TCommandRoad() {
    SetGlobalLiveCmdSubmitter(previousSubmitter_);
    executor_.RemoveFrom(*processor_);
    SetDebugger(std::move(previousDebugger_));
    SetPropertyOrical(std::move(previousOracle_));
  }
  TCommandRoad(const TCommandRoad&) = delete;
  TCommandRoad& operator=(const TCommandRoad&) = delete;

  // A lesson plays: live commands wait, played ones run.
  void StartPlayback() { processor_->SetFlags(kGuiStartFlags | kCmdFlagPlayback, 0); }
  void Play(IUserCmd* cmd) { processor_->ProcessCmd(cmd, kCmdKindPlayback); }
  void EndPlayback() { processor_->SetFlags(kGuiStartFlags, 0); }

  // The commands that reached stage 1, in order.
  std::vector<TRef<IUserCmd>> Recorded;

 private:
  bool Record(IUserCmd* cmd, TCmdContext) {
    Recorded.emplace_back(cmd);
    return true;
  }

  std::unique_ptr<TPropertyOrical> previousOracle_ = SetPropertyOrical(std::make_unique<TPropertyOrical>());
  std::unique_ptr<TDebugger> previousDebugger_ = SetDebugger(std::make_unique<TDebugger>());
  TWorkSpace workSpace_;
  TCmdTranslator translator_{workSpace_};
  TCmdExecutor executor_{PropertyOrical(), translator_};
  TRef<TCmdProcessor> processor_ = MakeRef<TCmdProcessor>();
  TRef<ILiveCmdSubmitter> previousSubmitter_;
};

}  // namespace zn::test
