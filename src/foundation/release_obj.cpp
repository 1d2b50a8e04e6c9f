#include "foundation/release_obj.h"

#include <cstdio>
#include <cstdlib>

namespace zn {

int32_t TReleaseObj::_AddRef() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

int32_t TReleaseObj::_Release() {
  const int32_t count = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count < 0) delete this;
  return count;
}

TReleaseObj::~TReleaseObj() {
  // A destructor cannot throw; an object destroyed while still owned leaves
  // dangling owners behind, so the program stops here rather than later.
  if (count_.load(std::memory_order_relaxed) >= 0) {
    std::fprintf(stderr, "Assertion failure (%s, line %d): counted object destroyed while owned\n",
                 __FILE__, __LINE__);
    std::abort();
  }
}

int32_t TInterfacedObj::_AddRef() { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }

int32_t TInterfacedObj::_Release() {
  const int32_t count = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) delete this;
  return count;
}

}  // namespace zn
