#pragma once
// Serving the GUI thread's events while a test waits for another thread or
// process.
#include <chrono>
#include <cstdint>

#include <QCoreApplication>

namespace zn::test {

// Serves events until Done says so (true) or the time is up (false). The
// time is generous, as a wait ends once Done holds: a program started under
// the sanitizers on a loaded machine takes tens of seconds to come up.
template <class TDone>
bool ServeUntil(TDone done, int32_t ms = 60000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace zn::test
