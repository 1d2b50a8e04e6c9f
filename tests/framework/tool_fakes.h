/*
 * The fakes write into one log owned by the test, so calls to the slot manager and to the factory
 * appear in the order they happened, each with the tool's id. They hold that log by reference, and
 * it must outlive them. Rectangle queries and the state server leave no trace in it.
 */
#pragma once
// Recording stand-ins for what shows tools: a slot manager and a control
// factory that log their calls, and a state server answering from a table.
#include <map>
#include <string>
#include <vector>

#include "framework/tools/generic_tool.h"

namespace zn::test {

using TCallLog = std::vector<std::string>;

class TFakeSlotManager final : public TInterfacedObj, public ISlotManager {
 public:
  explicit TFakeSlotManager(TCallLog& log) : log_(log) {}
  bool InsertTool(ITool* tool) override { return Note("insert", tool); }
  bool RemoveTool(ITool* tool) override { return Note("remove", tool); }
  // The removed bits arrive first but are logged last: removed 4 and added 0 on tool 5 reads
  // "changed +0 -4 5".
  void ToolStateChanged(ITool* tool, TToolState removed, TToolState added) override {
    Note("changed +" + std::to_string(added) + " -" + std::to_string(removed), tool);
  }
  bool GetToolRect(int32_t, TRect& rect) override {
    // Left is 1 so that the factory's shift of 5 shows up as 6.
    rect = TRect{1, 2, 30, 40};
    return true;
  }
  void CloseSlot() override { log_.push_back("close"); }
  void SetCurrentTool(int32_t toolID) override { log_.push_back("current " + std::to_string(toolID)); }
  void Clear() override { log_.push_back("clear"); }
  void ClearAll() override { log_.push_back("clear all"); }
  void BeginUpdate() override { log_.push_back("begin"); }
  void EndUpdate() override { log_.push_back("end"); }

 private:
  bool Note(const std::string& what, ITool* tool) {
    log_.push_back(what + " " + std::to_string(tool->GetToolID()));
    return true;
  }
  TCallLog& log_;
};

class TFakeControl final : public TToolControl {};

class TFakeFactory final : public TInterfacedObj, public IControlFactory {
 public:
  explicit TFakeFactory(TCallLog& log) : log_(log) {}
  TToolControl* CreateControl(ITool* tool) override {
    log_.push_back("create " + std::to_string(tool->GetToolID()));
    return new TFakeControl;
  }
  // The factory made the control with new, so it deletes it here; the tool's id is logged first.
  void FreeControl(ITool* tool) override {
    log_.push_back("free " + std::to_string(tool->GetToolID()));
    delete tool->GetControl();
  }
  void UpdateControl(ITool* tool) override { log_.push_back("update " + std::to_string(tool->GetToolID())); }
  // Shifts the rectangle it is given, so the caller must have filled it from the slot before.
  bool GetCtrlRect(int32_t, int32_t, TRect& rect) override {
    rect.Left += 5;
    return true;
  }

 private:
  TCallLog& log_;
};

// States by tool id; a tool without an entry is unavailable.
class TFakeStateServer final : public TInterfacedObj, public IToolStateServer {
 public:
  bool IsAvailable(ITool* tool) override { return States.contains(tool->GetToolID()); }
  // Ask IsAvailable first: operator[] adds a zero entry for an unknown id, and from then on that
  // tool counts as available.
  TToolState GetState(ITool* tool) override { return States[tool->GetToolID()]; }
  std::map<int32_t, TToolState> States;
};

}  // namespace zn::test
