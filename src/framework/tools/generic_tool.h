#pragma once
// The generic tool: a GUI element with ids, position, availability context,
// caption and state, shown by its slot manager (or, without one, by the
// control of its parent tool when that hosts tools) with a control made by
// its factory.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/commands/cmd_executor.h"
#include "framework/tools/tool_hosts.h"

namespace zn {

// The fixed values a tool is created with.
struct TToolInit {
  int32_t ToolID = 0;
  int32_t ParentID = 0;
  int32_t ContextID = 0;
  int32_t PosNo = 0;
  int32_t GroupNo = 0;  // bits 0-7 group, 8-15 hide priority
  int32_t IconIndex = 0;
  std::string Caption;
};

class TGenericTool : public TInterfacedObj, public ITool {
 public:
  // Tools (borrowed, may be null) answers FindTool.
  explicit TGenericTool(const TToolInit& init, IToolUsage* tools = nullptr);
  ~TGenericTool() override;

  int32_t GetToolID() override { return ToolID; }
  int32_t GetParentID() override { return ParentID; }
  int32_t GetContextID() override { return ContextID; }
  int32_t GetToolParam1() override { return PosNo; }
  int32_t GetToolParam2() override { return GroupNo; }
  uint8_t GetToolFlag() override { return ToolType; }
  int32_t GetToolParam3() override { return IconIndex; }
  std::string GetCaption() override { return Caption; }
  void SetData(std::unique_ptr<TToolData> data) override { Data = std::move(data); }
  TToolData* GetData() override { return Data.get(); }
  void Changed() override {}
  TRef<ITool> FindTool(int32_t toolID) override;
  bool GetCtrlRect(int32_t ctrlID, TRect& rect) override;
  TShowCtrlRes DisplayCtrl(int32_t ctrlID, TData* payload) override;
  void UnDisplayCtrl(int32_t ctrlID) override;
  void UpdateDisplay(int32_t ctrlID, TShowCtrlRes& result) override;
  void HighlightCtrl(int32_t ctrlID, bool isHighlighted) override;
  void SimulateCmd(IUserCmd* cmd) override;
  TToolState GetState() override { return State; }
  // PreviousState := State; then the state server's state (at least
  // available) when it says the tool is available, else State without
  // kToolAvailable. Without state server an assertion failure.
  void UpdateState() override;
  bool SetCaption(const std::string& caption) override;
  bool SetToolParam3(int32_t value) override;  // the icon index
  bool SetStateBit7(bool value) override;      // kToolHidden; not published
  // Inserts into the slot (or parent host) with a previous state of 0.
  void ShowInSlot() override;
  void HideFromSlot() override;
  // Tells the slot (or parent host) the bits gained and lost since the
  // previous state, leaving kToolRepublishBits out of the previous state.
  void PublishState() override;
  TToolControl* GetControl() override { return Control; }
  void CreateControl() override;
  void FreeControl() override;

  // The tool found under ParentID when its control hosts tools; null
  // otherwise.
  IToolHost* ParentHost();

  int32_t ToolID;
  int32_t ParentID;
  int32_t ContextID;
  int32_t PosNo;
  int32_t GroupNo;
  int32_t IconIndex;
  std::string Caption;
  std::unique_ptr<TToolData> Data;
  TRef<IControlFactory> ControlFactory;
  TRef<ISlotManager> SlotManager;
  TRef<IToolStateServer> StateServer;
  TToolState PreviousState = 0;
  TToolState State = 0;
  TToolControl* Control = nullptr;
  TToolType ToolType = ttNone;

 protected:
  // Tells the slot manager, or the parent host, of a state change.
  void NotifyStateChanged(TToolState added, TToolState removed);

 private:
  // The display interface of the slot manager, the parent host or the
  // factory, in that order; null when none has it.
  IDisplayTool* DisplayRoute();

  IToolUsage* tools_;
};

// Publishes like the generic tool; an unchanged state of a shown tool with a
// control still has its factory update the control.
class TGenericCompoundTool : public TGenericTool {
 public:
  using TGenericTool::TGenericTool;
  void PublishState() override;
};

}  // namespace zn
