#pragma once
// What the live preview needs of its surroundings: time and one-shot timers,
// the pointer, and the preview worker thread. The program uses the host's
// (DefaultPreviewServices); tests hand in their own, so that they drive time
// and rendering by hand.
#include <cstdint>
#include <memory>

#include "drawing/paint_job.h"
#include "foundation/delegate.h"
#include "platform/point_rect.h"
#include "platform/thread_priority.h"

namespace zn {

using TTimerHandler = TDelegate<void()>;

// A running one-shot timer; freeing it stops it, also from inside its
// handler.
class IPreviewTimer {
 public:
  virtual ~IPreviewTimer() = default;
};

class IPreviewClock {
 public:
  virtual ~IPreviewClock() = default;
  // Milliseconds of a 32-bit counter that wraps.
  virtual int32_t Now() const = 0;
  // Blocks the calling thread (the GUI thread) for Ms milliseconds.
  virtual void Sleep(int32_t ms) = 0;
  // Calls Handler once, Ms milliseconds from now, on the GUI thread, unless
  // the timer is freed before.
  virtual std::unique_ptr<IPreviewTimer> StartTimer(int32_t ms, const TTimerHandler& handler) = 0;
};

// PointerButtons bits.
inline constexpr uint8_t kPointerLeft = 1;
inline constexpr uint8_t kPointerRight = 2;
inline constexpr uint8_t kPointerMiddle = 4;

class IPointerState {
 public:
  virtual ~IPointerState() = default;
  // Screen pixels.
  virtual TPoint CursorPos() const = 0;
  // The pressed buttons (kPointer... bits).
  virtual uint8_t PointerButtons() const = 0;
};

// The worker thread that renders previews.
class IPreviewWorker {
 public:
  virtual ~IPreviewWorker() = default;
  // Queues Job in place of the jobs still waiting.
  virtual void AddJob(std::unique_ptr<TPaintJob> job) = 0;
  // Asks the running job to abort and drops the waiting jobs and the
  // results not yet delivered.
  virtual void CancelAll() = 0;
  virtual TThreadPriority Priority() const = 0;
  virtual void SetPriority(TThreadPriority priority) = 0;
};

// Not owned; they outlive every preview object that uses them.
struct TPreviewServices {
  IPreviewClock* Clock;
  IPointerState* Pointer;
  IPreviewWorker* Worker;
};

// The host's millisecond clock with Qt timers, the pointer as Qt reports
// it, and the process-wide preview worker (PreviewWorker(), which must exist
// when jobs are queued or cancelled).
TPreviewServices DefaultPreviewServices();

}  // namespace zn
