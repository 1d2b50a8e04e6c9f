#pragma once
// Timing of a benchmark that runs our code and a peer library in turn each
// iteration: wall-clock milliseconds of one run and the median of the runs,
// and the heap both sides share.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zn::bench {

using PeerClock = std::chrono::steady_clock;

inline double MillisecondsSince(PeerClock::time_point from) {
  return std::chrono::duration<double, std::milli>(PeerClock::now() - from).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The two sides share one heap. Left to itself, the allocator hands freed
// pages at its top back to the system and sizes its thresholds by the blocks
// freed last, so that whether one side's frees make the other fault its pages
// in again hangs on the order of their allocations: a change of either moved
// the other's time by half. Held to a heap that keeps its pages, each side is
// timed on its own work. Call it before the first timed round.
inline void HoldTheHeap() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

}  // namespace zn::bench
