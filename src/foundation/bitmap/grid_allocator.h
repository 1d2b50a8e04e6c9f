#pragma once
// TGridAllocator<T>: the allocator of pixel grids. Most grids are small and
// come from the heap as usual; a full-size map of a large picture (several
// megabytes, written once from end to end) is mapped on its own in 2 MB
// aligned pages and offered to the kernel for huge pages, so that touching
// it the first time costs one fault per 2 MB instead of one per 4 KB.
#include <cstddef>

namespace zn {

void* AllocateGridBytes(std::size_t bytes);
void FreeGridBytes(void* p, std::size_t bytes) noexcept;

template <class T>
struct TGridAllocator {
  using value_type = T;

  TGridAllocator() = default;
  template <class U>
  TGridAllocator(const TGridAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(AllocateGridBytes(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeGridBytes(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const TGridAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace zn
