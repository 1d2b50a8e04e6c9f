// Tracing result contours through the junctions: class by class, a walk
// from a randomly drawn segment takes at every junction the rightmost way
// not yet used, until it is back at its start.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "curves/weld/curve_list.h"
#include "foundation/assertion.h"
#include "foundation/undo/debug_log.h"

namespace zn::weld {
namespace {

// The counts of N held segments per span of Span.
std::vector<int32_t> HeldCounts(size_t n, size_t span) {
  std::vector<int32_t> counts((n + span - 1) / span, static_cast<int32_t>(span));
  if (n % span != 0) counts.back() = static_cast<int32_t>(n % span);
  return counts;
}

// The segments one count of held ones at Level covers.
constexpr size_t SpanOf(size_t level) { return TClassBuckets::kBlockBits << (3 * level); }

// Gone segments from position K on, none beyond K's block, leave the
// counts of every level.
void CountOff(TClassBuckets::TBucket& bucket, size_t k, int32_t gone) {
  [&]<size_t... kLevel>(std::index_sequence<kLevel...>) {
    ((bucket.Counts[kLevel][k / SpanOf(kLevel)] -= gone), ...);
  }(std::make_index_sequence<TClassBuckets::kLevels>{});
}

constexpr uint64_t kEachByte = 0x0101010101010101;
constexpr uint64_t kByteTops = 0x8080808080808080;

// Byte I of the result: the set bits of Word in its bytes 0 to I, so that
// the top byte holds them all. The build has no instruction to count bits.
uint64_t ByteRunningCounts(uint64_t word) {
  uint64_t x = word - ((word >> 1) & 0x5555555555555555);
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return x * kEachByte;
}

// The place of the set bit of a word with Rank set bits below it (fewer
// than it holds), from its ByteRunningCounts.
size_t SelectBit(uint64_t word, uint64_t counts, uint64_t rank) {
  // The top bit of byte I: bytes 0 to I hold more than Rank. No byte
  // borrows from the next: a count is at most 64.
  const uint64_t beyond = ((counts | kByteTops) - (rank + 1) * kEachByte) & kByteTops;
  const auto byte = static_cast<size_t>(std::countr_zero(beyond)) / 8;
  if (byte > 0) rank -= (counts >> (8 * byte - 8)) & 0xff;
  uint64_t bits = (word >> (8 * byte)) & 0xff;
  for (; rank > 0; --rank) bits &= bits - 1;
  return 8 * byte + static_cast<size_t>(std::countr_zero(bits));
}

// The pieces of the crossing pairs at every junction, by junction id, in
// the order of the junction's points: the walks look a junction up at every
// crossing, and one short array spares them the points and the pairs.
class TJunctionPieces {
 public:
  // Pts sorted by junction id (Group); Index names a pair of Pairs.
  TJunctionPieces(const TJunctionPtList& pts, const TCrossingPairList& pairs) {
    if (!pts.empty()) starts_.reserve(static_cast<size_t>(std::max(pts.back().Group, 0)) + 2);
    pieces_.reserve(2 * pts.size());
    for (const TJunctionPt& pt : pts) {
      if (pt.Group < 0) continue;
      while (static_cast<int64_t>(starts_.size()) <= pt.Group) starts_.push_back(static_cast<uint32_t>(pieces_.size()));
      const TCrossingPair& pair = pairs[static_cast<size_t>(pt.Index)];
      for (TQSegment* piece : {pair.SegA, pair.SegB})
        if (piece) pieces_.push_back(piece);
    }
    starts_.push_back(static_cast<uint32_t>(pieces_.size()));
  }

  // Those of junction Id, none for an id beyond the points'.
  std::span<TQSegment* const> At(int32_t id) const {
    const auto k = static_cast<size_t>(id);
    if (k + 1 >= starts_.size()) return {};
    return {pieces_.data() + starts_[k], starts_[k + 1] - starts_[k]};
  }

