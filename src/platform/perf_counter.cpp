/*
 * Exposes the raw ticks of the steady clock through one constant object without state.
 */
#include "platform/perf_counter.h"

#include <chrono>

namespace zn {
namespace {

class TSteadyCounter final : public IPerfCounter {
  using Clock = std::chrono::steady_clock;
  // Frequency returns the period's denominator, which equals the tick rate only while the
  // numerator is 1: a period of 1/1000 s would give 1000.
  static_assert(Clock::period::num == 1, "counter needs a whole number of counts per second");

 public:
  int64_t Frequency() const override { return Clock::period::den; }
  int64_t Counter() const override { return Clock::now().time_since_epoch().count(); }
};

const TSteadyCounter kSteadyCounter;

}  // namespace

const IPerfCounter& SystemPerfCounter() { return kSteadyCounter; }

}  // namespace zn
