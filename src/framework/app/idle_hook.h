#pragma once
// Runs idle work whenever the GUI thread's event loop is about to wait for
// new events, the point where the main window revalidates the GUI after a
// burst of messages.
#include <QMetaObject>
#include <functional>

namespace zn {

class TIdleHook {
 public:
  // Needs the application's event dispatcher (a running QCoreApplication).
  explicit TIdleHook(std::function<void()> onIdle);
  ~TIdleHook();
  TIdleHook(const TIdleHook&) = delete;
  TIdleHook& operator=(const TIdleHook&) = delete;

 private:
  std::function<void()> onIdle_;
  QMetaObject::Connection connection_;
  bool running_ = false;  // idle work that itself runs the event loop must not re-enter
};

}  // namespace zn