 private:
  std::vector<uint32_t> starts_;
  std::vector<TQSegment*> pieces_;
};

// How far the tracing draws ahead of the rings held whole it traces, and
// how far ahead of its tracing a ring's segments are fetched: each ring lies
// out of the cache, record and segments, and the draw that names it is the
// first moment its addresses are known.
constexpr size_t kDrawsAhead = 4;
constexpr size_t kSegmentsFetchedAhead = 2;
// Segments of a ring fetched ahead: most rings of a text have fewer.
constexpr size_t kFetchedSegments = 8;
// How many contours ahead the bucketing fetches the marks it reads.
constexpr size_t kMarksFetchedAhead = 4;
// The helpers that only fetch ahead are inlined always: the compiler takes
// a call that only fetches for one without effect and drops it.

// What the tracing of a drawn Ring writes first, as far as its address is
// known at the draw: its record and the row of its segments' addresses in
// the bucket (TCurveContour::RenewTurned).
[[gnu::always_inline]] inline void FetchRecordAhead(const TClassBuckets::TDraw& drawn) {
  drawn.Ring->FetchRenewedAhead();
  __builtin_prefetch(drawn.RingSegments.data());
}

// Then, once the record and the row have come: the ring's segments and
// its list of them.
[[gnu::always_inline]] inline void FetchSegmentsAhead(const TClassBuckets::TDraw& drawn) {
  __builtin_prefetch(drawn.Ring->Segments.data(), 1);
  const std::span<TQSegment* const> segs = drawn.RingSegments;
  for (size_t k = 0; k < segs.size() && k < kFetchedSegments; ++k) __builtin_prefetch(segs[k], 1);
}

void LogDeadEnd(std::string_view what, const TQSegment* cur) {
  DebugLog(kWeldLogCategory, std::string(what) + "  " + std::to_string(cur->Index) + ", " + std::to_string(cur->Group));
}

}  // namespace

// ---- TClassBuckets ----

TClassBuckets::~TClassBuckets() {
  for (int32_t i = 0; i < Count(); ++i) delete buckets_.GetValue(i);
}

TClassBuckets::TBucket& TClassBuckets::BucketOf(int32_t key) {
  // Segments of one ring mostly share a class: the bucket found last serves
  // most of them.
  if (!found_ || foundKey_ != key) {
    found_ = buckets_.Find(key);
    foundKey_ = key;
  }
  if (!found_) {
    found_ = new TBucket;
    buckets_.Add(key, found_);
  }
  return *found_;
}

void TClassBuckets::Add(int32_t key, TQSegment* seg) {
  TBucket& bucket = BucketOf(key);
  bucket.Segments.push_back(seg);
  bucket.Serials.push_back(seg->Serial());
}

void TClassBuckets::AddRing(int32_t key, std::unique_ptr<TCurveContour> ring) {
  ZN_ASSERT(ring->BlockSerial != kNoBlockSerial);
  TBucket& bucket = BucketOf(key);
  bucket.RingSerials.push_back(ring->BlockSerial);
  bucket.Rings.push_back(std::move(ring));
}

void TClassBuckets::Sort() {
  for (int32_t i = 0; i < Count(); ++i) {
    ZN_ASSERT(i == 0 || KeyAt(i - 1) < KeyAt(i));
    TBucket& bucket = *buckets_.GetValue(i);
    ZN_ASSERT(bucket.Serials.size() == bucket.Segments.size());
    SortInCreationOrder(bucket.Segments, bucket.Serials);
    if (bucket.Rings.empty()) {
      for (size_t k = 0; k < bucket.Segments.size(); ++k) bucket.Segments[k]->BucketPos = static_cast<int32_t>(k);
    } else {
      // The serials in the order of the segments now: each is unique.
      if (!std::is_sorted(bucket.Serials.begin(), bucket.Serials.end()))
        std::sort(bucket.Serials.begin(), bucket.Serials.end());
      MergeRings(bucket);
    }
    bucket.Serials = {};
    const size_t n = bucket.Segments.size();
    bucket.Held.assign((n + 63) / 64, ~uint64_t{0});
    if (n % 64 != 0) bucket.Held.back() = (uint64_t{1} << (n % 64)) - 1;
    for (size_t level = 0; level < kLevels; ++level) bucket.Counts[level] = HeldCounts(n, SpanOf(level));
    bucket.HeldCount = static_cast<int32_t>(n);
  }
}

int32_t TClassBuckets::PositionOf(const TQSegment* seg, TBucket*& bucket) const {
  if (!found_ || foundKey_ != seg->WindingClass) {
    found_ = buckets_.Find(seg->WindingClass);
    foundKey_ = seg->WindingClass;
  }
  bucket = found_;
  if (!bucket) return -1;
  const int32_t pos = seg->BucketPos;
  const bool there = pos >= 0 && static_cast<size_t>(pos) < bucket->Segments.size() &&
                     bucket->Segments[static_cast<size_t>(pos)] == seg;
  return there ? pos : -1;
}

void TClassBuckets::Release(TBucket& bucket, size_t k) {
  uint64_t& word = bucket.Held[k / 64];
  const uint64_t bit = uint64_t{1} << (k % 64);
  if (!(word & bit)) return;
  word &= ~bit;
  CountOff(bucket, k, 1);
  --bucket.HeldCount;
}

void TClassBuckets::ReleaseHeldRun(TBucket& bucket, size_t start, size_t count) {
  // Word by word: no word spans two blocks of counts.
  for (size_t k = start, end = start + count; k < end;) {
    const size_t stop = std::min(end, (k / 64 + 1) * 64);
    const auto gone = static_cast<int32_t>(stop - k);
    bucket.Held[k / 64] &= ~(gone == 64 ? ~uint64_t{0} : ((uint64_t{1} << gone) - 1) << (k % 64));
    CountOff(bucket, k, gone);
    bucket.HeldCount -= gone;
    k = stop;
  }
}

void TClassBuckets::Leave(const TQSegment* seg) {
  TBucket* bucket;
  const int32_t pos = PositionOf(seg, bucket);
  if (pos >= 0) Release(*bucket, static_cast<size_t>(pos));
}

bool TClassBuckets::Holds(const TQSegment* seg) const {
  TBucket* bucket;
  const int32_t pos = PositionOf(seg, bucket);
  return pos >= 0 && (bucket->Held[static_cast<size_t>(pos) / 64] >> (pos % 64) & 1);
}

int32_t TClassBuckets::BlockOf(const TBucket& bucket, size_t pos) {
  // The blocks starting up to Pos, the last of them Pos's when it reaches
  // that far.
  const size_t word = pos / 64;
  const uint64_t upTo = bucket.BlockStarts[word] & (~uint64_t{0} >> (63 - pos % 64));
  const uint32_t starts = bucket.StartsBefore[word] + static_cast<uint32_t>(ByteRunningCounts(upTo) >> 56);
  if (starts == 0) return -1;
  const TRingBlock& block = bucket.Blocks[starts - 1];
  return pos < size_t{block.Start} + block.Size ? static_cast<int32_t>(starts - 1) : -1;
}

TClassBuckets::TDraw TClassBuckets::DrawLowest(TLcgRandom& random) {
  while (Count() > 0) {
    TBucket* bucket = buckets_.GetValue(0);
    if (bucket->HeldCount > 0) {
      // The held segment with Rank held ones before it: its count at each
      // level from the top, eight to a count above, its word, then its bit.
      int32_t rank = random.Random(bucket->HeldCount);
      size_t at = 0;
      for (size_t level = kLevels; level-- > 0;) {
        const std::vector<int32_t>& counts = bucket->Counts[level];
        while (rank >= counts[at]) rank -= counts[at++];
        at *= 8;
      }
      uint64_t word, inWord;
      for (;; ++at) {
        word = bucket->Held[at];
        inWord = ByteRunningCounts(word);
        if (static_cast<uint64_t>(rank) < inWord >> 56) break;
        rank -= static_cast<int32_t>(inWord >> 56);
      }
      const size_t pos = at * 64 + SelectBit(word, inWord, static_cast<uint64_t>(rank));
      TDraw drawn;
      const int32_t blockAt = bucket->Blocks.empty() ? -1 : BlockOf(*bucket, pos);
      if (blockAt < 0) {
        drawn.Segment = bucket->Segments[pos];
        return drawn;
      }
      TRingBlock& block = bucket->Blocks[static_cast<size_t>(blockAt)];
      drawn.Ring = std::move(block.Ring);
      drawn.RingSegments = {bucket->Segments.data() + block.Start, block.Size};
      drawn.Offset = pos - block.Start;
      FetchRecordAhead(drawn);
      ReleaseHeldRun(*bucket, block.Start, block.Size);
      return drawn;
    }
    if (bucket == found_) found_ = nullptr;
    // Its rings drawn last may not be traced yet.
    emptied_.emplace_back(bucket);
    buckets_.Remove(KeyAt(0));
  }
  return {};
}

void TClassBuckets::MergeRings(TBucket& bucket) {
  // The serials of a ring's segments run on by one from its BlockSerial:
  // no other segment's serial falls among them, and the ring stands in a
  // row where its first segment's serial puts it. The serials, the rings'
  // taken as they were added, are compared without reading a segment or a
  // contour.
  std::vector<std::unique_ptr<TCurveContour>>& rings = bucket.Rings;
  std::vector<uint64_t>& ringSerials = bucket.RingSerials;
  if (!std::is_sorted(ringSerials.begin(), ringSerials.end())) {
    std::vector<size_t> order(rings.size());
    for (size_t r = 0; r < order.size(); ++r) order[r] = r;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ringSerials[a] < ringSerials[b]; });
    std::vector<std::unique_ptr<TCurveContour>> sorted;
    sorted.reserve(rings.size());
    for (const size_t r : order) sorted.push_back(std::move(rings[r]));
    rings = std::move(sorted);
    std::sort(ringSerials.begin(), ringSerials.end());
  }
  const std::vector<uint64_t>& serials = bucket.Serials;
  size_t total = bucket.Segments.size();
  for (const std::unique_ptr<TCurveContour>& ring : rings) total += ring->Segments.size();
  std::vector<TQSegment*> merged;
  merged.reserve(total);
  bucket.Blocks.reserve(rings.size());
  bucket.BlockStarts.assign((total + 63) / 64, 0);
  auto takeSingle = [&](TQSegment* s) {
    s->BucketPos = static_cast<int32_t>(merged.size());
    merged.push_back(s);
  };
  size_t single = 0;
  for (size_t r = 0; r < rings.size(); ++r) {
    std::unique_ptr<TCurveContour>& ring = rings[r];
    // The segment lists of the rings ahead, whose records the count above
    // has fetched.
    if (r + 2 < rings.size()) __builtin_prefetch(rings[r + 2]->Segments.data());
    for (; single < bucket.Segments.size() && serials[single] < ringSerials[r]; ++single)
      takeSingle(bucket.Segments[single]);
    const size_t start = merged.size();
    bucket.BlockStarts[start / 64] |= uint64_t{1} << (start % 64);
    const size_t size = ring->Segments.size();
    merged.insert(merged.end(), ring->Segments.begin(), ring->Segments.end());
    bucket.Blocks.push_back({std::move(ring), static_cast<uint32_t>(start), static_cast<uint32_t>(size)});
  }
  for (; single < bucket.Segments.size(); ++single) takeSingle(bucket.Segments[single]);
  bucket.Segments = std::move(merged);
  bucket.Rings.clear();
  bucket.RingSerials = {};
  bucket.StartsBefore.resize(bucket.BlockStarts.size());
  uint32_t before = 0;
  for (size_t w = 0; w < bucket.BlockStarts.size(); ++w) {
    bucket.StartsBefore[w] = before;
    before += static_cast<uint32_t>(ByteRunningCounts(bucket.BlockStarts[w]) >> 56);
  }
}

