#pragma once
// A slot manager that forwards to whatever object a variable holds at the
// time of the call. The tool builder registers its fly-out and tool-bar slot
// managers through such wrappers, so the tool manager never holds those
// objects: the builder may replace or free them and clear the variable.
#include "foundation/commands/tool_interface.h"

namespace zn {

// T is the variable's pointer type; its object is asked for ISlotManager on
// every call. An empty variable, or an object without the interface, makes
// each call do nothing and answer false.
template <class T>
class TSlotManWrapper final : public TInterfacedObj, public ISlotManager {
 public:
  // Variable (borrowed) must outlive the wrapper.
  explicit TSlotManWrapper(T* const* variable) : variable_(variable) {}

  bool InsertTool(ITool* tool) override { return Current() && Current()->InsertTool(tool); }
  bool RemoveTool(ITool* tool) override { return Current() && Current()->RemoveTool(tool); }
  void ToolStateChanged(ITool* tool, TToolState removed, TToolState added) override {
    if (ISlotManager* manager = Current()) manager->ToolStateChanged(tool, removed, added);
  }
  bool GetToolRect(int32_t toolID, TRect& rect) override { return Current() && Current()->GetToolRect(toolID, rect); }
  void CloseSlot() override { Forward(&ISlotManager::CloseSlot); }
  void SetCurrentTool(int32_t toolID) override {
    if (ISlotManager* manager = Current()) manager->SetCurrentTool(toolID);
  }
  void Clear() override { Forward(&ISlotManager::Clear); }
  void ClearAll() override { Forward(&ISlotManager::ClearAll); }
  void BeginUpdate() override { Forward(&ISlotManager::BeginUpdate); }
  void EndUpdate() override { Forward(&ISlotManager::EndUpdate); }

 private:
  ISlotManager* Current() const { return variable_ ? dynamic_cast<ISlotManager*>(*variable_) : nullptr; }
  void Forward(void (ISlotManager::*method)()) {
    if (ISlotManager* manager = Current()) (manager->*method)();
  }

  T* const* variable_;
};

}  // namespace zn
