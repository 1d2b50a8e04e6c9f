#pragma once
// The executor of user commands: the execute stage (3) of the command
// processor. It logs every command it receives as a "UserCmd" entry of the
// debug log, tells the tool manager which tool was used, and then executes
// the payload, in this order of choice:
//   1. OwnerID not 0: the property provider registered under OwnerID at the
//      property oracle applies it (no provider: not executed, false);
//   2. an action ID (500,000..999,999) with a published value: a published
//      TDataAction is called without sender (true either way);
//   3. otherwise the application manager's ExecuteData.
// The executor never sets a property by its ID itself: property commands
// with OwnerID 0 reach the application manager.
//
// The GUI application owns one executor and installs it on the processor
// when the GUI starts (Install). GUI thread only.
#include <cstdint>

#include "foundation/commands/tool_interface.h"
#include "foundation/data/data.h"
#include "foundation/release_obj.h"

namespace zn {

class TCmdTranslator;
class TPropertyOrical;

// What the executor needs of the tool manager.
class IToolUsage {
 public:
  virtual void NotifyToolUsed(int32_t toolID) = 0;
  // The tool registered under ToolID, or null.
  virtual TRef<ITool> GetTool(int32_t toolID) = 0;

 protected:
  ~IToolUsage() = default;
};

// The application manager's entry for commands no provider or action took:
// true when one of its handlers handled Data (borrowed).
class IAppDataExecutor {
 public:
  virtual bool ExecuteData(const TData* data) = 0;

 protected:
  ~IAppDataExecutor() = default;
};

// Bit of a command's CmdID set once the execute stage had it.
inline constexpr uint16_t kCmdExecutedBit = 0x1000;

class TCmdExecutor {
 public:
  // All borrowed. Tools is null until the tool builder exists; AppMan null
  // while there is no application manager (such commands then do nothing).
  TCmdExecutor(TPropertyOrical& oracle, const TCmdTranslator& translator, IAppDataExecutor* appMan = nullptr,
               IToolUsage* tools = nullptr);

  void SetToolUsage(IToolUsage* tools) { tools_ = tools; }
  void SetAppDataExecutor(IAppDataExecutor* appMan) { appMan_ = appMan; }

  // Sets the processor's flags to the GUI's (execute and stage 1) and
  // installs the handlers: stages 0 to 2 pass (true), stage 3 is
  // HandleUserCommand. RemoveFrom takes them off again.
  void Install(ICmdProcessor& processor);
  void RemoveFrom(ICmdProcessor& processor);

  // The stage 3 handler: logs, executes, and marks the command executed
  // (kCmdExecutedBit in its CmdID) also when execution raises.
  bool HandleUserCommand(IUserCmd* cmd, TCmdContext context);
  // Executes Cmd (see the head of this file). A null command or payload is
  // an assertion failure and executes nothing.
  bool ExecuteUserCommand(IUserCmd* cmd);
  // One "UserCmd" entry: "ToolID , (CtrlID) PayloadID <tab>" and the short
  // description, with nine detail lines; nothing while no debug log exists.
  void LogUserCommand(IUserCmd* cmd);

  // The handler of stages 0 to 2: lets every command pass.
  bool PassCommand(IUserCmd* cmd, TCmdContext context);

 private:
  TPropertyOrical& oracle_;
  const TCmdTranslator& translator_;
  IAppDataExecutor* appMan_;
  IToolUsage* tools_;
};

}  // namespace zn
