#include "platform/qt/gui_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QThread>
#include <exception>
#include <stdexcept>
#include <utility>

namespace zn {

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
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
  };
  if (IsGuiThread())
    call();
  else
    QMetaObject::invokeMethod(app, call, Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

void PostToGuiThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    work();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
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