// ---- Tracing ----

std::unique_ptr<TClassBuckets> TCurveList::BucketByClass(bool reset, TCurveList* quiet) {
  auto buckets = std::make_unique<TClassBuckets>();
  int32_t number = 0;
  auto add = [&](TQSegment* s) {
    s->Index = number++;
    if (s->Group == kMarkedForDeletion) return;
    if (reset) s->Group = -1;
    if (s->OverlapCount > 0) s->WindingClass = kOverlapClass;
    buckets->Add(s->WindingClass, s);
  };
  for (const TQSegmentPtr& s : Segments) add(s.get());
  if (quiet) {
    std::vector<std::unique_ptr<TCurveContour>>& spares = quiet->spareContours_;
    std::vector<std::unique_ptr<TCurveContour>>& rings = quiet->Contours;
    for (size_t r = 0; r < rings.size(); ++r) {
      // The marks read here of the contours ahead.
      if (r + kMarksFetchedAhead < rings.size()) {
        const TCurveContour* ahead = rings[r + kMarksFetchedAhead].get();
        __builtin_prefetch(&ahead->Level);
        __builtin_prefetch(&ahead->BlockSerial);
      }
      std::unique_ptr<TCurveContour>& ring = rings[r];
      if (ring->BlockSerial != kNoBlockSerial) {
        const int32_t level = ring->Level;
        buckets->AddRing(level, std::move(ring));
      } else {
        for (TQSegment* s : ring->Segments) add(s);
        spares.push_back(std::move(ring));
      }
    }
    quiet->Contours.clear();
  }
  buckets->Sort();
  return buckets;
}

