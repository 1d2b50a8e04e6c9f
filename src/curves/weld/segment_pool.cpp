#include "curves/weld/segment_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <sys/mman.h>

#include "curves/weld/q_segment.h"

namespace zn::weld {
namespace {

// The first chunk holds this many blocks; every further one twice as many
// as the one before, up to the cap, so that small welds stay small and
// large ones need few chunks.
constexpr size_t kFirstChunkBlocks = 256;
constexpr size_t kMaxChunkBlocks = 65536;
// Blocks kept for the next pool at most: all the chunks of a weld of some
// hundred thousand segments.
constexpr size_t kMaxSpareBlocks = 131072;

constexpr size_t RoundedBlock(size_t size) {
  constexpr size_t kAlign = alignof(std::max_align_t);
  return (std::max(size, sizeof(void*)) + kAlign - 1) / kAlign * kAlign;
}

thread_local TSegmentPool* gCurrent = nullptr;

// Under AddressSanitizer every segment comes from the general heap, so the
// sanitizer still sees each one's lifetime (a pool would hide a use after
// free inside a weld).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolSegments = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolSegments = false;
#else
constexpr bool kPoolSegments = true;
#endif
#else
constexpr bool kPoolSegments = true;
#endif

// Chunks of at least this size sit on huge pages where the system offers
// them: a large weld then touches a few pages instead of thousands.
constexpr size_t kHugePage = size_t{2} << 20;

// Smaller chunks start on a cache line, so that a block of a multiple of
// its size lies on whole lines.
constexpr size_t kCacheLine = 64;
// Blocks carved between two left-out lines (see TSegmentPool::Take).
constexpr size_t kColourRun = 8;

std::byte* NewChunkMemory(size_t bytes) {
  const size_t align = bytes >= kHugePage ? kHugePage : kCacheLine;
  void* p = nullptr;
  if (posix_memalign(&p, align, bytes) != 0) throw std::bad_alloc();
  if (align == kHugePage) madvise(p, bytes, MADV_HUGEPAGE);  // a hint; refused is fine
  return static_cast<std::byte*>(p);
}

}  // namespace

TSegmentPool::TScope::TScope() {
  if (gCurrent || !kPoolSegments) return;
  pool_ = std::make_unique<TSegmentPool>(RoundedBlock(sizeof(TQSegment)));
  gCurrent = pool_.get();
}

TSegmentPool::TScope::~TScope() {
  if (pool_) gCurrent = nullptr;
}

void TSegmentPool::TScope::Discard(std::vector<std::unique_ptr<TQSegment>>& segs) {
  // A segment without cut pieces owns nothing beyond its block.
  const bool cut = pool_ && pool_->cutRecords_ > 0;
  if (pool_)
    for (std::unique_ptr<TQSegment>& s : segs)
      if ((!cut || !s->FirstPiece()) && pool_->Owns(s.get())) static_cast<void>(s.release());
  segs.clear();
}

thread_local std::vector<TSegmentPool::TChunk> TSegmentPool::spare_;

void TSegmentPool::TFreeChunk::operator()(std::byte* p) const { std::free(p); }

TSegmentPool::TSegmentPool(size_t blockSize) : blockSize_(blockSize) {}

TSegmentPool::~TSegmentPool() {
  size_t kept = 0;
  for (const TChunk& c : spare_) kept += c.Size;
  for (TChunk& c : chunks_) {
    if (kept + c.Size > kMaxSpareBlocks) continue;
    kept += c.Size;
    spare_.push_back(std::move(c));
  }
}

bool TSegmentPool::Pools() { return kPoolSegments; }

void* TSegmentPool::Allocate(size_t size) {
  if (!gCurrent || size > gCurrent->blockSize_) return ::operator new(size);
  return gCurrent->Take();
}

void TSegmentPool::Free(void* p, size_t size) {
  if (gCurrent && size <= gCurrent->blockSize_ && gCurrent->Owns(p))
    gCurrent->Give(p);
  else
    ::operator delete(p);
}

void* TSegmentPool::AllocateCuts(size_t size) {
  void* p = Allocate(size);
  if (gCurrent && size <= gCurrent->blockSize_) ++gCurrent->cutRecords_;
  return p;
}

void TSegmentPool::FreeCuts(void* p, size_t size) {
  if (gCurrent && size <= gCurrent->blockSize_ && gCurrent->Owns(p)) --gCurrent->cutRecords_;
  Free(p, size);
}

void* TSegmentPool::Take() {
  if (freed_) {
    void* p = freed_;
    freed_ = *static_cast<void**>(p);
    return p;
  }
  if (static_cast<size_t>(end_ - next_) < blockSize_) StartChunk();
  void* p = next_;
  next_ += blockSize_;
  // Blocks of whole cache lines would put the first line of every segment,
  // the one the passes over whole lists read, into the same half of the
  // cache sets; a line left out after every few blocks shifts the next ones
  // into the other half.
  if (++carved_ % kColourRun == 0 && static_cast<size_t>(end_ - next_) >= kCacheLine) next_ += kCacheLine;
  return p;
}

void TSegmentPool::StartChunk() {
  if (!spare_.empty()) {
    chunks_.push_back(std::move(spare_.back()));
    spare_.pop_back();
  } else {
    const size_t blocks = chunks_.empty() ? kFirstChunkBlocks : std::min(2 * chunks_.back().Size, kMaxChunkBlocks);
    chunks_.push_back({std::unique_ptr<std::byte, TFreeChunk>(NewChunkMemory(blocks * blockSize_)), blocks});
  }
  next_ = chunks_.back().Memory.get();
  end_ = next_ + chunks_.back().Size * blockSize_;
}

bool TSegmentPool::OwnsInChunks(uintptr_t at) {
  // The newest chunks are the largest and hold most segments: asked first,
  // they answer most calls at once.
  return std::any_of(chunks_.rbegin(), chunks_.rend(), [&](const TChunk& c) {
    const auto first = reinterpret_cast<uintptr_t>(c.Memory.get());
    const uintptr_t end = first + c.Size * blockSize_;
    if (at < first || at >= end) return false;
    lastFirst_ = first;
    lastEnd_ = end;
    return true;
  });
}

void TSegmentPool::Give(void* p) {
  *static_cast<void**>(p) = freed_;
  freed_ = p;
}

}  // namespace zn::weld
