#pragma once
// What the host says about memory: the resident size of this process (its
// working set) and the physical memory still available to programs. Read
// from the kernel's process and memory tables; nothing when the host does
// not tell.
#include <cstdint>
#include <optional>

namespace zn {

// Bytes of this process held in physical memory.
std::optional<int64_t> ProcessWorkingSet();
// Bytes of physical memory available for new work (free plus reclaimable).
std::optional<int64_t> AvailablePhysicalMemory();

}  // namespace zn
