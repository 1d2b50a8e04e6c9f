#pragma once
// The tool manager: every tool by id in a tree under its parent, the slot
// managers by slot id, the control factories by kind id and the state items
// by kind. After each revalidation it updates the state items and walks the
// tree: available tools are shown in their slots (parents before their
// children) or told their state changes, unavailable ones are hidden with
// their whole subtree.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/lookup_list.h"
#include "framework/commands/cmd_executor.h"
#include "framework/contexts/state_items.h"
#include "framework/tools/tool_hosts.h"

namespace zn {

// A node of the tool tree; the root has no tool.
struct TToolLink {
  int32_t ToolID = 0;
  TRef<ITool> Tool;
  bool Shown = false;
  // By tool id, ascending; the link owns them.
  std::map<int32_t, std::unique_ptr<TToolLink>> Children;

  // Adds Child, whose tool must name this link's tool as its parent.
  void AddChild(std::unique_ptr<TToolLink> child);
};

class TToolMan final : public IToolUsage {
 public:
  TToolMan() = default;
  ~TToolMan();
  TToolMan(const TToolMan&) = delete;
  TToolMan& operator=(const TToolMan&) = delete;

  // Registers Tool under its id below its parent's link (the root for a
  // parent id below 1). Assertion failures: a null tool, "Tool already
  // Registered (<id>)" for a taken id (the first tool stays), "ParentTool not
  // yet inserted! <caption>" for a parent not registered yet.
  void RegisterTool(TRef<ITool> tool);
  TRef<ITool> GetTool(int32_t toolID) override { return tools_.Find(toolID); }
  int32_t GetToolCount() const { return tools_.GetCount(); }

  // A null item is an assertion failure; a second item of a kind replaces
  // the first.
  void RegisterStateItem(TRef<IContextItem> item);
  // The value of the state item of kind ID; false when there is none.
  bool GetStateOf(int32_t id) const;
  // Updates every state item.
  void UpdateToolStates();

  // A null manager is an assertion failure; it replaces an earlier one.
  void RegisterSlotManager(int32_t slotID, TRef<ISlotManager> manager);
  TRef<ISlotManager> GetSlotManager(int32_t slotID) const { return slotManagers_.Find(slotID); }
  void RemoveSlotManager(int32_t slotID) { slotManagers_.Remove(slotID); }
  // The manager's ClearAll, then its removal.
  void FreeSlotManager(int32_t slotID);

  // A null factory is an assertion failure; it replaces an earlier one.
  void RegisterControlFactory(int32_t kindID, TRef<IControlFactory> factory);
  TRef<IControlFactory> GetControlFactory(int32_t kindID) const { return factories_.Find(kindID); }

  // Updates the state items and refreshes the whole tree inside one update
  // bracket of every slot manager (closed also when a step fails).
  void UpdateAllTools();
  // Hides every shown tool inside one update bracket.
  void HideAllTools();
  // BeginUpdate (true) or EndUpdate (false) of every slot manager.
  void SetSlotsUpdating(bool updating);

  void ExecuteAutoTool(int32_t toolID);
  void NotifyToolUsed(int32_t toolID) override;

  // An assertion failure "<id> control not free" for the first tool that
  // still has a control; true otherwise.
  bool CheckControlsFreed();

  const TToolLink& Root() const { return root_; }
  const TToolLink* FindLink(int32_t toolID) const { return links_.Find(toolID); }

 private:
  void RefreshLink(TToolLink& link, bool visible);
  void RefreshChildren(TToolLink& link, bool visible);
  void RefreshAll(bool visible);
  IAutoTool* AutoTool(int32_t toolID);

  TLookupInterfaceList<ITool> tools_;
  TToolLink root_;
  TLookupList<TToolLink> links_;  // borrowed from the tree
  TLookupInterfaceList<IContextItem> stateItems_;
  TLookupInterfaceList<ISlotManager> slotManagers_;
  TLookupInterfaceList<IControlFactory> factories_;
};

// The tools of List ordered by position number (equal numbers keep their
// order); empty for an empty list.
std::vector<TRef<ITool>> SortToolsByPosNo(const TLookupInterfaceList<ITool>& list);

}  // namespace zn