TQSegment* TCurveList::NextAtJunction(TQSegment* cur, int32_t walkClass, std::span<TQSegment* const> pieces) {
  // Reused from call to call: a trace meets a junction at every crossing.
  thread_local std::vector<TQSegment*> candidates;
  candidates.clear();
  for (const TQSegment* piece : pieces)
    if (piece->Next && std::find(candidates.begin(), candidates.end(), piece->Next) == candidates.end())
      candidates.push_back(piece->Next);
  if (candidates.empty()) return cur->Next;
  // The rightmost way on follows the boundary of one class, except where
  // the boundary turns back in a cusp (rings touching tangentially there):
  // the rightmost candidate then belongs to another class. So a way of
  // another class than the walk's comes last; an overlapped way's class
  // tells nothing, and the walk keeps the class it had before one.
  auto conflicts = [walkClass](const TQSegment* c) {
    return walkClass != kOverlapClass && c->WindingClass != kOverlapClass && c->WindingClass != walkClass;
  };
  TSortedSeg best;
  bool bestConflicts = false;
  for (TQSegment* c : candidates) {
    if (c->Group >= 0) continue;
    const TSortedSeg entry{c, c->TurnAngle(cur, 0)};
    const bool conflict = conflicts(c);
    if (!best.Segment || (bestConflicts && !conflict) ||
        (conflict == bestConflicts && SortedSegPrecedes(entry, best))) {
      best = entry;
      bestConflicts = conflict;
    }
  }
  return best.Segment;
}

