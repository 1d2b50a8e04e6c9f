/*
 * Runs jobs one at a time on a worker thread and numbers them to decide which outcome counts. The
 * worker posts a notice to the GUI thread, where Handle launches the waiting job or delivers the
 * outcome; Finish reaches Handle by joining the worker instead.
 */
#include "controls/image_editor/edit_job_runner.h"

#include <QMetaObject>

namespace zn {

TEditJobRunner::TEditJobRunner(TDone done) : done_(std::move(done)) {}

TEditJobRunner::~TEditJobRunner() {
  waiting_.reset();
  if (worker_.joinable()) worker_.join();
}

void TEditJobRunner::Start(TEditJob job) {
  if (!job) return;
  ++started_;
  if (busy_) {
    waiting_ = std::move(job);
    return;
  }
  Launch(std::move(job));
}

void TEditJobRunner::Launch(TEditJob job) {
  if (worker_.joinable()) worker_.join();
  busy_ = true;
  // The job takes the newest number. If 2 and 3 are started while 1 runs, 3 replaces 2 and
  // launches as generation 3, so its outcome matches started_ and is delivered.
  const uint64_t generation = running_ = started_;
  worker_ = std::thread([this, job = std::move(job), generation] {
    auto outcome = std::make_shared<TEditOutcome>(job());
    {
      std::lock_guard guard(lock_);
      finished_ = outcome;
    }
    // A notice still queued when the runner goes is dropped by Qt.
    QMetaObject::invokeMethod(
        this, [this, generation, outcome] { Handle(generation, outcome); }, Qt::QueuedConnection);
  });
}

void TEditJobRunner::Handle(uint64_t generation, const std::shared_ptr<TEditOutcome>& outcome) {
  if (generation <= handled_) return;
  handled_ = generation;
  busy_ = false;
  if (waiting_) {
    TEditJob next = std::move(*waiting_);
    waiting_.reset();
    Launch(std::move(next));
    return;
  }
  if (generation == started_) done_(std::move(*outcome));
}

void TEditJobRunner::Finish() {
  while (busy_) {
    worker_.join();
    std::shared_ptr<TEditOutcome> outcome;
    {
      std::lock_guard guard(lock_);
      outcome = std::exchange(finished_, nullptr);
    }
    Handle(running_, outcome);
  }
}

}  // namespace zn
