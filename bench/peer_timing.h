#pragma once
// Timing of a benchmark that runs our code and a peer library in turn each
// iteration: wall-clock milliseconds of one run and the median of the runs.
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

}  // namespace zn::bench
