#pragma once
// What the editing commands ask of the clone and effect objects, which live
// above the document model: a clone hands out the real objects it shows, an
// effect object says which effect it draws.
#include <cstdint>
#include <vector>

#include "drawing/zn_link.h"

namespace zn {

class IFlattenClone : public virtual IInterface {
 public:
  // New copies of the objects the clone shows, placed as it shows them,
  // for the caller; empty without a source.
  virtual std::vector<TRef<TZnLink>> Flatten() = 0;
};

class IEffectKind : public virtual IInterface {
 public:
  // 1 to 10, -1 without an effect engine.
  virtual int32_t GetEffectKind() = 0;
};

}  // namespace zn
