#pragma once
// TStaticSlider: a system slider bound to a number property. Its positions
// 0..Steps stand for Minimum..Maximum, evenly or, with SquareLaw, by the
// square of the position (fine steps near Minimum). A position the user
// lets go of is submitted as a ctNumEdit command: the value as TDataInt
// with IntegerData, else as TDataFloat. Showing a value submits nothing.
#include <QSlider>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_control_contract.h"

namespace zn {

class TStaticSlider : public QSlider, public TFormOwnedInterface, public IToolCtrl, public ISimulateCtrl {
 public:
  explicit TStaticSlider(QWidget* parent = nullptr);

  double Minimum = 0;
  double Maximum = 1;
  bool SquareLaw = false;
  bool IntegerData = false;
  TCmdProc OnSetData;

  // The value the slider's position stands for.
  double Value() const;
  // The nearest position to Value.
  void ShowValue(double value);

  TCtrlInfo GetCtrlInfo() override { return info_; }
  void SetCtrlInfo(const TCtrlInfo& info) override { info_ = info; }
  std::unique_ptr<TData> GetPayload() override;
  // A number; null and other values are ignored.
  void DisplayData(const TData* data) override;
  // Moves the slider to the command's value; submits nothing.
  void SimulateCmd(IUserCmd* cmd) override;

 private:
  TCtrlInfo info_{-1, -1, -1, -1};
  bool showing_ = false;
};

}  // namespace zn
