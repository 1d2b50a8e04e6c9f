#pragma once
// An event that wakes one waiting thread and resets itself when the wait
// returns: signals given while nobody waits are kept as one.
#include <condition_variable>
#include <mutex>

namespace zn {

class TAutoResetEvent {
 public:
  void Signal() {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      signalled_ = true;
    }
    wake_.notify_one();
  }

  // Waits until signalled, then resets.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool signalled_ = false;
};

}  // namespace zn
