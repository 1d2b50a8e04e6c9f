#pragma once
// Serving the GUI thread's events while a test waits for another thread or
// process.
#include <chrono>
#include <cstdint>

#include <QCoreApplication>

namespace zn::test {

// Serves events until Done says so (true) or the time is up (false).
template <class TDone>
bool ServeUntil(TDone done, int32_t ms = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace zn::test
