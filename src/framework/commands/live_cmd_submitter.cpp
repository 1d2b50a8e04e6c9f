/*
 * Routes each submitted command down one of two paths, the submit callback or the processor, and
 * passes notifications to an optional callback.
 */
#include "framework/commands/live_cmd_submitter.h"

#include "foundation/assertion.h"
#include "framework/commands/cmd_processor.h"

namespace zn {

void ProcessLiveCmd(ICmdProcessor& processor, IUserCmd* cmd) { processor.ProcessCmd(cmd, kCmdKindLive); }

TLiveCmdSubmitter::TLiveCmdSubmitter(ICmdProcessor* processor, const TNotifyCallback& notifyCallback,
                                     const TSubmitCallback& submitCallback)
    : processor_(processor), notifyCallback_(notifyCallback), submitCallback_(submitCallback) {
  ZN_ASSERT_MSG(processor_, "Live command submitter without a command processor");
}

void TLiveCmdSubmitter::SubmitCmd(IUserCmd* cmd) {
  // With a callback set, this method does not touch the processor, so the callback decides whether
  // and how the command gets there.
  if (submitCallback_)
    submitCallback_(cmd);
  else
    ProcessLiveCmd(*processor_, cmd);
}

void TLiveCmdSubmitter::Notify(int32_t value) {
  if (notifyCallback_) notifyCallback_(value, 1);
}

}  // namespace zn
