#pragma once
// The pending tasks of the program: changes that do not act at once (an undo
// step, a new selection, a tree to redraw) raise a task flag, and the
// application manager later works through the pending tasks in task order.
// The status keeps the pending set, one handler per task and two event
// tables per task (listeners, told about every task worked on, and
// consumers, which take care of a task), and reports every change of the
// set. The shell context owns the one instance.
#include <array>
#include <cstdint>
#include <functional>

#include "foundation/multi_event.h"

namespace zn {

enum TznAppFlag : int32_t {
  afNone,
  afStatusDump,
  afAttatchEvent,
  afDetatchEvent,
  afUndoBeforeChange,
  afUndoAfterChange,
  afBeforeChange,
  afUpdateRegions,
  afClearUpdateRegions,
  afBeforeLinkRemoved,
  afHandleReLink,
  afSelectNewTreeItems,
  afEditStateHasChanged,
  afRebuildChoices,
  afRebuildSelection,
  afHandleNewSelection,
  afRebuildDoc,
  afRebuildProps,
  afRebuildActions,
  afRebuildToolsGUI,
  afRebuildUndoGUI,
  afTree_Structure,
  afTree_Selection,
  afTree_Refresh,
  afPending_DocJob,
};

inline constexpr int32_t kAppFlagCount = afPending_DocJob + 1;
// The bit of every task.
inline constexpr uint32_t kAllAppFlags = (1u << kAppFlagCount) - 1;

constexpr uint32_t AppFlagBit(TznAppFlag flag) { return 1u << flag; }

class TAppStatus {
 public:
  using TTaskHandler = std::function<void(int32_t task, TAppStatus& status)>;
  using TChangeEvent = std::function<void(TAppStatus& status)>;
  using TTaskEvents = TMultiEventHook<TAppStatus>;

  explicit TAppStatus(TChangeEvent onChange = {}) : onChange_(std::move(onChange)) {}
  TAppStatus(const TAppStatus&) = delete;
  TAppStatus& operator=(const TAppStatus&) = delete;

  // The bits of Flags that were not pending before.
  uint32_t SetFlags(uint32_t flags);
  // The bits of Flags that were pending before.
  uint32_t ClearFlags(uint32_t flags);
  uint32_t GetFlags() const { return pending_; }

  // Installs the handler of Task (taken modulo 128; tasks beyond the last
  // have none) and raises afAttatchEvent.
  void SetTaskHandler(int32_t task, TTaskHandler handler);
  void ClearTaskHandlers();
  bool RunTaskHandler(int32_t task);

  void AddListener(int32_t task, const TTaskEvents::THandler& event);
  void RemoveListener(int32_t task, const TTaskEvents::THandler& event);
  TTaskEvents& Listeners() { return listeners_; }
  TTaskEvents& Consumers() { return consumers_; }
  void SetOnChange(TChangeEvent onChange) { onChange_ = std::move(onChange); }

  // Works through the tasks of Mask pending at the call, in task order, up
  // to the first one a handler or consumer took care of; the number of the
  // last task worked on, 0 for none. Tasks raised meanwhile wait.
  int32_t ProcessFlags(uint32_t mask);

 private:
  void Changed() {
    if (onChange_) onChange_(*this);
  }

  uint32_t pending_ = 0;
  std::array<TTaskHandler, kAppFlagCount> handlers_;
  TChangeEvent onChange_;
  TTaskEvents listeners_;
  TTaskEvents consumers_;
};

// The change callback of the application manager: works through every
// pending task, tasks raised by handlers included, until none is left.
void ProcessAllAppFlags(TAppStatus& status);

}  // namespace zn
