#pragma once
// TStaticBtn: the window tool button with an icon set and texts, drawn by
// the button drawer. Its checked state is its down state.
#include "controls/core/bit_btn_ex.h"
#include "controls/core/control_services.h"
#include "controls/core/multi_state_icon.h"
#include "controls/core/tool_button_contract.h"

namespace zn {

class TStaticBtn : public TBitBtnEx, public TFormOwnedInterface, public TToolButtonContract {
 public:
  explicit TStaticBtn(const TControlServices& services, QWidget* parent = nullptr);

  TMultiStateIcon ToolIcon;
  // Stored without repainting.
  int32_t IconGap = 4;
  bool Flat = false;
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value);
  bool Highlighted() const { return highlighted_; }
  bool SimulatedPress() const { return simulatedPress_; }

  std::unique_ptr<TData> GetPayload() override;
  void DisplayData(const TData* data) override;
  void HighlightCtrl(bool isHighlighted) override;
  void SimulateCmd(IUserCmd* cmd) override;

 protected:
  void DrawItem(QPainter& canvas) override;
  QWidget* ControlWidget() override { return this; }
  void ToolTextChanged() override;

 private:
  TControlServices services_;
  TLiveControl live_;
  bool vertical_ = false;
  bool highlighted_ = false;
  bool simulatedPress_ = false;
};

}  // namespace zn
