/*
 * Holds pending tasks as bits and works them off from the lowest number up. SetFlags and
 * ClearFlags report through the change callback, which may itself run ProcessFlags; that offers a
 * task to its handler, then to the consumers, and tells the listeners either way.
 */
#include "framework/status/app_status.h"

namespace zn {
namespace {

// Task 130 becomes 2; results from kAppFlagCount up have no handler slot.
int32_t TaskIndex(int32_t task) { return task & 127; }

}  // namespace

uint32_t TAppStatus::SetFlags(uint32_t flags) {
  // Worked out before Changed, whose callback may already process and clear these bits.
  const uint32_t added = flags & ~pending_;
  pending_ |= flags;
  Changed();
  return added;
}

uint32_t TAppStatus::ClearFlags(uint32_t flags) {
  const uint32_t removed = flags & pending_;
  pending_ &= ~flags;
  Changed();
  return removed;
}

void TAppStatus::SetTaskHandler(int32_t task, TTaskHandler handler) {
  const int32_t index = TaskIndex(task);
  if (index < kAppFlagCount) handlers_[index] = std::move(handler);
  SetFlags(AppFlagBit(afAttatchEvent));
}

void TAppStatus::ClearTaskHandlers() {
  for (TTaskHandler& handler : handlers_) handler = nullptr;
}

bool TAppStatus::RunTaskHandler(int32_t task) {
  const int32_t index = TaskIndex(task);
  if (index >= kAppFlagCount || !handlers_[index]) return false;
  // A copy, so that a handler may replace itself while it runs.
  const TTaskHandler handler = handlers_[index];
  handler(index, *this);
  return true;
}

void TAppStatus::AddListener(int32_t task, const TTaskEvents::THandler& event) {
  listeners_.AddHandler(TaskIndex(task), event);
}

void TAppStatus::RemoveListener(int32_t task, const TTaskEvents::THandler& event) {
  listeners_.RemoveHandler(TaskIndex(task), event);
}

int32_t TAppStatus::ProcessFlags(uint32_t mask) {
  const uint32_t work = mask & pending_;
  int32_t result = 0;
  for (int32_t task = 0; task < kAppFlagCount; ++task) {
    const uint32_t bit = 1u << task;
    if (!(work & bit)) continue;
    // Cleared before the handler runs, so the handler can raise its own task again.
    pending_ &= ~bit;
    if (RunTaskHandler(task)) {
      consumers_.Fire(task, this, true);
      listeners_.Fire(task, this, true);
      return task;
    }
    if (consumers_.Fire(task, this, true)) {
      listeners_.Fire(task, this, true);
      return task;
    }
    listeners_.Fire(task, this, true);
    // With 4 and 7 pending and nobody taking care of them the result is 7; if 4 is handled, it is
    // 4 and 7 stays pending.
    result = task;
  }
  return result;
}

void ProcessAllAppFlags(TAppStatus& status) {
  while (status.ProcessFlags(kAllAppFlags) != 0) {
  }
}

}  // namespace zn
