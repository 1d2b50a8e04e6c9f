#pragma once
// What the main form drives of the background painting: the idle loop shows
// the outstanding paint work and starts the next job; closing stops the
// painting and ends its worker threads. The process's painting sits behind
// IPainterControl so that tests follow the order with a fake.
#include <chrono>
#include <cstdint>

namespace zn {

class IPainterControl {
 public:
  virtual ~IPainterControl() = default;
  // Outstanding paint work; 0 when nothing waits (also once shut down).
  virtual int32_t JobCount() const = 0;
  // A worker holds a job.
  virtual bool IsBusy() const = 0;
  // Hands the next job to the worker unless it is busy or nothing waits.
  virtual void StartNextJob() = 0;
  // Cancels the running job, drops the pending ones and waits, delivering
  // results, until the worker is idle.
  virtual void StopPainting() = 0;
  // Stops the worker threads and waits until they have ended, so that
  // nothing paints while the painting and the documents are freed. Once
  // only; later calls do nothing.
  virtual void ShutdownWorker() = 0;
  // The worker threads have been shut down.
  virtual bool IsShutDown() const = 0;
};

// How long shutting down waits for the worker threads to end.
inline constexpr std::chrono::milliseconds kWorkerEndLimit{5000};

// The process-wide background painting (CreateBackgroundPainting); shutting
// down frees it once its workers are idle, then waits for their threads.
class TProcessPainterControl final : public IPainterControl {
 public:
  explicit TProcessPainterControl(std::chrono::milliseconds endLimit = kWorkerEndLimit) : endLimit_(endLimit) {}

  int32_t JobCount() const override;
  bool IsBusy() const override;
  void StartNextJob() override;
  void StopPainting() override;
  void ShutdownWorker() override;
  bool IsShutDown() const override { return shutDown_; }

 private:
  std::chrono::milliseconds endLimit_;
  bool shutDown_ = false;
};

}  // namespace zn
