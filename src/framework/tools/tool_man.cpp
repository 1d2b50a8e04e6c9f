/*
 * Registers tools in a parent-child tree and keeps their place on screen in step with their state.
 * RegisterTool records a tool three times: in tools_, in a link the tree owns, and in links_,
 * which borrows that link. UpdateAllTools and HideAllTools open a slot update bracket and walk
 * down from root_, RefreshLink and RefreshChildren calling each other. The Shown flag of each link
 * carries the last result to the next walk, so ShowInSlot and HideFromSlot run only on a change.
 */
#include "framework/tools/tool_man.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "foundation/text/translator_interface.h"

namespace zn {

void TToolLink::AddChild(std::unique_ptr<TToolLink> child) {
  ZN_ASSERT(child);
  ZN_ASSERT(child->Tool);
  // The root has id 0 and takes tools with a parent id below 1, so a parent id of -1 passes here
  // too.
  ZN_ASSERT(child->Tool->GetParentID() == ToolID || (ToolID == 0 && child->Tool->GetParentID() < 1));
  const int32_t id = child->ToolID;
  Children.emplace(id, std::move(child));
}

TToolMan::~TToolMan() {
  stateItems_.Clear();
  root_.Children.clear();
  links_.Clear();
  tools_.Clear();
  slotManagers_.Clear();
  factories_.Clear();
}

void TToolMan::RegisterTool(TRef<ITool> tool) {
  ZN_ASSERT(tool);
  const int32_t id = tool->GetToolID();
  const int32_t parentID = tool->GetParentID();
  TToolLink* parent = parentID < 1 ? &root_ : links_.Find(parentID);
  // A tool with a taken id is refused before its parent is looked at, so the
  // first registration keeps its place.
  ZN_ASSERT_MSG(!tools_.Find(id), SafeWideFormat("Tool already Registered (%d)", {id}));
  ZN_ASSERT_MSG(parent, "ParentTool not yet inserted! " + tool->GetCaption());
  tools_.Add(id, tool.get());
  auto link = std::make_unique<TToolLink>();
  link->ToolID = id;
  link->Tool = tool;
  // The raw pointer stays valid after the move below: moving the unique_ptr hands over ownership
  // but leaves the link at its address.
  links_.Add(id, link.get());
  parent->AddChild(std::move(link));
}

void TToolMan::RegisterStateItem(TRef<IContextItem> item) {
  ZN_ASSERT(item);
  const int32_t kind = item->GetKind();
  stateItems_.Remove(kind);
  stateItems_.Add(kind, item.get());
}

bool TToolMan::GetStateOf(int32_t id) const {
  const TRef<IContextItem> item = stateItems_.Find(id);
  return item && item->GetValue();
}

void TToolMan::UpdateToolStates() {
  for (int32_t i = 0; i < stateItems_.GetCount(); ++i) stateItems_.GetItem(i)->Update();
}

void TToolMan::RegisterSlotManager(int32_t slotID, TRef<ISlotManager> manager) {
  ZN_ASSERT(manager);
  slotManagers_.Remove(slotID);
  slotManagers_.Add(slotID, manager.get());
}

void TToolMan::FreeSlotManager(int32_t slotID) {
  // ClearAll runs while the manager is still registered, so a GetSlotManager call made during it
  // still finds the manager.
  if (const TRef<ISlotManager> manager = slotManagers_.Find(slotID)) manager->ClearAll();
  slotManagers_.Remove(slotID);
}

void TToolMan::RegisterControlFactory(int32_t kindID, TRef<IControlFactory> factory) {
  ZN_ASSERT(factory);
  factories_.Remove(kindID);
  factories_.Add(kindID, factory.get());
}

void TToolMan::SetSlotsUpdating(bool updating) {
  // The list is read afresh on each call, so a manager gets matching BeginUpdate and EndUpdate
  // calls only if it stays registered between them.
  for (int32_t i = 0; i < slotManagers_.GetCount(); ++i) {
    const TRef<ISlotManager> manager = slotManagers_.GetItem(i);
    updating ? manager->BeginUpdate() : manager->EndUpdate();
  }
}

namespace {

// Closes the slot managers' update bracket however the refresh ends.
class TSlotsUpdating {
 public:
  explicit TSlotsUpdating(TToolMan& tools) : tools_(tools) { tools_.SetSlotsUpdating(true); }
  ~TSlotsUpdating() { tools_.SetSlotsUpdating(false); }
  TSlotsUpdating(const TSlotsUpdating&) = delete;
  TSlotsUpdating& operator=(const TSlotsUpdating&) = delete;

