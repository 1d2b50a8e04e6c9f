#include "platform/qt/gui_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QThread>
#include <exception>
#include <stdexcept>
#include <utility>

namespace zn {

namespace {

// Qt hands work across threads through locks that ThreadSanitizer cannot
// see (Qt is not instrumented), so the hand-offs below are marked for it:
// what one thread did before MarkHandOff(key) happens before what another
// does after MarkTakeOver(key).
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
void MarkHandOff(void* key) { __tsan_release(key); }
void MarkTakeOver(void* key) { __tsan_acquire(key); }
#else
void MarkHandOff(void*) {}
void MarkTakeOver(void*) {}
#endif

}  // namespace

bool IsGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void RunOnGuiThread(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) throw std::logic_error("No application object");
  // Exceptions must not cross the event loop: they are carried back.
  std::exception_ptr error;
  auto call = [&work, &error] {
    MarkTakeOver(&error);
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    MarkHandOff(&error);
  };
  if (IsGuiThread()) {
    call();
  } else {
    MarkHandOff(&error);
    QMetaObject::invokeMethod(app, call, Qt::BlockingQueuedConnection);
    MarkTakeOver(&error);
  }
  if (error) std::rethrow_exception(error);
}

void PostToGuiThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    work();
    return;
  }
  // Moved into the queued call, so that Work is destroyed where it runs.
  auto queued = std::make_shared<std::function<void()>>(std::move(work));
  MarkHandOff(queued.get());
  QMetaObject::invokeMethod(
      app,
      [queued = std::move(queued)] {
        MarkTakeOver(queued.get());
        (*queued)();
      },
      Qt::QueuedConnection);
}

// Application-wide filter that swallows quit events and remembers them.
class TMessagePump::TQuitFilter final : public QObject {
 public:
  bool quitSeen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
      quitSeen = true;
      return true;
    }
    return false;
  }
};

TMessagePump::TMessagePump() : filter_(std::make_unique<TQuitFilter>()) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(filter_.get());
}

TMessagePump::~TMessagePump() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  app->removeEventFilter(filter_.get());
  if (filter_->quitSeen) QCoreApplication::quit();
}

void TMessagePump::ProcessMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool TMessagePump::QuitSeen() const { return filter_->quitSeen; }

}  // namespace zn
