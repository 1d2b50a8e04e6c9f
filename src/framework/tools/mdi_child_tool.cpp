/*
 * Lets one tool stand for a set of MDI windows by passing its calls to their manager. Publishing
 * refreshes all windows, while the rectangle, display and highlight calls go to the current one
 * and answer false or empty when there is none.
 */
#include "framework/tools/mdi_child_tool.h"

namespace zn {

TMDIChildTool::TMDIChildTool(int32_t toolID, TMDIChildManager* manager, IToolUsage* tools)
    : TGenericTool(TToolInit{toolID, 0, 0, 0, 0, 0, "<MDI Host>"}, tools), manager_(manager) {}

// The base version is not called, since it asserts a state server and this fixed state needs none.
void TMDIChildTool::UpdateState() {
  PreviousState = State;
  State = kToolAvailable | kToolEnabled;
}

void TMDIChildTool::PublishState() {
  if ((State & kToolAvailable) && manager_) manager_->UpdateAllChildren();
  PreviousState = State;
}

bool TMDIChildTool::GetCtrlRect(int32_t ctrlID, TRect& rect) {
  TChildToolForm* child = CurrentChild();
  return child && child->GetCtrlRect(ctrlID, rect);
}

TShowCtrlRes TMDIChildTool::DisplayCtrl(int32_t ctrlID, TData* payload) {
  TChildToolForm* child = CurrentChild();
  return child ? child->DisplayCtrl(ctrlID, payload) : TShowCtrlRes{};
}

void TMDIChildTool::UnDisplayCtrl(int32_t ctrlID) {
  if (TChildToolForm* child = CurrentChild()) child->UnDisplayCtrl(ctrlID);
}

void TMDIChildTool::HighlightCtrl(int32_t ctrlID, bool isHighlighted) {
  if (TChildToolForm* child = CurrentChild()) child->HighlightCtrl(ctrlID, isHighlighted);
}

void TMDIChildTool::SimulateCmd(IUserCmd* cmd) {
  if (manager_) manager_->SimulateCmd(cmd);
}

}  // namespace zn
