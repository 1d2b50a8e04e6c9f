/*
 * Carries a user command from the processor's execute stage to whatever applies its payload.
 * HandleUserCommand logs first, then executes, and its result decides whether the processor goes
 * on to stages 1 and 0. The oracle and translator are fixed at construction, while the tool
 * manager and application manager may be null and are tested before use.
 */
#include "framework/commands/cmd_executor.h"

#include <memory>
#include <string>

#include "foundation/assertion.h"
#include "foundation/commands/property_orical.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data_action.h"
#include "foundation/text/translator_interface.h"
#include "foundation/text/utf_text.h"
#include "foundation/undo/debug_log.h"
#include "framework/commands/cmd_processor.h"
#include "framework/commands/cmd_step_templates.h"
#include "framework/commands/cmd_translator.h"

namespace zn {
namespace {

// RemoveHandler compares handlers for equality, so Install and RemoveFrom must both build theirs
// from the same method and object, as these two helpers ensure.
TCmdStageHandler PassHandler(TCmdExecutor* executor) {
  return TCmdStageHandler::Bind<&TCmdExecutor::PassCommand>(executor);
}
TCmdStageHandler ExecuteHandler(TCmdExecutor* executor) {
  return TCmdStageHandler::Bind<&TCmdExecutor::HandleUserCommand>(executor);
}

// Marks the command executed when the execute stage is left, by return or
// by exception.
class TExecutedMark {
 public:
  explicit TExecutedMark(IUserCmd* cmd) : cmd_(cmd) {}
  ~TExecutedMark() {
    // Reads the id on leaving, so changes made during execution are kept: 0x0012 becomes 0x1012. A
    // null command gets this far because the assertion comes later.
    if (cmd_) cmd_->SetCmdID(cmd_->GetCmdID() | kCmdExecutedBit);
  }
  TExecutedMark(const TExecutedMark&) = delete;
  TExecutedMark& operator=(const TExecutedMark&) = delete;

 private:
  IUserCmd* cmd_;
};

}  // namespace

TCmdExecutor::TCmdExecutor(TPropertyOrical& oracle, const TCmdTranslator& translator, IAppDataExecutor* appMan,
                           IToolUsage* tools)
    : oracle_(oracle), translator_(translator), appMan_(appMan), tools_(tools) {}

void TCmdExecutor::Install(ICmdProcessor& processor) {
  processor.SetFlags(kGuiStartFlags, 0);
  for (uint8_t stage = 0; stage < kCmdExecuteStage; ++stage) processor.SetHandler(stage, PassHandler(this));
  processor.SetHandler(kCmdExecuteStage, ExecuteHandler(this));
}

void TCmdExecutor::RemoveFrom(ICmdProcessor& processor) {
  for (uint8_t stage = 0; stage < kCmdExecuteStage; ++stage) processor.RemoveHandler(stage, PassHandler(this));
  processor.RemoveHandler(kCmdExecuteStage, ExecuteHandler(this));
}

bool TCmdExecutor::PassCommand(IUserCmd*, TCmdContext) { return true; }

bool TCmdExecutor::HandleUserCommand(IUserCmd* cmd, TCmdContext) {
  // Declared first and so destroyed last, after logging and execution. Logging comes before
  // execution so that a command which raises still leaves its entry.
  const TExecutedMark mark(cmd);
  LogUserCommand(cmd);
  return ExecuteUserCommand(cmd);
}

bool TCmdExecutor::ExecuteUserCommand(IUserCmd* cmd) {
  ZN_ASSERT_MSG(cmd, "User command missing");
  const TData* payload = cmd->GetPayload();
  ZN_ASSERT_MSG(payload, "User command without payload");
  // The tool counts as used before the outcome is known, so a command that then fails is reported
  // too.
  if (tools_) tools_->NotifyToolUsed(cmd->GetToolID());

  // An owner settles the matter: when its provider is missing or refuses, neither the action nor
  // the application manager is tried.
  if (cmd->GetOwnerID() != 0) {
    const TRef<IPropQuery> provider = oracle_.GetProvider(cmd->GetOwnerID());
    return provider && provider->SetData(payload);
  }
  if (TPropertyOrical::IsActionID(payload->ID)) {
    // An action ID such as 500,123 with nothing published falls through to the application
    // manager. A published value that is no TDataAction, or has an empty Action, still counts as
    // handled.
    if (const std::unique_ptr<TData> published = oracle_.GetPropValue(0, payload->ID)) {
      if (const auto* action = dynamic_cast<const TDataAction*>(published.get()); action && action->Action)
        action->Action(nullptr);
      return true;
    }
  }
  return appMan_ && appMan_->ExecuteData(payload);
}

void TCmdExecutor::LogUserCommand(IUserCmd* cmd) {
  // Null commands are tolerated here because logging runs ahead of the assertion in
  // ExecuteUserCommand.
  if (!Debugger() || !cmd) return;
  const TData* payload = cmd->GetPayload();
  const int32_t payloadID = payload ? payload->ID : 0;
  DebugLog("UserCmd", SafeWideFormat("%d , (%d) %d \t", {cmd->GetToolID(), cmd->GetCtrlID(), payloadID}) +
                          translator_.GetCmdText(cmd));

  // Stays "?" while there is no tool manager or it doesn't know the tool.
  std::string toolCaption = "?";
  if (tools_)
    if (const TRef<ITool> tool = tools_->GetTool(cmd->GetToolID())) toolCaption = tool->GetCaption();
  DebugAddDetail("ToolID:\t" + std::to_string(cmd->GetToolID()));
  DebugAddDetail("CtrlID:\t" + std::to_string(cmd->GetCtrlID()));
  DebugAddDetail("CmdType:\t" + std::string(CmdTypeName(cmd->GetCmdType())));
  DebugAddDetail("ToolCap:\t" + toolCaption);
  DebugAddDetail("TargetID:\t" + std::to_string(cmd->GetOwnerID()));
  DebugAddDetail("PayloadID\t" + std::to_string(payloadID));
  DebugAddDetail("Payload:" + (payload ? Utf16ToUtf8(payload->GetAsText()) : std::string()));
  DebugAddDetail("Desc:" + (payload ? Utf16ToUtf8(payload->Desc) : std::string()));
  DebugAddDetail(translator_.GetCmdFullText(cmd));
}

}  // namespace zn
