/*
 * Checks that SubmitLiveCmd hands a command to the globally registered submitter and does nothing
 * while there is none. A recording submitter shows what arrived.
 */
#include "foundation/commands/tool_interface.h"
#include "support/recording_submitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace zn {
namespace {

using test::TRecordingSubmitter;

class LiveCmdSubmitterTest : public ::testing::Test {
 protected:
  // The submitter is global, and the first test asserts that none is set, so each test must leave
  // it empty.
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

  // Setting a submitter returns the previous one; this temporary reference ends with the
  // statement, leaving only the local one for the count below.
  EXPECT_EQ(SetGlobalLiveCmdSubmitter(nullptr).get(), submitter.get());
  SubmitLiveCmd(cmd_.get());
  EXPECT_EQ(submitter->Submitted.size(), 1u);
  EXPECT_EQ(submitter->RefCount(), 1) << "removing the submitter releases its reference";
}

}  // namespace
}  // namespace zn
