#pragma once
// TMDIChildTool: the tool "<MDI Host>" that stands for the MDI document
// windows in the tool tree. It is always available and enabled; every
// publication of the tool tree refreshes the values of all windows, and
// command playback reaches the controls of the current window through it.
#include <QPointer>

#include "controls/core/mdi_child_manager.h"
#include "framework/tools/generic_tool.h"

namespace zn {

inline constexpr int32_t kMdiHostToolID = 10080;

class TMDIChildTool : public TGenericTool {
 public:
  // Manager (borrowed) may go before the tool; the tool then does nothing.
  TMDIChildTool(int32_t toolID, TMDIChildManager* manager, IToolUsage* tools = nullptr);

  // Always available and enabled.
  void UpdateState() override;
  // Refreshes every window while available, changed or not.
  void PublishState() override;
  bool GetCtrlRect(int32_t ctrlID, TRect& rect) override;
  TShowCtrlRes DisplayCtrl(int32_t ctrlID, TData* payload) override;
  void UnDisplayCtrl(int32_t ctrlID) override;
  void UpdateDisplay(int32_t, TShowCtrlRes&) override {}
  void HighlightCtrl(int32_t ctrlID, bool isHighlighted) override;
  // The window is chosen by the command's Index.
  void SimulateCmd(IUserCmd* cmd) override;

 private:
  TChildToolForm* CurrentChild() const { return manager_ ? manager_->GetCurrentChild() : nullptr; }

  QPointer<TMDIChildManager> manager_;
};

}  // namespace zn
