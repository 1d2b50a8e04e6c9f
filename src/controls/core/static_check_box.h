#pragma once
// TStaticCheckBox: a system check box bound to a Boolean property. Its
// check has already changed when it submits, so a toggle submits the new
// state; a value that differs among the selected objects shows a blue
// caption and travels on in the payload.
#include <QCheckBox>

#include "controls/core/control_services.h"
#include "controls/core/highlight_frame.h"
#include "controls/core/tool_button_contract.h"

namespace zn {

class TStaticCheckBox : public QCheckBox, public TFormOwnedInterface, public TToolButtonContract {
 public:
  explicit TStaticCheckBox(const TControlServices& services, QWidget* parent = nullptr);

  bool Mixed() const { return mixed_; }
  bool Simulating() const { return simulating_; }

  std::unique_ptr<TData> GetPayload() override;
  void DisplayData(const TData* data) override;
  void HighlightCtrl(bool isHighlighted) override { ShowHighlightFrame(frame_, this, isHighlighted); }
  void SimulateCmd(IUserCmd* cmd) override;

 protected:
  QWidget* ControlWidget() override { return this; }
  void ToolTextChanged() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Clicked();
  void SetMixed(bool value);

  TControlServices services_;
  bool simulating_ = false;
  bool updating_ = false;
  bool mixed_ = false;
  std::unique_ptr<THighlightFrame> frame_;
};

}  // namespace zn
