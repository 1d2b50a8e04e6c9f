#pragma once
// Scheduling priority of threads, in the steps of the class library's thread
// priorities. On Linux a thread's priority is its own nice value; lowering it
// always works, raising it again needs privileges the program usually lacks,
// so every call is best effort and reports whether the system agreed.
#include <cstdint>

namespace zn {

enum TThreadPriority : uint8_t { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The kernel's id of the calling thread.
int32_t CurrentThreadId();

// Gives thread ThreadId (a CurrentThreadId of this process) Priority; false
// when the system refused.
bool SetThreadPriority(int32_t threadId, TThreadPriority priority);

}  // namespace zn
