/*
 * Works out which state bits a tool shows from its context id, the live-commands flag and, for
 * automatic tools, the value at their binding. The derived servers reuse the simple one's callback
 * and flag; the fly-out server passes its whole result on as a starting point. Nothing is cached,
 * so every call asks afresh.
 */
#include "framework/builder/tool_state_servers.h"

#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data.h"
#include "framework/commands/cmd_processor.h"

namespace zn {

bool TSimpleToolStateServer::IsAvailable(ITool* tool) {
  ZN_ASSERT(tool != nullptr);
  ZN_ASSERT(availability_ != nullptr);
  const int32_t contextID = tool->GetContextID();
  if (contextID == 0 || contextID < -1) return true;
  return availability_(contextID);
}

bool TSimpleToolStateServer::LiveCommands() const { return guiFlags_.LiveCommands(); }

TToolState TSimpleToolStateServer::GetState(ITool* tool) {
  TToolState state = kToolAvailable;
  if (LiveCommands()) state |= kToolEnabled;
  // Only the hidden bit is taken from the tool itself; its other bits are masked off.
  return state | (tool->GetState() & kToolHidden);
}

TToolState TAutoToolStateServer::GetState(ITool* tool) {
  auto* autoTool = dynamic_cast<IAutoTool*>(tool);
  if (!autoTool) return kToolAvailable;
  const TToolBinding binding = autoTool->GetBinding();
  const std::unique_ptr<TData> value = oracle_.GetPropValue(binding.OwnerID, binding.PropertyID);
  if (!value) return kToolAvailable;
  TToolState state = kToolAvailable;
  if (LiveCommands()) state |= kToolEnabled;
  // Context -5 asks for item 5; a false answer clears only the enabled bit, so the tool stays
  // available and can still show as checked.
  if (tool->GetContextID() < -1 && !Availability(-tool->GetContextID())) state &= ~kToolEnabled;
  switch (autoTool->GetActionKind()) {
    case aaNone:
      state |= kToolShowsValue;
      break;
    case aaToggle:
      // A compare result of 0 means equal.
      if (value->CompareBool(true) == 0) state |= kToolChecked;
      break;
    case aaToggleNot:
      if (value->CompareBool(false) == 0) state |= kToolChecked;
      break;
    case aaSetValue:
      if (value->CompareInt(autoTool->GetValue()) == 0) state |= kToolChecked;
      break;
    case aaExecute:
    case aaSetBool:
      break;
  }
  return state;
}

TToolState TFlyoutToolStateServer::GetState(ITool* tool) {
  // A missing callback and a nullopt answer both end in the default below.
  const std::optional<TToolState> state =
      flyoutState_ ? flyoutState_(TSimpleToolStateServer::GetState(tool), tool) : std::nullopt;
  return state.value_or(kToolAvailable | kToolEnabled);
}

}  // namespace zn
