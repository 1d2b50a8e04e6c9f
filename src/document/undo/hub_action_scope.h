#pragma once
// The bracket of one undoable action on the process-wide undo hub: opening
// it begins the action, closing it resets the hub's state, also when the
// change raised, so that the hub never stays inside a half-run action.
#include <cstdint>

#include "foundation/undo/undo_action_hub.h"

namespace zn {

class THubActionScope {
 public:
  explicit THubActionScope(int32_t editMode) : hub_(UndoActionHub()) { hub_.BeginUndoAction(editMode); }
  ~THubActionScope() { hub_.ResetState(); }
  THubActionScope(const THubActionScope&) = delete;
  THubActionScope& operator=(const THubActionScope&) = delete;

  TUndoActionHub& Hub() const { return hub_; }

 private:
  TUndoActionHub& hub_;
};

}  // namespace zn
