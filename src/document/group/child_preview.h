#pragma once
// The preview records of containers (groups, warp groups): one record of
// the container's own state change, if any, and one per child that changed,
// bundled in a child-data record; and the way back, each record to its
// owner.
#include <memory>

#include "drawing/shapes/preview_data.h"
#include "drawing/zn_link.h"
#include "foundation/data/param_changes.h"

namespace zn {

// A child-data record owned by Self: a parameter-change record of Own when
// given, then each child's preview record; null when it holds nothing.
TRef<TPreviewData> CollectChildPreviewData(TZnLink& self, std::unique_ptr<TParamListChanges> own);

// Hands each record of Children to its owner's ApplyPreviewData.
void ApplyChildPreviewData(const TPreviewData_ChildData& children, bool redo);

}  // namespace zn
