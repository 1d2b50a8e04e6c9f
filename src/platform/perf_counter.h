#pragma once
// High-resolution counter for measuring short intervals. The system counter
// runs on the monotonic clock; code that measures takes an IPerfCounter so
// that tests can drive time by hand.
#include <cstdint>

namespace zn {

class IPerfCounter {
 public:
  virtual ~IPerfCounter() = default;
  // Counts per second; always positive.
  virtual int64_t Frequency() const = 0;
  // Current count; never decreases.
  virtual int64_t Counter() const = 0;
};

// The monotonic clock of the host, counting nanoseconds.
const IPerfCounter& SystemPerfCounter();

}  // namespace zn
