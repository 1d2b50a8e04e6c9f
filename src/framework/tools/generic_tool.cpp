/*
 * Carries a tool's state from its state server to whatever shows it. UpdateState reads the state
 * and keeps the former one; PublishState then compares the two, has the factory update the control
 * and reports the bits gained and lost. The slot manager takes precedence, and the parent tool's
 * hosting control serves only when there is none. Playback calls go through DisplayRoute, which
 * can fall back on the factory.
 */
#include "framework/tools/generic_tool.h"

#include "foundation/assertion.h"

namespace zn {

TGenericTool::TGenericTool(const TToolInit& init, IToolUsage* tools)
    : ToolID(init.ToolID),
      ParentID(init.ParentID),
      ContextID(init.ContextID),
      PosNo(init.PosNo),
      GroupNo(init.GroupNo),
      IconIndex(init.IconIndex),
      Caption(init.Caption),
      tools_(tools) {}

TGenericTool::~TGenericTool() { FreeControl(); }

TRef<ITool> TGenericTool::FindTool(int32_t toolID) { return tools_ ? tools_->GetTool(toolID) : nullptr; }

IToolHost* TGenericTool::ParentHost() {
  // The tool manager keeps the parent tool alive.
  const TRef<ITool> parent = FindTool(ParentID);
  return parent ? dynamic_cast<IToolHost*>(parent->GetControl()) : nullptr;
}

void TGenericTool::UpdateState() {
  PreviousState = State;
  ZN_ASSERT(StateServer);
  if (StateServer->IsAvailable(this)) {
    State = StateServer->GetState(this) | kToolAvailable;
  } else {
    // The other bits keep their last values: 0x07 becomes 0x06.
    State &= ~kToolAvailable;
  }
}

void TGenericTool::NotifyStateChanged(TToolState added, TToolState removed) {
  if (SlotManager) {
    SlotManager->ToolStateChanged(this, removed, added);
  } else if (IToolHost* host = ParentHost()) {
    host->Invalidate(this, added, removed);
  }
}

void TGenericTool::PublishState() {
  // With 0x0B before and now, old is 0x03, so 0x08 is reported as added again; going from 0x0B to
  // 0x03 reports nothing.
  const TToolState old = PreviousState & ~kToolRepublishBits;
  if (old != State) {
    if (ControlFactory) ControlFactory->UpdateControl(this);
    NotifyStateChanged(State & ~old, old & ~State);
  }
  PreviousState = State;
}

void TGenericCompoundTool::PublishState() {
  const TToolState old = PreviousState & ~kToolRepublishBits;
  // The base updates the control only when old differs from State, so this adds the update for the
  // equal case without doubling it.
  if (old == State && Control && (State & kToolAvailable) && ControlFactory) ControlFactory->UpdateControl(this);
  TGenericTool::PublishState();
}

void TGenericTool::ShowInSlot() {
  PreviousState = 0;
  if (SlotManager) {
    SlotManager->InsertTool(this);
  } else if (IToolHost* host = ParentHost()) {
    host->InsertTool(this);
  }
  // Insertion has already shown these bits, so the next PublishState reports only later changes
  // and the republish bits.
  PreviousState = State;
}

void TGenericTool::HideFromSlot() {
  if (SlotManager) {
    SlotManager->RemoveTool(this);
  } else if (IToolHost* host = ParentHost()) {
    host->RemoveTool(this);
  }
  PreviousState = 0;
}

void TGenericTool::CreateControl() {
  if (!Control && ControlFactory) Control = ControlFactory->CreateControl(this);
}

void TGenericTool::FreeControl() {
  if (!Control) return;
  if (ControlFactory) {
    // Control must still be set here: TBaseEditCtrlFrameControlFactory finds the frame through
    // GetControl. Clearing it afterwards makes a second call, as from the destructor, do nothing.
    ControlFactory->FreeControl(this);
  } else {
    delete Control;
  }
  Control = nullptr;
}

bool TGenericTool::GetCtrlRect(int32_t ctrlID, TRect& rect) {
  rect = TRect{};
  bool placed;
  if (SlotManager) {
    placed = SlotManager->GetToolRect(ToolID, rect);
  } else if (IToolHost* host = ParentHost()) {
    placed = host->GetToolRect(ToolID, rect);
  } else {
    return ControlFactory ? ControlFactory->GetCtrlRect(ToolID, ctrlID, rect) : true;
  }
  // The factory may replace the tool's rectangle with the control's; its answer is dropped, so a
  // placed tool still counts as found.
  if (placed && ControlFactory) ControlFactory->GetCtrlRect(ToolID, ctrlID, rect);
  return placed;
}

IDisplayTool* TGenericTool::DisplayRoute() {
  if (SlotManager) {
    if (auto* display = dynamic_cast<IDisplayTool*>(SlotManager.get())) return display;
  } else if (auto* display = dynamic_cast<IDisplayTool*>(ParentHost())) {
    return display;
  }
  // Also reached when a slot manager lacks the interface; the parent host is not tried then.
  return dynamic_cast<IDisplayTool*>(ControlFactory.get());
}

TShowCtrlRes TGenericTool::DisplayCtrl(int32_t ctrlID, TData* payload) {
  TShowCtrlRes result;
  if (IDisplayTool* display = DisplayRoute()) display->DisplayCtrl(this, ctrlID, result, payload);
  return result;
}

void TGenericTool::UpdateDisplay(int32_t ctrlID, TShowCtrlRes& result) {
  if (IDisplayTool* display = DisplayRoute()) display->UpdateDisplay(this, ctrlID, result);
}

void TGenericTool::HighlightCtrl(int32_t ctrlID, bool isHighlighted) {
  if (IDisplayTool* display = DisplayRoute()) display->HighlightCtrl(this, ctrlID, isHighlighted);
}

void TGenericTool::SimulateCmd(IUserCmd* cmd) {
  if (IDisplayTool* display = DisplayRoute()) display->SimulateCmd(this, cmd);
}

void TGenericTool::UnDisplayCtrl(int32_t ctrlID) {
  if (auto* display = dynamic_cast<IDisplayTool*>(SlotManager.get())) {
    display->UnDisplayCtrl(this, ctrlID);
    return;
  }
  // A slot manager without the display interface is closed instead, and the factory is then asked
  // as well.
  if (SlotManager) SlotManager->CloseSlot();
  if (auto* display = dynamic_cast<IDisplayTool*>(ControlFactory.get())) display->UnDisplayCtrl(this, ctrlID);
}

bool TGenericTool::SetCaption(const std::string& caption) {
  if (Caption == caption) return false;
  Caption = caption;
  return true;
}

bool TGenericTool::SetToolParam3(int32_t value) {
  if (IconIndex == value) return false;
  IconIndex = value;
  return true;
}

bool TGenericTool::SetStateBit7(bool value) {
  const TToolState state = value ? State | kToolHidden : State & ~kToolHidden;
  if (state == State) return false;
  // PreviousState stays as it was, so a PublishState that follows directly sees the bit as a
  // change.
  State = state;
  return true;
}

}  // namespace zn
