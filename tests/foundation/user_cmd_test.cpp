/*
 * Tests the user command object: a reference-counted record of constructor arguments, three
 * auxiliary values with fixed starting values, and a payload that it owns. Getters and setters are
 * checked field by field, and the count of live data objects shows when the payload is freed.
 */
#include "foundation/commands/user_cmd.h"

#include <gtest/gtest.h>

#include "data_test_support.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

using UserCmdTest = DataTest;

TRef<IUserCmd> DynListCmd(std::unique_ptr<TData> payload) {
  return MakeRef<TUserCmd>(0, std::move(payload), 504, -7, -1, 0, ctDynList, kCmdAllStages, kControlCmdID);
}

// Inserting a kind between others would shift the later numbers and fail here.
TEST(CmdType, KindsKeepTheirStoredNumbers) {
  EXPECT_EQ(ctSysNodeHeader, 1);
  EXPECT_EQ(ctMouseScroll, 7);
  EXPECT_EQ(ctReLinkObj, 13);
  EXPECT_EQ(ctFlyoutBtn, 18);
  EXPECT_EQ(ctDynList, 23);
  EXPECT_EQ(ctProperty, 25);
  EXPECT_EQ(ctMouseDblClick, 30);
  EXPECT_EQ(kCmdStage0 | kCmdStage1 | kCmdStage2 | kCmdStageExecute, kCmdAllStages);
  EXPECT_EQ(kCmdAllStages, 15);
  // Execute is 8 of the 15, so the three other stages cover the bits 1, 2 and 4.
  EXPECT_EQ(kCmdStageExecute, 0x08);
}

TEST_F(UserCmdTest, FreshCommandReportsItsArgumentsAndInitialAuxValues) {
  auto payload = std::make_unique<TDataInt>(7, 3);
  // Taken before the move, which leaves payload empty.
  TData* item = payload.get();
  const TRef<IUserCmd> cmd = MakeRef<TUserCmd>(100205, std::move(payload), 12, 34, 5, 6, ctNumEdit, 0x09, 1023);
  EXPECT_EQ(cmd->GetOwnerID(), 100205);
  EXPECT_EQ(cmd->GetPayload(), item);
  EXPECT_EQ(cmd->GetToolID(), 12);
  EXPECT_EQ(cmd->GetCtrlID(), 34);
  EXPECT_EQ(cmd->GetIndex(), 5);
  EXPECT_EQ(cmd->GetValue(), 6);
  EXPECT_EQ(cmd->GetCmdType(), ctNumEdit);
  EXPECT_EQ(cmd->GetFlags(), 0x09);
  EXPECT_EQ(cmd->GetCmdID(), 1023);
  EXPECT_EQ(cmd->GetAuxValue1(), 1);
  EXPECT_EQ(cmd->GetAuxValue2(), 30583);
  EXPECT_EQ(cmd->GetAuxValue3(), -1);
}

TEST_F(UserCmdTest, SettersChangeOnlyTheirOwnField) {
  const TRef<IUserCmd> cmd = DynListCmd(nullptr);
  // Different values for the fields let a setter that writes to the wrong one show up.
  cmd->SetValue(11);
  cmd->SetAuxValue1(21);
  cmd->SetAuxValue2(22);
  cmd->SetAuxValue3(23);
  cmd->SetCmdID(0x1000 | kControlCmdID);
  cmd->SetToolID(31);
  cmd->SetCtrlID(32);
  cmd->SetIndex(33);
  EXPECT_EQ(cmd->GetValue(), 11);
  EXPECT_EQ(cmd->GetAuxValue1(), 21);
  EXPECT_EQ(cmd->GetAuxValue2(), 22);
  EXPECT_EQ(cmd->GetAuxValue3(), 23);
  // The command ID keeps bits above 0x3FF: it comes back whole as 0x13FF.
  EXPECT_EQ(cmd->GetCmdID(), 0x13FF);
  EXPECT_EQ(cmd->GetToolID(), 31);
  EXPECT_EQ(cmd->GetCtrlID(), 32);
  EXPECT_EQ(cmd->GetIndex(), 33);
  EXPECT_EQ(cmd->GetOwnerID(), 0);
  EXPECT_EQ(cmd->GetCmdType(), ctDynList);
  EXPECT_EQ(cmd->GetFlags(), kCmdAllStages);
  EXPECT_EQ(cmd->GetPayload(), nullptr);
}

TEST_F(UserCmdTest, LastReferenceFreesThePayloadAndGettersNeverHandItOver) {
  // Compared as a difference, since other data objects may be alive.
  const int32_t before = LiveDataCount();
  TRef<IUserCmd> cmd = DynListCmd(std::make_unique<TDataInt>(-7, 2));
  TRef<IUserCmd> second = cmd;
  ASSERT_EQ(LiveDataCount(), before + 1);
  // A getter that gave the payload away would return null on the second call.
  for (int i = 0; i < 3; ++i) EXPECT_NE(cmd->GetPayload(), nullptr);
  cmd.Reset();
  EXPECT_EQ(LiveDataCount(), before + 1) << "another reference still holds the command";
  second.Reset();
  EXPECT_EQ(LiveDataCount(), before);
}

}  // namespace
}  // namespace zn