void TCurveList::TraceWhole(std::unique_ptr<TCurveContour> ring, size_t drawn) {
  // What the walk from the drawn segment takes along a ring without
  // junctions: the segments after it, round to the drawn one last. The
  // ring's contour serves, which no other list needs any more: a contour
  // taken afresh for each would take its memory from the heap, weld after
  // weld, while the ring's went unused.
  ring->RenewTurned(static_cast<int32_t>(Contours.size()), drawn + 1);
  Contours.push_back(std::move(ring));
  // Of its marks, the renewal's stand: a ring held whole carries no tag
  // and meets no junction (TCurveContour::BlockSerial).
  Contours.back()->TakeBoundsAndRuns();
}

void TCurveList::Trace(TClassBuckets& buckets, const TJunctionPtList& junctionPts, const TCrossingPairList& pairs,
                       TLcgRandom& random) {
  const TJunctionPieces atJunction(junctionPts, pairs);
  // The draws made but not traced yet, in order. A ring held whole left
  // its bucket as it was drawn, so its tracing changes no draw: after one,
  // the next is drawn at once, up to kDrawsAhead; a single segment's
  // tracing takes segments from the buckets, and the draw after it waits.
  // The first Fetched of them have had their segments fetched.
  std::array<TClassBuckets::TDraw, kDrawsAhead> ahead;
  size_t head = 0, drawnAhead = 0, fetched = 0;
  const auto nextDraw = [&] {
    while (drawnAhead == 0 || (drawnAhead < kDrawsAhead && ahead[(head + drawnAhead - 1) % kDrawsAhead].Ring)) {
      TClassBuckets::TDraw& drawn = ahead[(head + drawnAhead++) % kDrawsAhead];
      drawn = buckets.DrawLowest(random);
      // A single segment drawn behind rings is fetched while they are traced.
      if (drawn.Segment) __builtin_prefetch(drawn.Segment);
    }
    // The segments of the ring traced now, when it was drawn just now, and
    // of those traced next.
    for (; fetched < std::min(drawnAhead, kSegmentsFetchedAhead + 1); ++fetched) {
      const TClassBuckets::TDraw& next = ahead[(head + fetched) % kDrawsAhead];
      if (next.Ring) FetchSegmentsAhead(next);
    }
    TClassBuckets::TDraw drawn = std::move(ahead[head]);
    head = (head + 1) % kDrawsAhead;
    --drawnAhead;
    --fetched;
    return drawn;
  };
  for (TClassBuckets::TDraw drawn = nextDraw(); !drawn.None(); drawn = nextDraw()) {
    if (drawn.Ring) {
      TraceWhole(std::move(drawn.Ring), drawn.Offset);
      continue;
    }
    TQSegment* first = drawn.Segment;
    TCurveContour& contour = NewContour();
    contour.Segments.reserve(kTypicalRing);
    first->Group = -1;
    auto close = [&](TQSegment* cur) {
      TQSegment::SwapNext(cur, first->Prev);
      buckets.Leave(first);
      contour.Add(first);
    };
    TQSegment* cur = first;
    // The class of the last segment on the walk that is not overlapped.
    int32_t walkClass = first->WindingClass;
    for (;;) {
      TQSegment* next;
      if (cur->EndJunction < 0) {
        next = cur->Next;
        ZN_ASSERT(next);
        if (next->Group >= 0) {
          LogDeadEnd("Err1 ", cur);
          break;
        }
      } else {
        next = NextAtJunction(cur, walkClass, atJunction.At(cur->EndJunction));
        if (!next) {
          if (PtDistSqr(cur->EndPt, first->StartPt) < 1) {
            close(cur);
            break;
          }
          next = cur->Next;
          ZN_ASSERT(next);
          if (next->Group >= 0) {
            LogDeadEnd("No Options, Next used: ", cur);
            break;
          }
        }
      }
      if (next == first || !TQSegment::Differs(next, first)) {
        close(cur);
        break;
      }
      if (next != cur->Next) TQSegment::SwapNext(cur, next->Prev);
      // What the next step reads is fetched while Next leaves its bucket:
      // the segment after it and the pieces at the junction it ends on.
      __builtin_prefetch(next->Next);
      if (next->EndJunction >= 0)
        for (const TQSegment* piece : atJunction.At(next->EndJunction)) __builtin_prefetch(piece);
      buckets.Leave(next);
      contour.Add(next);
      cur = next;
      if (cur->WindingClass != kOverlapClass) walkClass = cur->WindingClass;
    }
    // A walk that stopped without closing leaves First outside the contour.
    // Every segment the contour took has left its bucket on the way.
    ZN_ASSERT(contour.Index == first->Group);
    auto traced = [&](const TQSegment* s) {
      return s->Group == contour.Index && TQSegment::IsLinkedPair(s->Prev, s) && TQSegment::IsLinkedPair(s, s->Next);
    };
    ZN_ASSERT(traced(first) && traced(first->Prev) && traced(first->Next));
    ZN_ASSERT(std::all_of(contour.Segments.begin(), contour.Segments.end(), traced));
    contour.TakeTracedMarks();
  }
  // No walk over every segment once more: each drawn segment was checked
  // linked in its contour, and the walks relink only by exchanging
  // successors, which leaves every segment, the ones cut out for deletion
  // included, with both links.
}

