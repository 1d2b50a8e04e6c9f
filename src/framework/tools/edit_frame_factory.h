#pragma once
// TBaseEditCtrlFrameControlFactory: the base of the control factories that
// create, show, update and free a docked edit-control frame for a tool.
// One factory per panel kind is registered with the tool manager under the
// control kinds of the GUI host (gui_host.h); each panel's factory
// overrides CreateFrame.
//
// The checks that a tool is given and that its control is a frame are
// assertion failures.
#include <cstdint>

#include "controls/core/edit_ctrl_frame.h"
#include "framework/commands/cmd_executor.h"
#include "framework/tools/tool_hosts.h"

namespace zn {

class TBaseEditCtrlFrameControlFactory : public TInterfacedObj, public IControlFactory, public IDisplayTool {
 public:
  // Tools (borrowed, may be null while no tool manager exists) finds a tool
  // by id for GetCtrlRect.
  explicit TBaseEditCtrlFrameControlFactory(IToolUsage* tools = nullptr) : tools_(tools) {}

  // The panel of Tool; null in the base.
  virtual TEditCtrlFrame* CreateFrame(ITool* tool);
  // Detaches the tool's frame from its parent and frees it.
  virtual void FreeFrame(ITool* tool);

  TToolControl* CreateControl(ITool* tool) override { return CreateFrame(tool); }
  void FreeControl(ITool* tool) override { FreeFrame(tool); }
  // Shows the frame while the tool's state has bit 0x01 and not 0x80,
  // enables it while it has 0x02, then re-reads every value.
  void UpdateControl(ITool* tool) override;
  bool GetCtrlRect(int32_t toolID, int32_t ctrlID, TRect& rect) override;

  void DisplayCtrl(ITool* tool, int32_t ctrlID, TShowCtrlRes& result, TData* payload) override;
  void UnDisplayCtrl(ITool* tool, int32_t ctrlID) override;
  // A docked frame does not move while it is displayed.
  void UpdateDisplay(ITool*, int32_t, TShowCtrlRes&) override {}
  void HighlightCtrl(ITool* tool, int32_t ctrlID, bool isHighlighted) override;
  void SimulateCmd(ITool* tool, IUserCmd* cmd) override;

 private:
  // The tool's frame; null when it has no control yet.
  static TEditCtrlFrame* FrameOf(ITool* tool);

  IToolUsage* tools_;
};

}  // namespace zn
