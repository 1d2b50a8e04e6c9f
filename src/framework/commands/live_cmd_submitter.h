#pragma once
// The live command submitter: the one entry through which every control,
// auto tool, menu item, property editor and dialog hands its commands to the
// command processor. The shell context holds it and registers it as the
// process-wide submitter (SetGlobalLiveCmdSubmitter); controls reach it
// through the submit interface of the tool-control contract.
//
// Commands run synchronously inside SubmitCmd.
#include <cstdint>

#include "foundation/commands/tool_interface.h"
#include "foundation/delegate.h"
#include "foundation/release_obj.h"

namespace zn {

// Hands Cmd to Processor as a live command (kind 1): in playback mode the
// processor runs no stage for it.
void ProcessLiveCmd(ICmdProcessor& processor, IUserCmd* cmd);

class TLiveCmdSubmitter : public TInterfacedObj, public ILiveCmdSubmitter {
 public:
  using TNotifyCallback = TDelegate<void(int32_t value, int32_t param)>;
  using TSubmitCallback = TDelegate<void(IUserCmd* cmd)>;

  // Submitted commands go to SubmitCallback (the tool builder's), or straight
  // to the processor as live commands when none is given. A null processor
  // is an assertion failure.
  TLiveCmdSubmitter(ICmdProcessor* processor, const TNotifyCallback& notifyCallback = {},
                    const TSubmitCallback& submitCallback = {});

  void SubmitCmd(IUserCmd* cmd) override;
  // NotifyCallback (Value, 1) when one is set.
  void Notify(int32_t value) override;
  uint8_t GetMode() override { return processor_->GetMode(); }
  uint8_t GetFlags() override { return processor_->GetFlags(); }

 private:
  TRef<ICmdProcessor> processor_;
  TNotifyCallback notifyCallback_;
  TSubmitCallback submitCallback_;
};

}  // namespace zn
