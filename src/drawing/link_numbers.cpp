/*
 * Draws link numbers from one atomic counter, so concurrent calls to NextLinkNumber get different
 * values.
 */
#include "drawing/link_numbers.h"

#include <atomic>

namespace zn {

namespace {

std::atomic<int32_t>& Counter() {
  static std::atomic<int32_t> counter{0};
  return counter;
}

}  // namespace

int32_t NextLinkNumber() { return Counter().fetch_add(1) + 1; }

void ReserveLinkNumber(int32_t n) {
  std::atomic<int32_t>& counter = Counter();
  int32_t current = counter.load();
  // A failed exchange reloads current, so the loop also ends once another thread has raised the
  // counter to n or beyond.
  while (current < n && !counter.compare_exchange_weak(current, n)) {
  }
}

void ResetLinkNumbers() { Counter().store(0); }

}  // namespace zn
