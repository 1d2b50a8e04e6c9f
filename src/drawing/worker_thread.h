#pragma once
// TWorkerThread: a painting thread below normal priority that paints one
// queued job at a time and hands the results back to the GUI thread.
//
// Jobs wait in Pending (the first is next); the thread takes one per wake-up,
// runs it, and a completed job's result goes to Done, from where the GUI
// thread delivers it while the worker waits. Cancelling never waits: it sets
// the running job's abort request and frees what is queued; the aborted job
// ends at its painters' next abort check and is freed without a result.
// Finished jobs are freed on the GUI thread, as the jobs cancelled there.
//
// Lifetime: the thread holds a reference to its own object while it runs, so
// an owner lets go of a worker by stopping it and dropping its pointer, and a
// worker still inside a job frees itself when the job ends.
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "drawing/draw_result.h"
#include "drawing/draw_types.h"
#include "drawing/paint_job.h"
#include "platform/auto_reset_event.h"
#include "platform/thread_priority.h"

namespace zn {

class TWorkerThread : public std::enable_shared_from_this<TWorkerThread> {
 public:
  // A running worker at priority tpLower.
  static std::shared_ptr<TWorkerThread> Start();
  // Waits for the thread unless called on it (the worker freeing itself).
  ~TWorkerThread();
  TWorkerThread(const TWorkerThread&) = delete;
  TWorkerThread& operator=(const TWorkerThread&) = delete;

  // Queues Job (now counted), after freeing the pending jobs when
  // ClearPending, and wakes the thread.
  void AddJob(std::unique_ptr<TPaintJob> job, bool clearPending);
  // Aborts the running job and frees the undelivered results and the pending
  // jobs. Fails with the assertion "No surface" or "No abortflag" for a
  // running job without them.
  void CancelAll();
  // The same for the jobs and results of one owner (a view).
  void CancelOwner(const void* owner);
  // Aborts the running job and frees the pending jobs whose surface quality
  // is in Mask.
  void CancelQualities(TDrawQualitys mask);
  // A job runs or waits, or the thread is inside a take-and-paint step.
  bool IsBusy() const;
  // Ends the thread once its current job is over and cancels everything;
  // returns without waiting.
  void Stop();
  TThreadPriority Priority() const { return priority_; }
  // Best effort, see thread_priority.h.
  void SetPriority(TThreadPriority priority);

  int32_t PendingCount() const;
  int32_t DoneCount() const;

 private:
  TWorkerThread() = default;
  void Execute();
  // Takes the first pending job and runs it; a result goes to the GUI thread.
  // Fails with the assertion "Still doing other job" while a job runs.
  void TakeAndPaintNext();
  // Frees a finished job on the GUI thread: its painters may hold the last
  // references to document objects, which only the GUI thread, the
  // document's owner, lets go of (a link's release can take it apart).
  struct TFreeOnGuiThread {
    void operator()(TPaintJob* job) const;
  };
  using TSpentJob = std::unique_ptr<TPaintJob, TFreeOnGuiThread>;
  // Moves the running job to Spent; a completed (or failed) one leaves its
  // result in Done. True when it made a result.
  bool FinishJob(TSpentJob& spent);
  // GUI thread: delivers and frees the results in Done, oldest first.
  void DeliverResults();
  void ApplyPriority();
  // Under Lock: sets the abort request of the running job when it matches,
  // and frees the matching pending jobs and done results.
  template <class TJobMatch, class TResultMatch>
  void CancelMatching(TJobMatch jobMatches, TResultMatch resultMatches);

  std::thread thread_;
  std::unique_ptr<TPaintJob> Job;  // guarded by Lock (written by the worker only)
  std::atomic<bool> Busy{false};
  mutable std::mutex Lock;
  TAutoResetEvent WakeEvent;
  mutable std::mutex pendingLock_;
  std::deque<std::unique_ptr<TPaintJob>> Pending;
  mutable std::mutex doneLock_;
  std::deque<std::unique_ptr<TDrawResult>> Done;
  std::atomic<bool> terminated_{false};
  std::atomic<TThreadPriority> priority_{tpLower};
  std::atomic<int32_t> threadId_{0};
};

}  // namespace zn
