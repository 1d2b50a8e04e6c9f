// Jobs spread over the helper threads: each runs once, errors come back to
// the caller, jobs may start jobs of their own, and callers on several
// threads share the helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/parallel_jobs.h"

namespace zn {
namespace {

TEST(ParallelJobs, EveryJobRunsOnce) {
  for (const size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{200}}) {
    std::vector<std::atomic<int>> runs(count);
    RunParallel(count, [&](size_t i) { ++runs[i]; });
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i << " of " << count;
  }
  EXPECT_GE(ParallelThreadCount(), 1u);
}

TEST(ParallelJobs, AJobsErrorReachesTheCallerAfterTheOtherJobs) {
  std::atomic<int> finished{0};
  EXPECT_THROW(RunParallel(50,
                           [&](size_t i) {
                             if (i == 7) throw std::runtime_error("job 7");
                             ++finished;
                           }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), 49);
}

TEST(ParallelJobs, JobsStartingJobsAndCallersOnSeveralThreadsAllFinish) {
  std::atomic<int> inner{0};
  auto nested = [&] {
    RunParallel(8, [&](size_t) { RunParallel(4, [&](size_t) { ++inner; }); });
  };
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t) callers.emplace_back(nested);
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(inner.load(), 4 * 8 * 4);
}

}  // namespace
}  // namespace zn
