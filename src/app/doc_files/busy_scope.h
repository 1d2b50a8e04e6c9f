#pragma once
// Shows the hourglass while a file is read or written: the installed busy
// hook is told on entry and again on every way out.
#include <functional>

namespace zn {

class TBusyScope {
 public:
  explicit TBusyScope(const std::function<void(bool)>& setBusy) : setBusy_(setBusy) {
    if (setBusy_) setBusy_(true);
  }
  ~TBusyScope() {
    if (setBusy_) setBusy_(false);
  }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

 private:
  const std::function<void(bool)>& setBusy_;
};

}  // namespace zn