// ---- Loops of rings that touch themselves ----

bool TCurveList::CutPinchedLoops(TQSegment* first) {
  // Most rings pass each junction once: a sorted list of the ids tells.
  // Reused from ring to ring.
  thread_local std::vector<int32_t> ids;
  ids.clear();
  TQSegment* s = first;
  do {
    if (s->StartJunction >= 0) ids.push_back(s->StartJunction);
    s = s->Next;
  } while (s != first);
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) == ids.end()) return false;

  std::unordered_map<int32_t, TQSegment*> leaving;  // junction -> the segment leaving it
  bool cut = false;
  s = first;
  do {
    if (s->StartJunction >= 0) {
      const auto [it, fresh] = leaving.try_emplace(s->StartJunction, s);
      if (!fresh) {
        TQSegment* loopStart = it->second;
        for (TQSegment* x = loopStart->Next; x != s; x = x->Next)
          if (x->StartJunction >= 0) leaving.erase(x->StartJunction);
        // The loop's last segment goes on with its first; the segment
        // before the loop with S. The walk began at or before the loop.
        TQSegment::SwapNext(loopStart->Prev, s->Prev);
        it->second = s;
        if (loopStart == first) first = s;
        cut = true;
      }
    }
    s = s->Next;
  } while (s != first);
  return cut;
}

void TCurveList::SplitPinchedContours() {
  const size_t count = Contours.size();
  for (size_t i = 0; i < count; ++i) {
    TCurveContour* contour = Contours[i].get();
    // A traced ring's links stay as they were when it closed: a later
    // walk only relinks segments it has not taken.
    if (contour->Segments.empty() || !contour->RepeatsJunction || !CutPinchedLoops(contour->Segments.front()))
      continue;
    // The segments' Visited marks tell the ones a loop has taken.
    thread_local std::vector<TQSegment*> segs;
    segs = contour->Segments;
    contour->Clear();
    for (TQSegment* s : segs) s->Visited = false;
    for (TQSegment* s : segs) {
      if (s->Visited) continue;
      TCurveContour& dest = contour->Segments.empty() ? *contour : NewContour();
      TQSegment* x = s;
      do {
        x->Visited = true;
        dest.Add(x);
        x = x->Next;
      } while (x != s);
      dest.TakeTracedMarks();
    }
  }
}

}  // namespace zn::weld
