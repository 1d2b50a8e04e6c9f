#pragma once
// The interfaces through which the parts of the tool framework talk to each
// other: tools, slot managers, tool state servers, control factories, the
// command processor and the live command submitter, with the small types
// they exchange. Their implementations belong to the tool framework; this
// unit also keeps the one process-wide live command submitter, the entry of
// every command from the GUI.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/data/data.h"
#include "foundation/delegate.h"
#include "foundation/release_obj.h"
#include "foundation/commands/user_cmd.h"
#include "platform/point_rect.h"

namespace zn {

// How an automatic tool turns a click into a payload.
enum TAutoActionType : uint8_t { aaNone, aaExecute, aaToggle, aaToggleNot, aaSetBool, aaSetValue };

// The result of a modal dialog tool; the receiver frees it.
struct TDlgResult {
  int32_t ModalResult = 0;
};

// Where a control shows (or would show) a payload; all zero when nothing was
// shown. Anchor is the point command playback points at.
struct TShowCtrlRes {
  bool Shown = false;
  uint8_t Style = 0;
  TPoint Anchor;
  TPoint Anchor2;
  TRect Bounds;
};
// The packed record: Shown, Style, the two anchors and the bounds.
inline constexpr int32_t kShowCtrlResSize = 34;
static_assert(sizeof(uint8_t) + sizeof(uint8_t) + 2 * sizeof(TPoint) + sizeof(TRect) == kShowCtrlResSize);

// 16-bit state of a tool (available, enabled, checked, ...).
using TToolState = uint16_t;
// Bit 7 of a tool's state: the tool is marked hidden.
inline constexpr TToolState kToolStateBit7 = 0x80;

// What the command processor tells a stage handler: 0 for stages 0 to 2, the
// processor's mode for the execute stage.
using TCmdContext = uint8_t;

// The submit handler of controls.
using TCmdProc = TDelegate<void(IUserCmd* cmd, TCmdContext cmdContext)>;
// Shows where a control would display Payload (command playback).
using TDisplayCtrlFunc = TDelegate<TShowCtrlRes(TData* payload)>;
using THighlightCtrlProc = TDelegate<void(bool isHighlighted)>;
// Plays a command on a control.
using TSimulateCtrlProc = TDelegate<void(IUserCmd* cmd)>;
// A stage of the command processor; true when the command was handled.
using TCmdStageHandler = TDelegate<bool(IUserCmd* cmd, TCmdContext cmdContext)>;

// Base of the parameter object a tool owns (a fly-out panel's layout, ...).
class TToolData {
 public:
  virtual ~TToolData() = default;
};

// Base of a tool's control as the tool framework holds it; the control
// factory that made it knows what it is.
class TToolControl {
 public:
  virtual ~TToolControl() = default;
};

class ITool;

class ILiveCmdSubmitter : public virtual IInterface {
 public:
  // The entry of every command from the GUI.
  virtual void SubmitCmd(IUserCmd* cmd) = 0;
  // Passes Value to the owner's callback when it has one.
  virtual void Notify(int32_t value) = 0;
  // The command processor's mode 0 to 3 (3: playback) and flags.
  virtual uint8_t GetMode() = 0;
  virtual uint8_t GetFlags() = 0;
};

class ICmdProcessor : public virtual IInterface {
 public:
  virtual uint8_t GetMode() = 0;
  virtual void SetFlags(uint8_t flags, int32_t param) = 0;
  virtual uint8_t GetFlags() = 0;
  virtual void ProcessCmd(IUserCmd* cmd, uint8_t kind) = 0;
  // Stage 0 to 3.
  virtual void SetHandler(uint8_t stage, const TCmdStageHandler& handler) = 0;
  virtual void RemoveHandler(uint8_t stage, const TCmdStageHandler& handler) = 0;
};

class ISlotManager : public virtual IInterface {
 public:
  virtual bool InsertTool(ITool* tool) = 0;
  virtual bool RemoveTool(ITool* tool) = 0;
  // The tool's published state lost the bits Removed and gained Added.
  virtual void ToolStateChanged(ITool* tool, TToolState removed, TToolState added) = 0;
  virtual bool GetToolRect(int32_t toolID, TRect& rect) = 0;
  virtual void CloseSlot() = 0;
  virtual void SetCurrentTool(int32_t toolID) = 0;
  virtual void Clear() = 0;
  virtual void ClearAll() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
};

class IToolStateServer : public virtual IInterface {
 public:
  virtual bool IsAvailable(ITool* tool) = 0;
  virtual TToolState GetState(ITool* tool) = 0;
};

class IControlFactory : public virtual IInterface {
 public:
  // A new control for Tool, owned by the tool until FreeControl.
  virtual TToolControl* CreateControl(ITool* tool) = 0;
  virtual void FreeControl(ITool* tool) = 0;
  virtual void UpdateControl(ITool* tool) = 0;
  virtual bool GetCtrlRect(int32_t toolID, int32_t ctrlID, TRect& rect) = 0;
};

// One addressable element of the GUI. The three tool parameters are the
// integers a tool is created with besides its IDs; the tool flag is an 8-bit
// value of the tool, 0 after creation.
class ITool : public virtual IInterface {
 public:
  virtual int32_t GetToolID() = 0;
  virtual int32_t GetParentID() = 0;
  virtual int32_t GetContextID() = 0;
  virtual int32_t GetToolParam1() = 0;
  virtual int32_t GetToolParam2() = 0;
  virtual uint8_t GetToolFlag() = 0;
  virtual int32_t GetToolParam3() = 0;
  virtual std::string GetCaption() = 0;
  // Takes Data and frees the previous data object.
  virtual void SetData(std::unique_ptr<TToolData> data) = 0;
  virtual TToolData* GetData() = 0;
  virtual void Changed() = 0;
  // The tool registered under ToolID, or null.
  virtual TRef<ITool> FindTool(int32_t toolID) = 0;
  virtual bool GetCtrlRect(int32_t ctrlID, TRect& rect) = 0;
  virtual TShowCtrlRes DisplayCtrl(int32_t ctrlID, TData* payload) = 0;
  virtual void UnDisplayCtrl(int32_t ctrlID) = 0;
  virtual void UpdateDisplay(int32_t ctrlID, TShowCtrlRes& result) = 0;
  virtual void HighlightCtrl(int32_t ctrlID, bool isHighlighted) = 0;
  virtual void SimulateCmd(IUserCmd* cmd) = 0;
  virtual TToolState GetState() = 0;
  virtual void UpdateState() = 0;
  // True when the value changed.
  virtual bool SetCaption(const std::string& caption) = 0;
  virtual bool SetToolParam3(int32_t value) = 0;
  // Sets or clears kToolStateBit7; true when that changed the state.
  virtual bool SetStateBit7(bool value) = 0;
  virtual void ShowInSlot() = 0;
  virtual void HideFromSlot() = 0;
  virtual void PublishState() = 0;
  virtual TToolControl* GetControl() = 0;
  virtual void CreateControl() = 0;
  virtual void FreeControl() = 0;
};

// The process-wide live command submitter (borrowed), or null while no GUI
// has been built.
ILiveCmdSubmitter* GlobalLiveCmdSubmitter();
// Registers Submitter (null removes it) and returns the previous one. The
// tool framework sets it when it builds the GUI and clears it when it goes.
TRef<ILiveCmdSubmitter> SetGlobalLiveCmdSubmitter(TRef<ILiveCmdSubmitter> submitter);
// Hands Cmd to the registered submitter; nothing without one.
void SubmitLiveCmd(IUserCmd* cmd);

}  // namespace zn
