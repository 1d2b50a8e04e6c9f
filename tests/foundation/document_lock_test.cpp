// The document lock: readers share it and may nest, a writer excludes
// everybody else and first cancels background painting.
#include "foundation/document_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/assertion.h"

namespace zn {
namespace {

using namespace std::chrono_literals;

// Starts a thread that writes once and reports when it holds the lock.
class TWriter {
 public:
  explicit TWriter(TDocumentLock& lock)
      : thread_([this, &lock] {
          TDocumentWriteGuard write(lock);
          writing = true;
          while (!release) std::this_thread::sleep_for(1ms);
        }) {}
  ~TWriter() {
    release = true;
    thread_.join();
  }
  // True when the writer got the lock within a short wait. Only a "false"
  // is ever a guess; the callers ask for "false" only where the writer
  // must be blocked.
  bool GetsIn(std::chrono::milliseconds wait = 50ms) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!writing && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return writing;
  }

  std::atomic<bool> writing{false};
  std::atomic<bool> release{false};

 private:
  std::thread thread_;
};

TEST(DocumentLock, NestedReadsOnOneThreadKeepAWriterOutUntilTheOutermostEnds) {
  TDocumentLock lock;
  lock.BeginRead();
  lock.BeginRead();  // a nested reader must not wait for the queued writer
  EXPECT_EQ(lock.ThreadReadDepth(), 2);
  TWriter writer(lock);
  EXPECT_FALSE(writer.GetsIn());
  lock.BeginRead();
  lock.EndRead();
  lock.EndRead();
  EXPECT_FALSE(writer.GetsIn());
  lock.EndRead();
  EXPECT_EQ(lock.ThreadReadDepth(), 0);
  EXPECT_TRUE(writer.GetsIn(10s));
}

TEST(DocumentLock, AWriterExcludesReadersOfOtherThreadsButMayReadItself) {
  TDocumentLock lock;
  lock.BeginWrite();
  lock.BeginWrite();
  lock.BeginRead();  // inside its own write section
  EXPECT_EQ(lock.ThreadWriteDepth(), 2);
  std::atomic<bool> reading{false};
  std::thread reader([&] {
    TDocumentReadGuard read(lock);
    reading = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(reading);
  lock.EndRead();
  lock.EndWrite();
  EXPECT_FALSE(reading);
  lock.EndWrite();
  reader.join();
  EXPECT_TRUE(reading);
}

TEST(DocumentLock, AReadOpenedInsideAWriteOutlivesItAsAnOrdinaryRead) {
  TDocumentLock lock;
  lock.BeginWrite();
  lock.BeginRead();
  lock.EndWrite();
  EXPECT_EQ(lock.ThreadReadDepth(), 1);
  TWriter writer(lock);
  EXPECT_FALSE(writer.GetsIn());
  lock.EndRead();
  EXPECT_TRUE(writer.GetsIn(10s));
}

class TCancelCounter {
 public:
  void Cancel() { ++cancels; }
  int cancels = 0;
};

TEST(DocumentLock, TheOutermostWriteCancelsFirst) {
  TDocumentLock lock;
  TCancelCounter counter;
  lock.SetCancelHandler(TDocumentLock::TCancelHandler::Bind<&TCancelCounter::Cancel>(&counter));
  {
    TDocumentWriteGuard outer(lock);
    TDocumentWriteGuard inner(lock);
  }
  EXPECT_EQ(counter.cancels, 1);
}

TEST(DocumentLock, MisuseFailsInsteadOfDeadlocking) {
  TDocumentLock lock;
  EXPECT_THROW(lock.EndRead(), EAssertionFailed);
  EXPECT_THROW(lock.EndWrite(), EAssertionFailed);
  TDocumentReadGuard read(lock);
  EXPECT_THROW(lock.BeginWrite(), EAssertionFailed);
}

TEST(DocumentLock, TheProcessLockExistsOnlyBetweenCreateAndFree) {
  EXPECT_THROW(DocumentLock(), EAssertionFailed);
  CreateDocumentLock();
  {
    TDocumentReadGuard read(DocumentLock());
    EXPECT_EQ(DocumentLock().ThreadReadDepth(), 1);
  }
  FreeDocumentLock();
  EXPECT_THROW(DocumentLock(), EAssertionFailed);
}

}  // namespace
}  // namespace zn
