#pragma once
// TStaticHotBtn: the windowless tool button, drawn by the button drawer
// with its multi-state icon. A click submits the command of its action; the
// tool framework shows the current value on it.
#include "controls/core/hot_button.h"
#include "controls/core/multi_state_icon.h"
#include "controls/core/tool_button_contract.h"

namespace zn {

// A button with this control id never shows the down frame (its icon
// still shows the on picture).
inline constexpr int32_t kNoDownFrameCtrlID = -2;

class TStaticHotBtn : public ThotButton, public TToolButtonContract {
 public:
  explicit TStaticHotBtn(const TControlServices& services, QWidget* parent = nullptr);

  TMultiStateIcon ToolIcon;

  std::unique_ptr<TData> GetPayload() override;
  void DisplayData(const TData* data) override;
  void HighlightCtrl(bool isHighlighted) override { SetHighlighted(isHighlighted); }
  void SimulateCmd(IUserCmd* cmd) override;

 protected:
  void PaintState(QPainter& canvas, bool down, bool hot, bool pressed, bool enabled) override;
  void Click() override;
  QWidget* ControlWidget() override { return this; }
  void ToolTextChanged() override;

 private:
  TLiveControl live_;
};

}  // namespace zn
