#include "foundation/bitmap/grid_storage.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace zn {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this a grid comes from the heap: it is too small for a huge page to
// pay off, and the heap recycles it.
constexpr std::size_t kOwnMappingBytes = std::size_t(4) << 20;

std::size_t MappedLength(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateGridBytes(std::size_t bytes) {
  if (bytes < kOwnMappingBytes) return ::operator new(bytes);
  const std::size_t length = MappedLength(bytes);
  // Map one huge page more than needed and cut the ends off, so that the
  // block starts on a huge page.
  void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) munmap(raw, aligned - start);
  if (const std::size_t tail = start + kHugePage - aligned) munmap(reinterpret_cast<void*>(aligned + length), tail);
  void* block = reinterpret_cast<void*>(aligned);
  // Only advice: without huge pages the block works as it is.
  madvise(block, length, MADV_HUGEPAGE);
  return block;
}

void FreeGridBytes(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes < kOwnMappingBytes) ::operator delete(p);
  else munmap(p, MappedLength(bytes));
}

}  // namespace zn
