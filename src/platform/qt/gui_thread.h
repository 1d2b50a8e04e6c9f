#pragma once
// The GUI thread as other threads and long waits see it: running work on it,
// and pumping its events while it waits for background work to end.
#include <functional>
#include <memory>

namespace zn {

// True on the thread that owns the application object; false without one.
bool IsGuiThread();

// Runs Work on the GUI thread and returns when it has run: directly when
// called there, otherwise queued to the GUI thread's event loop, which must be
// running or pumped meanwhile. An exception thrown by Work is thrown again
// here, on the calling thread. Throws std::logic_error "No application
// object" when there is no application object.
void RunOnGuiThread(const std::function<void()>& work);

// Queues Work to the GUI thread and returns at once. Work, with all it
// holds, is run and destroyed there; when the application goes first it is
// destroyed there unrun. Without an application object it runs at once, here.
void PostToGuiThread(std::function<void()> work);

// Pumps the GUI thread's events for a caller that waits on the GUI thread for
// something else to finish. A request to quit the application that arrives
// meanwhile is held back, so that it cannot close windows under the waiting
// caller, and is made again when the pump is destroyed.
class TMessagePump {
 public:
  TMessagePump();
  ~TMessagePump();
  TMessagePump(const TMessagePump&) = delete;
  TMessagePump& operator=(const TMessagePump&) = delete;

  // Handles the events that are pending now (none without an application).
  void ProcessMessages();
  // A quit request arrived while the pump existed.
  bool QuitSeen() const;

 private:
  class TQuitFilter;
  std::unique_ptr<TQuitFilter> filter_;
};

}  // namespace zn
