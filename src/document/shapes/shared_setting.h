#pragma once
// A process-wide setting that the GUI thread writes and painters on any
// thread read: every access copies the value under a lock.
#include <mutex>

namespace zn {

template <class T>
class TSharedSetting {
 public:
  T Get() const {
    std::lock_guard guard(lock_);
    return value_;
  }
  void Set(const T& value) {
    std::lock_guard guard(lock_);
    value_ = value;
  }

 private:
  mutable std::mutex lock_;
  T value_{};
};

}  // namespace zn
