#include "foundation/document_lock.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/assertion.h"

namespace zn {

namespace {

// The read sections of this thread, one entry per lock it reads.
struct TThreadRead {
  const TDocumentLock* Lock;
  int32_t Depth;
  bool Shared;  // the entry holds the mutex shared (not inside a write section)
};

thread_local std::vector<TThreadRead> threadReads;

TThreadRead* FindThreadRead(const TDocumentLock* lock) {
  const auto it = std::find_if(threadReads.begin(), threadReads.end(),
                               [lock](const TThreadRead& r) { return r.Lock == lock; });
  return it == threadReads.end() ? nullptr : &*it;
}

std::unique_ptr<TDocumentLock> documentLock;

}  // namespace

void TDocumentLock::BeginRead() {
  if (TThreadRead* read = FindThreadRead(this)) {
    ++read->Depth;
    return;
  }
  // The writer already excludes everybody else; it reads without the mutex.
  const bool shared = !IsWriter();
  if (shared) mutex_.lock_shared();
  threadReads.push_back({this, 1, shared});
}

void TDocumentLock::EndRead() {
  TThreadRead* read = FindThreadRead(this);
  ZN_ASSERT_MSG(read, "EndRead without BeginRead");
  if (--read->Depth > 0) return;
  if (read->Shared) mutex_.unlock_shared();
  threadReads.erase(threadReads.begin() + (read - threadReads.data()));
}

void TDocumentLock::BeginWrite() {
  if (IsWriter()) {
    ++writeDepth_;
    return;
  }
  ZN_ASSERT_MSG(!FindThreadRead(this), "Write lock asked for inside a read section");
  if (cancelHandler_) cancelHandler_();
  mutex_.lock();
  writer_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  writeDepth_ = 1;
}

void TDocumentLock::EndWrite() {
  ZN_ASSERT_MSG(IsWriter(), "EndWrite without BeginWrite");
  if (--writeDepth_ > 0) return;
  writer_.store(std::thread::id(), std::memory_order_relaxed);
  mutex_.unlock();
  if (TThreadRead* read = FindThreadRead(this)) {
    // Another writer may come in between; the reader then waits like any other.
    mutex_.lock_shared();
    read->Shared = true;
  }
}

int32_t TDocumentLock::ThreadReadDepth() const {
  const TThreadRead* read = FindThreadRead(this);
  return read ? read->Depth : 0;
}

int32_t TDocumentLock::ThreadWriteDepth() const { return IsWriter() ? writeDepth_ : 0; }

TDocumentLock& DocumentLock() {
  ZN_ASSERT_MSG(documentLock, "No document lock");
  return *documentLock;
}

void CreateDocumentLock() { documentLock = std::make_unique<TDocumentLock>(); }

void FreeDocumentLock() { documentLock.reset(); }

}  // namespace zn
