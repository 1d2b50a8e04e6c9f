#pragma once
// TSegmentPool: the memory of the weld segments of one welder operation.
// A weld makes and frees segments by the hundred thousand (copies, cut
// pieces, output pieces); taking them from large blocks and handing freed
// ones back out spares the general heap a call per segment.
//
// A TScope makes a pool the current one of its thread for its lifetime;
// segments made meanwhile come from it, and every one of them must be
// freed before the scope ends (the front end's operations, which take
// curves in and give curves out, keep to that). A scope inside another
// one leaves the outer pool in place. Outside any scope, and for segments
// made before it, segments use the general heap as ever. A scope may also
// let its pool take the segments along at its end (TScope::Discard). A thread keeps
// the chunks of its pools, up to some 25 megabytes, for the next pool: a
// run of large welds would otherwise have the system hand out and clear
// fresh pages for every one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zn::weld {

class TQSegment;

class TSegmentPool {
 public:
  class TScope {
   public:
    TScope();
    ~TScope();
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

    // Empties Segs. The segments of the pool this scope made go back with
    // the pool at the scope's end, untouched: a weld's result list holds
    // them by the hundred thousand, and freeing them one by one would
    // fetch every one of them once more. Any other segment (from an outer
    // scope's pool or the general heap, or one holding cut pieces) is
    // freed as usual; while the pool holds no cut record, no segment is
    // read to tell.
    void Discard(std::vector<std::unique_ptr<TQSegment>>& segs);

   private:
    std::unique_ptr<TSegmentPool> pool_;
  };

  explicit TSegmentPool(size_t blockSize);
  TSegmentPool(const TSegmentPool&) = delete;
  TSegmentPool& operator=(const TSegmentPool&) = delete;
  // Keeps the smaller chunks for the thread's next pool.
  ~TSegmentPool();

  // Memory for one object of Size bytes: from the current pool when there
  // is one and Size fits its blocks, else from the general heap.
  static void* Allocate(size_t size);
  // Gives P (of Size bytes) back where Allocate took it from.
  static void Free(void* p, size_t size);
  // The same for the record of a segment's cut pieces: the pool counts the
  // ones it holds, and while it holds none no segment of it owns pieces.
  static void* AllocateCuts(size_t size);
  static void FreeCuts(void* p, size_t size);
  // False in sanitizer builds, where scopes make no pool and every segment
  // comes from the general heap.
  static bool Pools();

 private:
  struct TFreeChunk {
    void operator()(std::byte* p) const;
  };
  struct TChunk {
    std::unique_ptr<std::byte, TFreeChunk> Memory;
    // In blocks.
    size_t Size = 0;
  };
  // Chunks kept from earlier pools of the thread, so that a run of small
  // welds does not go to the system for fresh memory every time.
  static thread_local std::vector<TChunk> spare_;

  void* Take();
  // Moves Take on to a fresh chunk: a spare one, else a new one. Kept out
  // of Take, which then saves no registers for the rare call.
  [[gnu::noinline]] void StartChunk();
  // P lies in one of the chunks: inline while it lies in the chunk asked
  // about last, as a list's segments mostly do.
  bool Owns(const void* p) {
    const auto at = reinterpret_cast<uintptr_t>(p);
    return (at >= lastFirst_ && at < lastEnd_) || OwnsInChunks(at);
  }
  bool OwnsInChunks(uintptr_t at);
  void Give(void* p);

  size_t blockSize_;
  std::vector<TChunk> chunks_;
  // The address range of the chunk that held the block freed last: a list
  // frees its segments in runs from one chunk, so most frees ask no other.
  uintptr_t lastFirst_ = 0;
  uintptr_t lastEnd_ = 0;
  // Unused space of the newest chunk.
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  // Blocks carved from chunks so far, for the colouring (see Take).
  size_t carved_ = 0;
  // Freed blocks, each holding the next one's address.
  void* freed_ = nullptr;
  // Cut records taken from the pool and not given back.
  size_t cutRecords_ = 0;
};

}  // namespace zn::weld
