/*
 * Clones an action item with its flags; comparing with null or another kind gives -2.
 */
#include "foundation/data/data_action.h"

namespace zn {

std::unique_ptr<TData> TDataAction::Clone() const { return CloneAs<TDataAction>(Action); }

int32_t TDataAction::Compare(const TData* other) const {
  const auto* action = dynamic_cast<const TDataAction*>(other);
  return action && action->Action == Action ? 0 : -2;
}

}  // namespace zn
