#pragma once
// The document lock: many readers or one writer, process-wide.
//
// Painter threads read the document while the GUI thread may read it too;
// the GUI thread changes it only as the one writer. A reader may take the lock
// again on its own thread (a raster effect paints sibling objects, which read
// under the lock once more), and the writer may read and write again while it
// writes; only the outermost section of a thread takes the underlying
// std::shared_mutex. Asking to write inside one's own read section would wait
// forever for oneself, so it fails at once.
//
// Before a writer waits, the installed cancel handler stops background
// painting, so the painters end at their next abort check and release their
// read sections instead of holding the writer up until their jobs end.
#include <atomic>
#include <cstdint>
#include <shared_mutex>
#include <thread>

#include "foundation/delegate.h"

namespace zn {

class TDocumentLock {
 public:
  using TCancelHandler = TDelegate<void()>;

  TDocumentLock() = default;
  TDocumentLock(const TDocumentLock&) = delete;
  TDocumentLock& operator=(const TDocumentLock&) = delete;

  // Called, on the writer's thread, before every outermost BeginWrite waits.
  void SetCancelHandler(const TCancelHandler& handler) { cancelHandler_ = handler; }

  void BeginRead();
  // Fails with the assertion "EndRead without BeginRead" on a thread that
  // holds no read section.
  void EndRead();
  // Fails with the assertion "Write lock asked for inside a read section" when
  // the thread reads (outside a write section of its own).
  void BeginWrite();
  // Fails with the assertion "EndWrite without BeginWrite" on any thread but
  // the writer's. A read section opened inside the write section stays open
  // as an ordinary read section after the outermost EndWrite.
  void EndWrite();

  // Sections the calling thread holds on this lock.
  int32_t ThreadReadDepth() const;
  int32_t ThreadWriteDepth() const;

 private:
  bool IsWriter() const { return writer_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

  std::shared_mutex mutex_;
  std::atomic<std::thread::id> writer_{};
  int32_t writeDepth_ = 0;  // touched only by the writer
  TCancelHandler cancelHandler_;
};

// Scoped read and write sections.
class TDocumentReadGuard {
 public:
  explicit TDocumentReadGuard(TDocumentLock& lock) : lock_(lock) { lock_.BeginRead(); }
  ~TDocumentReadGuard() { lock_.EndRead(); }
  TDocumentReadGuard(const TDocumentReadGuard&) = delete;
  TDocumentReadGuard& operator=(const TDocumentReadGuard&) = delete;

 private:
  TDocumentLock& lock_;
};

class TDocumentWriteGuard {
 public:
  explicit TDocumentWriteGuard(TDocumentLock& lock) : lock_(lock) { lock_.BeginWrite(); }
  ~TDocumentWriteGuard() { lock_.EndWrite(); }
  TDocumentWriteGuard(const TDocumentWriteGuard&) = delete;
  TDocumentWriteGuard& operator=(const TDocumentWriteGuard&) = delete;

 private:
  TDocumentLock& lock_;
};

// The process's document lock, created by the shell at start-up (tests
// create and free it themselves). DocumentLock fails with the assertion
// "No document lock" while none exists.
TDocumentLock& DocumentLock();
void CreateDocumentLock();
void FreeDocumentLock();

}  // namespace zn
