/*
 * Checks the rules that tie a button's action type to its data, in both directions: the payload a
 * click sends, and the down state a shown value gives. Two further tests cover how a control
 * command is built from its ids and how it reaches a submit handler or the global live submitter.
 */
#include <gtest/gtest.h>
#include "support/recording_submitter.h"

#include "controls/core/tool_button_contract.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

constexpr int32_t kId = 88;

// Tests the class before reading the number, so that an integer 1 and a boolean true give
// different texts. Plain TData, which holds no value, gives "none".
std::string Describe(const TData& data) {
  int32_t number = 0;
  bool flag = false;
  if (dynamic_cast<const TDataInt*>(&data) && data.GetInt(number)) return "int " + std::to_string(number);
  if (dynamic_cast<const TDataBool*>(&data) && data.GetBool(flag)) return flag ? "bool 1" : "bool 0";
  return "none";
}

// The payload tells what the click asks for, not the present state: aaToggle on a button that is
// down sends false, while aaToggleNot sends true. aaExecute sends -1 and ignores the default 5.
// Even aaNone gives an object with the id, so the result can be dereferenced.
TEST(ButtonPayloadTest, ByActionType) {
  struct TCase {
    TAutoActionType action;
    bool down;
    int32_t defaultValue;
    std::string payload;
  };
  const TCase cases[] = {
      {aaNone, false, 5, "none"},       {aaExecute, true, 5, "int -1"},    {aaToggle, false, 0, "bool 1"},
      {aaToggle, true, 0, "bool 0"},    {aaToggleNot, true, 0, "bool 1"},  {aaSetBool, false, 2, "bool 1"},
      {aaSetBool, true, 0, "bool 0"},   {aaSetValue, false, 3, "int 3"},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TData> payload = ButtonPayload(c.action, kId, c.down, c.defaultValue);
    EXPECT_EQ(Describe(*payload), c.payload) << int(c.action) << " down " << c.down;
    EXPECT_EQ(payload->ID, kId);
  }
}

// Apart from the two empty values, current is the opposite of the expected result, so an answer
// merely copied from it would fail. An empty value leaves an aaToggle button as it is. aaSetValue
// compares with the default: 3 against 3 is down, 1 against 3 is up.
TEST(ButtonPayloadTest, ShownValueGivesTheDownState) {
  TDataBool yes(kId, true), no(kId, false);
  TDataInt three(kId, 3), one(kId, 1);
  TData empty(kId);
  struct TCase {
    TAutoActionType action;
    const TData* value;
    int32_t defaultValue;
    bool current;
    bool down;
  };
  const TCase cases[] = {
      {aaExecute, &yes, 0, true, false},  {aaNone, &yes, 0, true, false},     {aaToggle, &yes, 0, false, true},
      {aaToggle, &empty, 0, true, true},  {aaToggle, &empty, 0, false, false}, {aaToggleNot, &yes, 0, true, false},
      {aaToggleNot, &no, 0, false, true}, {aaSetBool, &yes, 7, false, true},   {aaSetBool, &no, 7, true, false},
      {aaSetValue, &three, 3, false, true}, {aaSetValue, &one, 3, true, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(DisplayedDown(c.action, *c.value, c.defaultValue, c.current), c.down)
        << int(c.action) << " " << Describe(*c.value) << " current " << c.current;
}

TEST(ControlCmdTest, UnassignedHandlerSubmitsNothingAndCommandsCarryNoIndex) {
  // An empty handler must be skipped quietly; the call has no result, so returning is the test.
  SubmitControlCmd(TCmdProc(), TCtrlInfo{1, 2, 3, 4}, std::make_unique<TDataInt>(2, 1), ctBtn);
  TRef<IUserCmd> cmd = MakeControlCmd(TCtrlInfo{1, 2, 3, 4}, nullptr, ctCombo);
  EXPECT_EQ(cmd->GetOwnerID(), 1);
  EXPECT_EQ(cmd->GetToolID(), 3);
  EXPECT_EQ(cmd->GetCtrlID(), 4);
  EXPECT_EQ(cmd->GetIndex(), -1);
  EXPECT_EQ(cmd->GetCmdType(), ctCombo);
  EXPECT_EQ(cmd->GetPayload(), nullptr);
}

using test::TRecordingSubmitter;

TEST(ControlCmdTest, LiveSubmitProcReachesTheLiveSubmitter) {
  TRef<TRecordingSubmitter> submitter = MakeRef<TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous = SetGlobalLiveCmdSubmitter(submitter);
  SubmitControlCmd(LiveSubmitProc(), TCtrlInfo{0, 5, 6, 7}, std::make_unique<TDataInt>(5, -1), ctBtn);
  // The previous submitter goes back before the assertions, because a failed ASSERT_EQ leaves the
  // test at once and would keep this one installed for later tests.
  SetGlobalLiveCmdSubmitter(previous);
  ASSERT_EQ(submitter->Submitted.size(), 1u);
  EXPECT_EQ(submitter->Submitted[0]->GetCtrlID(), 7);
}

}  // namespace
}  // namespace zn
