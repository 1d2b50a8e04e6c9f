/*
 * Runs each command through the handler stages that both the processor's flags and the command's
 * own mask allow. SetFlags derives the mode, which ProcessCmd uses to filter playback and passes
 * to the execute handler as its context.
 */
#include "framework/commands/cmd_processor.h"

#include "foundation/commands/user_cmd.h"

namespace zn {

TCmdProcessor::TCmdProcessor(const TCmdFlagsChangedEvent& onFlagsChanged, TGuiFlags* guiFlags)
    : onFlagsChanged_(onFlagsChanged), guiFlags_(guiFlags) {}

void TCmdProcessor::SetFlags(uint8_t flags, int32_t param) {
  // Copied before the early return and the event, so a listener already sees the new flags in the
  // GUI copy.
  if (guiFlags_) guiFlags_->Set(flags);
  if (flags == flags_) return;
  flags_ = flags;
  mode_ = kCmdModeNone;
  // Later tests overwrite earlier ones: flags 0x0A (execute and playback) end as kCmdModePlayback.
  if (flags & kCmdFlagExecute) mode_ = kCmdModeLive;
  if (flags & kCmdFlagStage0) mode_ = kCmdModeStage0;
  if (flags & kCmdFlagPlayback) mode_ = kCmdModePlayback;
  if (onFlagsChanged_) onFlagsChanged_(this, param);
}

uint8_t TCmdProcessor::EnabledStages(uint8_t flags, uint8_t cmdFlags) {
  uint8_t enabled = kCmdStage2;
  if (flags & kCmdFlagStage1) enabled |= kCmdStage1;
  if (flags & kCmdFlagExecute) enabled |= kCmdStageExecute;
  if (flags & kCmdFlagStage0) enabled |= kCmdStage0;
  return cmdFlags & enabled;
}

bool TCmdProcessor::RunStage(uint8_t stage, IUserCmd* cmd, TCmdContext context) const {
  const TCmdStageHandler& handler = handlers_[stage];
  return handler ? handler(cmd, context) : false;
}

void TCmdProcessor::ProcessCmd(IUserCmd* cmd, uint8_t kind) {
  if (mode_ == kCmdModePlayback && kind != kCmdKindPlayback) return;
  // A null command has mask 0, so no stage runs for it.
  const uint8_t stages = EnabledStages(flags_, cmd ? cmd->GetFlags() : 0);
  if (stages & kCmdStage2) RunStage(2, cmd, 0);
  if (stages & kCmdStageExecute) {
    // A false result, or no handler, ends the command here.
    if (!RunStage(kCmdExecuteStage, cmd, mode_)) return;
    if (stages & kCmdStage1) RunStage(1, cmd, 0);
    if (stages & kCmdStage0) RunStage(0, cmd, 0);
  } else if (stages & kCmdStage0) {
    if (stages & kCmdStage1) RunStage(1, cmd, 0);
    RunStage(0, cmd, 0);
  }
}

void TCmdProcessor::SetHandler(uint8_t stage, const TCmdStageHandler& handler) {
  if (stage < kCmdStageCount) handlers_[stage] = handler;
}

void TCmdProcessor::RemoveHandler(uint8_t stage, const TCmdStageHandler& handler) {
  // The comparison keeps a handler that someone else has installed since.
  if (stage < kCmdStageCount && handlers_[stage] == handler) handlers_[stage] = {};
}

}  // namespace zn
