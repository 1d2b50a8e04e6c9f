#pragma once
// RunParallel: runs a numbered set of independent jobs on the process's
// helper threads and the calling thread, and returns when all are done.
//
// The helper threads live as long as the process, so that what they keep
// per thread (memory pools, caches) serves the next call too; they start
// on first use, one fewer than the machine has cores. Calls from several
// threads at once share them; a call from inside a job runs its jobs on
// the calling thread alone, so that no job ever waits for a thread that
// waits for it. Which thread runs which job is not fixed: jobs must not
// depend on it for their results.
#include <cstddef>
#include <functional>

namespace zn {

// Job(0) .. Job(Count - 1), each once. The first exception a job raises is
// raised here once every job has ended; the other jobs still run.
void RunParallel(size_t count, const std::function<void(size_t)>& job);

// Threads that RunParallel spreads jobs over, the calling one included.
size_t ParallelThreadCount();

}  // namespace zn
