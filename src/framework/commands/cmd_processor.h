#pragma once
// The command processor: every user command passes a small pipeline of four
// handler stages. Stage 3 executes the command (the GUI application's
// executor); the others are hooks for recording and playback. Which stages
// run is decided by the processor's flags and by the stage mask that the
// command carries (IUserCmd::GetFlags, kCmdStage0 .. kCmdStageExecute).
//
// Order for one command: stage 2 first (always enabled); then the execute
// stage, and only when it returns true stage 1 and stage 0. Without the
// execute stage, stage 1 runs only together with stage 0 (stage 1, then 0).
// A stage without handler counts as returning false.
#include <array>
#include <cstdint>

#include "foundation/commands/tool_interface.h"
#include "foundation/delegate.h"
#include "foundation/release_obj.h"

namespace zn {

// Bits of the processor's flags.
enum : uint8_t {
  kCmdFlagExecute = 0x02,   // live commands enabled: the execute stage runs
  kCmdFlagStage0 = 0x04,    // stage 0 enabled
  kCmdFlagPlayback = 0x08,  // playback: only playback commands run
  kCmdFlagStage1 = 0x10,    // stage 1 enabled
};
// The flags the GUI sets when it starts: execute and stage 1.
inline constexpr uint8_t kGuiStartFlags = kCmdFlagExecute | kCmdFlagStage1;

// Modes derived from the flags (the highest of the three bits wins).
enum : uint8_t { kCmdModeNone = 0, kCmdModeLive = 1, kCmdModeStage0 = 2, kCmdModePlayback = 3 };

// Kinds of ProcessCmd: commands from controls, and commands played back.
enum : uint8_t { kCmdKindLive = 1, kCmdKindPlayback = 3 };

// The number of pipeline stages; stage 3 executes.
inline constexpr uint8_t kCmdStageCount = 4;
inline constexpr uint8_t kCmdExecuteStage = 3;

// The process-wide copy of the last flags given to the processor, held by
// the shell context. Tool state servers enable tools, and dialogs and panels
// show current values, only while LiveCommands() is true.
class TGuiFlags {
 public:
  uint8_t Get() const { return flags_; }
  void Set(uint8_t flags) { flags_ = flags; }
  bool LiveCommands() const { return (flags_ & kCmdFlagExecute) != 0; }

 private:
  uint8_t flags_ = 0;
};

// Called after the flags changed, with the processor and the caller's Param.
using TCmdFlagsChangedEvent = TDelegate<void(ICmdProcessor* sender, int32_t param)>;

class TCmdProcessor : public TInterfacedObj, public ICmdProcessor {
 public:
  // Mode 0, flags 0, no handlers. GuiFlags (borrowed, may be null) gets a
  // copy of every SetFlags.
  explicit TCmdProcessor(const TCmdFlagsChangedEvent& onFlagsChanged = {}, TGuiFlags* guiFlags = nullptr);

  uint8_t GetMode() override { return mode_; }
  // Always copies Flags into the GUI flags; when they differ from the
  // current ones, stores them, derives the mode and calls the owner.
  void SetFlags(uint8_t flags, int32_t param) override;
  uint8_t GetFlags() override { return flags_; }
  // Runs the stages for one command (see the head of this file). In playback
  // mode only Kind kCmdKindPlayback passes.
  void ProcessCmd(IUserCmd* cmd, uint8_t kind) override;
  // Stage numbers above 3 are ignored.
  void SetHandler(uint8_t stage, const TCmdStageHandler& handler) override;
  // Clears the stage's handler only when it equals Handler.
  void RemoveHandler(uint8_t stage, const TCmdStageHandler& handler) override;

  // The stages a command with stage mask CmdFlags may pass under Flags.
  static uint8_t EnabledStages(uint8_t flags, uint8_t cmdFlags);

 private:
  bool RunStage(uint8_t stage, IUserCmd* cmd, TCmdContext context) const;

  TCmdFlagsChangedEvent onFlagsChanged_;
  TGuiFlags* guiFlags_;
  uint8_t flags_ = 0;
  uint8_t mode_ = kCmdModeNone;
  std::array<TCmdStageHandler, kCmdStageCount> handlers_{};
};

}  // namespace zn
