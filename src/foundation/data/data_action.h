#pragma once
// A published action as a typed value: the method that runs it. The action
// list of the property oracle holds one per available action, and the
// command road calls it without a sender. Its record is that of the empty
// value, since a method cannot be stored.
#include "foundation/data/data.h"
#include "foundation/delegate.h"

namespace zn {

using TDataActionEvent = TDelegate<void(void* sender)>;

class TDataAction : public TData {
 public:
  TDataAction(int32_t id, const TDataActionEvent& action) : TData(id), Action(action) {}

  std::unique_ptr<TData> Clone() const override;
  // 0 for an action with the same method of the same object, else -2.
  int32_t Compare(const TData* other) const override;

  TDataActionEvent Action;
};

}  // namespace zn
