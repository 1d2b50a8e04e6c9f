#include "foundation/commands/prop_query.h"

namespace zn {

// Each call holds its own reference, so a target that unlinks itself while
// it answers stays alive until it has answered.

std::unique_ptr<TData> TPropQueryLink::GetData(int32_t id) {
  const TRef<IPropQuery> target = target_;
  return target ? target->GetData(id) : nullptr;
}

bool TPropQueryLink::SetData(const TData* data) {
  const TRef<IPropQuery> target = target_;
  return target && target->SetData(data);
}

void TPropQueryLink::SetDataList(const TDataList* list) {
  if (const TRef<IPropQuery> target = target_) target->SetDataList(list);
}

}  // namespace zn
