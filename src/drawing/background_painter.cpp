/*
 * Feeds one worker thread with paint jobs from registered sources and can also paint a job at once
 * on the calling thread. AreasChanged keeps the count of pending areas, which Poll and PaintNow
 * check before FindJob asks any source. The process-wide painter and the separate preview worker
 * live here too, and have to be created before their accessors are used.
 */
#include "drawing/background_painter.h"

#include <algorithm>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "drawing/update_region.h"
#include "foundation/assertion.h"
#include "platform/debug_output.h"
#include "platform/qt/gui_thread.h"

namespace zn {

TBackgroundPainter::TBackgroundPainter() : worker_(TWorkerThread::Start()) {}

TBackgroundPainter::~TBackgroundPainter() {
  // At exit nobody is left to handle a failed cancel; the worker is let go of
  // either way.
  try {
    worker_->Stop();
  } catch (const std::exception& e) {
    SystemDebugOutput().WriteLine(std::string("Stopping the background painter failed: ") + e.what());
  }
}

void TBackgroundPainter::RegisterSource(const TPaintJobSource& source) { sources_.Add(source); }

void TBackgroundPainter::UnregisterSource(const TPaintJobSource& source) { sources_.Remove(source); }

void TBackgroundPainter::AreasChanged(int32_t delta, TDrawQualitys nonEmpty) {
  // Held at zero or above: a count of 2 with a delta of -3 becomes 0, not -1.
  pendingAreas_ = std::max(pendingAreas_ + delta, 0);
  if (nonEmpty.Empty()) return;
  const TDrawQuality lowest = nonEmpty.Lowest();
  // When the top quality is the lowest one left, nothing lies above it to cancel.
  if (lowest < dqHighQuality)
    worker_->CancelQualities(TDrawQualitys::Range(static_cast<TDrawQuality>(lowest + 1), dqHighQuality));
}

void TBackgroundPainter::Poll() { ScheduleNext(); }

void TBackgroundPainter::ScheduleNext() {
  // The next job is chosen only once the worker is free, so the choice follows the areas pending
  // at that moment.
  if (pendingAreas_ <= 0 || worker_->IsBusy()) return;
  if (std::unique_ptr<TPaintJob> job = FindJob(TDrawQualitys::Range(dqNone, dqHighQuality)))
    worker_->AddJob(std::move(job), true);
}

std::unique_ptr<TPaintJob> TBackgroundPainter::FindJob(TDrawQualitys qualities) {
  // A copy: a source may register or unregister sources while asked.
  std::vector<TPaintJobSource> sources;
  for (int32_t i = 0; i < sources_.GetCount(); ++i) sources.push_back(sources_.GetItem(i));
  // An index into the copy, or -1 without a registered priority source; with -1 the inner loop
  // below skips nobody.
  int32_t first = -1;
  if (priorityRegion_) {
    int32_t index;
    // No source has been asked yet, so the index in the list still matches the copy.
    if (sources_.Find(TPaintJobSource::Bind<&TUpdateRegion::GetJob>(priorityRegion_), index)) first = index;
  }
  // Quality is the outer loop: a low pass of any source goes before a higher pass of the priority
  // region.
  for (int q = dqNone; q <= dqHighQuality; ++q) {
    const auto quality = static_cast<TDrawQuality>(q);
    if (!qualities.Contains(quality)) continue;
    if (first >= 0)
      if (auto job = sources[first](quality, this)) return job;
    for (int32_t i = 0; i < static_cast<int32_t>(sources.size()); ++i)
      if (i != first)
        if (auto job = sources[i](quality, this)) return job;
  }
  return nullptr;
}

bool TBackgroundPainter::PaintNow(TDrawQualitys qualities) {
  if (pendingAreas_ <= 0) return false;
  if (IsBusy()) CancelAll();
  std::unique_ptr<TPaintJob> job = FindJob(qualities);
  if (!job) return false;
  job->Run();
  // Delivered directly on this thread; without a receiver no result is built at all.
  if (job->Notify) job->MakeResult()->Deliver();
  return true;
}

bool TBackgroundPainter::IsBusy() const { return worker_->IsBusy(); }

void TBackgroundPainter::CancelAll() { worker_->CancelAll(); }

void TBackgroundPainter::CancelOwner(const void* owner) { worker_->CancelOwner(owner); }

void TBackgroundPainter::SetPriorityRegion(TUpdateRegion* region, bool on) {
  if (on)
    priorityRegion_ = region;
  else if (priorityRegion_ == region)  // another region may have taken it meanwhile
    priorityRegion_ = nullptr;
}

bool TBackgroundPainter::StopAndWait(std::chrono::milliseconds limit) {
  CancelAll();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  TMessagePump pump;
  for (;;) {
    // Has to run inside the loop, because results come back through this thread's events, and
    // blocking here would hold them up.
    pump.ProcessMessages();
    if (QueuedPaintJobs() == 0 && !worker_->IsBusy()) return true;
    // Checked after the pump and the test, so even a limit of zero gets one full try.
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  SystemDebugOutput().WriteLine("Background painting did not stop within " + std::to_string(limit.count()) +
                                " ms; shutting down without waiting for it");
  return false;
}

// ---- The process-wide painter ------------------------------------------------

namespace {

std::unique_ptr<TBackgroundPainter> backgroundPainter;
std::shared_ptr<TWorkerThread> previewWorker;

}  // namespace

void CreateBackgroundPainting() {
  previewWorker = TWorkerThread::Start();
  backgroundPainter = std::make_unique<TBackgroundPainter>();
}

// The painter stops its own worker in its destructor, whereas the preview worker is stopped here.
// A second call finds both pointers null and does nothing.
void FreeBackgroundPainting() {
  if (previewWorker) {
    previewWorker->Stop();
    previewWorker.reset();
  }
  backgroundPainter.reset();
}

TBackgroundPainter& BackgroundPainter() {
  ZN_ASSERT_MSG(backgroundPainter, "No background painter");
  return *backgroundPainter;
}

TWorkerThread& PreviewWorker() {
  ZN_ASSERT_MSG(previewWorker, "No background painter");
  return *previewWorker;
}

}  // namespace zn
