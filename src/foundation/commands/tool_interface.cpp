#include "foundation/commands/tool_interface.h"

#include <utility>

namespace zn {
namespace {

TRef<ILiveCmdSubmitter> gLiveCmdSubmitter;

}  // namespace

ILiveCmdSubmitter* GlobalLiveCmdSubmitter() { return gLiveCmdSubmitter.get(); }

TRef<ILiveCmdSubmitter> SetGlobalLiveCmdSubmitter(TRef<ILiveCmdSubmitter> submitter) {
  std::swap(gLiveCmdSubmitter, submitter);
  return submitter;
}

void SubmitLiveCmd(IUserCmd* cmd) {
  // A counted reference keeps the submitter alive should the command
  // unregister it.
  if (TRef<ILiveCmdSubmitter> submitter = gLiveCmdSubmitter) submitter->SubmitCmd(cmd);
}

}  // namespace zn
