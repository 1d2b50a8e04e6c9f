/*
 * Keeps one process-wide pointer in an atomic; the setter swaps it and returns the old one,
 * deleting neither.
 */
#include "geometry/fill/page_scale.h"

#include <atomic>

namespace zn {
namespace {

std::atomic<IPageScale*> gPageScale{nullptr};

}  // namespace

IPageScale* GlobalPageScale() { return gPageScale.load(std::memory_order_acquire); }

IPageScale* SetGlobalPageScale(IPageScale* scale) { return gPageScale.exchange(scale, std::memory_order_acq_rel); }

}  // namespace zn
