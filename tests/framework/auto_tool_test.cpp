/*
 * Tests tools that turn a click into a command, and the caption table behind tools whose label
 * comes from a numbered slot. Execute builds a payload from the binding's action kind and the
 * tool's state, wraps it in a user command and hands that to the global submitter, which the
 * fixture replaces with a recording one. The caption tests follow a hexadecimal tag from the
 * tool's caption to its slot and on to the text and state the tool shows.
 */
#include "framework/tools/auto_tool.h"
#include "support/recording_submitter.h"

#include <gtest/gtest.h>

#include "foundation/data/data_values.h"
#include "tool_fakes.h"

namespace zn {
namespace {

using test::TCallLog;
using test::TFakeSlotManager;
using test::TFakeStateServer;

using test::TRecordingSubmitter;

class AutoTool : public ::testing::Test {
 protected:
  AutoTool() : previous(SetGlobalLiveCmdSubmitter(submitter)) {}
  // Puts the former global submitter back, so later tests do not record into this fixture.
  ~AutoTool() override { SetGlobalLiveCmdSubmitter(previous); }

  // Must stay above previous: the constructor passes submitter on while initialising previous, and
  // members are initialised in declaration order.
  TRef<TRecordingSubmitter> submitter = MakeRef<TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous;
};

TEST_F(AutoTool, PayloadFollowsTheActionKind) {
  // With State 0x04 aaToggle sends false and with 0 true; aaToggleNot sends the reverse. aaSetBool
  // turns 7 into true, aaExecute carries -1, and the unknown kind 9 gives an empty payload like
  // aaNone.
  const struct {
    TAutoActionType Kind;
    TToolState State;
    int32_t AutoValue;
    int32_t TypeCode;  // of the payload's record
    int32_t Value;     // read as an integer
  } cases[] = {
      {aaNone, 0, 0, kDataTypeEmpty, 0},      {aaExecute, 0, 0, kDataTypeInt, -1},
      {aaToggle, 0x04, 0, kDataTypeBool, 0},  {aaToggle, 0, 0, kDataTypeBool, 1},
      {aaToggleNot, 0x04, 0, kDataTypeBool, 1}, {aaSetBool, 0, 7, kDataTypeBool, 1},
      {aaSetBool, 0, 0, kDataTypeBool, 0},    {aaSetValue, 0, 42, kDataTypeInt, 42},
      {static_cast<TAutoActionType>(9), 0, 0, kDataTypeEmpty, 0},
  };
  for (const auto& c : cases) {
    TAutoToolBinding binding;
    binding.PropertyID = 300;
    binding.ActionKind = c.Kind;
    binding.AutoValue = c.AutoValue;
    TGenericAutoTool tool(TToolInit{6, 0, 0, 0, 0, 0, ""}, binding);
    tool.State = c.State;
    const auto payload = tool.MakePayload();
    EXPECT_EQ(payload->ID, 300);
    int32_t value = 0;
    bool flag = false;
    // GetBool goes first and has to refuse an int, or the -1 of aaExecute would be read as a flag.
    if (payload->GetBool(flag)) value = flag;
    else payload->GetInt(value);
    // Emptiness is inferred from the payload being neither an int nor a bool. Together with the
    // bool check below, a row marked kDataTypeInt thus has to hold a TDataInt.
    const bool isEmpty = !dynamic_cast<TDataInt*>(payload.get()) && !dynamic_cast<TDataBool*>(payload.get());
    EXPECT_EQ(isEmpty, c.TypeCode == kDataTypeEmpty) << int(c.Kind);
    EXPECT_EQ(dynamic_cast<TDataBool*>(payload.get()) != nullptr, c.TypeCode == kDataTypeBool) << int(c.Kind);
    EXPECT_EQ(value, c.Value) << int(c.Kind);
  }
}

TEST_F(AutoTool, ExecuteSubmitsTheBoundCommand) {
  // Traced through the checks below: 300 comes back as the payload's ID, 11 as the owner, 5 as the
  // command's value and 0x1234 as the shortcut. The tool ID 6 comes from TToolInit instead.
  TAutoToolBinding binding{300, 11, 5, ctNone, aaSetValue, 2, 0x1234};
  auto tool = MakeRef<TGenericAutoTool>(TToolInit{6, 0, 0, 0, 0, 0, ""}, binding);
  EXPECT_EQ(tool->GetToolFlag(), ttAuto);
  tool->Execute();
  ASSERT_EQ(submitter->Submitted.size(), 1u);
  IUserCmd& cmd = *submitter->Submitted[0];
  EXPECT_EQ(cmd.GetOwnerID(), 11);
  EXPECT_EQ(cmd.GetToolID(), 6);
  EXPECT_EQ(cmd.GetCtrlID(), 0);
  EXPECT_EQ(cmd.GetIndex(), 0);
  EXPECT_EQ(cmd.GetValue(), 5);
  EXPECT_EQ(cmd.GetPayload()->ID, 300);
  const TToolBinding bound = tool->GetBinding();
  EXPECT_EQ(bound.OwnerID, 11);
  EXPECT_EQ(bound.ToolID, 6);
  EXPECT_EQ(tool->GetShortCut(), 0x1234);

  // Without a submitter Execute sends nothing and does not fail: the count stays 1.
  SetGlobalLiveCmdSubmitter(nullptr);
  tool->Execute();
  EXPECT_EQ(submitter->Submitted.size(), 1u);
}

// No UpdateState runs between the two clicks, so the values can differ only if the tool itself
// remembers the first switch.
TEST_F(AutoTool, ASwitchClickedTwiceBeforeItsStateIsReadBackSendsBothValues) {
  for (const TAutoActionType kind : {aaToggle, aaToggleNot}) {
    submitter->Submitted.clear();
    TAutoToolBinding binding;
    binding.PropertyID = 300;
    binding.ActionKind = kind;
    auto tool = MakeRef<TGenericAutoTool>(TToolInit{6, 0, 0, 0, 0, 0, ""}, binding);
    tool->Execute();
    tool->Execute();
    ASSERT_EQ(submitter->Submitted.size(), 2u);
    bool first = false, second = false;
    ASSERT_TRUE(submitter->Submitted[0]->GetPayload()->GetBool(first));
    ASSERT_TRUE(submitter->Submitted[1]->GetPayload()->GetBool(second));
    EXPECT_NE(first, second) << int(kind);
  }
}

TEST_F(AutoTool, UseMakesItTheSlotsCurrentTool) {
  TCallLog log;
  auto tool = MakeRef<TGenericAutoTool>(TToolInit{6, 0, 0, 0, 0, 0, ""}, TAutoToolBinding{});
  // There is no slot manager yet, so this use leaves no entry: two calls, one line in the log.
  tool->NotifyUsed();
  tool->SlotManager = MakeRef<TFakeSlotManager>(log);
  tool->NotifyUsed();
  EXPECT_EQ(log, (TCallLog{"current 6"}));
}

TEST(DynamicCaptionTag, ParsesTwoHexDigitsBelowOneHundred) {
  // Slots end at 99: hex 63 is 99 and passes, hex 64 is 100 and gives -1. A third digit, a missing
  // bracket or a non-hex digit gives -1 too.
  const std::pair<std::string, int32_t> cases[] = {
      {"<$0A>", 10}, {"<$0a>", 10}, {"<$63>", 99}, {"<$64>", -1}, {"<$FF>", -1}, {"<$0A", -1},
      {"<$00A>", -1}, {"<$0G>", -1}, {"[$0A]", -1}, {"", -1},
  };
  for (const auto& [text, slot] : cases) EXPECT_EQ(ParseDynamicCaptionTag(text), slot) << text;
}

TEST(DynamicCaptions, IgnoreIndexesOutsideTheTable) {
  TDynamicCaptions captions;
  // 100 is the first index past the table. Writes outside it are dropped, and reading there gives
  // an empty caption.
  captions.SetCaption(100, "x");
  captions.SetCaption(-1, "x");
  captions.SetChecked(100, true);
  EXPECT_EQ(captions.GetCaption(100), "");
  captions.SetCaption(16, "&1. Sign");
  captions.SetChecked(16, true);
  EXPECT_EQ(captions.GetCaption(16), "&1. Sign");
  EXPECT_TRUE(captions.GetChecked(16));
  captions.Clear();
  EXPECT_EQ(captions.GetCaption(16), "");
}

TEST(DynamicCaptionTool, ShowsItsSlotAndHidesWhenTheSlotIsEmpty) {
  TDynamicCaptions captions;
  captions.SetCaption(16, "&1. Sign");
  auto states = MakeRef<TFakeStateServer>();
  states->States[9] = 0x03;
  TDynamicCaptionAutoTool tool(TToolInit{9, 0, 0, 0, 0, 0, "<$10>"}, TAutoToolBinding{}, captions);
  tool.StateServer = states;
  // Hex 10 is slot 16. The constructor already takes the slot's caption, before the first
  // UpdateState.
  EXPECT_EQ(tool.CaptionSlot, 16);
  EXPECT_EQ(tool.Caption, "&1. Sign");

  captions.SetCaption(16, "&1. Banner");
  captions.SetChecked(16, true);
  tool.UpdateState();
  EXPECT_EQ(tool.Caption, "&1. Banner");
  // The caption-changed bit lives for one update: the next call finds the same text and drops it.
  EXPECT_EQ(tool.State, kToolAvailable | kToolEnabled | kToolChecked | kToolCaptionChanged);
  tool.UpdateState();
  EXPECT_EQ(tool.State, kToolAvailable | kToolEnabled | kToolChecked);

  // An emptied slot takes kToolAvailable away although the state server still reports 0x03.
  captions.SetCaption(16, "");
  tool.UpdateState();
  EXPECT_EQ(tool.State & kToolAvailable, 0);
}

}  // namespace
}  // namespace zn
