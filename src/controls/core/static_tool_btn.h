#pragma once
// TStaticToolBtn: a checkable system tool button bound to a property, for
// dialog tool bars: a toggle (aaToggle) shows and submits a Boolean, a
// choice (aaSetValue) is down while the property holds its DefaultValue and
// submits that value. Its check has already changed when it submits, as the
// check box's has.
#include <QToolButton>

#include "controls/core/control_services.h"
#include "controls/core/highlight_frame.h"
#include "controls/core/tool_button_contract.h"

namespace zn {

class TStaticToolBtn : public QToolButton, public TFormOwnedInterface, public TToolButtonContract {
 public:
  explicit TStaticToolBtn(const TControlServices& services, QWidget* parent = nullptr);

  std::unique_ptr<TData> GetPayload() override;
  // Null disables the button.
  void DisplayData(const TData* data) override;
  void HighlightCtrl(bool isHighlighted) override { ShowHighlightFrame(frame_, this, isHighlighted); }
  // Shows a press of the button; the played command changes the value.
  void SimulateCmd(IUserCmd* cmd) override;

 protected:
  QWidget* ControlWidget() override { return this; }
  void ToolTextChanged() override;

 private:
  TControlServices services_;
  bool updating_ = false;
  std::unique_ptr<THighlightFrame> frame_;
};

}  // namespace zn
