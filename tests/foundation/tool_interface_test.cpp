#include "foundation/commands/tool_interface.h"

#include <gtest/gtest.h>

#include <vector>

namespace zn {
namespace {

// Records the commands handed to it.
class TRecordingSubmitter final : public TInterfacedObj, public ILiveCmdSubmitter {
 public:
  void SubmitCmd(IUserCmd* cmd) override { Submitted.push_back(TRef<IUserCmd>(cmd)); }
  void Notify(int32_t) override {}
  uint8_t GetMode() override { return 0; }
  uint8_t GetFlags() override { return 0; }

  std::vector<TRef<IUserCmd>> Submitted;
};

class LiveCmdSubmitterTest : public ::testing::Test {
 protected:
  ~LiveCmdSubmitterTest() override { SetGlobalLiveCmdSubmitter(nullptr); }

  const TRef<IUserCmd> cmd_ = MakeRef<TUserCmd>(0, nullptr, 1, 2, -1, 0, ctBtn, kCmdAllStages, kControlCmdID);
};

TEST_F(LiveCmdSubmitterTest, SubmittingBeforeASubmitterIsRegisteredDoesNothing) {
  ASSERT_EQ(GlobalLiveCmdSubmitter(), nullptr);
  SubmitLiveCmd(cmd_.get());
  SubmitLiveCmd(nullptr);
}

TEST_F(LiveCmdSubmitterTest, RegisteredSubmitterGetsEveryCommandUntilRemoved) {
  const auto submitter = MakeRef<TRecordingSubmitter>();
  EXPECT_EQ(SetGlobalLiveCmdSubmitter(submitter), nullptr);
  EXPECT_EQ(GlobalLiveCmdSubmitter(), submitter.get());
  SubmitLiveCmd(cmd_.get());
  ASSERT_EQ(submitter->Submitted.size(), 1u);
  EXPECT_EQ(submitter->Submitted[0], cmd_);

  EXPECT_EQ(SetGlobalLiveCmdSubmitter(nullptr).get(), submitter.get());
  SubmitLiveCmd(cmd_.get());
  EXPECT_EQ(submitter->Submitted.size(), 1u);
  EXPECT_EQ(submitter->RefCount(), 1) << "removing the submitter releases its reference";
}

}  // namespace
}  // namespace zn
