/*
 * Passes a tool's control calls on to the edit-control frame that the tool holds as its control.
 * FrameOf does the lookup for each of them, and a tool without a control yet makes the call do
 * nothing or answer empty.
 */
#include "framework/tools/edit_frame_factory.h"

#include "foundation/assertion.h"

namespace zn {

TEditCtrlFrame* TBaseEditCtrlFrameControlFactory::FrameOf(ITool* tool) {
  ZN_ASSERT(tool);
  TToolControl* control = tool->GetControl();
  if (!control) return nullptr;
  // A missing control is a normal state, but a control of another type is an assertion failure.
  auto* frame = dynamic_cast<TEditCtrlFrame*>(control);
  ZN_ASSERT(frame);
  return frame;
}

TEditCtrlFrame* TBaseEditCtrlFrameControlFactory::CreateFrame(ITool*) { return nullptr; }

void TBaseEditCtrlFrameControlFactory::FreeFrame(ITool* tool) {
  TEditCtrlFrame* frame = FrameOf(tool);
  if (!frame) return;
  // The tool's own pointer is not cleared here; TGenericTool::FreeControl does that once the
  // factory returns.
  frame->setParent(nullptr);
  frame->Destroy();
}

void TBaseEditCtrlFrameControlFactory::UpdateControl(ITool* tool) {
  TEditCtrlFrame* frame = FrameOf(tool);
  if (!frame) return;
  const TToolState state = tool->GetState();
  // State 0x03 gives a visible, enabled frame; 0x83 hides it but leaves it enabled, and its values
  // are still re-read.
  frame->setVisible((state & kToolAvailable) != 0 && (state & kToolHidden) == 0);
  frame->setEnabled((state & kToolEnabled) != 0);
  frame->UpdateControls();
}

bool TBaseEditCtrlFrameControlFactory::GetCtrlRect(int32_t toolID, int32_t ctrlID, TRect& rect) {
  if (!tools_) return false;
  const TRef<ITool> tool = tools_->GetTool(toolID);
  // The control is tested here because the FrameOf result below is used without a null check.
  if (!tool || !tool->GetControl()) return false;
  return FrameOf(tool.get())->GetCtrlRect(ctrlID, rect);
}

void TBaseEditCtrlFrameControlFactory::DisplayCtrl(ITool* tool, int32_t ctrlID, TShowCtrlRes& result,
                                                   TData* payload) {
  // Reset first, so that a tool without a frame does not leave the caller's old result standing.
  result = TShowCtrlRes{};
  if (TEditCtrlFrame* frame = FrameOf(tool)) result = frame->DisplayCtrl(ctrlID, payload);
}

void TBaseEditCtrlFrameControlFactory::UnDisplayCtrl(ITool* tool, int32_t ctrlID) {
  if (TEditCtrlFrame* frame = FrameOf(tool)) frame->UnDisplayCtrl(ctrlID);
}

void TBaseEditCtrlFrameControlFactory::HighlightCtrl(ITool* tool, int32_t ctrlID, bool isHighlighted) {
  if (TEditCtrlFrame* frame = FrameOf(tool)) frame->HighlightCtrl(ctrlID, isHighlighted);
}

void TBaseEditCtrlFrameControlFactory::SimulateCmd(ITool* tool, IUserCmd* cmd) {
  if (TEditCtrlFrame* frame = FrameOf(tool)) frame->SimulateCmd(cmd);
}

}  // namespace zn
