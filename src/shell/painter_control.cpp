#include "shell/painter_control.h"

#include <memory>
#include <string>
#include <thread>

#include "drawing/background_painter.h"
#include "platform/debug_output.h"
#include "platform/qt/gui_thread.h"

namespace zn {

int32_t TProcessPainterControl::JobCount() const { return shutDown_ ? 0 : BackgroundPainter().PendingAreas(); }

bool TProcessPainterControl::IsBusy() const { return !shutDown_ && BackgroundPainter().IsBusy(); }

void TProcessPainterControl::StartNextJob() {
  if (!shutDown_) BackgroundPainter().Poll();
}

void TProcessPainterControl::StopPainting() {
  if (!shutDown_) BackgroundPainter().StopAndWait();
}

void TProcessPainterControl::ShutdownWorker() {
  if (shutDown_) return;
  shutDown_ = true;
  // A worker object lives until its thread has left its loop (the thread
  // holds a reference to it), so its expiry is the thread's end.
  const std::weak_ptr<TWorkerThread> workers[] = {PreviewWorker().weak_from_this(),
                                                  BackgroundPainter().Worker().weak_from_this()};
  BackgroundPainter().StopAndWait();
  FreeBackgroundPainting();
  // A worker that ends inside a job hands its result to this thread first.
  TMessagePump pump;
  const auto deadline = std::chrono::steady_clock::now() + endLimit_;
  for (const std::weak_ptr<TWorkerThread>& worker : workers) {
    while (!worker.expired()) {
      pump.ProcessMessages();
      if (std::chrono::steady_clock::now() >= deadline) {
        SystemDebugOutput().WriteLine("A paint worker did not end within " + std::to_string(endLimit_.count()) +
                                      " ms; leaving it to end on its own");
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

}  // namespace zn