 private:
  TToolMan& tools_;
};

}  // namespace

void TToolMan::UpdateAllTools() {
  const TSlotsUpdating bracket(*this);
  // State items come first, so that a tool asking GetStateOf in its UpdateState gets this round's
  // values.
  UpdateToolStates();
  RefreshLink(root_, true);
}

void TToolMan::HideAllTools() {
  const TSlotsUpdating bracket(*this);
  RefreshLink(root_, false);
}

void TToolMan::RefreshChildren(TToolLink& link, bool visible) {
  for (auto& [id, child] : link.Children) RefreshLink(*child, visible);
}

// Shows, refreshes or hides one link and its subtree. A link is marked Shown before its children
// are shown and unmarked after they are hidden, so a link that isn't Shown has no shown
// descendants.
void TToolMan::RefreshLink(TToolLink& link, bool visible) {
  ITool* tool = link.Tool.get();
  if (visible && !tool) {
    link.Shown = true;
    RefreshChildren(link, true);
    return;
  }
  if (visible) {
    tool->UpdateState();
    if (tool->GetState() & kToolAvailable) {
      if (link.Shown) {
        tool->PublishState();
      } else {
        tool->ShowInSlot();
        link.Shown = true;
      }
      RefreshChildren(link, true);
      // Runs after the children, so the host updates with their new visibility already applied.
      // The cast gives null for a tool without a control.
      if (auto* host = dynamic_cast<IToolHost*>(tool->GetControl())) host->Update();
      return;
    }
  }
  // Nothing below an unshown link can be shown, so the whole subtree is skipped.
  if (!link.Shown) return;
  // Children leave their slots before their parent, the reverse of the order in which they were
  // shown.
  RefreshChildren(link, false);
  if (tool) tool->HideFromSlot();
  link.Shown = false;
}

// Null both for an unknown id and for a tool that isn't an IAutoTool; the two callers then do
// nothing.
IAutoTool* TToolMan::AutoTool(int32_t toolID) { return dynamic_cast<IAutoTool*>(tools_.Find(toolID).get()); }

void TToolMan::ExecuteAutoTool(int32_t toolID) {
  if (IAutoTool* tool = AutoTool(toolID)) tool->Execute();
}

void TToolMan::NotifyToolUsed(int32_t toolID) {
  if (IAutoTool* tool = AutoTool(toolID)) tool->NotifyUsed();
}

bool TToolMan::CheckControlsFreed() {
  for (int32_t i = 0; i < tools_.GetCount(); ++i) {
    const TRef<ITool> tool = tools_.GetItem(i);
    ZN_ASSERT_MSG(!tool->GetControl(), std::to_string(tool->GetToolID()) + " control not free");
  }
  return true;
}

std::vector<TRef<ITool>> SortToolsByPosNo(const TLookupInterfaceList<ITool>& list) {
  std::vector<TRef<ITool>> tools;
  tools.reserve(list.GetCount());
  for (int32_t i = 0; i < list.GetCount(); ++i) tools.push_back(list.GetItem(i));
  std::stable_sort(tools.begin(), tools.end(),
                   [](const TRef<ITool>& a, const TRef<ITool>& b) { return a->GetToolParam1() < b->GetToolParam1(); });
  return tools;
}

}  // namespace zn
