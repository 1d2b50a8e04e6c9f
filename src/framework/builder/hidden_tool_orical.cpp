/*
 * Reads and sets hidden marks by tool id. An id is first tried as a hidden tool; failing that, it
 * is taken as a page whose parent must be a hidden tool with a page host as its control. The
 * holder references keep the found tool alive while raw pointers into it are used.
 */
#include "framework/builder/hidden_tool_orical.h"

#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "framework/host/page_host.h"

namespace zn {

IHiddenTool* THiddenToolOrical::HiddenTool(int32_t toolID, TRef<ITool>& holder) const {
  holder = tools_ ? tools_(toolID) : nullptr;
  return dynamic_cast<IHiddenTool*>(holder.get());
}

TPageHost* THiddenToolOrical::PageHostOf(int32_t toolID, IHiddenTool*& hostTool, TRef<ITool>& holder) const {
  const TRef<ITool> page = tools_ ? tools_(toolID) : nullptr;
  if (!page || page->GetParentID() == 0) return nullptr;
  hostTool = HiddenTool(page->GetParentID(), holder);
  return hostTool ? dynamic_cast<TPageHost*>(holder->GetControl()) : nullptr;
}

std::unique_ptr<TData> THiddenToolOrical::GetData(int32_t id) {
  TRef<ITool> holder;
  if (IHiddenTool* tool = HiddenTool(id, holder)) return std::make_unique<TDataBool>(id, tool->IsHidden());
  IHiddenTool* hostTool = nullptr;
  const TPageHost* host = PageHostOf(id, hostTool, holder);
  if (!host) return nullptr;
  // With the host shown and page 12 current, page 12 gives false and page 13 gives true.
  return std::make_unique<TDataBool>(id, hostTool->IsHidden() || host->CurrentPageID() != id);
}

bool THiddenToolOrical::SetData(const TData* data) {
  bool hidden = false;
  if (!data || !data->GetBool(hidden)) return false;
  TRef<ITool> holder;
  if (IHiddenTool* tool = HiddenTool(data->ID, holder)) return tool->SetHidden(hidden);
  IHiddenTool* hostTool = nullptr;
  TPageHost* host = PageHostOf(data->ID, hostTool, holder);
  if (!host) return false;
  // Hiding through a page leaves the host's page choice alone.
  if (hidden) return hostTool->SetHidden(true);
  hostTool->SetHidden(false);
  host->SelectPage(data->ID);
  return true;
}

void THiddenToolOrical::SetDataList(const TDataList* list) { TPropertyOrical::ApplyDataList(this, list); }

}  // namespace zn
