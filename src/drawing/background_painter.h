#pragma once
// TBackgroundPainter: repaints views off the GUI thread.
//
// Views register job sources (their update regions). Whenever invalid areas
// are pending, the GUI thread's idle handler calls Poll, which asks the
// sources, quality pass by quality pass (lowest first), for the next job and
// queues it to the worker thread; the pending list thus holds at most one
// job. Results come back on the GUI thread. Invalidating at a lower quality
// cancels work of higher qualities, and closing a view cancels its jobs.
//
// The process has one painter and one further worker for the live preview,
// made by CreateBackgroundPainting at start-up.
#include <chrono>
#include <cstdint>
#include <memory>

#include "drawing/draw_types.h"
#include "drawing/paint_job.h"
#include "drawing/worker_thread.h"
#include "foundation/delegate.h"
#include "foundation/method_list.h"

namespace zn {

class TBackgroundPainter;
class TUpdateRegion;

// A job source: a region's GetJob, which gives a new job for Quality or none.
using TPaintJobSource = TDelegate<std::unique_ptr<TPaintJob>(TDrawQuality, TBackgroundPainter*)>;

// How long StopAndWait waits for the workers before it gives up on them.
inline constexpr std::chrono::milliseconds kStopAndWaitLimit{5000};

class TBackgroundPainter {
 public:
  TBackgroundPainter();
  // Cancels everything and lets the worker go; a worker still inside a job
  // frees itself when the job ends.
  ~TBackgroundPainter();
  TBackgroundPainter(const TBackgroundPainter&) = delete;
  TBackgroundPainter& operator=(const TBackgroundPainter&) = delete;

  // Adds the source unless present / removes it when present.
  void RegisterSource(const TPaintJobSource& source);
  void UnregisterSource(const TPaintJobSource& source);
  // A region's area count changed by Delta; NonEmpty are the qualities that
  // still have areas there. Work at qualities above the lowest of them is
  // cancelled, since that lower pass comes first.
  void AreasChanged(int32_t delta, TDrawQualitys nonEmpty);
  // Idle step: queues the next job unless nothing is pending or the worker
  // is busy.
  void Poll();
  // Finds one job of Qualities and paints it at once on the calling thread
  // (the GUI thread), cancelling the worker's job first. False when nothing
  // is pending or no source gave a job.
  bool PaintNow(TDrawQualitys qualities);
  bool IsBusy() const;
  void CancelAll();
  void CancelOwner(const void* owner);
  // Makes Region the one whose source is asked first (On), or stops it being
  // that (Off; a region that no longer holds the priority changes nothing).
  void SetPriorityRegion(TUpdateRegion* region, bool on);
  // Cancels everything, then pumps the GUI thread's events until every
  // queued job of both workers is freed and the worker is idle, or until
  // Limit has passed (then reports it once and returns false, leaving the
  // workers to end on their own). A quit request that arrives meanwhile is
  // made again afterwards.
  bool StopAndWait(std::chrono::milliseconds limit = kStopAndWaitLimit);

  // Invalid areas over all regions, never below 0.
  int32_t PendingAreas() const { return pendingAreas_; }
  TUpdateRegion* PriorityRegion() const { return priorityRegion_; }
  const TMethodList<TPaintJobSource>& Sources() const { return sources_; }
  TWorkerThread& Worker() const { return *worker_; }

 private:
  // The first job of the sources for the lowest quality of Qualities that
  // has one, the priority region's source asked first in each pass.
  std::unique_ptr<TPaintJob> FindJob(TDrawQualitys qualities);
  void ScheduleNext();

  TMethodList<TPaintJobSource> sources_;
  std::shared_ptr<TWorkerThread> worker_;
  int32_t pendingAreas_ = 0;
  TUpdateRegion* priorityRegion_ = nullptr;
};

// The process-wide painter and live-preview worker, created by the shell at
// start-up and freed at exit (tests create and free them themselves). The
// accessors fail with the assertion "No background painter" while they do
// not exist.
void CreateBackgroundPainting();
void FreeBackgroundPainting();
TBackgroundPainter& BackgroundPainter();
TWorkerThread& PreviewWorker();

}  // namespace zn
