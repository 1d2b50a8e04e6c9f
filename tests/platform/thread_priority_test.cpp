#include "platform/thread_priority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <thread>

namespace zn {
namespace {

// Lowering needs no privileges; done on a thread of its own so that the test
// runner keeps its priority.
TEST(ThreadPriority, LoweringAThreadShowsInItsNiceValue) {
  std::thread([] {
    const int32_t id = CurrentThreadId();
    ASSERT_TRUE(SetThreadPriority(id, tpIdle));  // the lowest step, below whatever we started at
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(id)), 19);
  }).join();
  EXPECT_FALSE(SetThreadPriority(CurrentThreadId(), static_cast<TThreadPriority>(7)));
}

}  // namespace
}  // namespace zn
