#pragma once
// TStaticPushBtn: a plain system push button that submits an execute
// command (TDataInt -1) whatever its action type; shown values only enable
// or disable it.
#include <QPushButton>

#include "controls/core/control_services.h"
#include "controls/core/highlight_frame.h"
#include "controls/core/tool_button_contract.h"

namespace zn {

class TStaticPushBtn : public QPushButton, public TFormOwnedInterface, public TToolButtonContract {
 public:
  explicit TStaticPushBtn(const TControlServices& services, QWidget* parent = nullptr);

  std::unique_ptr<TData> GetPayload() override;
  void DisplayData(const TData* data) override { setEnabled(data != nullptr); }
  void HighlightCtrl(bool isHighlighted) override { ShowHighlightFrame(frame_, this, isHighlighted); }
  void SimulateCmd(IUserCmd* cmd) override;

 protected:
  QWidget* ControlWidget() override { return this; }
  void ToolTextChanged() override;

 private:
  TControlServices services_;
  bool simulating_ = false;
  std::unique_ptr<THighlightFrame> frame_;
};

}  // namespace zn
