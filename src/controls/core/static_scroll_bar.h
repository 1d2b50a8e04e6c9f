#pragma once
// TStaticScrollBar: a system scroll bar bound to a position property. A
// position the user arrives at (the thumb let go of, a click beside it, an
// arrow, a key) is submitted once as a ctScroll command with the position
// as TDataInt; dragging the thumb submits nothing until it is let go of.
// Showing a value moves the bar and submits nothing; null disables it.
// The owner sets the range.
#include <QScrollBar>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_control_contract.h"

namespace zn {

class TStaticScrollBar final : public QScrollBar, public TFormOwnedInterface, public IToolCtrl, public ISimulateCtrl {
 public:
  explicit TStaticScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  TCmdProc OnSetData;
  // Moves the bar to Position without submitting it.
  void ShowPosition(int position);

  TCtrlInfo GetCtrlInfo() override { return info_; }
  void SetCtrlInfo(const TCtrlInfo& info) override { info_ = info; }
  std::unique_ptr<TData> GetPayload() override;
  void DisplayData(const TData* data) override;
  // Moves the bar to the command's position; submits nothing.
  void SimulateCmd(IUserCmd* cmd) override;

 private:
  void Submit();

  TCtrlInfo info_{-1, -1, -1, -1};
  bool showing_ = false;
};

}  // namespace zn
