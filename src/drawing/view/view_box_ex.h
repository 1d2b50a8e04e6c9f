#pragma once
// TViewBoxEx: the view box as a control of the tool system. It carries the
// control's identity (owner, tool, control and property IDs) and turns
// pointer input into user commands (ID kMouseCmdID, a TDataMouse payload),
// so that edit modes receive pointer input along the same road as every
// other control's commands. Command playback asks it where it is and
// highlights it with a red double frame.
#include <cstdint>

#include "drawing/view/view_box.h"
#include "foundation/commands/tool_ctrl.h"
#include "platform/debug_output.h"

namespace zn {

// TShowCtrlRes.Style of a view box.
inline constexpr uint8_t kViewBoxShowStyle = 54;
// The context a view box hands to its submit handler.
inline constexpr TCmdContext kViewBoxCmdContext = 1;
// The frame drawn while highlighted, and how wide the strips repainted when
// it comes or goes are.
inline constexpr TColor32 kHighlightFrameColor = 0xFFFF0000;
inline constexpr int32_t kHighlightStripWidth = 2;

class TViewBoxEx : public TViewBox, public IToolCtrl, public IDisplayCtrl, public ISimulateCtrl {
 public:
  // IDs -1, empty tool text. Playback traces go to Output.
  explicit TViewBoxEx(TBackgroundPainter& painter, QWidget* parent = nullptr,
                      const IPerfCounter& clock = SystemPerfCounter(), IDebugOutput& output = SystemDebugOutput());

  // The control lives as long as the widget that owns it; references are not
  // counted.
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  // IToolCtrl: the four IDs; no payload; showing data does nothing.
  TCtrlInfo GetCtrlInfo() override;
  void SetCtrlInfo(const TCtrlInfo& info) override;
  std::unique_ptr<TData> GetPayload() override { return nullptr; }
  void DisplayData(const TData*) override {}

  // IDisplayCtrl: where the box lies on the screen (for a TDataMouse point
  // payload, where that point lies); the highlight frame on or off.
  TShowCtrlRes DisplayCtrl(const TData* payload) override;
  void UnDisplayCtrl() override;
  void HighlightCtrl(bool isHighlighted) override;

  // ISimulateCtrl: nothing to play on a view.
  void SimulateCmd(IUserCmd*) override {}

  // The default input handlers: each submits the record as a command
  // (nothing without OnSubmitData).
  void MouseDownInput(const TMouseData& data, void* sender);
  void MouseMoveInput(const TMouseData& data, void* sender);
  void MouseUpInput(const TMouseData& data, void* sender);

  bool Highlighted() const { return highlighted_; }
  const TToolText& ToolText() const { return toolText_; }
  void SetToolText(const TToolText& text) { toolText_ = text; }

  int32_t OwnerID = -1;
  int32_t ToolID = -1;
  int32_t CtrlID = -1;
  int32_t PropertyID = -1;
  TCmdProc OnSubmitData;

 protected:
  // The view, then the highlight frame.
  void Paint(QPainter& painter, const TRect& clip) override;

 private:
  void Submit(const TMouseData& data, TCmdType cmdType, uint8_t flags);
  // Stores Value and shows the edge strips again when it changed.
  void SetHighlighted(bool value);

  bool highlighted_ = false;
  TToolText toolText_;
  IDebugOutput& output_;
};

}  // namespace zn
