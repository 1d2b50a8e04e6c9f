/*
 * Turns a click on a tool into a submitted command, and lets a tool take its caption and checked
 * mark from a shared slot table. Execute sends what MakePayload builds; a switch then remembers
 * the mark it asked for until UpdateState reads that mark back. Texts written to the table reach a
 * tool at its next UpdateState, through the slot its initial caption names.
 */
#include "framework/tools/auto_tool.h"

#include "foundation/assertion.h"
#include "foundation/data/data_values.h"

namespace zn {

TGenericAutoTool::TGenericAutoTool(const TToolInit& init, const TAutoToolBinding& binding, IToolUsage* tools)
    : TGenericTool(init, tools), Binding(binding) {
  ToolType = ttAuto;
}

std::unique_ptr<TData> TGenericAutoTool::MakePayload() const {
  const int32_t id = Binding.PropertyID;
  // A mark still awaited outranks the one last read, so two quick clicks on an unchecked aaToggle
  // send true, then false.
  const bool checked = sentChecked_.value_or((State & kToolChecked) != 0);
  switch (Binding.ActionKind) {
    case aaExecute:
      return std::make_unique<TDataInt>(id, -1);
    case aaToggle:
      return std::make_unique<TDataBool>(id, !checked);
    case aaToggleNot:
      return std::make_unique<TDataBool>(id, checked);
    case aaSetBool:
      return std::make_unique<TDataBool>(id, Binding.AutoValue != 0);
    case aaSetValue:
      return std::make_unique<TDataInt>(id, Binding.AutoValue);
    default:
      return std::make_unique<TData>(id);
  }
}

void TGenericAutoTool::Execute() {
  if (!GlobalLiveCmdSubmitter()) return;
  const auto cmd = MakeRef<TUserCmd>(Binding.OwnerID, MakePayload(), ToolID, 0, 0, Binding.Value, Binding.CmdType,
                                     kCmdAllStages, kAutoToolCmdID);
  bool sent = false;
  // For aaToggleNot the bool sent is the opposite of the mark wanted: unchecked, it sends false
  // and awaits a checked mark, hence the inversion below.
  const bool isSwitch = (Binding.ActionKind == aaToggle || Binding.ActionKind == aaToggleNot) &&
                        cmd->GetPayload() && cmd->GetPayload()->GetBool(sent);
  SubmitLiveCmd(cmd.get());
  if (isSwitch) sentChecked_ = Binding.ActionKind == aaToggle ? sent : !sent;
}

void TGenericAutoTool::UpdateState() {
  TGenericTool::UpdateState();
  // Reads that still show the old mark keep the awaited one; a matching read ends the wait.
  if (sentChecked_ && ((State & kToolChecked) != 0) == *sentChecked_) sentChecked_.reset();
}

void TGenericAutoTool::NotifyUsed() {
  if (SlotManager) SlotManager->SetCurrentTool(ToolID);
}

void TDynamicCaptions::SetCaption(int32_t index, const std::string& text) {
  if (index >= 0 && index < kDynamicCaptionCount) slots_[index].Text = text;
}

void TDynamicCaptions::SetChecked(int32_t index, bool checked) {
  if (index >= 0 && index < kDynamicCaptionCount) slots_[index].Checked = checked;
}

std::string TDynamicCaptions::GetCaption(int32_t index) const {
  return index >= 0 && index < kDynamicCaptionCount ? slots_[index].Text : std::string();
}

bool TDynamicCaptions::GetChecked(int32_t index) const {
  return index >= 0 && index < kDynamicCaptionCount && slots_[index].Checked;
}

void TDynamicCaptions::Clear() { slots_.fill(TSlot{}); }

namespace {

int32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int32_t ParseDynamicCaptionTag(const std::string& text) {
  // The size test comes first, which keeps the fixed indexes 2 to 4 in range.
  if (text.size() != 5 || !text.starts_with("<$") || text[4] != '>') return -1;
  const int32_t high = HexDigit(text[2]);
  const int32_t low = HexDigit(text[3]);
  if (high < 0 || low < 0) return -1;
  // Digits 1A give 1 * 16 + 10 = 26; 63 gives 99, the last slot, and 64 gives 100, which is
  // refused.
  const int32_t slot = high * 16 + low;
  return slot < kDynamicCaptionCount ? slot : -1;
}

TDynamicCaptionAutoTool::TDynamicCaptionAutoTool(const TToolInit& init, const TAutoToolBinding& binding,
                                                 const TDynamicCaptions& captions, IToolUsage* tools)
    : TGenericAutoTool(init, binding, tools), CaptionSlot(ParseDynamicCaptionTag(init.Caption)), captions_(captions) {
  // The slot number is parsed from init.Caption, since Caption itself loses the tag here.
  if (CaptionSlot >= 0) Caption = captions_.GetCaption(CaptionSlot);
}

void TDynamicCaptionAutoTool::UpdateState() {
  ZN_ASSERT(StateServer);
  TGenericAutoTool::UpdateState();
  if (!(State & kToolAvailable) || CaptionSlot < 0) return;
  if (SetCaption(captions_.GetCaption(CaptionSlot))) State |= kToolCaptionChanged;
  if (captions_.GetChecked(CaptionSlot)) {
    State |= kToolChecked;
  } else {
    State &= ~kToolChecked;
  }
  // Tested after SetCaption has stored the empty text, so a text that returns later counts as a
  // change again.
  if (Caption.empty()) State &= ~kToolAvailable;
}

}  // namespace zn
