#include "foundation/bitmap/grid_storage.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace zn {

namespace {

constexpr std::size_t kPage = std::size_t(4) << 10;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this a grid comes from the heap, which recycles small blocks. A
// larger one (a full-size map of a 1,000 px picture is a megabyte) the heap
// maps on its own or trims away once it is freed, so that the next trace
// faults it in afresh: such grids are mapped and kept here, in whole pages,
// and from kHugeMappingBytes on in huge pages (where one fault serves 2 MB).
constexpr std::size_t kOwnMappingBytes = std::size_t(256) << 10;
constexpr std::size_t kHugeMappingBytes = std::size_t(4) << 20;

std::size_t MappedLength(std::size_t bytes) {
  const std::size_t unit = bytes < kHugeMappingBytes ? kPage : kHugePage;
  return (bytes + unit - 1) / unit * unit;
}

void* MapBlock(std::size_t length) {
  void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

void* MapAlignedBlock(std::size_t length) {
  // Map one huge page more than needed and cut the ends off, so that the
  // block starts on a huge page.
  void* raw = MapBlock(length + kHugePage);
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) munmap(raw, aligned - start);
  if (const std::size_t tail = start + kHugePage - aligned) munmap(reinterpret_cast<void*>(aligned + length), tail);
  void* block = reinterpret_cast<void*>(aligned);
  // Only advice: without huge pages the block works as it is.
  madvise(block, length, MADV_HUGEPAGE);
  return block;
}

// Blocks given back are kept for the next grid of the same length: a trace
// makes and drops the same few full-size maps on every run, and a kept block
// is taken again without a single page fault. The oldest go first when the
// kept bytes would pass the limit.
class KeptBlocks {
 public:
  void* Take(std::size_t length) {
    std::lock_guard lock(mutex_);
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
      if (it->length != length) continue;
      void* block = it->start;
      kept_ -= length;
      blocks_.erase(std::next(it).base());
      return block;
    }
    return nullptr;
  }

  void Keep(void* block, std::size_t length) noexcept {
    std::lock_guard lock(mutex_);
    if (length > kLimit) {
      munmap(block, length);
      return;
    }
    while (kept_ + length > kLimit) {
      munmap(blocks_.front().start, blocks_.front().length);
      kept_ -= blocks_.front().length;
      blocks_.erase(blocks_.begin());
    }
    try {
      blocks_.push_back({block, length});
      kept_ += length;
    } catch (...) {
      munmap(block, length);
    }
  }

 private:
  static constexpr std::size_t kLimit = std::size_t(128) << 20;
  struct Block {
    void* start;
    std::size_t length;
  };
  std::mutex mutex_;
  std::vector<Block> blocks_;
  std::size_t kept_ = 0;
};

// Never destroyed: grids that outlive the program's statics still give their
// blocks back at exit.
KeptBlocks& Kept() {
  static auto* kept = new KeptBlocks;
  return *kept;
}

}  // namespace

void* AllocateGridBytes(std::size_t bytes) {
  if (bytes < kOwnMappingBytes) return ::operator new(bytes);
  const std::size_t length = MappedLength(bytes);
  if (void* block = Kept().Take(length)) return block;
  return length < kHugeMappingBytes ? MapBlock(length) : MapAlignedBlock(length);
}

void FreeGridBytes(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes < kOwnMappingBytes) ::operator delete(p);
  else Kept().Keep(p, MappedLength(bytes));
}

}  // namespace zn
