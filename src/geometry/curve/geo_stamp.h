#pragma once
// Change stamps of geometry versions: caches of other modules keep the stamp
// of the geometry they processed and compare it with the current one.
#include <cstdint>

namespace zn {

// The next value of one process-wide counter; the first stamp is 1.
int32_t NewGeoStamp();

}  // namespace zn
