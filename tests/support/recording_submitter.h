#pragma once
// A live command submitter for tests: records the commands handed to it.
#include <vector>

#include "foundation/commands/tool_interface.h"

namespace zn::test {

class TRecordingSubmitter final : public TInterfacedObj, public ILiveCmdSubmitter {
 public:
  void SubmitCmd(IUserCmd* cmd) override { Submitted.push_back(TRef<IUserCmd>(cmd)); }
  void Notify(int32_t) override {}
  uint8_t GetMode() override { return 0; }
  uint8_t GetFlags() override { return Flags; }

  std::vector<TRef<IUserCmd>> Submitted;
  // The processor flags it answers (none: the GUI takes no input).
  uint8_t Flags = 0;
};

}  // namespace zn::test
