#pragma once
// The storage of pixel grids. Most grids are small and come from the heap
// as usual; a full-size map of a large picture (several megabytes, written
// once from end to end) is mapped on its own in 2 MB aligned pages and
// offered to the kernel for huge pages, so that touching it the first time
// costs one fault per 2 MB instead of one per 4 KB. Such blocks given back
// are kept (up to a limit) for the next grid of the same length.
#include <cstddef>

namespace zn {

// Bytes for a grid; FreeGridBytes takes them back with the same count.
void* AllocateGridBytes(std::size_t bytes);
void FreeGridBytes(void* p, std::size_t bytes) noexcept;

}  // namespace zn
