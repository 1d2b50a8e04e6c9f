/*
 * Supplies the timers, clock, pointer state and worker that previews use, backed by Qt, the system
 * counter and the shared preview worker. DefaultPreviewServices hands out pointers to one set
 * shared by its callers. A timer belongs to whoever holds the object from StartTimer, and freeing
 * that object cancels it.
 */
#include "drawing/preview/preview_services.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <thread>

#include "drawing/background_painter.h"
#include "drawing/overlay/layer_object.h"
#include "platform/perf_counter.h"

namespace zn {

namespace {

class TQtTimer final : public IPreviewTimer {
 public:
  TQtTimer(int32_t ms, const TTimerHandler& handler) : timer_(new QTimer) {
    timer_->setSingleShot(true);
    // The handler is captured by copy, so the caller's need not stay alive; the object it is bound
    // to must.
    QObject::connect(timer_, &QTimer::timeout, [handler] { handler(); });
    timer_->start(ms);
  }
  // Handlers free their timer while it emits, so the QTimer itself goes
  // later, from the event loop.
  ~TQtTimer() override {
    // Stopping and disconnecting keep a freed timer from firing again, though the QTimer lives on
    // until the event loop deletes it.
    timer_->stop();
    timer_->disconnect();
    timer_->deleteLater();
  }

 private:
  QTimer* timer_;
};

class THostClock final : public IPreviewClock {
 public:
  int32_t Now() const override { return ClockMilliseconds(SystemPerfCounter()); }
  // Blocks the calling thread, which handles no Qt events meanwhile.
  void Sleep(int32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  std::unique_ptr<IPreviewTimer> StartTimer(int32_t ms, const TTimerHandler& handler) override {
    return std::make_unique<TQtTimer>(ms, handler);
  }
};

class TQtPointer final : public IPointerState {
 public:
  TPoint CursorPos() const override {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
  }
  uint8_t PointerButtons() const override {
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    return (buttons & Qt::LeftButton ? kPointerLeft : 0) | (buttons & Qt::RightButton ? kPointerRight : 0) |
           (buttons & Qt::MiddleButton ? kPointerMiddle : 0);
  }
};

// Looked up at every call: the worker is made at start-up, after previews
// may have been created.
class TProcessPreviewWorker final : public IPreviewWorker {
 public:
  void AddJob(std::unique_ptr<TPaintJob> job) override { PreviewWorker().AddJob(std::move(job), true); }
  void CancelAll() override { PreviewWorker().CancelAll(); }
  TThreadPriority Priority() const override { return PreviewWorker().Priority(); }
  void SetPriority(TThreadPriority priority) override { PreviewWorker().SetPriority(priority); }
};

}  // namespace

TPreviewServices DefaultPreviewServices() {
  // Built on the first call and kept until the program ends, so they outlive previews freed before
  // then.
  static THostClock clock;
  static TQtPointer pointer;
  static TProcessPreviewWorker worker;
  return {&clock, &pointer, &worker};
}

}  // namespace zn
