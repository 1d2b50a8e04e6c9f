#include "drawing/worker_thread.h"

#include <algorithm>
#include <exception>
#include <string>

#include "drawing/draw_surface32.h"
#include "foundation/assertion.h"
#include "platform/debug_output.h"
#include "platform/qt/gui_thread.h"

namespace zn {

namespace {

// Moves the items that Matches out of List, so that the caller frees them
// after letting go of the list's lock.
template <class T, class TMatch>
std::deque<T> ExtractIf(std::deque<T>& list, TMatch matches) {
  std::deque<T> taken;
  for (auto it = list.begin(); it != list.end();) {
    if (matches(*it)) {
      taken.push_back(std::move(*it));
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

}  // namespace

std::shared_ptr<TWorkerThread> TWorkerThread::Start() {
  std::shared_ptr<TWorkerThread> worker(new TWorkerThread());
  // The thread's own reference keeps the object alive until its loop ends.
  worker->thread_ = std::thread([self = worker] { self->Execute(); });
  return worker;
}

TWorkerThread::~TWorkerThread() {
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else
    thread_.join();
}

void TWorkerThread::Execute() {
  threadId_ = CurrentThreadId();
  ApplyPriority();
  while (!terminated_) {
    Busy = true;
    try {
      TakeAndPaintNext();
    } catch (const std::exception& e) {
      // Painters cannot get here (the job catches them); this is delivery or
      // result making failing. The job is gone already: keep serving.
      SystemDebugOutput().WriteLine(std::string("Paint worker: ") + e.what());
    } catch (...) {
      SystemDebugOutput().WriteLine("Paint worker: unknown exception");
    }
    Busy = false;
    if (!terminated_) WakeEvent.Wait();
  }
}

void TWorkerThread::TakeAndPaintNext() {
  {
    std::lock_guard<std::mutex> guard(Lock);
    ZN_ASSERT_MSG(!Job, "Still doing other job");
    std::lock_guard<std::mutex> pendingGuard(pendingLock_);
    if (Pending.empty()) return;
    Job = std::move(Pending.front());
    Pending.pop_front();
  }
  // Only this thread replaces Job, so it is read here without the lock.
  if (Job->State != kJobAborted) Job->Run();
  TSpentJob spent;
  if (!FinishJob(spent)) return;
  if (terminated_) {
    // Nobody waits for results any more, and the GUI thread may not pump.
    std::lock_guard<std::mutex> guard(doneLock_);
    Done.clear();
    return;
  }
  RunOnGuiThread([this] { DeliverResults(); });
}

bool TWorkerThread::FinishJob(TSpentJob& spent) {
  std::lock_guard<std::mutex> guard(Lock);
  spent.reset(Job.release());
  TPaintJob& job = *spent;
  if (job.Surface && job.Surface->IsAborted()) job.State = kJobAborted;
  if (job.State != kJobCompleted && !job.PaintFailed) return false;
  std::unique_ptr<TDrawResult> result = job.MakeResult();
  std::lock_guard<std::mutex> doneGuard(doneLock_);
  Done.push_back(std::move(result));
  return true;
}

void TWorkerThread::TFreeOnGuiThread::operator()(TPaintJob* job) const {
  PostToGuiThread([owned = std::shared_ptr<TPaintJob>(job)] {});
}

void TWorkerThread::DeliverResults() {
  for (;;) {
    std::unique_ptr<TDrawResult> result;
    {
      std::lock_guard<std::mutex> guard(doneLock_);
      if (Done.empty()) return;
      result = std::move(Done.front());
      Done.pop_front();
    }
    result->Deliver();
  }
}

void TWorkerThread::AddJob(std::unique_ptr<TPaintJob> job, bool clearPending) {
  std::deque<std::unique_ptr<TPaintJob>> dropped;
  {
    std::lock_guard<std::mutex> guard(pendingLock_);
    if (clearPending) dropped.swap(Pending);
    job->MarkCounted();
    Pending.push_back(std::move(job));
  }
  WakeEvent.Signal();
}

template <class TJobMatch, class TResultMatch>
void TWorkerThread::CancelMatching(TJobMatch jobMatches, TResultMatch resultMatches) {
  // Freed after the locks are released: a job's painters may be the last
  // owners of document objects.
  std::deque<std::unique_ptr<TPaintJob>> droppedJobs;
  std::deque<std::unique_ptr<TDrawResult>> droppedResults;
  std::lock_guard<std::mutex> guard(Lock);
  if (Job && jobMatches(*Job)) {
    ZN_ASSERT_MSG(Job->Surface, "No surface");
    ZN_ASSERT_MSG(Job->Surface->AbortFlag, "No abortflag");
    Job->Surface->SetAborted(true);
  }
  {
    std::lock_guard<std::mutex> doneGuard(doneLock_);
    droppedResults = ExtractIf(Done, [&](const auto& result) { return resultMatches(*result); });
  }
  std::lock_guard<std::mutex> pendingGuard(pendingLock_);
  droppedJobs = ExtractIf(Pending, [&](const auto& job) { return jobMatches(*job); });
}

void TWorkerThread::CancelAll() {
  CancelMatching([](const TPaintJob&) { return true; }, [](const TDrawResult&) { return true; });
}

void TWorkerThread::CancelOwner(const void* owner) {
  CancelMatching([owner](const TPaintJob& job) { return job.Surface && job.Surface->Owner == owner; },
                 [owner](const TDrawResult& result) { return result.Owner == owner; });
}

void TWorkerThread::CancelQualities(TDrawQualitys mask) {
  CancelMatching([mask](const TPaintJob& job) { return job.Surface && mask.Contains(job.Surface->Quality); },
                 [](const TDrawResult&) { return false; });
}

// One snapshot under Lock, which the worker holds while it takes a job: read
// apart, a job could be taken and finished between the reads, and the idle
// poll would queue the same area again before its result is back.
bool TWorkerThread::IsBusy() const {
  std::lock_guard<std::mutex> guard(Lock);
  if (Busy || Job) return true;
  std::lock_guard<std::mutex> pendingGuard(pendingLock_);
  return !Pending.empty();
}

void TWorkerThread::Stop() {
  // Terminated first, so that the thread ends even if cancelling fails.
  terminated_ = true;
  WakeEvent.Signal();
  CancelAll();
}

void TWorkerThread::SetPriority(TThreadPriority priority) {
  priority_ = priority;
  ApplyPriority();
}

void TWorkerThread::ApplyPriority() {
  if (const int32_t id = threadId_) SetThreadPriority(id, priority_);
}

int32_t TWorkerThread::PendingCount() const {
  std::lock_guard<std::mutex> guard(pendingLock_);
  return static_cast<int32_t>(Pending.size());
}

int32_t TWorkerThread::DoneCount() const {
  std::lock_guard<std::mutex> guard(doneLock_);
  return static_cast<int32_t>(Done.size());
}

}  // namespace zn
