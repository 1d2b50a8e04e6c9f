#include "geometry/curve/geo_stamp.h"

#include <atomic>

namespace zn {
namespace {

// Atomic, since copies of shared curves may be made on painter threads.
std::atomic<uint32_t> lastGeoStamp{0};

}  // namespace

int32_t NewGeoStamp() { return static_cast<int32_t>(lastGeoStamp.fetch_add(1, std::memory_order_relaxed) + 1); }

}  // namespace zn
