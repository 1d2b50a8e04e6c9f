#pragma once
// What tools ask of the things that show them, besides their slot manager:
// controls that host the tools of their own tool as pages or panes, the
// optional command-playback display of slot managers, hosts and factories,
// and automatic tools that turn a click into a command.
#include <cstdint>

#include "foundation/commands/tool_interface.h"
#include "platform/point_rect.h"

namespace zn {

// Bits of a tool's state.
inline constexpr TToolState kToolAvailable = 0x0001;
inline constexpr TToolState kToolEnabled = 0x0002;
inline constexpr TToolState kToolChecked = 0x0004;
inline constexpr TToolState kToolCaptionChanged = 0x0008;
inline constexpr TToolState kToolIconChanged = 0x0010;
// An automatic tool without action (an edit box) whose control refreshes
// its content.
inline constexpr TToolState kToolShowsValue = 0x0020;
inline constexpr TToolState kToolFlyoutMark = 0x0040;
inline constexpr TToolState kToolHidden = kToolStateBit7;
// Bits a tool reports as added every time it has them, and whose loss alone
// is no change.
inline constexpr TToolState kToolRepublishBits = kToolCaptionChanged | kToolIconChanged | kToolShowsValue;

enum TToolType : uint8_t { ttNone, ttAuto, ttComp };

// A control that hosts the tools below its own tool (pages, panes).
class IToolHost : public virtual IInterface {
 public:
  virtual bool InsertTool(ITool* tool) = 0;
  virtual bool RemoveTool(ITool* tool) = 0;
  virtual void Invalidate(ITool* tool, TToolState added, TToolState removed) = 0;
  virtual bool GetToolRect(int32_t toolID, TRect& rect) = 0;
  virtual void SetCurrentTool(int32_t toolID) = 0;
  virtual void Clear() = 0;
  virtual void Update() = 0;
};

// Command playback on what shows a tool: where a payload would show, and
// showing, highlighting and playing it.
class IDisplayTool : public virtual IInterface {
 public:
  virtual void DisplayCtrl(ITool* tool, int32_t ctrlID, TShowCtrlRes& result, TData* payload) = 0;
  virtual void UnDisplayCtrl(ITool* tool, int32_t ctrlID) = 0;
  virtual void UpdateDisplay(ITool* tool, int32_t ctrlID, TShowCtrlRes& result) = 0;
  virtual void HighlightCtrl(ITool* tool, int32_t ctrlID, bool isHighlighted) = 0;
  virtual void SimulateCmd(ITool* tool, IUserCmd* cmd) = 0;
};

// What an automatic tool's command is bound to.
struct TToolBinding {
  int32_t OwnerID = 0;
  int32_t PropertyID = 0;
  int32_t ToolID = 0;
  int32_t Reserved = 0;
};

class IAutoTool : public virtual IInterface {
 public:
  // Submits the tool's command through the live command submitter.
  virtual void Execute() = 0;
  // The tool's command ran: its slot makes it the current tool.
  virtual void NotifyUsed() = 0;
  virtual TToolBinding GetBinding() = 0;
  virtual TAutoActionType GetActionKind() = 0;
  virtual int32_t GetValue() = 0;
  virtual uint16_t GetShortCut() = 0;
};

}  // namespace zn
