#pragma once
// The change of a parameter block since an earlier copy of it, as the
// preview states of pages, groups and curves collect it for their undo steps.
#include <memory>

#include "foundation/data/param_obj.h"

namespace zn {

// Null when the slots are equal, two empty blocks included (which
// CreateChanges would report as a whole-block change).
inline std::unique_ptr<TParamChanges> ChangesSince(const TParamObj& now, const TParamObj& before) {
  return now.Slots == before.Slots ? nullptr : now.CreateChanges(before.Slots);
}

}  // namespace zn
