#include "framework/builder/hidden_tool_orical.h"

#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"

namespace zn {

IHiddenTool* THiddenToolOrical::HiddenTool(int32_t toolID, TRef<ITool>& holder) const {
  holder = tools_ ? tools_(toolID) : nullptr;
  return dynamic_cast<IHiddenTool*>(holder.get());
}

std::unique_ptr<TData> THiddenToolOrical::GetData(int32_t id) {
  TRef<ITool> holder;
  IHiddenTool* tool = HiddenTool(id, holder);
  return tool ? std::make_unique<TDataBool>(id, tool->IsHidden()) : nullptr;
}

bool THiddenToolOrical::SetData(const TData* data) {
  if (!data) return false;
  TRef<ITool> holder;
  IHiddenTool* tool = HiddenTool(data->ID, holder);
  bool hidden = false;
  return tool && data->GetBool(hidden) && tool->SetHidden(hidden);
}

void THiddenToolOrical::SetDataList(const TDataList* list) { TPropertyOrical::ApplyDataList(this, list); }

}  // namespace zn
