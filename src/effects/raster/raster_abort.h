#pragma once
// The abort flag a painter hands the raster builders: null never aborts.
#include <atomic>
#include <cstdint>

namespace zn {

inline bool RasterAborted(const std::atomic<uint8_t>* abort) {
  return abort && abort->load(std::memory_order_relaxed) != 0;
}

}  // namespace zn
