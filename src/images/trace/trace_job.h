#pragma once
// One trace run on a worker thread, so the dialog stays responsive and can
// stop a run whose settings went stale. The job traces a copy of the
// session's classification (the session may change while it runs) and
// keeps the picture alive through its shared pointer. A job made from a
// previous job's result with the same classification re-runs only the
// curve generation on that result's fragments.
//
// The GUI thread polls Done() and then takes the result; destroying a job
// stops it and waits for its thread.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "images/trace/trace_run.h"

namespace zn {

class TVectorizeSession;

struct TTraceResult {
  std::shared_ptr<const TBitmap32> Bitmap;
  std::unique_ptr<TVectorizer> Vectorizer;
  std::unique_ptr<TTraceRun> Run;
  uint64_t ClassificationRevision = 0;
  uint64_t SettingsRevision = 0;
  // The run's error message; empty when it succeeded.
  std::string Error;
};

// A vectorizer holding a copy of what a trace run reads of Source's
// classification (index map, palettes) of the same picture; the edge map,
// which only classifying reads, stays with the source.
std::unique_ptr<TVectorizer> CopyClassification(const TVectorizer& source);

class TTraceJob {
 public:
  // Previous: a finished result to re-use when its classification is the
  // session's current one (ignored otherwise).
  TTraceJob(const TVectorizeSession& session, std::unique_ptr<TTraceResult> previous = nullptr);
  ~TTraceJob();
  TTraceJob(const TTraceJob&) = delete;
  TTraceJob& operator=(const TTraceJob&) = delete;

  bool Done() const { return done_.load(std::memory_order_acquire); }
  // The result once Done; null when stopped, and after the first call.
  std::unique_ptr<TTraceResult> Take();
  // Waits for the thread (tests, accept while a run ends).
  void Wait();
  bool ReusedFragments() const { return reused_; }

 private:
  void Work();

  std::unique_ptr<TTraceResult> result_;
  bool reused_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace zn
