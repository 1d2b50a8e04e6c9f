#pragma once
// Runs the image editor's jobs on one worker thread so that the dialog stays
// responsive while a picture is blurred or resampled. A job started while
// another runs waits; only the newest waiting job runs, and only the outcome
// of the newest started job is delivered, on the GUI thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QObject>

#include "images/edit/image_edit_session.h"

namespace zn {

class TEditJobRunner final : public QObject {
 public:
  using TDone = std::function<void(TEditOutcome)>;
  // Done runs on the GUI thread with the outcome of the newest job.
  explicit TEditJobRunner(TDone done);
  // Waits for the running job; waiting ones are dropped.
  ~TEditJobRunner() override;

  void Start(TEditJob job);
  bool Busy() const { return busy_; }
  // Runs the waiting and running jobs to their end and delivers the newest
  // outcome before returning (acceptance and tests).
  void Finish();

 private:
  void Launch(TEditJob job);
  // The end of job Generation, once: by the posted notice or by Finish,
  // whichever comes first.
  void Handle(uint64_t generation, const std::shared_ptr<TEditOutcome>& outcome);

  TDone done_;
  std::thread worker_;
  std::optional<TEditJob> waiting_;
  uint64_t started_ = 0;  // the newest job asked for
  uint64_t running_ = 0;  // the job on the worker
  uint64_t handled_ = 0;  // the last job whose end was handled
  bool busy_ = false;
  std::mutex lock_;
  std::shared_ptr<TEditOutcome> finished_;  // of the running job, once done
};

}  // namespace zn
