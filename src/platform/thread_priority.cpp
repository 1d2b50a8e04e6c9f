#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zn {

namespace {

// Nice values of the steps; normal is the process default 0.
constexpr int kNiceOfPriority[] = {19, 10, 5, 0, -5, -10, -20};

}  // namespace

int32_t CurrentThreadId() { return static_cast<int32_t>(syscall(SYS_gettid)); }

bool SetThreadPriority(int32_t threadId, TThreadPriority priority) {
  if (priority > tpTimeCritical) return false;
  return setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), kNiceOfPriority[priority]) == 0;
}

}  // namespace zn
